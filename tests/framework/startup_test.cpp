/*
 * Starts the game on an offscreen view and checks what appears, survives and goes away across
 * launch, touches, backgrounding and the loss of the GL surface. The fixture's tests call launch,
 * then step frames by hand until the delayed game exists; before that the globals are null.
 * TestMakers supplies plain states in place of real screens, and a Recorder pushed on top collects
 * the touch events. TearDown resets the director and requires the globals to be null again, so a
 * test may call it midway and launch once more over the same save directory.
 */
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "framework/appshell.h"
#include "framework/gamegl3d.h"
#include "framework/gamelayer.h"
#include "framework/gamemakers.h"
#include "framework/globals.h"
#include "framework/nativeinit.h"
#include "gl_fixture.h"
#include "headless_launch.h"
#include "tempdir.h"
#include "platform/audio/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/files/file_utils.h"
#include "platform/scene/layer.h"
#include "platform/scene/node.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/texture2d.h"
#include "platform/base/notification_center.h"
#include "graphics/animation.h"
#include "graphics/graphtexture.h"
#include "progress/userplay3.h"

namespace {

// Keeps events in order of arrival, so a test can check them by index, and reports each one as
// handled.
struct Recorder : cGameState {
    std::vector<SEvent> events;
    bool OnTouchEvent(const SEvent& e) override {
        events.push_back(e);
        return true;
    }
};

// What the framework creates, without the game's own screens: a plain state
// for every screen and an empty menu layer.
struct TestMakers : iGameMakers {
    cGameState* maketitle() override { return new Recorder(); }
    cGameState* makepicklevel() override { return new Recorder(); }
    cGameState* makepickcos() override { return new Recorder(); }
    cGameState* makefight(const sFightDef&) override { return new Recorder(); }
    cActorData3* loadherodata(cLoader&) override { return nullptr; }
    // loadherodata allocates nothing, so there is only the caller's pointer to clear.
    void releaseherodata(cActorData3*& p) override { p = nullptr; }
    engine::Layer* makemenulayer() override { return engine::Layer::create(); }
};

// The real start-up on an offscreen view: archive, scene, delayed game.
class StartupTest : public ::testing::Test {
protected:
    void launch(int w, int h) { ASSERT_TRUE(run.start(w, h, savedir.path(), &makers)); }
    // Some tests call this themselves between launches and the test framework calls it again at
    // the end, so it has to work when everything is already gone.
    void TearDown() override {
        HeadlessLaunch::resetDirector();  // the game layer goes, and the game, loader and device with it
        EXPECT_EQ(gamegl3d, nullptr);
        EXPECT_EQ(game, nullptr);
        EXPECT_EQ(GameLayer::graph(), nullptr);
        EXPECT_EQ(GameLayer::loader(), nullptr);
        EXPECT_EQ(setting3, nullptr);
        EXPECT_EQ(gameuser3, nullptr);
        run.stop();
    }
    GameLayer* layer() {
        return static_cast<GameLayer*>(engine::Director::instance().runningScene()->getChildByTag(GameLayer::kTag));
    }
    static void frames(int n) { HeadlessLaunch::frames(n); }
    Recorder* installRecorder() {
        auto* r = new Recorder();
        // The new state starts with the creator's reference. Once the game has taken the state,
        // that reference is given up, through a separate variable so that r can still be returned.
        // The caller only borrows the pointer: it is good for as long as the game keeps the state.
        gamegl3d->pushstate(r);
        cGameState* creator = r;
        releaseref(creator);
        return r;
    }
    void touch(engine::Touch* t, engine::TouchPhase phase, float x, float y) {
        t->setLocationInView({x, y}, phase == engine::TouchPhase::Began);
        engine::Director::instance().touchDispatcher().dispatch(phase, {t});
    }

