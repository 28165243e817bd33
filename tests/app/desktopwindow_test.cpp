// The desktop window's own events against a real fight: a window that loses
// the player pauses the fight once however many ways it is left, and game
// controllers come and go in the middle of a fight. The window is a real
// SDL window with GLES on SDL's offscreen driver (EGL, no display needed);
// controllers are SDL's virtual joysticks.
#include <array>
#include "desktop_window_fixture.h"
#include "controls/buttonkeys.h"

namespace {

class DesktopFightTest : public DesktopWindowTest {
protected:
    static void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    void fight() {
        menuLayer()->StartFightDirect(0);
        frames(5);
        ASSERT_NE(gameplay3, nullptr);
        ASSERT_FALSE(gamegl3d->paused);
    }
    int pauseDialogs() {
        int n = 0;
        for (engine::Node* c : menuLayer()->children()) n += c->tag() == uitag::kPauseDialog;
        return n;
    }
    bool punchHeld() const { return gameplay3->buttons[BUTTON_PUNCH].pressed(); }
};

// Each way of leaving and coming back, in the orders a desktop sends them.
TEST_F(DesktopFightTest, LeavingTheWindowPausesTheFightOnce) {
    const std::vector<std::vector<Uint8>> leaves = {
        {SDL_WINDOWEVENT_FOCUS_LOST},
        {SDL_WINDOWEVENT_MINIMIZED},
        {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST},
    };
    fight();
    for (const auto& leave : leaves) {
        SCOPED_TRACE(testing::Message() << "leaving by " << leave.size() << " events, the first " << int(leave[0]));
        seen.clear();
        for (Uint8 w : leave) windowEvent(w);
        pump(1);
        EXPECT_EQ(seenCount(K::Background), 1);
        EXPECT_TRUE(engine::Director::instance().isPaused());
        const unsigned long ticks = engine::Director::instance().steps();
        pump(10);
        EXPECT_EQ(engine::Director::instance().steps(), ticks) << "the game ran while the window was away";
        // Back: shown and focused again (a restore alone leaves it unfocused).
        windowEvent(SDL_WINDOWEVENT_RESTORED);
        pump(1);
        EXPECT_EQ(seenCount(K::Foreground), leave[0] == SDL_WINDOWEVENT_MINIMIZED && leave.size() == 1 ? 1 : 0);
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        pump(3);
        EXPECT_EQ(seenCount(K::Background), 1);
        EXPECT_EQ(seenCount(K::Foreground), 1);
        EXPECT_FALSE(engine::Director::instance().isPaused());
        EXPECT_EQ(pauseDialogs(), 1);
        EXPECT_TRUE(gamegl3d->paused);
    }
}

TEST_F(DesktopFightTest, ControllerPluggedInUnpluggedAndBackInAFight) {
    fight();
    auto attach = [&]() {
        const int index = attachController();
        EXPECT_EQ(window->openControllers(), 1);
        return index;
    };
    auto press = [&](int index, bool down) {
        SDL_Joystick* j = SDL_JoystickOpen(index);
        ASSERT_NE(j, nullptr) << SDL_GetError();
        SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, down ? SDL_PRESSED : SDL_RELEASED);
        SDL_JoystickUpdate();
        pump(2);
        SDL_JoystickClose(j);
    };

    int index = attach();
    press(index, true);
    EXPECT_TRUE(punchHeld()) << "button A did not reach the punch button";
    EXPECT_EQ(seenCount(K::KeyDown), 1);

    // Unplugged with A still held: the punch is let go and the fight pauses
    // as after a return to the app.
    seen.clear();
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    pump(3);
    EXPECT_EQ(window->openControllers(), 0);
    EXPECT_EQ(seenCount(K::KeyUp), 1);
    EXPECT_EQ(seenCount(K::ControllerGone), 1);
    EXPECT_FALSE(punchHeld());
    EXPECT_EQ(pauseDialogs(), 1);
    EXPECT_TRUE(gamegl3d->paused);
    EXPECT_FALSE(engine::Director::instance().isPaused()) << "the pause dialog must still be answerable";

    // Plugged in and out again under the pause dialog: no second dialog.
    index = attach();
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    pump(3);
    EXPECT_EQ(pauseDialogs(), 1) << "a second unplugging under the pause dialog raises no second one";

    // Plugged in again: its buttons work again, first on the dialog in front
    // (the first press shows the highlight, the next presses Continue), then
    // in the fight once it runs again.
    index = attach();
    for (int i = 0; i < 2; ++i) {
        press(index, true);
        press(index, false);
    }
    for (int i = 0; i < 400 && gamegl3d->paused; ++i) pump(1);
    EXPECT_EQ(pauseDialogs(), 0);
    ASSERT_FALSE(gamegl3d->paused);
    press(index, true);
    EXPECT_TRUE(punchHeld());
    press(index, false);
    EXPECT_FALSE(punchHeld());
    SDL_JoystickDetachVirtual(index);
    pump(2);
}

// The bars of a letter-boxed window are black whatever the screen behind
// clears its picture with (the fight's and the costume menu's is green),
// after resizes away from the picture's shape, under the pause dialog as in
// the fight. (SDL's offscreen driver keeps its surface's size on the full
// screen: x11window_test.cpp looks at the full screen on a real X server.)
TEST_F(DesktopFightTest, TheLetterBoxIsBlackAfterAResize) {
    fight();
    SDL_Window* sdl = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdl, nullptr);
    // Each frame: the colour at the middle of the bar or bars, and whether
    // the picture between them is drawn.
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        engine::Image img;
        engine::Director::instance().captureNextFrame(&img);
        pump(1);
        ASSERT_GT(img.width, 0);
        const engine::GLView::Viewport v = window->viewport();
        ASSERT_TRUE(v.x > 0 || v.y > 0) << "no bar at " << img.width << "x" << img.height;
        auto at = [&](int x, int y) {  // rows top to bottom
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        const std::array<int, 3> black{0, 0, 0};
        if (v.y > 0) {
            EXPECT_EQ(at(img.width / 2, v.y / 2), black);                   // the bottom bar
            EXPECT_EQ(at(img.width / 2, img.height - 1 - v.y / 2), black);  // the top bar
        } else {
            EXPECT_EQ(at(v.x / 2, img.height / 2), black);
            EXPECT_EQ(at(img.width - 1 - v.x / 2, img.height / 2), black);
        }
        EXPECT_NE(at(img.width / 2, img.height / 2), black);  // the picture
    };
    SDL_SetWindowSize(sdl, 300, 300);
    pump(3);
    ASSERT_EQ(window->frameWidth(), 300);
    check("a square window");
    SDL_SetWindowSize(sdl, 500, 150);
    pump(3);
    check("a wide window");
    menuLayer()->menuCallbackPause(nullptr);
    pump(2);
    check("the pause dialog");
}

}  // namespace
