/*
 * Checks the text form of input recordings and the command-line options that use them. A log is
 * filled by hand, serialized and parsed back, then broken texts are fed to the same parser to see
 * which line it blames. Whether a log came from the running build is asked separately, after a
 * successful parse. The option tests call parseOptions on small argument lists and look at the
 * result or the error text. No window or game is started.
 */
#include <gtest/gtest.h>
#include <string>
#include "app/run/input_log.h"
#include "app/run/options.h"

namespace {

using K = engine::InputEvent;

TEST(InputLog, RoundTripKeepsFramesEventsAndTheirOrder) {
    InputLog log;
    // The largest 32-bit unsigned value, which a parser reading the seed as a signed 32-bit number
    // would lose.
    log.seed = 4294967295u;
    log.width = 800;
    log.height = 600;
    // Fight 20 and 34 enemies sit on the upper edge of what the parser takes: 21 and 35 are
    // refused in the next test.
    log.fight = 20;
    log.enemies = 34;
    // The second time has 15 significant digits. Written with the usual six it would come back as
    // 0.0171235 and fail the exact comparison below.
    log.frames = {0, 0.0171234567891234, 0.025, 0.5};
    K down{K::TouchBegan};
    down.id = -1;
    down.x = 512.5f;
    down.y = 300.25f;
    K key{K::KeyDown};
    key.key = engine::kKeyPunch;
    K stick{K::Axis};
    stick.id = 1;
    // This is -23/32, which a float holds exactly, as it does the other fractional positions here,
    // so the checks can compare with plain equality.
    stick.x = -0.71875f;
    K hover{K::Hover};  // the mouse over the menus
    hover.id = -1;
    hover.x = 100.5f;
    hover.y = 20;
    // The first number is an index into the four frames, so 3 is the last one. Frame 1 has no
    // events, while frames 2 and 3 have several, whose order within the frame must survive too.
    log.events = {{0, down}, {2, key}, {2, {K::Background}}, {3, {K::Quit}}, {3, stick}, {3, hover}};
    InputLog back;
    std::string err;
    ASSERT_TRUE(back.parse(log.serialize(), err)) << err;
    EXPECT_EQ(back.seed, log.seed);
    EXPECT_EQ(back.width, 800);
    EXPECT_EQ(back.fight, 20);
    EXPECT_EQ(back.enemies, 34);
    EXPECT_EQ(back.frames, log.frames);  // elapsed times survive exactly
    ASSERT_EQ(back.events.size(), 6u);
    EXPECT_EQ(back.events[0].frame, 0);
    EXPECT_EQ(back.events[0].ev.id, -1);
    EXPECT_EQ(back.events[0].ev.x, 512.5f);
    EXPECT_EQ(back.events[1].frame, 2);
    EXPECT_EQ(back.events[1].ev.key, engine::kKeyPunch);
    EXPECT_EQ(back.events[2].ev.kind, K::Background);
    EXPECT_EQ(back.events[3].frame, 3);
    EXPECT_EQ(back.events[4].ev.kind, K::Axis);
    EXPECT_EQ(back.events[4].ev.id, 1);
    EXPECT_EQ(back.events[4].ev.x, -0.71875f);
    EXPECT_EQ(back.events[5].ev.kind, K::Hover);
    EXPECT_EQ(back.events[5].ev.x, 100.5f);
    EXPECT_EQ(back.events[5].ev.y, 20);
}

TEST(InputLog, DamagedLogsAreRefusedWithTheLine) {
    const std::string head = "kestufight-input 1\n";
    struct Case {
        std::string text, where;
    } cases[] = {
        {"", "line 0"},
        {"kestufight-input 3\nframe 0.025\n", "line 1"},    // a later build's
        {"kestufight-input 2\nframe 0.025\n", "line 2"},    // no build line
        {head + "build 0.1 0123456789abcdef\n", "line 2"},  // version 1 had none
        {"kestufight-input 2\nbuild 0.1\n", "line 2"},
        {"kestufight-input 2\nbuild 0.1 a\nbuild 0.1 a\n", "line 3"},
        {"something else\n", "line 1"},
        {head + "frame -0.1\n", "line 2"},
        {head + "frame nan\n", "line 2"},
        {head + "frame 11\n", "line 2"},
        {head + "frame 0.025 extra\n", "line 2"},
        {head + "event poke 0 1 2 0\n", "line 2"},
        {head + "event down 0 1\n", "line 2"},
        {head + "event down 0 inf 2 0\n", "line 2"},
        {head + "event down 0 3e38 2 0\n", "line 2"},  // finite, but infinite once scaled
        {head + "event move 0 1 -1000001 0\n", "line 2"},
        {head + "frame 0.025\nevent keydown 0 0 0 2147483647\n", "line 3"},  // not a key code
        {head + "event keyup 0 0 0 -1\n", "line 2"},
        {head + "event down 0 1 2 10\n", "line 2"},
        {head + "event axis 2 0.5 0 0\n", "line 2"},  // the stick has axes 0 and 1
        {head + "event axis 0 1.5 0 0\n", "line 2"},
        {head + "fight 21\n", "line 2"},
        {head + "fight -1\n", "line 2"},
        {head + "enemies 35\n", "line 2"},
        {head + "window 10 10\n", "line 2"},
        {head + "seed -1\n", "line 2"},
        {head + "# a comment\n\nbogus\n", "line 4"},
        {head + "seed 3\nwindow 640 480\n", "line 3"},  // no frames to run
    };
    for (const auto& c : cases) {
        InputLog log;
        std::string err;
        EXPECT_FALSE(log.parse(c.text, err)) << c.text;
        EXPECT_EQ(err.rfind(c.where + ":", 0), 0u) << c.text << " -> " << err;
        // Holds even when a good frame line came before the bad one, as in the key code case: a
        // refused log keeps no frames.
        EXPECT_TRUE(log.frames.empty());
    }
    // One log is parsed into twice. The fight and enemies checks read what the first text leaves
    // when it names neither.
    InputLog ok;
    std::string err;
    EXPECT_TRUE(ok.parse(head + "frame 0.025\r\n", err)) << err;  // CRLF files load too
    EXPECT_EQ(ok.fight, -1);                                      // a run through the menus
    EXPECT_EQ(ok.enemies, 0);
    // The edges themselves are positions and keys this program records.
    EXPECT_TRUE(ok.parse(head + "event down 0 -1000000 1000000 0\nevent keydown 0 0 0 9\nframe 0\n", err)) << err;
}

// A log says which build recorded it; only that build is sure to replay it
// into the same game.
TEST(InputLog, ALogNamesTheBuildThatRecordedIt) {
    // One frame is enough to make the log loadable, since a log without frames is refused.
    InputLog recorded;
    recorded.frames = {0.025};
    const std::string text = recorded.serialize();
    EXPECT_EQ(text.rfind("kestufight-input 2\nbuild " + InputLog::thisBuild() + "\n", 0), 0u) << text;
    const struct {
        std::string text;
        bool same;
        const char* says;
    } cases[] = {
        {text, true, ""},
        {"kestufight-input 1\nframe 0.025\n", false,
         "was recorded by an earlier kestufight, which did not note its "
         "build (input log version 1): it may replay into a different "
         "game"},
        {"kestufight-input 2\nbuild 0.1 0123456789abcdef\nframe 0.025\n", false,
         "was recorded by another build of kestufight (build 0.1 0123456789abcdef; this is "},
    };
    // All three texts must parse: an older version or another build is no syntax error, only a
    // reason for recordedByThisBuild to return false and explain itself. Its message starts with
    // the file name passed in. The last expected text stops at "this is " because what follows
    // depends on the running build.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        InputLog log;
        std::string err, why;
        ASSERT_TRUE(log.parse(c.text, err)) << err;
        EXPECT_EQ(log.recordedByThisBuild("run.log", why), c.same);
        EXPECT_EQ(why.rfind(std::string(c.same ? "" : "run.log ") + c.says, 0), 0u) << why;
    }
}

