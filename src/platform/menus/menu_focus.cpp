// The key side of Menu: focus, spatial navigation and key presses.
#include <algorithm>
#include <cmath>
#include <limits>
#include "platform/menus/menu.h"

namespace engine {

namespace {

// A candidate must lie at least this far beyond the focus along the
// direction (design units), so that items of one row do not count as above
// or below each other through rounding.
constexpr float kMinStep = 1;
// Distance across the direction weighs more than along it: the item straight
// below is a better "down" than a nearer one far to the side.
constexpr float kAcrossWeight = 2;
// Nothing more than twice as far to the side as ahead counts as lying that
// way: left of a grid's left column is nothing, not a button far above it.
constexpr float kConeSlope = 2;

Vec2 centreOf(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

Vec2 unit(Menu::Direction d) {
    switch (d) {
        case Menu::Direction::Left: return {-1, 0};
        case Menu::Direction::Right: return {1, 0};
        case Menu::Direction::Up: return {0, 1};
        case Menu::Direction::Down: return {0, -1};
    }
    return {};
}

// Reading order: higher rows first (y up), then left to right; centres
// within half a unit count as one row or column.
bool readsBefore(Vec2 a, Vec2 b) {
    if (std::abs(a.y - b.y) >= 0.5f) return a.y > b.y;
    return a.x < b.x - 0.5f;
}

}  // namespace

void Menu::hold(MenuItem*& slot, MenuItem* item) {
    if (item == slot) return;
    if (item) item->retain();
    if (slot) slot->release();
    slot = item;
}

void Menu::setBackItem(MenuItem* item) { hold(back_, item); }

void Menu::setKeyGroup(const std::vector<MenuItem*>& items) {
    for (MenuItem* item : items) item->retain();
    for (MenuItem* item : keyGroup_) item->release();
    keyGroup_ = items;
}
void Menu::setDefaultItem(MenuItem* item) { hold(default_, item); }

MenuItem* Menu::backItem() const { return isNavigable(back_) ? back_ : nullptr; }

Rect Menu::worldRect(const MenuItem* item) {
    const Size s = item->contentSize();
    const Affine t = item->nodeToWorld();
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    for (Vec2 p : {Vec2{0, 0}, Vec2{s.width, 0}, Vec2{0, s.height}, Vec2{s.width, s.height}}) {
        const Vec2 w = t.apply(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Menu::isNavigable(const MenuItem* item) const {
    if (!item || item->parent() != this || !item->isVisible() || !item->isEnabled()) return false;
    if (!keyGroup_.empty() && std::find(keyGroup_.begin(), keyGroup_.end(), item) == keyGroup_.end()) return false;
    const Size s = item->contentSize();
    return s.width > 0 && s.height > 0;
}

std::vector<MenuItem*> Menu::navigableItems() const {
    std::vector<MenuItem*> out;
    for (Node* c : children_) {
        auto* item = dynamic_cast<MenuItem*>(c);
        if (item) item->refreshContentSize();  // labels follow their text
        if (isNavigable(item)) out.push_back(item);
    }
    return out;
}

bool Menu::takesKeys() const {
    if (!running_ || !enabled_ || !isShown(this)) return false;
    if (passesKeys_) return backItem() != nullptr;
    return !navigableItems().empty();
}

void Menu::setFocus(MenuItem* item) {
    if (!isNavigable(item)) return;
    hold(focus_, item);
    focusAt_ = centreOf(worldRect(item));
    hadFocus_ = true;
}

MenuItem* Menu::focusedItem() {
    const std::vector<MenuItem*> items = navigableItems();
    if (items.empty()) return nullptr;
    if (std::find(items.begin(), items.end(), focus_) != items.end()) {
        focusAt_ = centreOf(worldRect(focus_));
        return focus_;
    }
    MenuItem* pick = nullptr;
    if (hadFocus_) {
        // The focused item went (hidden, disabled, replaced): stay close by.
        float best = std::numeric_limits<float>::max();
        for (MenuItem* item : items) {
            const Vec2 c = centreOf(worldRect(item));
            const float d = std::hypot(c.x - focusAt_.x, c.y - focusAt_.y);
            if (d < best) best = d, pick = item;
        }
    } else if (isNavigable(default_)) {
        pick = default_;
    } else {
        pick = *std::min_element(items.begin(), items.end(), [](MenuItem* a, MenuItem* b) {
            return readsBefore(centreOf(worldRect(a)), centreOf(worldRect(b)));
        });
    }
    setFocus(pick);
    return pick;
}

bool Menu::moveFocus(Direction d) {
    MenuItem* from = focusedItem();
    MenuItem* to = from ? itemToward(from, d) : nullptr;
    if (!to) return false;
    setFocus(to);
    return true;
}

MenuItem* Menu::itemToward(const MenuItem* from, Direction d) const {
    if (!isNavigable(from)) return nullptr;
    const Vec2 c = centreOf(worldRect(from)), u = unit(d);
    MenuItem* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (MenuItem* item : navigableItems()) {
        if (item == from) continue;
        const Vec2 o = centreOf(worldRect(item));
        const float along = (o.x - c.x) * u.x + (o.y - c.y) * u.y;
        if (along < kMinStep) continue;
        const float across = std::abs((o.x - c.x) * u.y - (o.y - c.y) * u.x);
        if (across > kConeSlope * along) continue;
        const float score = along + kAcrossWeight * across;
        if (score < bestScore) bestScore = score, best = item;  // ties: the earlier child
    }
    return best;
}

bool Menu::keyPress(MenuItem* item) {
    if (tracking_ || !isNavigable(item)) return false;
    tracking_ = keyTracking_ = true;
    track(item);
    item->selected();
    return true;
}

void Menu::keyRelease(bool act) {
    if (!tracking_ || !keyTracking_) return;
    finishPress(act);
}

}  // namespace engine
