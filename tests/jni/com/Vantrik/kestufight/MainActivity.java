package com.Vantrik.kestufight;

// The activity as the native side sees it: every static method it calls,
// each recording its call. Overloads with other signatures record DECOY, so a
// lookup that ignored the signature would show.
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

    public static void onCallOpenUrl(String url) { Recorder.rec("onCallOpenUrl", "(Ljava/lang/String;)V", url); }
    public static void onAdmobInit(int a, int offset, boolean flag) { Recorder.rec("onAdmobInit", "(IIZ)V", a, offset, flag); }
    public static void onAdmobVisibled(boolean v) { Recorder.rec("onAdmobVisibled", "(Z)V", v); }
    public static void onADS_Init() { Recorder.rec("onADS_Init", "()V"); }
    public static int onCB_HasCache() { Recorder.rec("onCB_HasCache", "()I"); return Recorder.hasCache; }
    public static void onCB_Show() { Recorder.rec("onCB_Show", "()V"); }
    public static int onCB_HasReward() { Recorder.rec("onCB_HasReward", "()I"); return Recorder.hasReward; }
    public static int onCB_RewardStatus() { Recorder.rec("onCB_RewardStatus", "()I"); return Recorder.rewardStatus; }
    public static void onCB_ShowReward() { Recorder.rec("onCB_ShowReward", "()V"); }
    public static void onGameCenterInit() { Recorder.rec("onGameCenterInit", "()V"); }
    public static void onShowLeaderboards() { Recorder.rec("onShowLeaderboards", "()V"); }
    public static void onReportScore(int score, String board, int x) {
        Recorder.rec("onReportScore", "(ILjava/lang/String;I)V", score, board, x);
    }

    public static void onReportScore(int score, String board) { Recorder.rec("DECOY", "(ILjava/lang/String;)V"); }
    public static void onAdmobVisibled(int v) { Recorder.rec("DECOY", "(I)V"); }
    public static boolean onCB_HasReward(int x) { Recorder.rec("DECOY", "(I)Z"); return true; }
    public void onCB_Show(int x) { Recorder.rec("DECOY", "(I)V instance"); }
}
