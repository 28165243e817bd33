package com.Vantrik.kestufight;

import java.util.ArrayList;
import java.util.List;

// What the activity's static methods were called with, in order, as
// "name signature arguments", and what they answer.
public final class Recorder {
    public static final List<String> calls = new ArrayList<>();
    public static int hasCache = 1;
    public static int hasReward = 1;
    public static int rewardStatus = 2;

    static void rec(String name, String sig, Object... args) {
        StringBuilder b = new StringBuilder(name).append(' ').append(sig);
        for (int i = 0; i < args.length; ++i) b.append(i == 0 ? " " : ",").append(args[i]);
        calls.add(b.toString());
    }

    public static List<String> take() {
        List<String> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }
}
