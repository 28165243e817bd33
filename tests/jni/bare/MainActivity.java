package com.Vantrik.kestufight;

// An activity that lacks most of the methods the native side calls (only
// sign-in and the score report remain), and has some under other signatures:
// every missing lookup must leave the table's default and no pending Java
// exception.
public class MainActivity {
    public static native void SetPackageName(String name);
    public static native void onCreate(String name);
    public static native String GetChartBoostAppID();
    public static native String GetChartBoostSign();
    public static native String GetUnityAdsID();
    public static native String GetAdmobAppID();
    public static native String GetAdmobFS();
    public static native String GetAdmobReward();
    public static native String GetAdmobID();
    public static native boolean GetRewardVideoEnabled();
    public static native boolean GetInterstitialEnabled();

    public static void onGameCenterInit() { Recorder.rec("onGameCenterInit", "()V"); }
    public static void onReportScore(int score, String board, int x) {
        Recorder.rec("onReportScore", "(ILjava/lang/String;I)V", score, board, x);
    }

    public static boolean onCB_HasCache() { Recorder.rec("DECOY", "()Z"); return true; }
    public static long onCB_RewardStatus() { Recorder.rec("DECOY", "()J"); return 1; }
    public int onCB_HasReward() { Recorder.rec("DECOY", "()I instance"); return 1; }
}
