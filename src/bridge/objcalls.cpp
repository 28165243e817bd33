/*
 * Turns the game's requests for ads, links, sign-in and scores into static method calls on the
 * activity class, through the one helper `call`. Yes-or-no questions come back as no when the call
 * fails. Interstitials are spaced by a stored time that starting the ads, showing one or calling
 * restartInterstitialClock sets to now. The store addresses are built from build settings and the
 * package name, which setPackageName fills in.
 */
#include "bridge/objcalls.h"
#include <atomic>
#include <ctime>
#include <string>
#include "bridge/activitymethods.h"
#include "buildconfig.h"
#include "platform/jni/jni_helper.h"
#include "platform/base/log.h"

namespace {

constexpr size_t kPackageNameMax = 255;

char g_packagename[kPackageNameMax + 1] = "";
std::atomic<long long> g_lastinterstitial{0};
std::atomic<bool> g_bannervisible{false};

long long wallSeconds() { return static_cast<long long>(std::time(nullptr)); }
std::atomic<ObjCalls::Clock> g_clock{wallSeconds};

long long now() { return g_clock.load()(); }

// Main thread only, like the menus that read it.
std::string g_developerurl = KESTU_STORE_DEVELOPER_URL;

bool call(const sJavaMethod& m, std::initializer_list<engine::JniArg> args = {}, int* result = nullptr) {
    return engine::JniHelper::callStaticMethod(activity::kClass, m.name, m.sig, args, result);
}

// An "()I" method whose 1 means yes; anything else, or no method, is no.
bool askYes(const sJavaMethod& m) {
    int r = 0;
    // r counts only if the call itself succeeded.
    return call(m, {}, &r) && r == 1;
}

}  // namespace

void ObjCalls::OpenURL(const char* url) {
    if (url) call(activity::kOpenUrl, {url});
}

void ObjCalls::AdsBannerInit(int, int offset, bool flag) { call(activity::kBannerInit, {8, offset, flag}); }

void ObjCalls::AdsBannerVisibled(bool visible) {
    g_bannervisible = visible;
    call(activity::kBannerVisible, {visible});
}

bool ObjCalls::AdsBannerIsVisibled() { return g_bannervisible; }

void ObjCalls::ADS_Init() {
    call(activity::kAdsInit);
    // The start counts like a shown ad, so the first interstitial waits out the interval too.
    restartInterstitialClock();
}

bool ObjCalls::ADS_HasInterstitialCached() { return askYes(activity::kHasInterstitial); }

void ObjCalls::ADS_ShowInterstitial(int seconds) {
    // With the clock restarted at 1000 and seconds at 60, a call at 1059 returns and one at 1060
    // goes on.
    if (now() < g_lastinterstitial.load() + seconds) return;
    // Returning here leaves the clock alone, so the next call may try again without a new wait.
    if (!ADS_HasInterstitialCached()) return;
    call(activity::kShowInterstitial);
    restartInterstitialClock();
}

bool ObjCalls::ADS_IsRewardReady() { return askYes(activity::kHasReward); }

int ObjCalls::ADS_GetRewardStatus() {
    // Stays -1 when the call delivers no status, and callers by the rule of eRewardStatus take
    // that as still running.
    int status = -1;
    call(activity::kRewardStatus, {}, &status);
    return status;
}

void ObjCalls::ADS_ShowReward() { call(activity::kShowReward); }
void ObjCalls::AuthenticateLocalUser() { call(activity::kSignIn); }
void ObjCalls::ShowLeaderboard() { call(activity::kShowLeaderboards); }

void ObjCalls::ReportScore(int score, const char* board) {
    if (board) call(activity::kReportScore, {score, board, 0});
}

const char* ObjCalls::GetPackageName() { return g_packagename; }

std::string ObjCalls::MoreAppsAddress() {
    return g_developerurl.empty() ? std::string() : g_developerurl + KESTU_DEVELOPER_ID;
}

std::string ObjCalls::RatePageAddress() {
    // Without a package name there is no details page to point at, so the developer's page stands
    // in, which may itself be empty.
    if (*g_packagename) return std::string(KESTU_STORE_DETAILS_URL) + g_packagename;
    return MoreAppsAddress();
}

void ObjCalls::ShowMoreApps() {
    const std::string url = MoreAppsAddress();
    if (url.empty()) engine::logDebug("more games: this build names no store page");
    else OpenURL(url.c_str());
}

void ObjCalls::onCreate() {
    AuthenticateLocalUser();
    AdsBannerInit(4, 0, false);
    ADS_Init();
}

void ObjCalls::setPackageName(const char* name) {
    std::string cut;
    engine::copyWholeChars(name, kPackageNameMax, cut);
    // string::copy adds no terminator, hence the null written next. The limit of 255 leaves room
    // for it in the 256-byte buffer.
    cut.copy(g_packagename, kPackageNameMax);
    g_packagename[cut.size()] = 0;
}

void ObjCalls::restartInterstitialClock() { g_lastinterstitial = now(); }

// The stored interstitial time is not converted: until the next restart, a time from the old clock
// is compared with the new one.
void ObjCalls::setClock(Clock clock) { g_clock = clock ? clock : wallSeconds; }

void ObjCalls::setStoreDeveloperUrl(const char* url) { g_developerurl = url ? url : KESTU_STORE_DEVELOPER_URL; }