    // Members are destroyed in reverse order, so run goes before the save directory and the makers
    // that launch handed to it.
    TestMakers makers;
    TempDir savedir{"kestu-save"};
    HeadlessLaunch run;
};

TEST_F(StartupTest, GameAppearsOneSecondAfterTheScene) {
    launch(1136, 640);
    auto& d = engine::Director::instance();
    ASSERT_TRUE(d.runningScene());
    EXPECT_TRUE(d.runningScene()->getChildByTag(GameLayer::kMenuTag));
    // The delayed game is created between frame 39 and frame 41, which is why the other tests step
    // at least 41 frames before they touch gamegl3d.
    frames(39);
    EXPECT_EQ(gamegl3d, nullptr);  // nothing exists, draws or takes touches yet
    EXPECT_EQ(GameLayer::graph(), nullptr);
    frames(2);
    ASSERT_NE(gamegl3d, nullptr);
    EXPECT_EQ(game, gamegl3d);
    ASSERT_NE(gamegl3d->state, nullptr);  // the title state
    // One reference means that the game is the sole owner and the creator's reference was given
    // up.
    EXPECT_EQ(gamegl3d->state->refcount, 1);
    ASSERT_NE(gamegl3d->bigfont, nullptr);
    EXPECT_EQ(gamegl3d->bigfont->framew, 8);
    EXPECT_EQ(gamegl3d->bigfont->frameh, 16);
    EXPECT_NE(gameuser3, nullptr);
    EXPECT_NE(setting3, nullptr);
}

// Shutdown: the director's reset takes the game layer and with it the game,
// every texture its loader holds and the device (the pointers are checked in
// TearDown); a sanitizer run shows nothing is left behind.
TEST_F(StartupTest, ResetFreesTheGameAndWhatItsLoaderHolds) {
    launch(1136, 640);
    frames(41);
    ASSERT_NE(gamegl3d, nullptr);
    ASSERT_NE(gamegl3d->bigfont, nullptr);
    ASSERT_NE(gamegl3d->bigfont->texture, nullptr);
    engine::Texture2D* font = gamegl3d->bigfont->texture->tex;
    ASSERT_NE(font, nullptr);
    // The extra reference keeps the texture alive through the reset, so its count can still be
    // read afterwards. A drop of exactly one then shows that the game's side let go once.
    font->retain();
    const int held = font->refcount;
    engine::Director::instance().reset();
    EXPECT_EQ(font->refcount, held - 1);  // its game texture is gone
    font->release();
}

TEST_F(StartupTest, VirtualScreenFollowsTheWindowAspect) {
    // In both cases the scale times the virtual height is 640, and the width follows the window's
    // aspect: 640 * 1024 / 768 = 853.333 at scale 1, and 1136 / 2 = 568 at scale 2.
    struct Case {
        int w, h;
        float vw, vh, scale;
    } cases[] = {{1136, 640, 568, 320, 2}, {1024, 768, 853.333f, 640, 1}};
    for (const auto& c : cases) {
        launch(c.w, c.h);
        frames(41);
        cGraph20* g = GameLayer::graph();
        ASSERT_TRUE(g);
        EXPECT_NEAR(g->vwidth, c.vw, 0.01) << c.w;
        EXPECT_NEAR(g->vheight, c.vh, 0.01) << c.w;
        EXPECT_EQ(g->scalex, c.scale);
        EXPECT_NEAR(g->cropx1, c.vw, 0.01);
        // Ends this launch so that the next window size starts from nothing.
        TearDown();
    }
}

// Start-up loads the progress, writes defaults when there is none, and keeps
// a damaged file aside before replacing it.
TEST_F(StartupTest, ProgressIsLoadedOrWrittenFreshAtStartUp) {
    // The directory belongs to the fixture, not to a launch, so what one launch writes the next
    // one reads.
    const std::string file = savedir.path() + "/KestuData.dat";
    launch(1136, 640);
    frames(41);
    ASSERT_NE(gameuser3, nullptr);
    EXPECT_EQ(gameuser3->money.Value(), 100);
    std::ifstream fresh(file, std::ios::binary);
    ASSERT_TRUE(fresh.good());  // a fresh install leaves a save file behind
    // 4321 differs from the default of 100, so finding it after the next launch proves that it
    // came from the file.
    gameuser3->money.Value(4321);
    gameuser3->soundon = false;
    ASSERT_TRUE(gameuser3->save());
    TearDown();

    launch(1136, 640);
    frames(41);
    ASSERT_NE(gameuser3, nullptr);
    EXPECT_EQ(gameuser3->money.Value(), 4321);
    EXPECT_FALSE(gameuser3->soundon);
    TearDown();

    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the launch reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a save file";
    launch(1136, 640);
    frames(41);
    ASSERT_NE(gameuser3, nullptr);
    EXPECT_EQ(gameuser3->money.Value(), 100);
    std::ifstream kept(file + ".bad", std::ios::binary);
    // The extra parentheses make this a variable; without them it would declare a function.
    std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(keptText, "not a save file");
}

TEST_F(StartupTest, FiveTouchSlotsAndReuse) {
    launch(1136, 640);
    frames(41);
    Recorder* rec = installRecorder();
    std::vector<engine::Touch*> fingers;
    // Finger i goes down at x = 100 * i on the bottom edge. Fingers 0 to 4 fill the slots, and
    // finger 5 finds none free.
    for (int i = 0; i < 6; ++i) {
        fingers.push_back(new engine::Touch(i));
        touch(fingers[i], engine::TouchPhase::Began, 100.0f * i, 640);
    }
    ASSERT_EQ(rec->events.size(), 5u);  // the sixth finger makes no event
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rec->events[i].id, i);
        EXPECT_EQ(rec->events[i].action, ETT_DOWN);
        EXPECT_FLOAT_EQ(rec->events[i].x, 50.0f * i);  // design units over the scale of 2
        EXPECT_FLOAT_EQ(rec->events[i].y, 320);        // the bottom edge
    }
    touch(fingers[5], engine::TouchPhase::Moved, 1, 1);  // owns no slot: ignored
    touch(fingers[5], engine::TouchPhase::Ended, 1, 1);
    EXPECT_EQ(rec->events.size(), 5u);

    // Slots 2 and 3 are freed in that order, which adds two events to the five already there.
    touch(fingers[2], engine::TouchPhase::Cancelled, 10, 10);
    touch(fingers[3], engine::TouchPhase::Ended, 12, 12);
    ASSERT_EQ(rec->events.size(), 7u);
    EXPECT_EQ(rec->events[5].action, ETT_UP);  // cancelled arrives as up
    EXPECT_EQ(rec->events[5].id, 2);
    EXPECT_EQ(rec->events[6].action, ETT_UP);
    // The touch's own id is 7, but the event carries the number of the slot it was given.
    auto* late = new engine::Touch(7);
    touch(late, engine::TouchPhase::Began, 20, 20);
    ASSERT_EQ(rec->events.size(), 8u);
    EXPECT_EQ(rec->events[7].id, 2);  // the first freed slot
    touch(fingers[0], engine::TouchPhase::Moved, 30, 40);
    EXPECT_EQ(rec->events.back().action, ETT_MOVE);
    EXPECT_EQ(rec->events.back().id, 0);
    for (auto* f : fingers) f->release();
    late->release();
}

