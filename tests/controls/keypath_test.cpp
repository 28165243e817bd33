// Desktop keys and controller input through the real start-up: engine
// keypad dispatch -> game layer -> container -> current state -> controls;
// and the container's control images, loaded and drawn for real.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "controls/buttonkeys.h"
#include "controls/joykeys.h"
#include "controls/joysheet.h"
#include "controls/joystick.h"
#include "controls_helpers.h"
#include "framework/appshell.h"
#include "framework/gamegl3d.h"
#include "framework/gamelayer.h"
#include "framework/gamemakers.h"
#include "framework/globals.h"
#include "graphics/animation.h"
#include "graphics/graphtexture.h"
#include "platform/audio/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/files/file_utils.h"
#include "platform/gl/gl_program.h"
#include "platform/scene/layer.h"
#include "platform/gl/texture2d.h"
#include "headless_launch.h"
#include "recording_graph.h"
#include "tempdir.h"

namespace {

using engine::KeyInput;

// A state laid out like the fight: a stick and three buttons it owns, the
// device keys driving them, the container drawing their images.
struct PadState : cGameState {
    cJoyStick stick;
    cJoyButtonRect buttons[kDrawnButtons];
    cJoyKeys keys;
    std::vector<SEvent> got;  // key events from the buttons
    void load(cLoader&) override {
        stick.init(99, 270, 90, 32, this);
        buttons[BUTTON_PUNCH].init(449, 519, 250, 320, BUTTON_PUNCH, this);
        buttons[BUTTON_KICK].init(384, 454, 250, 320, BUTTON_KICK, this);
        buttons[BUTTON_DASH].init(449, 519, 180, 250, BUTTON_DASH, this);
        keys.init(&stick, buttons, kDrawnButtons, {BUTTON_PUNCH, BUTTON_KICK, BUTTON_DASH});
    }
    bool OnKeyEvent(const SEvent& e) override {
        if (keys.OnKeyEvent(e)) return true;
        got.push_back(e);
        return true;
    }
    bool OnTouchEvent(const SEvent& e) override {
        if (stick.OnTouchEvent(e)) return true;
        for (auto& b : buttons)
            if (b.OnTouchEvent(e)) return true;
        return true;
    }
    void draw(cGraph& g) override {
        g.ClearColor({255, 0, 0, 0});
        g.ClearBuffer(true, true);
        g.Set2D();
        gamegl3d->JoyUIdraw(g, stick, buttons, 3);
    }
};

struct PadMakers : iGameMakers {
    cGameState* maketitle() override { return new PadState(); }
    cGameState* makepicklevel() override { return new PadState(); }
    cGameState* makepickcos() override { return new PadState(); }
    cGameState* makefight(const sFightDef&) override { return new PadState(); }
    cActorData3* loadherodata(cLoader&) override { return nullptr; }
    void releaseherodata(cActorData3*& p) override { p = nullptr; }
    engine::Layer* makemenulayer() override { return engine::Layer::create(); }
};

// The real start-up on an offscreen 16:9 view (virtual screen 568 x 320 at
// scale 2); the title made by the makers is a PadState.
class KeyPath : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(run.start(1136, 640, savedir.path(), &makers)); }
    void TearDown() override { run.stop(); }
    static void frames(int n) { HeadlessLaunch::frames(n); }
    PadState* started() {
        frames(41);
        return gamegl3d ? static_cast<PadState*>(gamegl3d->state) : nullptr;
    }
    static bool send(KeyInput::Kind kind, int code, float value = 0) {
        KeyInput in;
        in.kind = kind;
        in.code = code;
        in.value = value;
        return engine::Director::instance().keypadDispatcher().dispatch(in);
    }

    PadMakers makers;
    TempDir savedir{"kestu-keys"};
    HeadlessLaunch run;
};

