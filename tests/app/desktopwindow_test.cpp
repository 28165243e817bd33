// The desktop window's own events against a real fight: a window that loses
// the player pauses the fight once however many ways it is left, and game
// controllers come and go in the middle of a fight. The window is a real
// SDL window with GLES on SDL's offscreen driver (EGL, no display needed);
// controllers are SDL's virtual joysticks.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "app/desktopsession.h"
#include "controls/buttonkeys.h"
#include "../ui/fight_ui_fixture.h"

namespace {

using K = engine::InputEvent;

class DesktopWindowTest : public FightUiTest {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // SDL drops controller input while none of its windows has the
        // keyboard focus, and an offscreen window never gets it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        run.makeview = [](int w, int h, std::string* err) -> engine::GLView* {
            return engine::DesktopGLView::create("test", w, h, false, err);
        };
        FightUiTest::SetUp();
        window = static_cast<engine::DesktopGLView*>(run.view.get());
        session = std::make_unique<DesktopSession>(run.app);
        pump(1);  // the window's own start-up events
        seen.clear();
    }
    void TearDown() override {
        session.reset();
        FightUiTest::TearDown();
    }

    // One frame each: the window's events through the session, as the
    // program's frame loop takes them.
    void pump(int n) {
        for (int i = 0; i < n; ++i) {
            window->pollEvents([&](const K& e) {
                seen.push_back(e.kind);
                session->handle(e);
            });
            frames(1);
        }
    }
    int seenCount(K::Kind k) const {
        int c = 0;
        for (K::Kind s : seen) c += s == k;
        return c;
    }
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

    engine::DesktopGLView* window = nullptr;
    std::unique_ptr<DesktopSession> session;
    std::vector<K::Kind> seen;
};

// Each way of leaving and coming back, in the orders a desktop sends them.
TEST_F(DesktopWindowTest, LeavingTheWindowPausesTheFightOnce) {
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

TEST_F(DesktopWindowTest, ControllerPluggedInUnpluggedAndBackInAFight) {
    fight();
    auto attach = [&]() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        pump(2);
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

}  // namespace
