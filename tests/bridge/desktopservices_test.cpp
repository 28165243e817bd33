#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include "bridge/activitymethods.h"
#include "bridge/desktopservices.h"
#include "bridge/leaderboards.h"
#include "bridge/objcalls.h"
#include "platform/jni/jni_helper.h"
#include "tempdir.h"

namespace {

// A save folder as kestufight 0.1 wrote it (tests/fixtures/README.md).
const std::string kSaveFolder01 = KESTU_SOURCE_DIR "/tests/fixtures/save-0.1";
const std::string kHeader = "kestufight-leaderboards 1\n";

// One entry per launch, each holding the full argument list. It is shared by the tests and must be
// cleared before it is compared.
std::vector<std::vector<std::string>> g_launched;
bool fakeLaunch(const std::vector<std::string>& argv) {
    g_launched.push_back(argv);
    return true;
}

// A missing file reads as an empty string, so comparing with the expected text also proves that
// the file exists.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class DesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override { g_launched.clear(); }
    std::unique_ptr<DesktopServices> make() { return std::make_unique<DesktopServices>(dir.path(), fakeLaunch); }
    TempDir dir{"kestu-desktop"};
};

TEST_F(DesktopServicesTest, LeaderboardsSurviveARestart) {
    auto s = make();
    EXPECT_FALSE(s->reportScore(900, "CgkIa2VzdHVmEAIQ00", 0)) << "kept before signing in";
    s->signIn();
    EXPECT_TRUE(s->reportScore(900, "CgkIa2VzdHVmEAIQ00", 0));
    EXPECT_TRUE(s->reportScore(-4, "CgkIa2VzdHVmEAIQ00", 0));
    EXPECT_TRUE(s->reportScore(2147483647, "CgkIa2VzdHVmEAIQ00", 0));
    EXPECT_TRUE(s->reportScore(12345, "CgkIa2VzdHVmEAIQ20", 0));
    for (const char* bad : {"", "a b", "../x", "x\ny"}) EXPECT_FALSE(s->reportScore(1, bad, 0)) << bad;
    EXPECT_EQ(readAll(s->boardsPath()),
              kHeader + "CgkIa2VzdHVmEAIQ00 3 -4 2147483647\nCgkIa2VzdHVmEAIQ20 1 12345 12345\n");

    auto again = make();
    ASSERT_EQ(again->boards().size(), 2u);
    const auto& b = again->boards().at("CgkIa2VzdHVmEAIQ00");
    EXPECT_EQ(b.reports, 3);
    EXPECT_EQ(b.lowest, -4);
    EXPECT_EQ(b.highest, 2147483647);
    EXPECT_EQ(again->boards().at("CgkIa2VzdHVmEAIQ20").lowest, 12345);
}

// One damaged line costs its own board only: the others are read, the file
// as it was is kept beside, and the good boards are written back at once.
TEST_F(DesktopServicesTest, ADamagedLineLeavesOutOnlyItsBoard) {
    const struct {
        const char* line;
        const char* why;
    } damaged[] = {
        {"board 1 5", "a field missing"},
        {"board 1 5 4", "lowest above highest"},
        {"board 0 5 5", "no reports"},
        {"board -9223372036854775808 5 5", "a count gone negative"},
        {"board 9223372036854775808 5 5", "a count past 64 bits"},
        {"board 1 5 5 extra", "trailing words"},
        {"board 1 5 9999999999", "beyond 32 bits"},
        {"b/d 1 5 5", "not an identifier"},
        {"first 2 2 2", "a board twice"},
        {"kestufight-leaderboards 1", "a version line after the first line"},
    };
    const std::string path = dir.path() + "/Leaderboards.txt";
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.why);
        const std::string text = kHeader + "first 1 1 1\n" + c.line + "\nlast 4 -3 8\n";
        std::ofstream(path) << text;
        testing::internal::CaptureStderr();
        auto s = make();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("line 3 of " + path +
                           " is not a valid board: left out, the other 2 boards kept; the file "
                           "as it was is kept as " +
                           path + ".bad"),
                  std::string::npos)
            << log;
        ASSERT_EQ(s->boards().size(), 2u);
        EXPECT_EQ(s->boards().at("first").reports, 1);
        EXPECT_EQ(s->boards().at("last").lowest, -3);
        EXPECT_EQ(readAll(path + ".bad"), text);
        EXPECT_EQ(readAll(path), kHeader + "first 1 1 1\nlast 4 -3 8\n");
        EXPECT_EQ(make()->boards().size(), 2u);  // and the next start reads them cleanly
        std::remove((path + ".bad").c_str());
    }
}

