/*
 * Turns key, stick and mouse input into focus moves and item presses on the menu that frontMenu()
 * finds, and draws a frame round the focused item. Keys and stick readings enter through keyInput,
 * the mouse through hover; a touch only hides the highlight and ends the repeat. The front menu is
 * looked up afresh for each event, while a held press keeps its own menu in pressed_ until the
 * key's release or reset(). press and stick start a repeat, and tick spends game time on it.
 */
#include "platform/menus/menu_navigator.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include "platform/scene/director.h"
#include "platform/scene/draw_primitives.h"
#include "platform/gl/gl_view.h"
#include "platform/scene/layer.h"
#include "platform/menus/menu.h"

namespace engine {

namespace {

// Asked before every other receiver of touches; it never claims one.
constexpr int kTouchPriority = INT_MIN;

// The highlight: a frame this far outside the item, this thick.
constexpr float kFrameMargin = 4;
constexpr float kFrameWidth = 3;
constexpr Color4B kFrameColour{255, 221, 0, 255};

// Time held is counted in whole microseconds; one tick counts for at most
// kLongestTick (a stalled frame brings no burst of moves).
constexpr double kMicrosPerSecond = 1e6;
constexpr double kLongestTick = 1;
// Rounds to the nearest microsecond, so a step of 0.025 s counts as 25000 and sixteen of them make
// exactly the 400000 of kRepeatDelay.
long long micros(double seconds) { return std::llround(seconds * kMicrosPerSecond); }

// Code 0 and codes from kMaxCodes up give an empty mask, as shifting a 32-bit value that far would
// be undefined. Code 3 gives 8.
unsigned bit(int code) { return code > 0 && code < MenuNavigator::kMaxCodes ? 1u << code : 0u; }

// d is written only when the result is true, so a caller must test the result before it reads d.
bool direction(int code, Menu::Direction& d) {
    switch (code) {
        case kKeyLeft: d = Menu::Direction::Left; return true;
        case kKeyRight: d = Menu::Direction::Right; return true;
        case kKeyUp: d = Menu::Direction::Up; return true;
        case kKeyDown: d = Menu::Direction::Down; return true;
        default: return false;
    }
}

void fillRect(float x, float y, float w, float h) {
    Affine at;
    at.tx = x;
    at.ty = y;
    drawSolidRect(at, {w, h}, kFrameColour);
}

}  // namespace

MenuNavigator& MenuNavigator::instance() {
    static MenuNavigator* navigator = [] {
        auto* n = new MenuNavigator();  // outlives every static menu, as the director does
        // setOverlay calls attach at once, so the navigator has to be fully constructed by here.
        Director::instance().setOverlay(n);
        return n;
    }();
    return *navigator;
}

MenuNavigator::Role MenuNavigator::roleOf(int code, bool menuPassesKeys) {
    if (menuPassesKeys) return code == kKeyBack || code == kKeyPadStart ? Role::Back : Role::None;
    switch (code) {
        case kKeyLeft:
        case kKeyRight:
        case kKeyUp:
        case kKeyDown: return Role::Move;
        case kKeyEnter:
        case kKeySpace:
        case kKeyPadA:
        case kKeyPadStart: return Role::Press;
        case kKeyBack:
        case kKeyPadB: return Role::Back;
        default: return Role::None;
    }
}

// Must be kept in step with roleOf: where the menu passes keys, B has no role and Start goes back,
// so the pad's Back key is Start there and Press has no key at all.
int MenuNavigator::keyOf(Role role, bool pad, bool menuPassesKeys) {
    if (role == Role::Back) return menuPassesKeys && pad ? kKeyPadStart : pad ? kKeyPadB : kKeyBack;
    if (role == Role::Press && !menuPassesKeys) return pad ? kKeyPadA : kKeyEnter;
    return kKeyNone;
}

MenuNavigator::~MenuNavigator() { reset(); }

void MenuNavigator::attach(KeypadDispatcher& keys, TouchDispatcher& touches) {
    keys.addDelegate(this, Menu::kPriority);
    touches.addTargetedDelegate(this, kTouchPriority, false);
}

void MenuNavigator::reset() {
    // The press is dropped without keyRelease; only the reference taken in press() is given back.
    // Director::reset() comes here after releasing the scene, so that reference is what keeps the
    // menu valid until now.
    if (pressed_) pressed_->release();
    pressed_ = nullptr;
    pressCode_ = 0;
    taken_ = 0;
    shown_ = false;
    stickSide_[0] = stickSide_[1] = 0;
    stopRepeat();
}

// Follows the order in which a touch would ask its receivers. A menu that takes no keys is passed
// over and the search goes on behind it.
Menu* MenuNavigator::frontMenu() const {
    for (TouchDelegate* d : Director::instance().touchDispatcher().targetedInOrder()) {
        if (auto* m = dynamic_cast<Menu*>(d)) {
            if (m->takesKeys()) return m;
        } else if (auto* l = dynamic_cast<Layer*>(d)) {
            if (l->isModal() && l->isRunning() && isShown(l)) return nullptr;
        }
    }
    return nullptr;
}

MenuItem* MenuNavigator::highlightedItem() const {
    Menu* m = shown_ ? frontMenu() : nullptr;
    return m && !m->passesKeys() ? m->focusedItem() : nullptr;
}

bool MenuNavigator::keyInput(const KeyInput& in) {
    switch (in.kind) {
        case KeyInput::Axis: stick(in.code, in.value); return false;
        case KeyInput::Released: return release(in.code);
        case KeyInput::Pressed: return press(in.code);
        default: return false;  // a device's own input: the game's codes came before it
    }
}

bool MenuNavigator::press(int code) {
    Menu* m = frontMenu();
    const Role role = m ? roleOf(code, m->passesKeys()) : Role::None;
    if (role == Role::None) return false;
    // Marked before the early returns below, so the release is taken too even when this press does
    // nothing.
    taken_ |= bit(code);
    stopRepeat();               // the latest key is the one that repeats, if any
    if (pressed_) return true;  // one press at a time
    const bool wasShown = shown_;
    shown_ = true;
    if (role == Role::Move) {
        // Starts even if this press only shows the highlight: holding the key then begins to move
        // the focus after the delay.
        startRepeat(code, kNoAxis);
        if (wasShown) move(code);  // else the highlight shows where the focus is first
        return true;
    }
    MenuItem* item = nullptr;
    if (role == Role::Back) item = m->backItem();
    else if (wasShown) item = m->focusedItem();
    if (item && m->keyPress(item)) {
        m->retain();
        pressed_ = m;
        pressCode_ = code;
    }
    return true;
}

bool MenuNavigator::release(int code) {
    // Goes by the recorded press, not by the key's present role, which may have changed with the
    // menu in front.
    if (!(taken_ & bit(code))) return false;
    taken_ &= ~bit(code);
    // The stick stores arrow codes in repeatCode_ as well, so the axis is compared too: letting go
    // of an arrow key must not end the stick's repeat.
    if (code == repeatCode_ && repeatAxis_ == kNoAxis) stopRepeat();
    if (pressed_ && code == pressCode_) {
        Menu* m = pressed_;
        // Cleared before keyRelease, because the item's action may lead back here, and a reset()
        // would then release the menu a second time.
        pressed_ = nullptr;
        // A menu that another came in front of meanwhile lets the press go.
        m->keyRelease(m == frontMenu());
        m->release();
    }
    return true;
}

void MenuNavigator::move(int code) {
    Menu* m = frontMenu();
    Menu::Direction d;
    if (m && !m->passesKeys() && direction(code, d)) m->moveFocus(d);
}

void MenuNavigator::stick(int axis, float value) {
    if (axis < 0 || axis > 1 || !std::isfinite(value)) return;
    int& side = stickSide_[axis];
    const int towards = value < 0 ? -1 : 1;
    // With a menu in front and the highlight shown, readings of 0.6, 0.4, 0.6 move the focus once,
    // while 0.6, 0.2, 0.6 move it twice.
    if (side != 0 && towards == side && std::abs(value) > kStickRest) return;  // still pushed that way
    // Back at rest, or over to the other side (past the centre between two
    // readings): that push is over.
    if (side != 0 && (towards != side || std::abs(value) <= kStickRest)) {
        side = 0;
        if (repeatAxis_ == axis) stopRepeat();
    }
    if (std::abs(value) < kStickPush) return;
    // Noted before the checks below, so a stick already pushed over when a menu opens does not
    // move its focus until it is pushed anew.
    side = towards;
    Menu* m = frontMenu();
    if (!m || m->passesKeys() || pressed_) return;
    const int code = axis == 0 ? (side < 0 ? kKeyLeft : kKeyRight) : (side < 0 ? kKeyUp : kKeyDown);
    startRepeat(code, axis);
    if (!shown_) {
        shown_ = true;
        return;
    }
    move(code);
}

void MenuNavigator::startRepeat(int code, int axis) {
    repeatCode_ = code;
    repeatAxis_ = axis;
    heldUs_ = 0;
    dueUs_ = micros(kRepeatDelay);
}

void MenuNavigator::stopRepeat() {
    repeatCode_ = 0;
    repeatAxis_ = kNoAxis;
}

void MenuNavigator::tick(double seconds) {
    if (!repeatCode_ || !(seconds > 0)) return;
    heldUs_ += micros(std::min(seconds, kLongestTick));
    const long long every = micros(kRepeatInterval);
    // With steps of 0.025 s the first repeat falls on step 16 and the next, due at 520000, on step
    // 21. dueUs_ grows from its own last value, so the overshoot is not lost. One tick of a full
    // second from the start makes six moves.
    while (heldUs_ >= dueUs_) {
        dueUs_ += every;
        if (!pressed_ && shown_) move(repeatCode_);
    }
}

bool MenuNavigator::ccTouchBegan(Touch*) {
    shown_ = false;
    stopRepeat();
    return false;
}

void MenuNavigator::hover(Vec2 world) {
    Menu* m = frontMenu();
    if (!m || m->passesKeys()) return;
    MenuItem* item = m->itemForLocation(world);
    // Leaving an item for empty space changes nothing: the last focus and its highlight stay.
    if (!item || !m->isNavigable(item)) return;
    m->setFocus(item);
    shown_ = true;
}

void MenuNavigator::draw() {
    MenuItem* item = highlightedItem();
    if (!item) return;
    const Rect r = Menu::worldRect(item);
    // The frame's outer edge lies 4 + 3 = 7 units outside the item, so an item of 100 x 40 gets a
    // frame of 114 x 54.
    const float x0 = r.x - kFrameMargin - kFrameWidth, y0 = r.y - kFrameMargin - kFrameWidth;
    const float w = r.width + 2 * (kFrameMargin + kFrameWidth), h = r.height + 2 * (kFrameMargin + kFrameWidth);
    fillRect(x0, y0, w, kFrameWidth);
    fillRect(x0, y0 + h - kFrameWidth, w, kFrameWidth);
    // The side bars fit between the top and bottom ones, 48 units tall in that example, so no
    // corner is painted twice.
    fillRect(x0, y0 + kFrameWidth, kFrameWidth, h - 2 * kFrameWidth);
    fillRect(x0 + w - kFrameWidth, y0 + kFrameWidth, kFrameWidth, h - 2 * kFrameWidth);
}

}  // namespace engine