TEST_F(StartupTest, BackgroundPausesTheDirectorAndForegroundNotifies) {
    launch(1136, 640);
    frames(41);
    int notified = 0;
    engine::NotificationCenter::instance().addObserver(this, kNotifyAppEnterForeground,
                                                       [&](engine::Ref*) { ++notified; });
    // Steps are compared rather than frames: five frames while paused must add none, and the first
    // frame after the return adds exactly one, with no catching up.
    unsigned long steps = engine::Director::instance().steps();
    run.app.applicationDidEnterBackground();
    frames(5);
    EXPECT_EQ(engine::Director::instance().steps(), steps);
    run.app.applicationWillEnterForeground();
    frames(1);
    EXPECT_EQ(engine::Director::instance().steps(), steps + 1);
    EXPECT_EQ(notified, 1);
    // The callback refers to the local counter, so it must be gone before the test returns.
    engine::NotificationCenter::instance().removeAllObservers(this);
}

TEST_F(StartupTest, RecreatedSurfaceRebuildsShadersAndTextures) {
    launch(1136, 640);
    frames(45);
    engine::Image before, after;
    // This only requests the capture; the image is filled by the frame that follows.
    engine::Director::instance().captureNextFrame(&before);
    frames(1);
    int notified = 0;
    engine::NotificationCenter::instance().addObserver(this, kNotifyComeToForeground,
                                                       [&](engine::Ref*) { ++notified; });
    // The surface goes away with every GL object in it, then comes back.
    engine::Director::instance().setOpenGLView(nullptr);
    // The director was detached first, so it does not keep a pointer to the view destroyed here.
    run.view.reset();
    std::string err;
    run.view.reset(engine::HeadlessGLView::create(1136, 640, &err));
    ASSERT_TRUE(run.view) << err;
    // The new view has to be in place before nativeInit, because shaders and textures can only be
    // rebuilt in a live GL context.
    engine::Director::instance().setOpenGLView(run.view.get());
    EXPECT_EQ(nativeInit(1136, 640), nullptr);
    EXPECT_EQ(notified, 1);
    engine::Director::instance().captureNextFrame(&after);
    frames(1);
    ASSERT_EQ(before.rgba.size(), after.rgba.size());
    // The title's text is drawn from the font texture: it must come back.
    size_t differing = 0;
    // Counts colour channels, not pixels. The bytes are widened to int before the subtraction, so
    // a negative difference does not wrap.
    for (size_t i = 0; i < before.rgba.size(); ++i) differing += std::abs(before.rgba[i] - after.rgba[i]) > 40;
    // A full 1136 x 640 RGBA capture is 2908160 bytes, so fewer than 29081 of them may differ by
    // more than 40.
    EXPECT_LT(differing, before.rgba.size() / 100);
    engine::NotificationCenter::instance().removeAllObservers(this);
}

// A JNI version holds the major number in the upper 16 bits and the minor in the lower: 1 * 65536
// + 4 = 65540.
TEST(NativeEntry, ReportsJniVersionOnePointFour) { EXPECT_EQ(kJniVersion, 65540); }

}  // namespace