TEST_F(KeyPath, KeyPressReachesTheStateAndPressesTheButton) {
    EXPECT_FALSE(send(KeyInput::Pressed, engine::kKeyPunch));  // before start-up nothing takes keys
    PadState* s = started();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->got.empty());

    EXPECT_TRUE(send(KeyInput::Pressed, engine::kKeyKick));
    EXPECT_TRUE(s->buttons[BUTTON_KICK].pressed());
    ASSERT_EQ(s->got.size(), 1u);
    EXPECT_EQ(s->got[0].type, EVT_KEY);
    EXPECT_EQ(s->got[0].key, BUTTON_KICK);
    EXPECT_TRUE(s->got[0].pressed);
    EXPECT_TRUE(send(KeyInput::Released, engine::kKeyKick));
    ASSERT_EQ(s->got.size(), 2u);
    EXPECT_FALSE(s->got[1].pressed);
    EXPECT_FALSE(s->buttons[BUTTON_KICK].pressed());
}

TEST_F(KeyPath, ArrowsAndTheControllerStickMoveTheJoystick) {
    PadState* s = started();
    ASSERT_TRUE(s);
    EXPECT_TRUE(send(KeyInput::Pressed, engine::kKeyLeft));
    EXPECT_EQ(s->stick.pullx, -cJoyKeys::kKeyPull);
    EXPECT_EQ(s->stick.pully, 0);
    EXPECT_TRUE(send(KeyInput::Released, engine::kKeyLeft));
    EXPECT_EQ(s->stick.pullx, 0);
    EXPECT_FALSE(s->stick.pressed());
    EXPECT_TRUE(send(KeyInput::Axis, 1, 0.5f));
    EXPECT_EQ(s->stick.pully, cJoyKeys::kKeyPull / 2);
    EXPECT_TRUE(s->stick.pressed());
    EXPECT_TRUE(s->got.empty());  // the stick sends no key events
}

TEST_F(KeyPath, KeysAndAFingerShareTheControls) {
    PadState* s = started();
    ASSERT_TRUE(s);
    // The mouse or a finger on the punch button (design units = 2 x virtual).
    auto* t = new engine::Touch(0);
    t->setLocationInView({2 * 480, 2 * 300}, true);
    engine::Director::instance().touchDispatcher().dispatch(engine::TouchPhase::Began, {t});
    EXPECT_EQ(s->buttons[BUTTON_PUNCH].touchid, 0);
    send(KeyInput::Pressed, engine::kKeyPunch);  // held already: the key does not press again
    send(KeyInput::Pressed, engine::kKeyDash);
    send(KeyInput::Released, engine::kKeyPunch);
    engine::Director::instance().touchDispatcher().dispatch(engine::TouchPhase::Ended, {t});
    send(KeyInput::Released, engine::kKeyDash);
    t->release();
    std::vector<int> seq;
    for (const SEvent& e : s->got) seq.push_back(e.pressed ? e.key : released(e.key));
    EXPECT_EQ(seq, (std::vector<int>{BUTTON_PUNCH, BUTTON_DASH, released(BUTTON_PUNCH), released(BUTTON_DASH)}));
}

// Records the sprite draws the sheets make, with the colour set before each.
struct SpriteRecorder : RecordingGraph {
    struct Draw {
        cGraphTexture* tex;
        cGraphRect dst, src;
        int colours;
    };
    std::vector<Draw> draws;
    int colours = 0;
    cGraphColor last;
    void setcolor(const cGraphColor& c) override {
        ++colours;
        last = c;
    }
    void drawx(cGraphTexture* t, const cGraphRect& d, const cGraphRect& s) override {
        draws.push_back({t, d, s, colours});
        colours = 0;
    }
    void drawxnocrop(cGraphTexture* t, const cGraphRect& d, const cGraphRect& s) override { drawx(t, d, s); }
};

