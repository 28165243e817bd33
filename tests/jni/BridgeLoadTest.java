import com.Vantrik.kestufight.BridgeProbe;
import com.Vantrik.kestufight.KestuRenderer;
import com.Vantrik.kestufight.MainActivity;
import com.Vantrik.kestufight.Recorder;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// Loads a native library into a real JVM, the way the Android app does, and
// checks the bridge both ways: what the exported natives return and which
// static methods of the activity (names, signatures, arguments) they call.
//   java BridgeLoadTest exports <libkestufight.so> full|bare
//   java BridgeLoadTest probe <probe library> full|bare
// The activity class is compiled in its full or its bare form (most methods
// missing). Expected build settings arrive as -Dkestu.* properties.
public class BridgeLoadTest {
    static int failures = 0;

    static void check(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.out.println("FAIL: " + what);
        }
    }

    static void expectCalls(String what, String... expected) {
        List<String> got = Recorder.take();
        check(got.equals(Arrays.asList(expected)), what + ": expected " + Arrays.asList(expected) + " got " + got);
    }

    static String prop(String name) {
        String v = System.getProperty("kestu." + name);
        if (v == null) throw new IllegalArgumentException("missing -Dkestu." + name);
        return v;
    }

    static String repeat(char c, int n) {
        char[] a = new char[n];
        Arrays.fill(a, c);
        return new String(a);
    }

    public static void main(String[] args) {
        String mode = args[0], lib = args[1];
        boolean full = args[2].equals("full");
        try {
            System.load(lib);
        } catch (UnsatisfiedLinkError e) {
            System.out.println("cannot load: " + e.getMessage());
            System.exit(1);
        }
        // JNI_OnLoad returning a version this JVM rejects makes load() throw;
        // reaching here means it reported a supported version (1.4).
        System.out.println("loaded " + lib);
        if (mode.equals("exports")) exports(full);
        else probe(full);
        check(Recorder.calls.stream().noneMatch(c -> c.startsWith("DECOY")), "a method of another signature was called");
        System.out.println(failures == 0 ? "bridge checks passed (" + mode + ", " + args[2] + ")" : failures + " failures");
        System.exit(failures == 0 ? 0 : 1);
    }

    static void exports(boolean full) {
        MainActivity.onCreate("com.Vantrik.kestufight");
        if (full)
            expectCalls("onCreate", "onGameCenterInit ()V", "onAdmobInit (IIZ)V 8,0,false", "onADS_Init ()V");
        else
            expectCalls("onCreate without the ad methods", "onGameCenterInit ()V");
        MainActivity.SetPackageName(repeat('p', 300));
        expectCalls("SetPackageName");
        String[][] ids = {
            {MainActivity.GetChartBoostAppID(), prop("chartboostAppId"), "24"},
            {MainActivity.GetChartBoostSign(), prop("chartboostSignature"), "40"},
            {MainActivity.GetUnityAdsID(), prop("unityAdsId"), "7"},
            {MainActivity.GetAdmobAppID(), prop("admobAppId"), "38"},
            {MainActivity.GetAdmobFS(), prop("admobInterstitialId"), "38"},
            {MainActivity.GetAdmobReward(), prop("admobRewardId"), "38"},
            {MainActivity.GetAdmobID(), prop("admobBannerId"), "38"},
        };
        for (String[] id : ids) {
            check(id[1].equals(id[0]), "id " + id[0] + " should be " + id[1]);
            check(id[0].length() == Integer.parseInt(id[2]), "id " + id[0] + " should have " + id[2] + " characters");
        }
        check(MainActivity.GetRewardVideoEnabled(), "rewarded video enabled");
        check(MainActivity.GetInterstitialEnabled(), "interstitials enabled");
        expectCalls("the id getters");
        // The first surface: starts the application shell (no GL view here,
        // so nothing is drawn); it must return and leave no Java call behind.
        KestuRenderer.nativeInit(1138, 640);
        System.out.println("nativeInit returned");
    }

    static int op(String name) { return BridgeProbe.call(name, 0, 0, ""); }
    static int op(String name, int a) { return BridgeProbe.call(name, a, 0, ""); }

    static void probe(boolean full) {
        MainActivity.SetPackageName(repeat('p', 300));
        check(BridgeProbe.packageName().equals(repeat('p', 255)), "package name cut to 255 characters");
        MainActivity.SetPackageName("com.Vantrik.kestufight");
        check(BridgeProbe.packageName().equals("com.Vantrik.kestufight"), "package name stored");
        if (full) probeFull();
        else probeBare();
    }

    static void probeFull() {
        op("setNow", 1000);
        MainActivity.onCreate("com.Vantrik.kestufight");
        expectCalls("onCreate", "onGameCenterInit ()V", "onAdmobInit (IIZ)V 8,0,false", "onADS_Init ()V");
        op("setNow", 1100);
        op("showInterstitial", 120);
        expectCalls("an interstitial 100 s after the ads started");
        op("setNow", 1120);
        op("showInterstitial", 120);
        expectCalls("an interstitial 120 s after", "onCB_HasCache ()I", "onCB_Show ()V");
        op("setNow", 2000);
        MainActivity.GetChartBoostAppID();
        op("setNow", 2119);
        op("showInterstitial", 120);
        expectCalls("the Chartboost id restarts the pacing");
        Recorder.hasCache = 2;
        op("setNow", 2500);
        op("showInterstitial", 120);
        expectCalls("nothing cached", "onCB_HasCache ()I");
        check(op("hasCache") == 0, "onCB_HasCache 2 is not cached");
        Recorder.hasCache = 1;
        check(op("hasCache") == 1, "onCB_HasCache 1 is cached");
        check(op("rewardReady") == 1, "reward ready");
        Recorder.rewardStatus = 2;
        check(op("rewardStatus") == 2, "reward status passed through");
        expectCalls("the ad questions", "onCB_HasCache ()I", "onCB_HasCache ()I", "onCB_HasReward ()I", "onCB_RewardStatus ()I");

        BridgeProbe.call("bannerInit", 7, 1, "");
        op("bannerVisibled", 1);
        check(op("bannerIsVisibled") == 1, "banner visible");
        op("showReward");
        op("signIn");
        op("showLeaderboard");
        BridgeProbe.call("reportScore", 5, 0, "CgkIa2VzdHVmEAIQ03");
        BridgeProbe.call("openUrl", 0, 0, "https://example.org/caf\u00e9/\uD83D\uDE00");
        op("moreApps");
        List<String> every = new ArrayList<>(Arrays.asList("onAdmobInit (IIZ)V 8,7,true", "onAdmobVisibled (Z)V true",
                    "onCB_ShowReward ()V", "onGameCenterInit ()V", "onShowLeaderboards ()V",
                    "onReportScore (ILjava/lang/String;I)V 5,CgkIa2VzdHVmEAIQ03,0",
                    "onCallOpenUrl (Ljava/lang/String;)V https://example.org/caf\u00e9/\uD83D\uDE00"));
        // A build that names no store page opens none for more games.
        if (!prop("moreApps").isEmpty()) every.add("onCallOpenUrl (Ljava/lang/String;)V " + prop("moreApps"));
        expectCalls("every operation", every.toArray(new String[0]));
    }

    static void probeBare() {
        op("setNow", 1000);
        MainActivity.onCreate("com.Vantrik.kestufight");
        expectCalls("onCreate without the ad methods", "onGameCenterInit ()V");
        check(op("hasCache") == 0, "no onCB_HasCache: not cached");
        check(op("rewardReady") == 0, "no onCB_HasReward: not ready");
        check(op("rewardStatus") == -1, "no onCB_RewardStatus: -1");
        op("bannerVisibled", 1);
        check(op("bannerIsVisibled") == 1, "banner visibility kept without onAdmobVisibled");
        op("bannerVisibled", 0);
        check(op("bannerIsVisibled") == 0, "banner hidden without onAdmobVisibled");
        op("setNow", 9000);
        op("showInterstitial", 120);
        op("showReward");
        op("showLeaderboard");
        op("moreApps");
        BridgeProbe.call("openUrl", 0, 0, "https://example.org/");
        BridgeProbe.call("reportScore", 5, 0, "CgkIa2VzdHVmEAIQ03");
        expectCalls("only the methods that exist", "onReportScore (ILjava/lang/String;I)V 5,CgkIa2VzdHVmEAIQ03,0");
    }
}
