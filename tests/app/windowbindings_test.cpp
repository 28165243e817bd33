// Bindings chosen through a real SDL window (offscreen driver): a key pushed
// into SDL's queue and a virtual controller's button each taken by a slot of
// the options screen, kept in the settings and then given to the game by the
// window; and the fight's rumble reaching a virtual controller's motors.
#include <fstream>
#include <iterator>
#include "controls/buttonkeys.h"
#include "desktop_window_fixture.h"
#include "progress/gameoptions.h"
#include "ui/options/optionslayer.h"

namespace {

namespace ks = engine::keysym;

class WindowBindingTest : public DesktopWindowTest {
protected:
    void TearDown() override {
        if (pad_ >= 0) SDL_JoystickDetachVirtual(pad_);
        DesktopWindowTest::TearDown();
    }
    static void pushKey(SDL_Keycode k, bool down) {
        SDL_Event ev{};
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.sym = k;
        ev.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        SDL_PushEvent(&ev);
    }
    void tapKey(SDL_Keycode k) {
        pushKey(k, true);
        pump(1);
        pushKey(k, false);
        pump(1);
    }
    // A virtual controller whose motors report to `rumbles`.
    void attachRumblePad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<WindowBindingTest*>(self)->rumbles.push_back({low, high});
            return 0;
        };
        pad_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(pad_, 0) << SDL_GetError();
        pump(2);
        ASSERT_EQ(window->openControllers(), 1);
        joystick_ = SDL_JoystickOpen(pad_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    }
    void padButton(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED);
        SDL_JoystickUpdate();
        pump(2);
    }
    OptionsLayer* controlsPage() {
        tapNode(child(uitag::kMainMenu)->getChildByTag(uitag::kOptionsButton));
        pump(2);
        auto* s = static_cast<OptionsLayer*>(child(uitag::kOptionsScreen));
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        tapNode(s->menu()->getChildByTag(OptionsLayer::kControls));
        pump(2);
        return static_cast<OptionsLayer*>(child(uitag::kOptionsScreen));
    }
    std::string settings() const {
        std::ifstream f(savedir.path() + "/UserDefault.cfg");
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    static const cKeyBindings& bindings() { return cGameOptions::instance().bindings(); }

    struct Rumble {
        Uint16 low, high;
    };
    std::vector<Rumble> rumbles;
    int pad_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(WindowBindingTest, AKeyPressedInTheWindowTakesTheSlotAndThenPunches) {
    OptionsLayer* s = controlsPage();
    ASSERT_NE(s, nullptr);
    tapNode(s->menu()->getChildByTag(OptionsLayer::slotTag(BIND_PUNCH, engine::Device::Keyboard, 0)));
    ASSERT_TRUE(s->waiting());
    tapKey(SDLK_p);
    EXPECT_FALSE(s->waiting());
    EXPECT_EQ(bindings().at(BIND_PUNCH, engine::Device::Keyboard, 0), engine::keyInput(SDLK_p));
    EXPECT_NE(settings().find("bind_punch_key_1=112"), std::string::npos) << settings();
    EXPECT_EQ(engine::DesktopGLView::keyCodeOfKey(SDLK_p), engine::kKeyPunch);
    EXPECT_EQ(engine::DesktopGLView::keyCodeOfKey(SDLK_j), engine::kKeyOther);  // a key with no meaning now
    // In a fight, P holds the punch button and J does nothing.
    menuLayer()->removeChildByTag(uitag::kOptionsScreen);
    menuLayer()->StartFightDirect(0);
    pump(5);
    ASSERT_NE(gameplay3, nullptr);
    pushKey(SDLK_j, true);
    pump(1);
    EXPECT_FALSE(gameplay3->buttons[BUTTON_PUNCH].pressed());
    pushKey(SDLK_j, false);
    pushKey(SDLK_p, true);
    pump(1);
    EXPECT_TRUE(gameplay3->buttons[BUTTON_PUNCH].pressed());
    pushKey(SDLK_p, false);
    pump(1);
    EXPECT_FALSE(gameplay3->buttons[BUTTON_PUNCH].pressed());
}

TEST_F(WindowBindingTest, AVirtualControllersButtonTakesTheSlotAndTheFightRumblesIt) {
    attachRumblePad();
    OptionsLayer* s = controlsPage();
    ASSERT_NE(s, nullptr);
    tapNode(s->menu()->getChildByTag(OptionsLayer::slotTag(BIND_KICK, engine::Device::Pad, 0)));
    ASSERT_TRUE(s->waiting());
    padButton(SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_FALSE(s->waiting());
    EXPECT_EQ(s->page(), OptionsLayer::ePage::controls);  // Y, now kick (B's role: back), went nowhere
    padButton(SDL_CONTROLLER_BUTTON_Y, false);
    EXPECT_EQ(bindings().at(BIND_KICK, engine::Device::Pad, 0), engine::padButton(engine::kPadY));
    EXPECT_EQ(engine::DesktopGLView::keyCodeOfButton(SDL_CONTROLLER_BUTTON_Y), engine::kKeyPadB);
    EXPECT_NE(settings().find("bind_kick_pad_1=4"), std::string::npos) << settings();
    // B, kick no longer, goes back no longer either; Y does.
    padButton(SDL_CONTROLLER_BUTTON_B, true);
    padButton(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_EQ(s->page(), OptionsLayer::ePage::controls);
    padButton(SDL_CONTROLLER_BUTTON_Y, true);
    padButton(SDL_CONTROLLER_BUTTON_Y, false);
    pump(2);
    ASSERT_NE(child(uitag::kOptionsScreen), nullptr);
    EXPECT_EQ(static_cast<OptionsLayer*>(child(uitag::kOptionsScreen))->page(), OptionsLayer::ePage::settings);

    // The fight: a knock-down of the hero rumbles the controller.
    menuLayer()->removeChildByTag(uitag::kOptionsScreen);
    menuLayer()->StartFightDirect(0);
    pump(5);
    ASSERT_NE(gameplay3, nullptr);
    rumbles.clear();
    gameplay3->rumbleforhit(true);
    pump(1);
    ASSERT_FALSE(rumbles.empty()) << "no rumble reached the controller";
    EXPECT_GT(rumbles.front().low, 0);
    EXPECT_GT(rumbles.front().high, 0);
    // Switched off: nothing starts (the end of the last pulse may still come, as a stop).
    cGameOptions::instance().setrumble(false);
    rumbles.clear();
    gameplay3->rumbleforhit(true);
    pump(1);
    for (const Rumble& r : rumbles) EXPECT_TRUE(r.low == 0 && r.high == 0);
}

}  // namespace
