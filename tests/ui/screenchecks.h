#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include "platform/bmfont.h"
#include "platform/director.h"
#include "platform/image.h"
#include "platform/label_bmfont.h"
#include "platform/label_ttf.h"
#include "platform/menu.h"

// Checks of a screen as a player sees it, for the screen tests: every text
// drawn with glyphs of its font and inside the window (and inside the image
// button holding it), and a capture of the frame, written as a PNG into the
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
    for (engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{s.width, 0}, engine::Vec2{0, s.height},
                           engine::Vec2{s.width, s.height}}) {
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
