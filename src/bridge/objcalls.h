#pragma once
#include <string>

// The game's way to the app's Java part: each operation calls one static
// method of the activity class (bridge/activitymethods.h) through the
// engine's JNI helper, which goes to Java under a JVM and to the registered
// desktop services otherwise. A method that cannot be found makes the call a
// no-op with the default result given at each operation.
//
// Called on the engine's main thread. The activity's native functions may
// run on other threads; they only store the package name (at activity
// creation, before any menu reads it) and restart the interstitial clock.
class ObjCalls {
public:
    // "onCallOpenUrl" with the URL; a null URL does nothing.
    static void OpenURL(const char* url);
    // "onAdmobInit" with (8, offset, flag); the first argument is not passed on.
    static void AdsBannerInit(int, int offset, bool flag);
    // Remembers the visibility, then "onAdmobVisibled".
    static void AdsBannerVisibled(bool visible);
    // The visibility last requested (false at start).
    static bool AdsBannerIsVisibled();
    // "onADS_Init", then the interstitial clock restarts.
    static void ADS_Init();
    // "onCB_HasCache" returned 1 (false by default).
    static bool ADS_HasInterstitialCached();
    // Shows an interstitial ("onCB_Show") when one is cached and at least
    // `seconds` have passed since the clock last restarted; a shown one
    // restarts it.
    static void ADS_ShowInterstitial(int seconds);
    // "onCB_HasReward" returned 1 (false by default).
    static bool ADS_IsRewardReady();
    // "onCB_RewardStatus" (eRewardStatus); -1 by default.
    static int ADS_GetRewardStatus();
    // "onCB_ShowReward".
    static void ADS_ShowReward();
    // "onGameCenterInit".
    static void AuthenticateLocalUser();
    // "onShowLeaderboards".
    static void ShowLeaderboard();
    // "onReportScore" with (score, board, 0); a null board does nothing.
    static void ReportScore(int score, const char* board);
    // The package name the activity handed over ("" until then).
    static const char* GetPackageName();
    // The store's developer page: the page address followed by the
    // developer id (both build settings); "" when the build names no page
    // address, so the menus can leave out what would lead nowhere.
    static std::string MoreAppsAddress();
    // Where rating the app leads: the store page of this app by its package
    // name; without a package name (no Java part handed one over, as on the
    // desktop) the developer page stands in. "" when neither is known.
    static std::string RatePageAddress();
    // Opens MoreAppsAddress(); nothing (logged) when there is none.
    static void ShowMoreApps();
    // Sign-in, banner set-up (4, 0, false), ads start.
    static void onCreate();

    // For the activity's native functions: store the package name (at most
    // 255 bytes, cut at a whole character), restart the interstitial clock.
    static void setPackageName(const char* name);
    static void restartInterstitialClock();

    // The wall clock in whole seconds the pacing reads; null restores the
    // real one. Tests install their own.
    using Clock = long long (*)();
    static void setClock(Clock now);
    // The developer page address in place of the build setting ("" stands
    // for a build that names none); null restores the setting. For tests.
    static void setStoreDeveloperUrl(const char* url);
};
