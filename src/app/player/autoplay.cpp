#include "app/player/autoplay.h"
#include <cmath>
#include "fight/field/actor3.h"
#include "fight/base/actortables3.h"
#include "fight/base/sobjkinds3.h"
#include "fight/play/stateplay3.h"
#include "framework/globals.h"

namespace {
constexpr float kPull = 40;         // joystick pull in interface units (beyond the dead zone of 15)
constexpr float kReach = 1.45f;     // hero centre to enemy centre where a punch lands
constexpr float kFacingCos = 0.8f;  // within about 37 degrees of the target counts as facing it
constexpr float kCrowdRadius = 2.2f;
constexpr int kCrowdCount = 3;
constexpr int kDashPause = 50;        // ticks between two dashes
constexpr float kItemNoEnemy = 3.0f;  // items are fetched only with no enemy nearer than this
constexpr float kItemRange = 9.0f;
constexpr int kStuckCheck = 20;                  // ticks over which an approach must gain ground
constexpr float kStuckMove = 0.4f;               // the hero walking less than this is held up
constexpr int kSidestep = 24;                    // ticks spent walking round an obstacle
constexpr float kLaneBand = 1.7f;                // a car's half width and the hero's radius, with room to spare
constexpr float kLaneClear = 1.9f;               // where a dodge ends, off the car's line
constexpr float kCarBehind = 3, kCarAhead = 14;  // how far along its way a car counts as coming

bool onfeet(const cActor3& a) {
    if (a.hp <= 0 || a.pos[2] > 0.5f) return false;
    return a.actstate < AS_KNOCKDOWN || a.actstate > AS_GETUP;
}

float dist2d(const float* a, const float* b) { return std::hypot(b[0] - a[0], b[1] - a[1]); }
}  // namespace

cFightAutoplay::cFightAutoplay(uint32_t seed) : rng_(seed * 2654435761u + 0x9E3779B9u) {
    if (rng_ == 0) rng_ = 1;
}

// xorshift32: the player's own sequence, independent of the game's rand().
uint32_t cFightAutoplay::nextrandom() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return rng_;
}

void cFightAutoplay::liftall(std::vector<sAutoTouch>& out) {
    if (stick_.down) out.push_back({sAutoTouch::Up, 0, stick_.x, stick_.y});
    if (button_.down) out.push_back({sAutoTouch::Up, 1, button_.x, button_.y});
    stick_.down = button_.down = false;
}

// Pulls the joystick along the ground direction (dx, dy): screen x is world
// x, screen y grows towards world -y.
void cFightAutoplay::pullstick(float dx, float dy, std::vector<sAutoTouch>& out) {
    const float l = std::hypot(dx, dy);
    if (l < 1e-4f || !gameplay3) return centrestick(out);
    const cJoyStick& s = gameplay3->stick;
    const float x = std::round(float(s.cx) + dx / l * kPull), y = std::round(float(s.cy) - dy / l * kPull);
    if (stick_.down && x == stick_.x && y == stick_.y) return;
    out.push_back({stick_.down ? sAutoTouch::Move : sAutoTouch::Down, 0, x, y});
    stick_ = {true, x, y};
}

void cFightAutoplay::centrestick(std::vector<sAutoTouch>& out) {
    if (!stick_.down) return;
    out.push_back({sAutoTouch::Up, 0, stick_.x, stick_.y});
    stick_.down = false;
}

// Presses a button now; step() lifts the finger on the next frame.
void cFightAutoplay::tap(int button, std::vector<sAutoTouch>& out) {
    if (button_.down || !gameplay3) return;
    const cJoyButtonRect& b = gameplay3->buttons[button];
    button_ = {true, float(b.cx), float(b.cy)};
    out.push_back({sAutoTouch::Down, 1, button_.x, button_.y, button});
}

// The nearest enemy on his feet (else the nearest enemy at all), or an item
// when no enemy is near.
cFightAutoplay::sTarget cFightAutoplay::choosetarget() const {
    const cStatePlay3& f = *gameplay3;
    const cActor3& hero = *f.player;
    sTarget standing, any, item;
    for (int i = 0; i < f.actors.count; ++i) {
        const cActor3* a = f.actors.items[i];
        if (!a || a == &hero || a->hp <= 0) continue;
        const float d = dist2d(hero.pos, a->pos);
        const sTarget t{true, a->pos[0], a->pos[1], d, true};
        if (onfeet(*a) && (!standing.found || d < standing.dist)) standing = t;
        if (!any.found || d < any.dist) any = t;
    }
    for (int i = 0; i < f.sobjs.count; ++i) {
        cSceneObj3* o = f.sobjs.items[i];
        if (!o || o->shapetype() != SHAPE3_ITEM) continue;
        const float d = dist2d(hero.pos, o->pos);
        if (d < kItemRange && (!item.found || d < item.dist)) item = {true, o->pos[0], o->pos[1], d, false};
    }
    if (item.found && (!standing.found || standing.dist > kItemNoEnemy)) return item;
    return standing.found ? standing : any;
}

// True with the way out when enough enemies on their feet stand close.
bool cFightAutoplay::crowded(float& awayx, float& awayy) const {
    const cStatePlay3& f = *gameplay3;
    const cActor3& hero = *f.player;
    int n = 0;
    float cx = 0, cy = 0;
    for (int i = 0; i < f.actors.count; ++i) {
        const cActor3* a = f.actors.items[i];
        if (!a || a == &hero || !onfeet(*a) || dist2d(hero.pos, a->pos) > kCrowdRadius) continue;
        ++n;
        cx += a->pos[0];
        cy += a->pos[1];
    }
    if (n < kCrowdCount) return false;
    awayx = hero.pos[0] - cx / float(n);
    awayy = hero.pos[1] - cy / float(n);
    return true;
}