TEST_F(KeyPath, ImagesShareOneTextureAndComeBack) {
    ASSERT_TRUE(started());
    cAnimationCss* stick = gamegl3d->sticksheet;
    cAnimationCss* buttons = gamegl3d->buttonsheet;
    ASSERT_TRUE(stick && buttons);
    ASSERT_TRUE(stick->texture);
    EXPECT_EQ(stick->texture, buttons->texture);
    EXPECT_TRUE(stick->texture->highdensity);
    EXPECT_EQ(stick->texture->texwidth, 512u);
    EXPECT_EQ(stick->texture->refcount, 3);  // the loader's list and one per sheet
    EXPECT_EQ(stick->framecount, 2);
    EXPECT_EQ(buttons->framecount, 6);
    EXPECT_EQ(buttons->offx, -50);
    EXPECT_EQ(buttons->offy, -50);
    cGraphTexture* tex = stick->texture;
    gamegl3d->JoyUIunload();
    EXPECT_EQ(gamegl3d->sticksheet, nullptr);
    EXPECT_EQ(gamegl3d->buttonsheet, nullptr);
    EXPECT_EQ(tex->refcount, 1);  // held by the loader's list alone: a review frees it
    gamegl3d->JoyUIunload();      // a second time is harmless
    gamegl3d->JoyUIload(*gamegl3d->loader);
    EXPECT_EQ(gamegl3d->sticksheet->texture, tex);
    EXPECT_EQ(tex->refcount, 3);
}

TEST_F(KeyPath, DrawPlacesRingKnobAndButtons) {
    PadState* s = started();
    ASSERT_TRUE(s);
    SpriteRecorder rec;
    struct Case {
        int pullx, pully;
        float knobx, knoby;  // the knob's left and top
    } cases[] = {
        {0, 0, 99 - 19, 270 - 19},
        {100, 0, 99 - 19 + 36, 270 - 19},        // the pull is 100, the knob stays 36 out
        {30, -15, 99 - 19 + 30, 270 - 19 - 15},  // within reach: drawn where the pull is
        {0, -36, 99 - 19, 270 - 19 - 36},        // exactly at the limit (1296): not scaled
        {30, -20, 109, 231},                     // 1300, just beyond: (29.95, -19.97)
        {-300, 400, 58, 279},                    // 36 * (-3/5, 4/5) = (-21.6, 28.8): at (58.4, 279.8), snapped down
    };
    for (const Case& c : cases) {
        s->stick.pullx = c.pullx;
        s->stick.pully = c.pully;
        s->buttons[BUTTON_KICK].keyevent.pressed = true;
        rec.draws.clear();
        gamegl3d->JoyUIdraw(rec, s->stick, s->buttons, 3);
        ASSERT_EQ(rec.draws.size(), 5u);
        for (const auto& d : rec.draws) EXPECT_EQ(d.colours, 1);  // the tint before every image
        EXPECT_EQ(rec.last.a, 96);
        EXPECT_EQ(rec.last.r, 96);
        const auto& ring = rec.draws[0];
        EXPECT_FLOAT_EQ(ring.dst.left, 99 - 42);
        EXPECT_FLOAT_EQ(ring.dst.right, 99 - 42 + 85);
        EXPECT_FLOAT_EQ(ring.dst.top, 270 - 42);
        EXPECT_FLOAT_EQ(ring.src.right - ring.src.left, 170);
        const auto& knob = rec.draws[1];
        EXPECT_FLOAT_EQ(knob.dst.left, c.knobx) << c.pullx << "," << c.pully;
        EXPECT_FLOAT_EQ(knob.dst.top, c.knoby) << c.pullx << "," << c.pully;
        EXPECT_FLOAT_EQ(knob.dst.right - knob.dst.left, 38);
        EXPECT_FLOAT_EQ(knob.src.top, css_joys[1].y);
    }
    // Buttons: 50 units centred on their centres; frame 2i, or 2i + 1 pressed.
    for (int i = 0; i < 3; ++i) {
        const auto& b = rec.draws[2 + i];
        EXPECT_FLOAT_EQ(b.dst.left, s->buttons[i].cx - 25) << i;
        EXPECT_FLOAT_EQ(b.dst.top, s->buttons[i].cy - 25) << i;
        EXPECT_FLOAT_EQ(b.dst.right - b.dst.left, 50) << i;
        const sCssData& f = css_joys[kJoyStickFrames + 2 * i + (i == 1 ? 1 : 0)];
        EXPECT_FLOAT_EQ(b.src.left, f.x) << i;
        EXPECT_FLOAT_EQ(b.src.top, f.y) << i;
    }
    rec.draws.clear();
    gamegl3d->JoyUIdraw(rec, s->stick, s->buttons, 0);  // the stick alone
    EXPECT_EQ(rec.draws.size(), 2u);
}

