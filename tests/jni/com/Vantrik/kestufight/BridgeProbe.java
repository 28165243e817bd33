package com.Vantrik.kestufight;

// Natives of the test's probe library: runs one ObjCalls operation by name
// with up to two ints and a string, and reads the stored package name.
public class BridgeProbe {
    public static native int call(String op, int a, int b, String s);
    public static native String packageName();
}
