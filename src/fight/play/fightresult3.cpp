#include "fight/play/fightresult3.h"
#include <algorithm>
#include "fight/play/fightend3.h"
#include "fight/field/actor3.h"
#include "fight/play/stateplay3.h"
#include "progress/levelnumbers.h"
#include "progress/userplay3.h"

namespace {
constexpr int32_t kStreetPerKill = 30;  // the street pays every knock-out alike
constexpr int32_t kPartPerKo = 10;      // a level left short of its target
constexpr int32_t kClearBase = 10;      // a cleared level pays (L + 10) per knock-out

// A level number past the street's, which only a bad caller hands in, has no slot.
bool hasslot(const sFightDef& d) { return d.level() >= 0 && d.level() < kLevelCount; }

// Raises a kept maximum; true when it moved.
bool raise(xnMaskInt& kept, int32_t v) {
    if (v <= kept.Value()) return false;
    kept.Value(v);
    return true;
}
}  // namespace

sFightResult fightresult(const cStatePlay3& f) {
    sFightResult r;
    r.def = f.def;
    r.won = fightwon(f);
    r.tick = std::max(f.tick, 0);
    r.kills = f.kills;
    r.ko = f.deadlist.count;
    r.target = fightkotarget(f);
    r.bonus = fightbonus(r);
    r.assisted = f.assisted;
    return r;
}

int32_t fightbonus(const sFightResult& r) {
    if (r.def.street()) return std::max(r.kills, 0) * kStreetPerKill;
    const int32_t k = std::max(r.ko, 0);
    if (k >= r.target) return k * (std::max(r.def.level(), 0) + kClearBase);
    return k * kPartPerKo;
}

void paybonus(cUserPlay3& user, const sFightResult& r) { user.addcoins(r.bonus); }

bool recordresult(cUserPlay3& user, const sFightResult& r) {
    if (!hasslot(r.def) || r.assisted) return false;
    xnMaskInt& slot = user.levels[r.def.level()];
    if (r.def.street()) {
        const bool ko = raise(user.bestko, r.kills);
        const bool time = raise(slot, r.tick);
        return ko || time;
    }
    if (!r.won) return false;
    const int32_t time = std::max(r.tick, kShortestClear);
    const int32_t best = slot.Value();
    if (best >= kShortestClear && best <= time) return false;
    slot.Value(time);
    return true;
}

bool revivehero(cStatePlay3& f) {
    f.playerlost = false;
    if (!f.player) return false;
    f.player->hp = f.player->hpmax;
    return true;
}
