package com.Vantrik.kestufight;

// The app's GL renderer calls this when its surface is created.
public class KestuRenderer {
    public static native void nativeInit(int width, int height);
}
