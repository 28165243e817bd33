/*
 * Draws small key-name labels beside the items that the press and back keys would activate. Both
 * caps are built once and stay hidden; on each visit they are matched to the front menu, the
 * highlighted item and the last input device, then placed or hidden before the children are drawn.
 * No state from an earlier frame decides what is shown.
 */
#include "ui/inputhints.h"
#include <algorithm>
#include <string>
#include "platform/base/keypad.h"
#include "platform/gl/gl_view.h"
#include "platform/menus/menu.h"
#include "platform/menus/menu_navigator.h"
#include "platform/scene/director.h"
#include "platform/scene/label_bmfont.h"
#include "ui/uipanel.h"
#include "ui/uitools.h"

namespace {

constexpr int kCapTag = 1, kTextTag = 2;
constexpr float kTextScale = 0.75f;
constexpr float kCapPad = 5;     // round the key's name, inside the cap
constexpr float kFrameRoom = 6;  // the highlight's frame round an item, and a little more

engine::Node* makeCap() {
    auto* cap = engine::Node::create();
    cap->addChild(UIPanel::create({}), 0, kCapTag);
    // The text may be missing; place then finds no child under this tag and keeps the cap hidden.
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

void InputHints::place(engine::Node* cap, const char* key, const engine::MenuItem* item) {
    auto* text = static_cast<engine::LabelBMFont*>(cap->getChildByTag(kTextTag));
    if (!key || !item || !text) {
        cap->setVisible(false);
        return;
    }
    // Sets the string only when it differs, since this runs on every visit.
    if (text->getString() != key) text->setString(key);
    // The content size does not include the label's scale, so it is applied here to get the drawn
    // size.
    const float w = text->contentSize().width * kTextScale, h = text->contentSize().height * kTextScale;
    static_cast<UIPanel*>(cap->getChildByTag(kCapTag))->frame(-w / 2, -h / 2, w / 2, h / 2, kCapPad);
    // Over the item's right end (under it at the window's top), clear of the
    // highlight's frame round it, kept inside the window.
    const engine::Rect r = engine::Menu::worldRect(item);
    const engine::Size win = engine::Director::instance().winSize();
    const float halfw = w / 2 + kCapPad, halfh = h / 2 + kCapPad;
    const float x = std::min(r.x + r.width - halfw, win.width - halfw);
    float y = r.y + r.height + kFrameRoom + halfh;
    // With a window 640 high, an item top at 620 and halfh 15, y is 641 and the cap would end at
    // 656, so it goes below the item.
    if (y + halfh > win.height) y = r.y - kFrameRoom - halfh;
    cap->setPosition(x, y);
    cap->setVisible(true);
}

void InputHints::visit(const engine::Affine& parentToWorld) {
    using Role = engine::MenuNavigator::Role;
    const engine::InputDevice device = engine::lastInputDevice();
    const engine::MenuNavigator& nav = engine::MenuNavigator::instance();
    // Pointer input gives a null menu, which makes the names and items null and hides both caps.
    engine::Menu* menu = device == engine::InputDevice::Pointer ? nullptr : nav.frontMenu();
    const bool pad = device == engine::InputDevice::Pad;
    auto name = [&](Role role) {
        return menu ? engine::DesktopGLView::keyName(engine::MenuNavigator::keyOf(role, pad, menu->passesKeys()), pad)
                    : nullptr;
    };
    engine::MenuItem* back = menu ? menu->backItem() : nullptr;
    // A back item that cannot be reached at present gets no hint.
    if (back && !menu->isNavigable(back)) back = nullptr;
    engine::MenuItem* focused = menu ? nav.highlightedItem() : nullptr;
    place(back_, name(Role::Back), back);
    // When the highlighted item is also the back item, one cap is enough and the back key's is
    // kept.
    place(press_, focused == back ? nullptr : name(Role::Press), focused);
    // Placement comes first so that the caps are drawn at this frame's positions.
    Node::visit(parentToWorld);
}
