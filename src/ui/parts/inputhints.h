#pragma once
#include "platform/scene/node.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

// The keys of the menu in front, while keys or a controller are what the
// player last used (engine::lastInputDevice): a small key cap on the
// highlighted button's corner names the key that presses it ("Enter", "A"),
// and one on the menu's back item the key that goes back ("Esc", "B"; in a
// fight, where only Back reaches the overlay, "Esc" or "Start" on the pause
// button). Nothing is shown after a touch or a click. Placed anew every
// frame, as the items move; the menu layer keeps one above everything.
class InputHints : public engine::Node {
public:
    static InputHints* create();
    void visit(const engine::Affine& parentToWorld) override;

protected:
    InputHints();

private:
    // Shows `cap` with `key` beside `item` of `menu`, or hides it (no item
    // or key).
    void place(engine::Node* cap, const char* key, const engine::MenuItem* item, const engine::Menu* menu);
    engine::Node* press_ = nullptr;
    engine::Node* back_ = nullptr;
};