// A count at its largest stays there: before, it wrapped negative and the
// next start refused the whole file.
TEST_F(DesktopServicesTest, AReportCountAtItsLargestStaysThere) {
    const std::string path = dir.path() + "/Leaderboards.txt";
    std::ofstream(path) << "CgkIa2VzdHVmEAIQ00 9223372036854775807 1000 50000\nCgkIa2VzdHVmEAIQ05 3 2000 4000\n";
    auto s = make();
    s->signIn();
    EXPECT_TRUE(s->reportScore(900, "CgkIa2VzdHVmEAIQ00", 0));
    EXPECT_EQ(readAll(path),
              kHeader + "CgkIa2VzdHVmEAIQ00 9223372036854775807 900 50000\nCgkIa2VzdHVmEAIQ05 3 2000 4000\n");
    auto again = make();
    ASSERT_EQ(again->boards().size(), 2u);
    EXPECT_EQ(again->boards().at("CgkIa2VzdHVmEAIQ00").reports, 9223372036854775807LL);
    EXPECT_FALSE(std::ifstream(path + ".bad").good());
}

// Boards as 0.1 wrote them (no version line) are read whole; the next report
// writes them back with the version line, every board kept.
TEST_F(DesktopServicesTest, LeaderboardsOfVersionZeroPointOneAreReadAndWrittenBackWhole) {
    const std::string path = dir.path() + "/Leaderboards.txt";
    std::ofstream(path) << readAll(kSaveFolder01 + "/Leaderboards.txt");
    auto s = make();
    ASSERT_EQ(s->boards().size(), 2u);
    EXPECT_EQ(s->boards().at("CgkIa2VzdHVmEAIQ00").lowest, 20125);
    s->signIn();
    EXPECT_TRUE(s->reportScore(30000, "CgkIa2VzdHVmEAIQ02", 0));
    EXPECT_EQ(readAll(path), kHeader +
                                 "CgkIa2VzdHVmEAIQ00 1 20125 20125\nCgkIa2VzdHVmEAIQ01 1 25475 25475\n"
                                 "CgkIa2VzdHVmEAIQ02 1 30000 30000\n");
}

// A later build's boards: the lines this build reads are used, and the file
// is never rewritten or moved, however many scores the run reports.
TEST_F(DesktopServicesTest, LeaderboardsOfALaterVersionAreUsedAndLeftAsTheyAre) {
    const std::string path = dir.path() + "/Leaderboards.txt";
    const std::string later =
        "kestufight-leaderboards 2\nCgkIa2VzdHVmEAIQ00 2 100 300\nCgkIa2VzdHVmEAIQ01 1 5 5 assisted\n";
    std::ofstream(path) << later;
    testing::internal::CaptureStderr();
    auto s = make();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(path + " was written by a newer kestufight (leaderboards version 2"), std::string::npos) << log;
    ASSERT_EQ(s->boards().size(), 1u);
    s->signIn();
    EXPECT_FALSE(s->reportScore(50, "CgkIa2VzdHVmEAIQ00", 0));
    EXPECT_EQ(s->boards().at("CgkIa2VzdHVmEAIQ00").lowest, 50);  // for this run
    EXPECT_EQ(readAll(path), later);
    EXPECT_FALSE(std::ifstream(path + ".bad").good());
}

// Planted in the save folder: kept aside unread, and scores go on.
TEST_F(DesktopServicesTest, LeaderboardsThatAreNoFileAreKeptAsideUnread) {
    const std::string path = dir.path() + "/Leaderboards.txt";
    for (int kind = 0; kind < 3; ++kind) {
        if (kind == 0) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);  // a blocking open would hang here
        }
        if (kind == 1) {
            ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
        }
        if (kind == 2) std::ofstream(path) << std::string(DesktopServices::kMaxBoardsFileBytes + 1, '\n');
        auto s = make();
        EXPECT_TRUE(s->boards().empty()) << kind;
        struct stat st;
        EXPECT_EQ(::lstat((path + ".bad").c_str(), &st), 0) << kind;
        EXPECT_NE(::lstat(path.c_str(), &st), 0) << kind;
        s->signIn();
        EXPECT_TRUE(s->reportScore(7, "board", 0));
        EXPECT_EQ(readAll(path), kHeader + "board 1 7 7\n");
        std::remove(path.c_str());
        std::remove((path + ".bad").c_str());
    }
}

TEST_F(DesktopServicesTest, WithoutADesktopNothingIsStarted) {
    DesktopServices s(dir.path(), DesktopServices::logOnly);
    EXPECT_TRUE(s.openUrl("https://example.org/"));  // answered, logged, not opened
    EXPECT_TRUE(g_launched.empty());
}

