#include <gtest/gtest.h>
#include <set>
#include <string>
#include "bridge/leaderboards.h"
#include "bridge/objcalls.h"
#include "buildconfig.h"
#include "recording_activity.h"

namespace {

// The bridge's idea of now, in seconds. Tests move it by hand, so a 120 s wait costs no real time.
long long g_now = 0;
long long fakeNow() { return g_now; }

class ObjCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 1000;
        ObjCalls::setClock(fakeNow);
    }
    void TearDown() override { ObjCalls::setClock(nullptr); }
};

using Calls = std::vector<std::string>;

TEST_F(ObjCallsTest, InterstitialWaitsTheGivenSecondsSinceTheClockLastRestarted) {
    RecordingActivity java(allActivityMethods());
    java.results["onCB_HasCache"] = 1;
    ObjCalls::ADS_Init();  // clock restarts at 1000
    // Drops whatever the init recorded, so the comparisons below see only the interstitial's
    // calls.
    java.calls.clear();

    g_now = 1100;  // 100 s later: not yet, and the cache is not even asked
    ObjCalls::ADS_ShowInterstitial(120);
    EXPECT_EQ(java.calls, Calls{});

    g_now = 1120;  // exactly 120 s: shown, clock restarts
    ObjCalls::ADS_ShowInterstitial(120);
    // A recorded line is name, space, signature, space, arguments; with no arguments the trailing
    // space remains.
    EXPECT_EQ(java.calls, (Calls{"onCB_HasCache ()I ", "onCB_Show ()V "}));

    java.calls.clear();
    // 1239 - 1120 = 119, one second short. Had showing at 1120 not restarted the clock, 239 s
    // would have passed and the ad would show.
    g_now = 1239;
    ObjCalls::ADS_ShowInterstitial(120);
    EXPECT_EQ(java.calls, Calls{});
}

TEST_F(ObjCallsTest, NothingCachedShowsNothingAndKeepsTheClock) {
    RecordingActivity java(allActivityMethods());
    ObjCalls::ADS_Init();
    // 200 s after the init at 1000, so the 120 s wait is over and only the cache answer decides.
    g_now = 1200;
    for (int cached : {0, 2, -1}) {  // only 1 means cached
        java.results["onCB_HasCache"] = cached;
        java.calls.clear();
        ObjCalls::ADS_ShowInterstitial(120);
        EXPECT_EQ(java.calls, Calls{"onCB_HasCache ()I "}) << cached;
    }
    // The clock was not restarted by the failed attempts.
    java.results["onCB_HasCache"] = 1;
    java.calls.clear();
    // Passes only if the clock still counts from 1000: 1200 - 1000 is exactly 200, while a restart
    // by a failed attempt would leave 0.
    ObjCalls::ADS_ShowInterstitial(200);
    EXPECT_EQ(java.calls, (Calls{"onCB_HasCache ()I ", "onCB_Show ()V "}));
}

TEST_F(ObjCallsTest, FetchingTheChartboostIdRestartsThePacing) {
    RecordingActivity java(allActivityMethods());
    java.results["onCB_HasCache"] = 1;
    // Restarts at 1000, the time SetUp left, so 1119 is 119 s later and even the cache is not
    // asked.
    ObjCalls::restartInterstitialClock();
    g_now = 1119;
    ObjCalls::ADS_ShowInterstitial(120);
    EXPECT_EQ(java.calls, Calls{});
}

TEST_F(ObjCallsTest, MissingMethodsGiveTheDefaults) {
    // With an empty list the constructor still unregisters the activity class, so the bridge finds
    // no method to call.
    RecordingActivity none({});
    ObjCalls::AdsBannerVisibled(true);
    EXPECT_TRUE(ObjCalls::AdsBannerIsVisibled());
    ObjCalls::AdsBannerVisibled(false);
    EXPECT_FALSE(ObjCalls::AdsBannerIsVisibled());
    EXPECT_FALSE(ObjCalls::ADS_HasInterstitialCached());
    EXPECT_FALSE(ObjCalls::ADS_IsRewardReady());
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), -1);
    // Without the Java side the rest are harmless no-ops.
    ObjCalls::onCreate();
    ObjCalls::ADS_ShowInterstitial(0);
    ObjCalls::ADS_ShowReward();
    ObjCalls::ReportScore(5, "board");
    ObjCalls::ShowMoreApps();
}

TEST_F(ObjCallsTest, ResultsAreTakenFromJava) {
    RecordingActivity java(allActivityMethods());
    // The status comes back unchanged, whereas readiness below is true for 1 and false for 2.
    for (int status : {0, 1, 2, 7}) {
        java.results["onCB_RewardStatus"] = status;
        EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), status);
    }
    java.results["onCB_HasReward"] = 1;
    EXPECT_TRUE(ObjCalls::ADS_IsRewardReady());
    java.results["onCB_HasReward"] = 2;
    EXPECT_FALSE(ObjCalls::ADS_IsRewardReady());
}

