#include "app/player/autokeys.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include "controls/buttonkeys.h"
#include "controls/joykeys.h"
#include "fight/play/stateplay3.h"
#include "framework/globals.h"
#include "platform/menus/menu_navigator.h"
#include "platform/scene/director.h"
#include "platform/menus/menu.h"

namespace {

using Direction = engine::Menu::Direction;

struct Arrow {
    Direction d;
    int code;
};
constexpr Arrow kArrows[] = {{Direction::Left, engine::kKeyLeft},
                             {Direction::Right, engine::kKeyRight},
                             {Direction::Up, engine::kKeyUp},
                             {Direction::Down, engine::kKeyDown}};

// A direction component counts when it is at least this share of the pull:
// sin 22.5 degrees, the edge between two of eight ways.
constexpr float kEightWays = 0.3827f;

// What a person presses on each device: the menus' press, and the fight's
// punch, kick and dash (slots BUTTON_PUNCH, BUTTON_KICK, BUTTON_DASH).
struct Keys {
    int press;
    int fight[kDrawnButtons];
};
constexpr Keys kKeyboard{engine::kKeyEnter, {engine::kKeyPunch, engine::kKeyKick, engine::kKeyDash}};
constexpr Keys kController{engine::kKeyPadA, {engine::kKeyPadA, engine::kKeyPadB, engine::kKeyDash}};

// The first arrow of a shortest way from `from` to `to` by the menu's own
// arrow moves; 0 when there is none.
int firstarrow(const engine::Menu& m, engine::MenuItem* from, engine::MenuItem* to) {
    std::map<engine::MenuItem*, int> first{{from, 0}};
    std::queue<engine::MenuItem*> todo;
    todo.push(from);
    while (!todo.empty()) {
        engine::MenuItem* at = todo.front();
        todo.pop();
        if (at == to) return first[at];
        for (const Arrow& a : kArrows) {
            engine::MenuItem* next = m.itemToward(at, a.d);
            if (!next || first.count(next)) continue;
            first[next] = at == from ? a.code : first[at];
            todo.push(next);
        }
    }
    return 0;
}

}  // namespace

cAutoKeys::~cAutoKeys() { setgoal(nullptr); }

void cAutoKeys::key(int code, bool down, std::vector<engine::InputEvent>& out) {
    engine::InputEvent e{down ? engine::InputEvent::KeyDown : engine::InputEvent::KeyUp};
    e.key = code;
    out.push_back(e);
}

void cAutoKeys::setgoal(engine::MenuItem* item) {
    if (item) item->retain();
    if (goal_) goal_->release();
    goal_ = item;
}

void cAutoKeys::step(const std::vector<sMenuTap>& taps, const std::vector<sAutoTouch>& fingers,
                     std::vector<engine::InputEvent>& out) {
    aim(taps);
    menus(out);
    for (const sAutoTouch& t : fingers) {
        if (t.finger == 0) stick(t, out);
        else button(t, out);
    }
}

// The latest tap names the goal: the item under it in the menu in front.
void cAutoKeys::aim(const std::vector<sMenuTap>& taps) {
    if (taps.empty()) return;
    engine::Menu* m = engine::MenuNavigator::instance().frontMenu();
    engine::MenuItem* item = m ? m->itemForLocation({taps.back().x, taps.back().y}) : nullptr;
    if (item && m->isNavigable(item)) setgoal(item);
}

void cAutoKeys::menus(std::vector<engine::InputEvent>& out) {
    if (menukey_) {
        if (--holdleft_ > 0) return;
        key(menukey_, false, out);
        menukey_ = 0;
        gapleft_ = kGapFrames;
        return;
    }
    if (gapleft_ > 0 && --gapleft_ > 0) return;
    if (!goal_) return;
    const engine::MenuNavigator& nav = engine::MenuNavigator::instance();
    engine::Menu* m = nav.frontMenu();
    if (!m || m->passesKeys() || !m->isNavigable(goal_)) return setgoal(nullptr);
    const Keys& keys = device_ == eDevice::keyboard ? kKeyboard : kController;
    engine::MenuItem* at = nav.highlightedItem();
    int code = keys.press;  // shows a hidden highlight, or presses the goal
    if (at && at != goal_) {
        code = firstarrow(*m, at, goal_);
        if (!code) return setgoal(nullptr);
    } else if (at == goal_) {
        setgoal(nullptr);
    }
    key(code, true, out);
    menukey_ = code;
    holdleft_ = kHoldFrames;
}

// The joystick finger's pull from the stick's centre, in the fight's units
// (y down), as held arrows or the stick's position.
void cAutoKeys::stick(const sAutoTouch& t, std::vector<engine::InputEvent>& out) {
    float dx = 0, dy = 0;
    if (t.kind != sAutoTouch::Up && gameplay3) {
        dx = t.x - float(gameplay3->stick.cx);
        dy = t.y - float(gameplay3->stick.cy);
    }
    if (device_ == eDevice::controller) {
        const float pos[2] = {dx / float(cJoyKeys::kKeyPull), dy / float(cJoyKeys::kKeyPull)};
        for (int a = 0; a < 2; ++a) {
            const float v = std::clamp(pos[a], -1.0f, 1.0f);
            if (v == axis_[a]) continue;
            axis_[a] = v;
            engine::InputEvent e{engine::InputEvent::Axis};
            e.id = a;
            e.x = v;
            out.push_back(e);
        }
        return;
    }
    const float edge = kEightWays * std::hypot(dx, dy);
    const bool want[4] = {dx<-edge, dx> edge, dy<-edge, dy> edge};
    for (int i = 0; i < 4; ++i) {
        if (want[i] == arrows_[i]) continue;
        arrows_[i] = want[i];
        key(kArrows[i].code, want[i], out);
    }
}

void cAutoKeys::button(const sAutoTouch& t, std::vector<engine::InputEvent>& out) {
    if (buttonkey_) {
        key(buttonkey_, false, out);
        buttonkey_ = 0;
    }
    if (t.kind != sAutoTouch::Down || t.button < 0 || t.button >= kDrawnButtons) return;
    const Keys& keys = device_ == eDevice::keyboard ? kKeyboard : kController;
    buttonkey_ = keys.fight[t.button];
    key(buttonkey_, true, out);
}
