#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>
#include <string>
#include "platform/text/bmfont.h"
#include "platform/scene/director.h"
#include "platform/gl/image.h"
#include "platform/scene/label_bmfont.h"
#include "platform/scene/label_ttf.h"
#include "platform/menus/menu.h"
#include "ui/parts/alertlayer.h"

// Checks of a screen as a player sees it, for the screen tests: every text
// drawn with glyphs of its font and inside the window (and inside the image
// button holding it), a dialog's card round its texts and buttons, and a capture of the frame, written as a PNG into the
// folder KESTU_UI_SHOTS names, to be looked at.
namespace screencheck {

struct Box {
    float l = 1e9f, b = 1e9f, r = -1e9f, t = -1e9f;
};

// A node's bounding box on the screen.
inline Box worldBox(const engine::Node* n) {
    const engine::Size s = n->contentSize();
    const engine::Affine m = n->nodeToWorld();
    Box box;
    for (engine::Vec2 p :
         {engine::Vec2{0, 0}, engine::Vec2{s.width, 0}, engine::Vec2{0, s.height}, engine::Vec2{s.width, s.height}}) {
        const engine::Vec2 w = m.apply(p);
        box.l = std::min(box.l, w.x);
        box.r = std::max(box.r, w.x);
        box.b = std::min(box.b, w.y);
        box.t = std::max(box.t, w.y);
    }
    return box;
}

inline bool inside(const Box& in, const Box& out, float slack) {
    return in.l >= out.l - slack && in.r <= out.r + slack && in.b >= out.b - slack && in.t <= out.t + slack;
}

// Every text under `node` that is shown, bitmap-font or system-font.
inline void checkTexts(const engine::Node* node, const engine::Node* button, float W, float H) {
    if (!node->isVisible()) return;
    std::string text;
    if (auto* l = dynamic_cast<const engine::LabelBMFont*>(node)) {
        for (const auto& letter : l->letters())
            EXPECT_NE(l->font().glyph(letter.cp), nullptr)
                << "no glyph U+" << std::hex << unsigned(letter.cp) << " in \"" << l->getString() << "\"";
        text = l->getString();
    } else if (auto* t = dynamic_cast<const engine::LabelTTF*>(node)) {
        text = t->getString();
    }
    if (!text.empty()) {
        const Box box = worldBox(node);
        EXPECT_TRUE(inside(box, Box{0, 0, W, H}, 0.5f)) << "\"" << text << "\" leaves the window";
        if (button) {
            EXPECT_TRUE(inside(box, worldBox(button), 0.5f)) << "\"" << text << "\" leaves its button";
        }
    }
    const bool isButton = dynamic_cast<const engine::MenuItemSprite*>(node) != nullptr;
    for (const engine::Node* c : node->children()) checkTexts(c, isButton ? node : button, W, H);
}

inline bool apart(const Box& a, const Box& b) { return a.r <= b.l || a.l >= b.r || a.t <= b.b || a.b >= b.t; }

// Every shown text under `node` (bitmap-font or system-font) with its box.
inline void eachText(const engine::Node* node, const std::function<void(const std::string&, const Box&)>& f) {
    if (!node->isVisible()) return;
    std::string text;
    if (auto* l = dynamic_cast<const engine::LabelBMFont*>(node)) text = l->getString();
    else if (auto* t = dynamic_cast<const engine::LabelTTF*>(node)) text = t->getString();
    if (!text.empty()) f(text, worldBox(node));
    for (const engine::Node* c : node->children()) eachText(c, f);
}

// The OK and Cancel buttons of a dialog.
inline std::vector<const engine::Node*> dialogButtons(const AlertLayer* d) {
    std::vector<const engine::Node*> out;
    if (const engine::Menu* m = d->GetMenu())
        for (const engine::Node* b : m->children())
            if (b->tag() == AlertLayer::kOk || b->tag() == AlertLayer::kCancel) out.push_back(b);
    return out;
}

// A dialog read as a finished card: an opaque card (AlertLayer::kPanel)
// holding every text of the dialog, clear of its buttons, and the buttons
// with room to spare, so
// whatever lies under the dialog stays hidden round them.
inline void checkDialog(const engine::Node* dialog) {
    auto* d = static_cast<const AlertLayer*>(dialog);
    const engine::Node* panel = d->getChildByTag(AlertLayer::kPanel);
    ASSERT_NE(panel, nullptr) << "a dialog without its card";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->displayedOpacity(), 255) << "the card lets the menu under it show";
    const Box card = worldBox(panel);
    eachText(dialog, [&](const std::string& text, const Box& box) {
        EXPECT_TRUE(inside(box, card, 0.5f)) << "\"" << text << "\" leaves the dialog's card";
    });
    // The dialog's own texts (not the captions) clear of its buttons.
    for (const engine::Node* c : dialog->children()) {
        if (c->tag() == AlertLayer::kMenu) continue;
        eachText(c, [&](const std::string& text, const Box& box) {
            for (const engine::Node* b : dialogButtons(d))
                EXPECT_TRUE(apart(box, worldBox(b))) << "\"" << text << "\" runs under button " << b->tag();
        });
    }
    constexpr float kMargin = 16;  // the card round a button
    for (const engine::Node* b : dialogButtons(d)) {
        Box grown = worldBox(b);
        grown.l -= kMargin;
        grown.b -= kMargin;
        grown.r += kMargin;
        grown.t += kMargin;
        EXPECT_TRUE(inside(grown, card, 0)) << "button " << b->tag() << " at the card's edge or off it";
    }
}

// None of the dialog's buttons over a button of `menu` (its shown, enabled
// items), so no button of the menu under it sits beneath the dialog's.
inline void checkButtonsClearOf(const engine::Node* dialog, const engine::Node* menu) {
    ASSERT_NE(menu, nullptr);
    for (const engine::Node* b : dialogButtons(static_cast<const AlertLayer*>(dialog))) {
        const Box mine = worldBox(b);
        for (const engine::Node* n : menu->children()) {
            auto* item = dynamic_cast<const engine::MenuItem*>(n);
            if (!item || !item->isVisible() || !item->isEnabled()) continue;
            EXPECT_TRUE(apart(mine, worldBox(item)))
                << "dialog button " << b->tag() << " over the menu's item " << item->tag();
        }
    }
}

// The next frame, drawn by `frame` (one main-loop step), kept as `name`
// when KESTU_UI_SHOTS is set.
template <class Frame>
engine::Image shot(const std::string& name, Frame frame) {
    engine::Image img;
    engine::Director::instance().captureNextFrame(&img);
    frame();
    if (const char* dir = std::getenv("KESTU_UI_SHOTS")) engine::writePngFile(std::string(dir) + "/" + name, img);
    return img;
}

}  // namespace screencheck