TEST_F(ObjCallsTest, EachOperationPassesItsArguments) {
    RecordingActivity java(allActivityMethods());
    // Gives ShowMoreApps an address to open even when the build has none.
    ObjCalls::setStoreDeveloperUrl("https://store.example/dev?id=");
    ObjCalls::ReportScore(5, "CgkIa2VzdHVmEAIQ03");
    // The 4 arrives in Java as 8; the 7 passes unchanged and true is recorded as 1.
    ObjCalls::AdsBannerInit(4, 7, true);
    ObjCalls::AdsBannerVisibled(true);
    ObjCalls::OpenURL("https://example.org/a b");
    // A null address, like the null board below, makes no Java call, so neither has a line in the
    // expected list.
    ObjCalls::OpenURL(nullptr);
    ObjCalls::ReportScore(1, nullptr);
    ObjCalls::ADS_ShowReward();
    ObjCalls::ShowLeaderboard();
    ObjCalls::ShowMoreApps();
    EXPECT_EQ(java.calls,
              (Calls{
                  "onReportScore (ILjava/lang/String;I)V 5,CgkIa2VzdHVmEAIQ03,0",
                  "onAdmobInit (IIZ)V 8,7,1",
                  "onAdmobVisibled (Z)V 1",
                  "onCallOpenUrl (Ljava/lang/String;)V https://example.org/a b",
                  "onCB_ShowReward ()V ",
                  "onShowLeaderboards ()V ",
                  std::string("onCallOpenUrl (Ljava/lang/String;)V https://store.example/dev?id=") + KESTU_DEVELOPER_ID,
              }));
    ObjCalls::setStoreDeveloperUrl(nullptr);
}

TEST_F(ObjCallsTest, OnCreateSignsInSetsUpTheBannerAndStartsThePacing) {
    RecordingActivity java(allActivityMethods());
    java.results["onCB_HasCache"] = 1;
    g_now = 5000;
    ObjCalls::onCreate();
    EXPECT_EQ(java.calls, (Calls{"onGameCenterInit ()V ", "onAdmobInit (IIZ)V 8,0,0", "onADS_Init ()V "}));
    java.calls.clear();
    // 119 s after onCreate; a clock still counting from around 1000 would already let the ad show.
    g_now = 5119;
    ObjCalls::ADS_ShowInterstitial(120);
    EXPECT_EQ(java.calls, Calls{});
}

TEST_F(ObjCallsTest, PackageNameKeepsAtMost255Bytes) {
    ObjCalls::setPackageName("com.Vantrik.kestufight");
    EXPECT_STREQ(ObjCalls::GetPackageName(), "com.Vantrik.kestufight");
    // The temporary string is gone after this statement, so the next check also needs the bridge
    // to hold its own copy.
    ObjCalls::setPackageName(std::string(300, 'p').c_str());
    EXPECT_EQ(std::string(ObjCalls::GetPackageName()), std::string(255, 'p'));
    // A two-byte character straddling the cut is dropped whole.
    ObjCalls::setPackageName((std::string(254, 'q') + "\xC3\xA9" + "tail").c_str());
    // After 254 bytes there is room for one more, which would be the lead byte \xC3 without its
    // partner, so the name ends one byte under the limit.
    EXPECT_EQ(std::string(ObjCalls::GetPackageName()), std::string(254, 'q'));
    ObjCalls::setPackageName(nullptr);
    EXPECT_STREQ(ObjCalls::GetPackageName(), "");
}

// The store links: the developer page is the build's page address and the
// developer id; rating leads to this app's page when a package name came,
// else to the developer page. A build without a page address (the default,
// until the project has a page of its own) has neither on the desktop, and
// opening more games then opens nothing.
TEST_F(ObjCallsTest, StoreLinksFollowTheBuildSettingsAndThePackageName) {
    RecordingActivity java(allActivityMethods());
    const std::string page = KESTU_STORE_DEVELOPER_URL;
    EXPECT_EQ(ObjCalls::MoreAppsAddress(), page.empty() ? "" : page + KESTU_DEVELOPER_ID);
    ObjCalls::setStoreDeveloperUrl("https://store.example/dev?id=");
    const std::string developer = std::string("https://store.example/dev?id=") + KESTU_DEVELOPER_ID;
    EXPECT_EQ(ObjCalls::MoreAppsAddress(), developer);
    ObjCalls::setPackageName("");
    EXPECT_EQ(ObjCalls::RatePageAddress(), developer);
    ObjCalls::setPackageName("com.example.kestu");
    EXPECT_EQ(ObjCalls::RatePageAddress(), std::string(KESTU_STORE_DETAILS_URL) + "com.example.kestu");

    // An empty address switches the developer page off, unlike nullptr, which brings back the
    // build's setting.
    ObjCalls::setStoreDeveloperUrl("");
    EXPECT_EQ(ObjCalls::MoreAppsAddress(), "");
    EXPECT_EQ(ObjCalls::RatePageAddress(), std::string(KESTU_STORE_DETAILS_URL) + "com.example.kestu");
    ObjCalls::setPackageName("");
    EXPECT_EQ(ObjCalls::RatePageAddress(), "");
    ObjCalls::ShowMoreApps();
    // The list was not cleared in this test, so this also shows that asking for addresses calls
    // nothing in Java.
    EXPECT_EQ(java.calls, Calls{});
    ObjCalls::setStoreDeveloperUrl("https://store.example/dev?id=");
    ObjCalls::ShowMoreApps();
    EXPECT_EQ(java.calls, Calls{std::string("onCallOpenUrl (Ljava/lang/String;)V https://store.example/dev?id=") +
                                KESTU_DEVELOPER_ID});
    ObjCalls::setStoreDeveloperUrl(nullptr);
    EXPECT_EQ(ObjCalls::MoreAppsAddress(), page.empty() ? "" : page + KESTU_DEVELOPER_ID);
}

}  // namespace

namespace {
TEST(Leaderboards, OneDistinctIdPerLevelAndTheStreet) {
    std::set<std::string> ids;
    for (const char* id : kLeaderboardIds) {
        EXPECT_EQ(std::string(id).size(), 18u) << id;
        ids.insert(id);
    }
    // The set drops duplicates, so a repeated id would make it smaller than the count.
    EXPECT_EQ(ids.size(), size_t(kLeaderboardCount));
}
}  // namespace
