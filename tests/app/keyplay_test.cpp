// The game played from launch to a won level 1 with no finger at all: once by
// the keyboard alone and once by a game controller alone, the built-in
// players' choices delivered as keys and pad input (cAutoKeys) through a real
// SDL window and SDL's own event queue. Also the window's part in the menus'
// auto-repeat: the desktop's own key repeats add nothing to it.
#include <optional>
#include "app/player/autokeys.h"
#include "desktop_window_fixture.h"
#include "platform/base/keypad.h"
#include "l10n/languages.h"
#include "platform/menus/menu_navigator.h"

namespace {

using Device = cAutoKeys::eDevice;

// The engine's key codes as a person's device sends them to SDL: a key of
// the keyboard, or a button and the left stick of a virtual controller. The
// physical key or button is the first one the window reports as the code.
class SdlDevice {
public:
    SdlDevice(Device kind, int controllerIndex) : kind_(kind) {
        if (kind_ == Device::controller) pad_ = SDL_JoystickOpen(controllerIndex);
    }
    ~SdlDevice() {
        if (pad_) SDL_JoystickClose(pad_);
    }
    bool ready() const { return kind_ == Device::keyboard || pad_; }

    void send(const engine::InputEvent& e) {
        using K = engine::InputEvent;
        const bool down = e.kind == K::KeyDown;
        if (e.kind == K::Axis) {
            SDL_JoystickSetVirtualAxis(pad_, e.id == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY,
                                       Sint16(engine::stickraw(e.x)));
        } else if (kind_ == Device::controller) {
            SDL_JoystickSetVirtualButton(pad_, buttonFor(e.key), down ? SDL_PRESSED : SDL_RELEASED);
        } else {
            pushKey(keyFor(e.key), down, false);
        }
    }
    // The controller's new state becomes SDL events.
    void flush() {
        if (pad_) SDL_JoystickUpdate();
    }

    static SDL_Keycode keyFor(int code) {
        for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
            const SDL_Keycode k = SDL_GetKeyFromScancode(SDL_Scancode(sc));
            if (k != SDLK_UNKNOWN && engine::DesktopGLView::keyCodeOfKey(k) == code) return k;
        }
        ADD_FAILURE() << "no key is reported as " << code;
        return SDLK_UNKNOWN;
    }
    static int buttonFor(int code) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            if (engine::DesktopGLView::keyCodeOfButton(b) == code) return b;
        ADD_FAILURE() << "no controller button is reported as " << code;
        return SDL_CONTROLLER_BUTTON_INVALID;
    }
    // repeat: one of the desktop's own repeats of a held key.
    static void pushKey(SDL_Keycode k, bool down, bool repeat) {
        SDL_Event ev{};
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        ev.key.repeat = repeat ? 1 : 0;
        ev.key.keysym.sym = k;
        ev.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        SDL_PushEvent(&ev);
    }

private:
    Device kind_;
    SDL_Joystick* pad_ = nullptr;
};

class KeyPlayTest : public DesktopWindowTest {
protected:
    static engine::MenuNavigator& nav() { return engine::MenuNavigator::instance(); }

