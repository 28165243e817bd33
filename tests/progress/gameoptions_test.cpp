// The player's options in the settings file: every change written at once
// and read back at the next start, a damaged file read for what it holds
// whole, a run that must repeat on the defaults with nothing written.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include "platform/audio/audio_engine.h"
#include "platform/files/file_utils.h"
#include "platform/files/user_default.h"
#include "platform/gl/input_map.h"
#include "progress/gameoptions.h"
#include "resources/sound.h"
#include "tempdir.h"

namespace {

using Store = cGameOptions::eStore;
namespace ks = engine::keysym;

class GameOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto a = std::make_unique<engine::SilentAudio>();
        audio = a.get();
        engine::AudioEngine::setBackend(std::move(a));
        auto& fu = engine::FileUtils::instance();
        previous = fu.writablePath();
        ASSERT_TRUE(fu.setWritablePath(dir.path()));
        engine::UserDefault::instance().purge();
    }
    void TearDown() override {
        engine::FileUtils::instance().setWritablePath(previous);
        engine::UserDefault::instance().purge();
        cGameOptions::instance().load(Store::runonly);
        engine::AudioEngine::shutdown();
    }
    std::string settingsPath() const { return dir.path() + "/UserDefault.cfg"; }
    std::string settings() const {
        std::ifstream f(settingsPath());
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    void writeSettings(const std::string& text) const { std::ofstream(settingsPath()) << text; }
    static cGameOptions& options() { return cGameOptions::instance(); }

    TempDir dir{"kestu-options"};
    std::string previous;
    engine::SilentAudio* audio = nullptr;
};

TEST_F(GameOptionsTest, EveryChangeIsWrittenAtOnceAndReadBackAtTheNextStart) {
    options().load(Store::kept);
    EXPECT_TRUE(options().setmusicvolume(30));
    EXPECT_NE(settings().find("music_volume=30"), std::string::npos) << settings();
    EXPECT_TRUE(options().seteffectsvolume(0));
    options().setcamerashake(false);
    options().setrumble(false);
    options().setlargetext(true);
    options().setassist(true);
    options().setfullscreen(true);
    EXPECT_TRUE(options().bind(BIND_PUNCH, 0, engine::keyInput('p')));
    const std::string kept = settings();
    for (const char* line : {"effects_volume=0", "camera_shake=0", "rumble=0", "large_text=1", "assist=1",
                             "fullscreen=1", "bind_punch_key_1=112"})
        EXPECT_NE(kept.find(line), std::string::npos) << line << " in\n" << kept;

    // The next start: everything as it was left, and in effect.
    options().load(Store::runonly);
    EXPECT_EQ(options().musicvolume(), 100);
    engine::UserDefault::instance().purge();
    options().load(Store::kept);
    EXPECT_EQ(options().musicvolume(), 30);
    EXPECT_EQ(options().effectsvolume(), 0);
    EXPECT_FALSE(options().camerashake());
    EXPECT_FALSE(options().rumble());
    EXPECT_TRUE(options().largetext());
    EXPECT_TRUE(options().assist());
    EXPECT_TRUE(options().fullscreen());
    EXPECT_EQ(options().bindings().at(BIND_PUNCH, engine::Device::Keyboard, 0), engine::keyInput('p'));
    EXPECT_EQ(engine::InputMap::installed().find(engine::keyInput('p')).key, engine::kKeyPunch);
    EXPECT_EQ(engine::InputMap::installed().find(engine::keyInput(ks::kJ)).key, engine::kKeyNone);
    EXPECT_EQ(PlayEffect("sfx/click.mp3"), 0xFFFFFFFFu);  // effects at 0 %
    // Reset to the defaults, kept at once.
    options().resetbindings();
    EXPECT_NE(settings().find("bind_punch_key_1=106"), std::string::npos);
    EXPECT_EQ(engine::InputMap::installed().find(engine::keyInput(ks::kJ)).key, engine::kKeyPunch);
}

TEST_F(GameOptionsTest, OutOfRangeChangesAreRefused) {
    options().load(Store::kept);
    for (int bad : {-10, 5, 101, 110}) {
        EXPECT_FALSE(options().setmusicvolume(bad)) << bad;
        EXPECT_FALSE(options().seteffectsvolume(bad)) << bad;
    }
    EXPECT_FALSE(options().bind(BIND_PUNCH, 0, engine::keyInput(ks::kEscape)));
    EXPECT_EQ(options().musicvolume(), 100);
    EXPECT_EQ(settings(), "");  // nothing was written
}

// A file damaged by hand or by a crash: what is whole and in range is used,
// the rest is the default, and the values of other owners stay.
TEST_F(GameOptionsTest, ADamagedFileKeepsWhatIsWholeAndFallsBackForTheRest) {
    writeSettings(
        "music_volume=40\n"
        "effects_volume=55\n"  // not a step of 10
        "camera_shake=2\n"     // not a switch
        "rumble=zero\n"        // not a number
        "large_text=1\n"
        "assist=-1\n"
        "\x01\xff garbage without an equals sign\n"
        "bind_kick_key_1=1073751823\n"  // no such key
        "bind_dash_key_1=107\n"         // K
        "bind_up_pad_1=9999\n"
        "rate_time=12345\n");
    options().load(Store::kept);
    EXPECT_EQ(options().musicvolume(), 40);
    EXPECT_EQ(options().effectsvolume(), 100);
    EXPECT_TRUE(options().camerashake());
    EXPECT_TRUE(options().rumble());
    EXPECT_TRUE(options().largetext());
    EXPECT_FALSE(options().assist());
    const cKeyBindings& b = options().bindings();
    // Kick's own value names no key, so kick falls back to its default K;
    // but dash's stored K wins that key, and kick's first slot stays empty.
    EXPECT_EQ(b.at(BIND_DASH, engine::Device::Keyboard, 0), engine::keyInput(ks::kK));
    EXPECT_TRUE(b.at(BIND_KICK, engine::Device::Keyboard, 0).none());
    EXPECT_EQ(b.at(BIND_UP, engine::Device::Pad, 0), engine::padButton(engine::kPadUp));
    // Kept as it was until a change rewrites it; the other owners' values stay.
    options().setmusicvolume(50);
    EXPECT_NE(settings().find("rate_time=12345"), std::string::npos);
}

TEST_F(GameOptionsTest, ARunThatMustRepeatPlaysOnTheDefaultsAndWritesNothing) {
    writeSettings("music_volume=20\nassist=1\nbind_punch_key_1=112\n");
    const std::string before = settings();
    options().load(Store::runonly);
    EXPECT_EQ(options().musicvolume(), 100);
    EXPECT_FALSE(options().assist());
    EXPECT_EQ(engine::InputMap::installed().find(engine::keyInput(ks::kJ)).key, engine::kKeyPunch);
    // Changes act for the run and are not kept.
    options().setmusicvolume(10);
    options().setassist(true);
    options().bind(BIND_KICK, 0, engine::keyInput('x'));
    options().resetbindings();
    EXPECT_EQ(options().musicvolume(), 10);
    EXPECT_EQ(settings(), before);
}

}  // namespace
