// Loads libkestufight.so into a real JVM, the way the Android app does.
public class BridgeLoadTest {
    public static void main(String[] args) {
        try {
            System.load(args[0]);
        } catch (UnsatisfiedLinkError e) {
            System.out.println("cannot load: " + e.getMessage());
            System.exit(1);
        }
        // JNI_OnLoad returning a version this JVM rejects makes load() throw;
        // reaching here means it reported a supported version (1.4).
        System.out.println("loaded " + args[0]);
    }
}