// True when a car drives at the hero along his line; awayy is the way out
// across the road (towards the nearer side of the car's lane).
bool cFightAutoplay::carcoming(float& awayy) const {
    const cStatePlay3& f = *gameplay3;
    const cActor3& hero = *f.player;
    for (int i = 0; i < f.sobjs.count; ++i) {
        const cSceneObj3* o = f.sobjs.items[i];
        if (!o || !o->model || (o->model != f.objmodels[OM_TAXI] && o->model != f.objmodels[OM_VAN])) continue;
        const float dir = std::sin(o->rot.z) > 0 ? 1.0f : -1.0f;  // cars drive along their yaw's x
        const float ahead = (hero.pos[0] - o->pos[0]) * dir;
        if (ahead < -kCarBehind || ahead > kCarAhead) continue;
        const float off = hero.pos[1] - o->pos[1];
        if (std::fabs(off) > kLaneBand) continue;
        awayy = (off >= 0 ? o->pos[1] + kLaneClear : o->pos[1] - kLaneClear) - hero.pos[1];
        return true;
    }
    return false;
}

void cFightAutoplay::release(std::vector<sAutoTouch>& out) {
    liftall(out);
    // Its timers count fight ticks: the next fight (or the same one after a
    // pause) starts them afresh.
    lasttick_ = -2;
    nextblow_ = 0;
    lastdash_ = -1000;
    combo_ = 0;
    checktick_ = -1;
    sidestepuntil_ = -1;
}

void cFightAutoplay::step(std::vector<sAutoTouch>& out) {
    if (button_.down) {
        out.push_back({sAutoTouch::Up, 1, button_.x, button_.y});
        button_.down = false;
    }
    const cStatePlay3* f = gameplay3;
    if (!f || !f->player || f->player->hp <= 0 || f->playerlost) {
        liftall(out);
        lasttick_ = -2;
        return;
    }
    if (f->tick == lasttick_) return;  // the fight has not moved since the last look
    lasttick_ = f->tick;
    if (stick_.down && !f->stick.pressed()) {
        // The fight let go of the joystick (its controls were reset): lift
        // the finger so the next pull lands on it afresh.
        out.push_back({sAutoTouch::Up, 0, stick_.x, stick_.y});
        stick_.down = false;
    }
    fight(f->tick, out);
}

void cFightAutoplay::fight(int tick, std::vector<sAutoTouch>& out) {
    const cActor3& hero = *gameplay3->player;
    const bool busy = hero.actstate != AS_NONE;
    float ax = 0, ay = 0;
    if (carcoming(ay)) {
        combo_ = 0;
        return pullstick(0, ay, out);
    }
    if (!busy && tick - lastdash_ > kDashPause && crowded(ax, ay)) {
        if (std::hypot(ax, ay) < 1e-3f) {
            const float a = float(nextrandom() % 628) / 100;
            ax = std::cos(a);
            ay = std::sin(a);
        }
        pullstick(ax, ay, out);
        tap(BUTTON_DASH, out);
        lastdash_ = tick;
        combo_ = 0;
        return;
    }
    const sTarget t = choosetarget();
    if (!t.found) return centrestick(out);
    const float dx = t.x - hero.pos[0], dy = t.y - hero.pos[1];
    if (!t.enemy || t.dist > kReach) {
        combo_ = 0;
        return approach(tick, dx, dy, out);
    }
    checktick_ = -1;
    const float fx = std::sin(hero.rot.z), fy = -std::cos(hero.rot.z);
    if ((fx * dx + fy * dy) < kFacingCos * t.dist) return pullstick(dx, dy, out);
    centrestick(out);
    if (tick < nextblow_) return;
    if (combo_ == 0) {
        // A series of punches (the combo ends in a heavy one) or of kicks.
        const uint32_t r = nextrandom();
        combobutton_ = r % 3 == 0 ? BUTTON_KICK : BUTTON_PUNCH;
        combo_ = combobutton_ == BUTTON_KICK ? 2 + int(r / 3 % 2) : 3 + int(r / 3 % 4);
    }
    tap(combobutton_, out);
    --combo_;
    nextblow_ = tick + 5 + int(nextrandom() % 3) + (combo_ == 0 ? 8 : 0);
}

// Walks towards the target; when the hero hardly moves for a while although
// he walks (something is in the way), walks round it for a moment.
void cFightAutoplay::approach(int tick, float dx, float dy, std::vector<sAutoTouch>& out) {
    const cActor3& hero = *gameplay3->player;
    if (tick < sidestepuntil_) {
        const float l = std::hypot(dx, dy);
        return pullstick(dx / l - side_ * dy / l * 2, dy / l + side_ * dx / l * 2, out);
    }
    if (hero.actstate != AS_NONE || checktick_ > tick) {
        checktick_ = -1;  // a blow, a hit or a fall: not walking, start over
    } else if (checktick_ < 0) {
        checktick_ = tick;
        checkpos_[0] = hero.pos[0];
        checkpos_[1] = hero.pos[1];
    } else if (tick - checktick_ >= kStuckCheck) {
        if (dist2d(checkpos_, hero.pos) < kStuckMove) {
            sidestepuntil_ = tick + kSidestep;
            side_ = nextrandom() % 2 ? 1.0f : -1.0f;
        }
        checktick_ = -1;
    }
    pullstick(dx, dy, out);
}
