#pragma once
// The real start-up in a real SDL window with GLES on SDL's offscreen driver
// (EGL, no display needed), its events taken through the desktop session as
// the program's frame loop takes them. Controllers are SDL's virtual
// joysticks.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <vector>
#include "app/player/desktopsession.h"
#include "../ui/fight_ui_fixture.h"

class DesktopWindowTest : public FightUiTest {
protected:
    using K = engine::InputEvent;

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

    // One frame each: the window's events through the session.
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
    // A virtual game controller, plugged in and opened by the window.
    int attachController() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        pump(2);
        EXPECT_GE(window->openControllers(), 1);
        return index;
    }

    engine::DesktopGLView* window = nullptr;
    std::unique_ptr<DesktopSession> session;
    std::vector<K::Kind> seen;
};
