#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "bridge/objcalls.h"
#include "bridge/recording_activity.h"
#include "fight/field/actordata3.h"
#include "fight/play/stateplay3.h"
#include "framework/appshell.h"
#include "framework/gamegl3d.h"
#include "framework/gamelayer.h"
#include "framework/gamemakers.h"
#include "framework/globals.h"
#include "game/kestumakers.h"
#include "l10n/localizedstring.h"
#include "platform/audio/audio_engine.h"
#include "platform/text/bmfont.h"
#include "platform/scene/director.h"
#include "platform/files/file_utils.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_view.h"
#include "platform/scene/label_bmfont.h"
#include "platform/menus/menu.h"
#include "platform/base/notification_center.h"
#include "platform/scene/sprite_frame.h"
#include "platform/gl/texture2d.h"
#include "platform/scene/touch.h"
#include "platform/files/user_default.h"
#include "progress/userplay3.h"
#include "resources/sound.h"
#include "states/statepickcos.h"
#include "states/statepicklevel.h"
#include "states/statetitle.h"
#include "headless_launch.h"
#include "tempdir.h"
#include "ui/parts/alertlayer.h"
#include "ui/parts/rateapplayer.h"
#include "ui/menus/uilayer.h"
#include "ui/parts/uitags.h"
#include "ui/parts/uitools.h"

// Silent sound that also keeps the names of the effects played, in order.
struct NamedSilentAudio : engine::SilentAudio {
    std::vector<std::string> effects;
    uint32_t playEffect(const std::string& name, bool loop) override {
        effects.push_back(name);
        return SilentAudio::playEffect(name, loop);
    }
};

// Seconds since the epoch as the rate prompt sees them.
inline long g_fakeNow = 1'700'000'000;
inline long fakeNow() { return g_fakeNow; }

// The real start-up on an offscreen view with the design 1136 x 640, with
// silent sound, a recording activity for the bridge, a fresh save folder and
// an injected clock for the rate prompt.
class UiTest : public ::testing::Test {
protected:
    static constexpr float W = 1136, H = 640;
    static constexpr const char* kStorePage = "https://store.example/store/apps/dev?id=";
    // Filling pixels is most of a UI test's time on llvmpipe, so tests that
    // look only at nodes draw into a framebuffer a quarter of the design's
    // width and height; the design, the layout and touches stay the same.
    // A test that reads pixels back says so; KESTU_UI_SHOTS (pictures kept
    // for a person to look at) draws every test at full size.
    static constexpr int kSmallViewDivisor = 4;
    virtual bool readsPixels() const { return false; }
    int viewDivisor() const { return readsPixels() || std::getenv("KESTU_UI_SHOTS") ? 1 : kSmallViewDivisor; }

    void SetUp() override {
        auto a = std::make_unique<NamedSilentAudio>();
        audio = a.get();
        curmusic.clear();
        engine::UserDefault::instance().purge();
        g_fakeNow = 1'700'000'000;
        RateAppLayer::setClock(fakeNow);
        ObjCalls::AdsBannerVisibled(false);
        // A store page as a release build names one, so that "more games"
        // and the rate prompt are there (the default build leaves both out).
        ObjCalls::setStoreDeveloperUrl(kStorePage);
        activity = std::make_unique<RecordingActivity>(allActivityMethods());
        activity->calls.clear();
        // The volumes are set on the new backend, before the launch plays anything.
        ASSERT_TRUE(
            run.start(int(W) / viewDivisor(), int(H) / viewDivisor(), savedir.path(), &makers, std::move(a), [] {
                SetSfxVol(1);
                SetMusVol(1);
            }));
    }
    void TearDown() override {
        HeadlessLaunch::resetDirector();  // the game layer goes, and the game, loader and device with it
        LocalizedString::Destroy();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::BMFont::purgeCache();  // its page textures go with the context
        engine::AutoreleasePool::instance().clear();
        RateAppLayer::setClock(nullptr);
        ObjCalls::setStoreDeveloperUrl(nullptr);
        activity.reset();
        run.stop();
    }

    static void frames(int n) { HeadlessLaunch::frames(n); }
    // Launch: logo, loading picture, then the main menu (built at 3.5 s).
    void toMainMenu() {
        frames(150);
        ASSERT_NE(menuLayer()->getChildByTag(uitag::kMainMenu), nullptr);
    }
    UILayer* menuLayer() {
        return static_cast<UILayer*>(engine::Director::instance().runningScene()->getChildByTag(GameLayer::kMenuTag));
    }
    engine::Node* child(int tag) { return menuLayer()->getChildByTag(tag); }
    engine::Node* mainItem(int tag) {
        engine::Node* m = child(uitag::kMainMenu);
        return m ? m->getChildByTag(tag) : nullptr;
    }
    // A finger down and up at a point in design units (origin bottom left).
    void tap(float x, float y) {
        auto* t = new engine::Touch(++fingers);
        t->setLocationInView({x, H - y}, true);
        auto& td = engine::Director::instance().touchDispatcher();
        td.dispatch(engine::TouchPhase::Began, {t});
        td.dispatch(engine::TouchPhase::Ended, {t});
        t->release();
    }
    // From the main menu through the level list and the costume menu of
    // `level` to the play button, tapped as a player taps them (the level
    // must be open and the costume affordable).
    void tapToFight(int level) {
        tapNode(mainItem(uitag::kStartButton));
        frames(20);
        ASSERT_NE(child(uitag::kPickLevel), nullptr);
        tapNode(child(uitag::kPickLevel)->getChildByTag(uitag::kFirstLevel + level));
        frames(50);  // the play button springs up
        ASSERT_NE(child(uitag::kPickChar), nullptr);
        tapNode(child(uitag::kPickChar)->getChildByTag(uitag::kStartButton));
    }
    // The centre of a node on the screen.
    static engine::Vec2 centre(const engine::Node* n) {
        engine::Size s = n->contentSize();
        return n->nodeToWorld().apply({s.width / 2, s.height / 2});
    }
    void tapNode(const engine::Node* n) {
        ASSERT_NE(n, nullptr);
        engine::Vec2 c = centre(n);
        tap(c.x, c.y);
    }
    // A dialog's button (AlertLayer::kOk or kCancel).
    engine::Node* button(engine::Node* dialog, int which) {
        auto* d = static_cast<AlertLayer*>(dialog);
        return d && d->GetMenu() ? d->GetMenu()->getChildByTag(which) : nullptr;
    }
    static std::string textOf(const engine::Node* label) {
        return static_cast<const engine::LabelBMFont*>(label)->getString();
    }
    int count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : activity->calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }

    NamedSilentAudio* audio = nullptr;
    std::unique_ptr<RecordingActivity> activity;
    // The game's own screens, fights and menu layer; the hero's definition
    // only when a test sets `makers.withhero` before start-up (a fight
    // entered without it has no hero and charges no costume).
    cKestuMakers makers = menusalone();
    static cKestuMakers menusalone() {
        cKestuMakers m;
        m.withhero = false;
        return m;
    }
    TempDir savedir{"kestu-ui"};
    HeadlessLaunch run;
    int fingers = 0;
};