// Grown for a thumb, every picture grows by the one factor about its own
// place: the ring and knob about the stick's centre (the knob's reach too),
// each button about its centre.
TEST_F(KeyPath, GrownControlsDrawEveryPictureLarger) {
    PadState* s = started();
    ASSERT_TRUE(s);
    SpriteRecorder rec;
    rec.vwidth = 568;   // drawframescale cuts pictures at the virtual screen
    rec.vheight = 640;  // tall enough that no grown picture is cut at the bottom
    const float k = 1.5f;
    s->stick.pullx = 100;  // beyond reach: the knob goes 36 x k out
    gamegl3d->JoyUIdraw(rec, s->stick, s->buttons, 3, k);
    ASSERT_EQ(rec.draws.size(), 5u);
    const auto& ring = rec.draws[0];
    EXPECT_FLOAT_EQ(ring.dst.left, 99 - 42 * k);
    EXPECT_FLOAT_EQ(ring.dst.top, 270 - 42 * k);
    EXPECT_FLOAT_EQ(ring.dst.right - ring.dst.left, 85 * k);
    const auto& knob = rec.draws[1];
    EXPECT_FLOAT_EQ(knob.dst.left, 99 - 19 * k + 36 * k);
    EXPECT_FLOAT_EQ(knob.dst.top, 270 - 19 * k);
    EXPECT_FLOAT_EQ(knob.dst.right - knob.dst.left, 38 * k);
    for (int i = 0; i < 3; ++i) {
        const auto& b = rec.draws[2 + i];
        EXPECT_FLOAT_EQ(b.dst.left, s->buttons[i].cx - 25 * k) << i;
        EXPECT_FLOAT_EQ(b.dst.bottom - b.dst.top, 50 * k) << i;
        EXPECT_FLOAT_EQ(b.src.right - b.src.left, 100) << i;  // the whole picture
    }
}

// The knob on screen, read back from a real frame: at the centre without a
// pull, 36 units to the right with the finger 100 units to the right.
TEST_F(KeyPath, KnobIsDrawnWithinReachOfTheCentre) {
    PadState* s = started();
    ASSERT_TRUE(s);
    auto brightness = [&](const engine::Image& img, int vx, int vy) {
        const uint8_t* p = &img.rgba[(size_t(2 * vy) * img.width + size_t(2 * vx)) * 4];
        return int(p[0]) + p[1] + p[2];
    };
    engine::Image idle, pulled;
    engine::Director::instance().captureNextFrame(&idle);
    frames(1);
    ASSERT_TRUE(s->stick.OnTouchEvent(finger(0, ETT_DOWN, 99, 270)));
    ASSERT_TRUE(s->stick.OnTouchEvent(finger(0, ETT_MOVE, 199, 270)));
    engine::Director::instance().captureNextFrame(&pulled);
    frames(1);
    ASSERT_EQ(idle.width, 1136);
    ASSERT_EQ(pulled.width, 1136);
    // The knob is light, the ring's inside dark.
    EXPECT_GT(brightness(idle, 99, 270), brightness(pulled, 99, 270) + 60);
    EXPECT_GT(brightness(pulled, 99 + 36, 270), brightness(idle, 99 + 36, 270) + 60);
    EXPECT_LT(brightness(pulled, 99 + 60, 270), brightness(pulled, 99 + 36, 270) - 60);
}

}  // namespace