// The flag is refused on its own and accepted with --replay.
TEST(Options, ReplayingAnyBuildGoesWithAReplay) {
    AppOptions o;
    std::string err;
    const char* alone[] = {"kestufight", "--replay-any-build"};
    EXPECT_FALSE(parseOptions(2, alone, o, err));
    EXPECT_NE(err.find("goes with --replay"), std::string::npos) << err;
    const char* with[] = {"kestufight", "--replay", "old.log", "--replay-any-build"};
    AppOptions o2;
    EXPECT_TRUE(parseOptions(4, with, o2, err)) << err;
    EXPECT_TRUE(o2.replayAnyBuild);
}

// Each argument list gets a fresh AppOptions, so a value left by an earlier call cannot make a
// later check pass.
TEST(Options, RecordAndReplayExcludeEachOther) {
    const char* argv[] = {"kestufight", "--record", "a.log", "--replay", "b.log"};
    AppOptions o;
    std::string err;
    EXPECT_FALSE(parseOptions(5, argv, o, err));
    EXPECT_NE(err.find("together"), std::string::npos);
    const char* ok[] = {"kestufight", "--replay", "b.log", "--frames", "10"};
    AppOptions o2;
    EXPECT_TRUE(parseOptions(5, ok, o2, err));
    EXPECT_EQ(o2.replay, "b.log");
    EXPECT_EQ(o2.frames, 10);
    // A replay with a screenshot runs the whole log, not a window run's default.
    const char* shot[] = {"kestufight", "--replay", "b.log", "--screenshot", "s.png"};
    AppOptions o3;
    EXPECT_TRUE(parseOptions(5, shot, o3, err));
    EXPECT_EQ(o3.frames, -1);
}

}  // namespace
