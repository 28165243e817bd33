#pragma once
#include <string>
#include "platform/menus/menu.h"
#include "platform/scene/node.h"
#include "platform/base/types.h"

// The pieces the two pages of the options screen are built of.
namespace optionsparts {

// Texts of a page outside its menu carry this tag (the row names, notes and
// column heads), so a rebuild finds them.
constexpr int kText = 1010;
// The title's middle under the window's top edge, and the first row's top.
constexpr float kTitleDrop = 50;
constexpr float kFirstRowTop = 84;
// The bottom row's buttons (the dialogs' own, scaled) under the rows' end.
constexpr float kBottomRowDrop = 44;
// A - or + at the end of its range.
constexpr unsigned char kSpentOpacity = 110;

// Buttons of the pages: a square one (- and +), a wide one (a switch, a
// slot) and the dialogs' own (the bottom row).
enum eButton { kSquare, kWide, kSlot, kDialog };

// A button of kind `kind` with `caption`, centred at (x, y), added to `menu`
// under `tag`; null when the sheet lacks its image.
engine::MenuItem* addButton(engine::Menu* menu, eButton kind, const std::string& caption, float x, float y, int tag,
                            engine::MenuItem::Callback callback);
// Replaces a button's caption and fits it again.
void setCaption(engine::MenuItem* button, const std::string& caption);
// A row's name: outlined font, white, its left end at x, shrunk to `room`.
void addText(engine::Node* page, const std::string& text, float x, float y, float scale, float room,
             engine::Color3B colour = {255, 255, 255}, float anchorX = 0);
// A note under a row, centred at x from `top` down, in lines no wider than
// `room`; returns its height.
float addNote(engine::Node* page, const std::string& text, float x, float top, float scale, float room,
              engine::Color3B colour);

// The box round nodes, in the space of the page they are in.
struct Extent {
    float l = 1e9f, b = 1e9f, r = -1e9f, t = -1e9f;
    bool empty() const { return l > r; }
    // `n`'s box, with `parent`'s position added when n lies in a child of the page.
    void add(const engine::Node* n, const engine::Node* parent);
};

}  // namespace optionsparts
