/*
 * Shows which key presses the highlighted menu item and which one goes back, as two small caps
 * beside those items. Each visit reads the last used device and the front menu, has place() move
 * or hide both caps, and only then draws them. Since nothing about the menu is kept between
 * frames, a change of menu, focus or device shows at the next visit.
 */
#include "ui/parts/inputhints.h"
#include <algorithm>
#include <string>
#include "platform/base/keypad.h"
#include "platform/gl/gl_view.h"
#include "platform/menus/menu.h"
#include "platform/menus/menu_navigator.h"
#include "platform/scene/director.h"
#include "platform/scene/label_bmfont.h"
#include "ui/parts/uipanel.h"
#include "ui/parts/uitools.h"

namespace {

constexpr int kCapTag = 1, kTextTag = 2;
constexpr float kTextScale = 0.75f;
constexpr float kCapPad = 5;     // round the key's name, inside the cap
constexpr float kFrameRoom = 6;  // the highlight's frame round an item, and a little more

// A cap starts hidden and may lack its text when the label cannot be made; place() then keeps it
// hidden.
engine::Node* makeCap() {
    auto* cap = engine::Node::create();
    cap->addChild(UIPanel::create({}), 0, kCapTag);
    if (auto* text = MakeLabel("", true, uicolor::kWhite, kTextScale, {0.5f, 0.5f})) cap->addChild(text, 1, kTextTag);
    cap->setVisible(false);
    return cap;
}

}  // namespace

InputHints* InputHints::create() {
    auto* h = new InputHints();
    h->autorelease();
    return h;
}

InputHints::InputHints() {
    press_ = makeCap();
    back_ = makeCap();
    addChild(press_);
    addChild(back_);
}

void InputHints::place(engine::Node* cap, const char* key, const engine::MenuItem* item, const engine::Menu* menu) {
    auto* text = static_cast<engine::LabelBMFont*>(cap->getChildByTag(kTextTag));
    if (!key || !item || !text || !menu) {
        cap->setVisible(false);
        return;
    }
    // This runs each frame, so the text is set only when the key changes.
    if (text->getString() != key) text->setString(key);
    const float w = text->contentSize().width * kTextScale, h = text->contentSize().height * kTextScale;
    // The frame is centred on the cap's origin, so the cap's position is its middle.
    static_cast<UIPanel*>(cap->getChildByTag(kCapTag))->frame(-w / 2, -h / 2, w / 2, h / 2, kCapPad);
    // Beside the item, clear of the highlight's frame round it: right of
    // it, else above or below its right end, else left of it; the first
    // place inside the window that covers no other item of the menu.
    const engine::Rect r = engine::Menu::worldRect(item);
    const engine::Size win = engine::Director::instance().winSize();
    // Half the cap with its padding: a name 40 wide gives 25, so beside an item ending at x = 300
    // the cap's middle is at 300 + 6 + 25 = 331 and its left edge at 306.
    const float halfw = w / 2 + kCapPad, halfh = h / 2 + kCapPad;
    const float midY = r.y + r.height / 2, endX = r.x + r.width - halfw;
    const engine::Vec2 places[] = {{r.x + r.width + kFrameRoom + halfw, midY},
                                   {endX, r.y + r.height + kFrameRoom + halfh},
                                   {endX, r.y - kFrameRoom - halfh},
                                   {r.x - kFrameRoom - halfw, midY}};
    auto fits = [&](engine::Vec2 p) {
        const engine::Rect box{p.x - halfw, p.y - halfh, 2 * halfw, 2 * halfh};
        if (box.x < 0 || box.y < 0 || box.x + box.width > win.width || box.y + box.height > win.height) return false;
        for (engine::MenuItem* other : menu->navigableItems()) {
            if (other == item) continue;
            const engine::Rect o = engine::Menu::worldRect(other);
            // Strict comparisons: boxes that only touch do not count as overlapping.
            if (box.x < o.x + o.width && o.x < box.x + box.width && box.y < o.y + o.height && o.y < box.y + box.height)
                return false;
        }
        return true;
    };
    // When no place fits, the cap goes above the item's right end, even if it covers something
    // there.
    engine::Vec2 at = places[1];
    for (engine::Vec2 p : places)
        if (fits(p)) {
            at = p;
            break;
        }
    cap->setPosition(at.x, at.y);
    cap->setVisible(true);
}

void InputHints::visit(const engine::Affine& parentToWorld) {
    using Role = engine::MenuNavigator::Role;
    const engine::InputDevice device = engine::lastInputDevice();
    const engine::MenuNavigator& nav = engine::MenuNavigator::instance();
    // After a touch or click the menu is null, which makes names and items null too, and place()
    // hides both caps.
    engine::Menu* menu = device == engine::InputDevice::Pointer ? nullptr : nav.frontMenu();
    const bool pad = device == engine::InputDevice::Pad;
    auto name = [&](Role role) {
        return menu ? engine::DesktopGLView::keyName(engine::MenuNavigator::keyOf(role, pad, menu->passesKeys()), pad)
                    : nullptr;
    };
    engine::MenuItem* back = menu ? menu->backItem() : nullptr;
    // A back item that cannot be navigated to gets no cap.
    if (back && !menu->isNavigable(back)) back = nullptr;
    engine::MenuItem* focused = menu ? nav.highlightedItem() : nullptr;
    place(back_, name(Role::Back), back, menu);
    // With the focus on the back item only the Back cap shows, so the two do not land on the same
    // spot.
    place(press_, focused == back ? nullptr : name(Role::Press), focused, menu);
    Node::visit(parentToWorld);
}