// No video service on a desktop: none is ever ready, and one asked for
// anyway ends at once without its reward, so no menu waits on it.
TEST_F(DesktopServicesTest, NoRewardedVideoIsEverReady) {
    auto s = make();
    EXPECT_EQ(s->hasReward(), 0);
    s->showReward();
    EXPECT_EQ(s->rewardStatus(), kRewardSkipped);
}

TEST_F(DesktopServicesTest, OnlyWebAddressesReachTheOpener) {
    auto s = make();
    for (const char* ok : {"https://example.org/x?id=1", "http://example.org", "HTTPS://EXAMPLE.ORG"}) {
        g_launched.clear();
        EXPECT_TRUE(s->openUrl(ok)) << ok;
        EXPECT_EQ(g_launched, (std::vector<std::vector<std::string>>{{"xdg-open", ok}}));
    }
    g_launched.clear();
    for (const char* bad :
         {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "--help", "ftp://example.org", "mailto:a@b",
          "https://a.org/;$(reboot)\n", "https://a b", "example.org", " https://example.org"})
        EXPECT_FALSE(s->openUrl(bad)) << bad;
    EXPECT_TRUE(g_launched.empty());
}

TEST_F(DesktopServicesTest, InstalledServicesAnswerObjCalls) {
    auto s = std::make_shared<DesktopServices>(dir.path(), fakeLaunch);
    DesktopServices::install(s);
    ObjCalls::onCreate();
    EXPECT_TRUE(s->signedIn());
    EXPECT_TRUE(ObjCalls::ADS_HasInterstitialCached());
    EXPECT_FALSE(ObjCalls::ADS_IsRewardReady());
    ObjCalls::ADS_ShowReward();
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), kRewardSkipped);
    ObjCalls::ReportScore(777, "CgkIa2VzdHVmEAIQ05");
    EXPECT_EQ(s->boards().at("CgkIa2VzdHVmEAIQ05").highest, 777);
    ObjCalls::OpenURL("https://example.org/");
    ObjCalls::OpenURL("file:///etc/passwd");
    EXPECT_EQ(g_launched, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.org/"}}));
    ObjCalls::ShowLeaderboard();
    DesktopServices::uninstall();
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), -1);
}

// The desktop has no activity to sign in at its creation: installing the
// services at start-up does, so the end screens' scores are kept from the
// first fight on, in the folder the services were given (the run's save
// folder) and nowhere else.
TEST_F(DesktopServicesTest, InstallingSignsInSoReportedScoresAreKeptInTheFolder) {
    auto s = std::make_shared<DesktopServices>(dir.path(), fakeLaunch);
    EXPECT_FALSE(s->signedIn());
    DesktopServices::install(s);
    EXPECT_TRUE(s->signedIn());
    const std::string level4 = kLeaderboardIds[3], street = kLeaderboardIds[kStreetLeaderboard];
    ObjCalls::ReportScore(61 * 25, level4.c_str());
    ObjCalls::ReportScore(4000 * 25, street.c_str());
    ObjCalls::ReportScore(45 * 25, level4.c_str());
    DesktopServices::uninstall();
    EXPECT_EQ(readAll(dir.path() + "/Leaderboards.txt"),
              kHeader + level4 + " 2 1125 1525\n" + street + " 1 100000 100000\n");
    EXPECT_EQ(s->boardsPath(), dir.path() + "/Leaderboards.txt");
    // The next start-up reads them back and signs in again.
    auto next = std::make_shared<DesktopServices>(dir.path(), fakeLaunch);
    DesktopServices::install(next);
    EXPECT_TRUE(next->signedIn());
    EXPECT_EQ(next->boards().at(level4).reports, 2);
    DesktopServices::uninstall();
}

// Showing the leaderboards on the desktop is the game's own screen once the
// game has set it; without one they only go to the log.
TEST_F(DesktopServicesTest, ShowingTheLeaderboardsHandsOverToTheViewer) {
    auto s = make();
    int shown = 0;
    // The viewer is set for the class, not for s, and refers to a local variable. It must be gone
    // before this test returns.
    DesktopServices::setLeaderboardViewer([&shown] { ++shown; });
    s->showLeaderboards();
    EXPECT_EQ(shown, 1);
    // A viewer that takes itself away while it runs is still run whole.
    DesktopServices::setLeaderboardViewer([&shown] {
        // Clears the viewer while it is running. shown is reached through the capture after that,
        // so showLeaderboards must keep the running function alive until it returns.
        DesktopServices::setLeaderboardViewer(nullptr);
        ++shown;
    });
    s->showLeaderboards();
    s->showLeaderboards();
    // Two more calls raise the count by one only: the second finds no viewer.
    EXPECT_EQ(shown, 2);
    DesktopServices::setLeaderboardViewer(nullptr);
}

}  // namespace
