#pragma once
#include "platform/base/keypad.h"
#include "platform/scene/touch.h"
#include "platform/base/types.h"
#include "platform/scene/director.h"

namespace engine {

class Menu;
class MenuItem;

// Works the menus by keys, controller and mouse: one for the program
// (instance()), the director's overlay, asked first for keys
// (Menu::kPriority) and for touches (never claiming them), and drawing its
// highlight over the frame. It is installed when first asked for, and every
// menu asks for it when made, so it is there whenever a menu is.
//
// The menu in front is the first menu that a new touch would ask and that
// takes keys (Menu::takesKeys); a shown modal layer met on the way hides
// everything behind it (a dialog's own menus register after it, so they
// come first). With no menu in front keys go on to the game.
//
// Keys by their role (roleOf): arrows and the stick move the focus, Enter,
// Space, A and Start press the focused item, Esc (the device's back) and B
// press the menu's back item. In front of a menu that passes keys (a
// fight's overlay) only Esc and Start act, as Back; every other key goes on
// to the game.
//
// Contract:
// - Press and release come in pairs: the item a press selected acts once,
//   on that key's release, and only while its menu is still in front;
//   further presses while one is held do nothing. A release goes where its
//   press went: one whose press this navigator took is taken, any other
//   goes on (so a key held in a fight is released there).
// - The highlight (a frame round the focused item) is hidden at first and
//   after every touch; the next key shows it without acting (Back acts
//   and shows it); the mouse moving over an item focuses it and shows it.
// - The stick never stops here (the game keeps seeing where it stands); it
//   moves the focus once each time it leaves the centre towards a side.
// - Auto-repeat: a direction held in front of a menu that takes arrows (a
//   key, the d-pad or the stick pushed to a side) moves the focus again
//   kRepeatDelay after its press and then every kRepeatInterval, counted in
//   the game time handed to tick (the director's fixed steps), never in
//   wall-clock time, so headless runs and replays repeat it exactly. Only
//   the latest direction repeats; its release (the stick back at rest, or
//   over to the other side), any other key taken here, a touch or reset
//   end it. Nothing repeats while an item is held or the menu in front
//   passes keys (a fight, whose keys are held as joystick directions).
class MenuNavigator : public KeypadDelegate, public TouchDelegate, public Overlay {
public:
    enum class Role { None, Move, Press, Back };
    static Role roleOf(int code, bool menuPassesKeys);
    // roleOf the other way: the first key of the keyboard (pad false) or of
    // a controller that presses (Role::Press) or goes back (Role::Back) in
    // front of a menu that passes keys or not; kKeyNone for another role.
    static int keyOf(Role role, bool pad, bool menuPassesKeys);

    // The program's navigator, installed as the director's overlay on the
    // first call; it lives as long as the program.
    static MenuNavigator& instance();

    MenuNavigator() = default;
    MenuNavigator(const MenuNavigator&) = delete;
    MenuNavigator& operator=(const MenuNavigator&) = delete;
    ~MenuNavigator() override;

    // Registers with the director's dispatchers (again after they were reset).
    void attach(KeypadDispatcher& keys, TouchDispatcher& touches) override;
    // Forgets held keys, a held press and the highlight.
    void reset() override;

    bool keyInput(const KeyInput& in) override;
    // Game time passing (seconds): moves the focus for a held direction.
    void tick(double seconds) override;
    bool ccTouchBegan(Touch*) override;
    // The mouse at `world` (design units, origin bottom left), no button held.
    void hover(Vec2 world);
    void draw() override;

    Menu* frontMenu() const;
    bool highlightShown() const { return shown_; }
    // The item the highlight is on now, or null when none is drawn.
    MenuItem* highlightedItem() const;

    static constexpr int kMaxCodes = 32;
    // The stick moves the focus past this position and again once it came
    // back within kStickRest.
    static constexpr float kStickPush = 0.5f;
    static constexpr float kStickRest = 0.25f;
    // Auto-repeat of a held direction, in seconds of game time.
    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatInterval = 0.12;

private:
    bool press(int code);
    bool release(int code);
    void stick(int axis, float value);
    void move(int code);
    // axis: the stick's axis that holds the direction, or kNoAxis for a key.
    void startRepeat(int code, int axis);
    void stopRepeat();

    static constexpr int kNoAxis = -1;

    Menu* pressed_ = nullptr;  // retained while a key holds one of its items
    int pressCode_ = 0;
    unsigned taken_ = 0;  // key codes whose press was taken here, one bit each
    bool shown_ = false;
    int stickSide_[2] = {};
    // The direction repeating (0 none), what holds it, and its time held and
    // next move due in microseconds (whole numbers, so that a fixed step's
    // sum never rounds a repeat into the next step).
    int repeatCode_ = 0;
    int repeatAxis_ = kNoAxis;
    long long heldUs_ = 0, dueUs_ = 0;
};

}  // namespace engine
