#pragma once

// The static methods of the app's Java activity that the native side calls:
// one home for the class, names and JNI signatures, shared by ObjCalls and by
// the desktop services that stand in for the Java part.
struct sJavaMethod {
    const char* name;
    const char* sig;
};

namespace activity {
inline constexpr const char* kClass = "com/Vantrik/kestufight/MainActivity";

inline constexpr sJavaMethod kOpenUrl{"onCallOpenUrl", "(Ljava/lang/String;)V"};
inline constexpr sJavaMethod kBannerInit{"onAdmobInit", "(IIZ)V"};
inline constexpr sJavaMethod kBannerVisible{"onAdmobVisibled", "(Z)V"};
inline constexpr sJavaMethod kAdsInit{"onADS_Init", "()V"};
inline constexpr sJavaMethod kHasInterstitial{"onCB_HasCache", "()I"};
inline constexpr sJavaMethod kShowInterstitial{"onCB_Show", "()V"};
inline constexpr sJavaMethod kHasReward{"onCB_HasReward", "()I"};
inline constexpr sJavaMethod kRewardStatus{"onCB_RewardStatus", "()I"};
inline constexpr sJavaMethod kShowReward{"onCB_ShowReward", "()V"};
inline constexpr sJavaMethod kSignIn{"onGameCenterInit", "()V"};
inline constexpr sJavaMethod kShowLeaderboards{"onShowLeaderboards", "()V"};
inline constexpr sJavaMethod kReportScore{"onReportScore", "(ILjava/lang/String;I)V"};
}  // namespace activity

// What "onCB_RewardStatus" reports about the rewarded video last shown:
// 1 watched to the end, 2 ended without a reward, anything else still running.
enum eRewardStatus { kRewardRunning = 0, kRewardWatched = 1, kRewardSkipped = 2 };