    // From the main menu to the win screen's "next", the menus and the fight
    // played by the built-in players through `kind`. Returns the winning
    // fight's time in ticks, or nothing when no win came within the frames.
    std::optional<int> playToWin(Device kind) {
        int controller = -1;
        if (kind == Device::controller) controller = attachController();
        SdlDevice device(kind, controller);
        EXPECT_TRUE(device.ready()) << SDL_GetError();
        seen.clear();
        cMenuAutoplay menus(1);
        cAutoKeys keys(kind);
        std::vector<sMenuTap> taps;
        std::vector<sAutoTouch> fingers;
        std::vector<engine::InputEvent> events;
        std::optional<int> wonAt;
        for (int f = 0; f < kFrameCap && !(wonAt && child(uitag::kPickChar)); ++f) {
            taps.clear();
            fingers.clear();
            events.clear();
            menus.step(taps, fingers);
            keys.step(taps, fingers, events);
            for (const auto& e : events) device.send(e);
            device.flush();
            pump(1);
            if (!wonAt && child(uitag::kWinScreen) && gameplay3) wonAt = gameplay3->tick;
        }
        if (controller >= 0) SDL_JoystickDetachVirtual(controller);
        return wonAt;
    }
    // Every event the window reported was a key, a button or the stick (the
    // window's own life-cycle reports aside): no finger, click or hover.
    void noFingerReported() {
        for (K::Kind k : seen) {
            const bool input = k == K::KeyDown || k == K::KeyUp || k == K::Axis || k == K::DeviceDown ||
                               k == K::DeviceUp || k == K::DeviceAxis;
            const bool lifecycle = k == K::Background || k == K::Foreground || k == K::ControllerGone;
            EXPECT_TRUE(input || lifecycle) << "the window reported an event of kind " << int(k);
        }
    }
    // Level 1's record as the save file holds it.
    static int savedLevel1() {
        auto* saved = new cUserPlay3(kLanguageCount);
        const int record = saved->load() ? saved->levels[0].Value() : -1;
        releaseref(saved);
        return record;
    }
    void checkWin(const std::optional<int>& wonAt) {
        ASSERT_TRUE(wonAt.has_value()) << "no win of level 1 within " << kFrameCap << " frames";
        EXPECT_GT(*wonAt, 0);
        EXPECT_EQ(gameuser3->levels[0].Value(), *wonAt);
        EXPECT_EQ(savedLevel1(), *wonAt) << "the save does not hold the win's time";
        EXPECT_EQ(gamegl3d->level, 1) << "next after level 1 is level 2's costume menu";
        noFingerReported();
    }

    static constexpr int kFrameCap = 40 * 150;
};

TEST_F(KeyPlayTest, LaunchToAWinOfLevel1ByTheKeyboardAlone) {
    const std::optional<int> won = playToWin(Device::keyboard);
    checkWin(won);
    EXPECT_EQ(seenCount(K::Axis), 0);
    EXPECT_GT(seenCount(K::KeyDown), 10);
}

TEST_F(KeyPlayTest, LaunchToAWinOfLevel1ByAControllerAlone) {
    const std::optional<int> won = playToWin(Device::controller);
    checkWin(won);
    EXPECT_GT(seenCount(K::Axis), 0) << "the fight was walked by the stick";
}

// The desktop repeats a held key on its own (SDL's repeat flag); the menus
// count their own repeat in game time, and the desktop's must not add to it.
TEST_F(KeyPlayTest, TheDesktopsOwnKeyRepeatsAddNothingToTheMenusRepeat) {
    for (int i = 0; i < 20; ++i) gameuser3->levels[i].Value(400 + i);  // every level open
    tapNode(mainItem(uitag::kStartButton));
    frames(20);
    ASSERT_NE(child(uitag::kPickLevel), nullptr);
    const SDL_Keycode right = SdlDevice::keyFor(engine::kKeyRight);
    // Held for half a second: the press and one repeat at 0.4 s, the
    // desktop repeating the key every frame meanwhile.
    const int frames = int(0.5 / engine::Director::instance().animationInterval());
    for (bool desktopRepeats : {false, true}) {
        SCOPED_TRACE(desktopRepeats ? "with the desktop's repeats" : "alone");
        nav().reset();
        pump(1);
        SdlDevice::pushKey(right, true, false);
        pump(1);  // shows the highlight
        SdlDevice::pushKey(right, false, false);
        pump(1);
        engine::MenuItem* last =
            static_cast<engine::MenuItem*>(child(uitag::kPickLevel)->getChildByTag(uitag::kFirstLevel));
        ASSERT_NE(nav().frontMenu(), nullptr);
        nav().frontMenu()->setFocus(last);
        ASSERT_EQ(nav().highlightedItem(), last);
        int moves = 0;
        SdlDevice::pushKey(right, true, false);
        for (int f = 0; f < frames; ++f) {
            if (desktopRepeats && f > 0) SdlDevice::pushKey(right, true, true);
            pump(1);
            if (nav().highlightedItem() != last) ++moves, last = nav().highlightedItem();
        }
        SdlDevice::pushKey(right, false, false);
        pump(1);
        EXPECT_EQ(moves, 2);
    }
}

}  // namespace
