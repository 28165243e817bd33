// The fight state's rewards and the hero's costume bonuses: what a knocked-out
// enemy or a broken prop drops, and how the chosen costume scales the hero.
#include <cmath>
#include <cstdlib>

#include "fight/actor3.h"
#include "fight/item3.h"
#include "fight/stateplay3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "progress/userplay3.h"

namespace {

// randmoney's table: residues of rand() mod 256 from `from` upwards give `amount`.
struct sMoneyBand {
    int from, amount;
};
constexpr sMoneyBand kMoneyBands[] = {{192, 0}, {128, 5}, {64, 2}, {32, 1}, {8, 10}, {2, 20}, {0, 50}};

// The costume the player progress names, or the first one for an index a
// damaged save could hold.
const sCostumeInfo& currentcostume() {
    const int k = gameuser3 ? gameuser3->costume : 0;
    return costumeinfos[k >= 0 && k < kCostumeCount ? k : 0];
}

}  // namespace

int cStatePlay3::randmoney() {
    const int r = std::rand() % 256;
    for (const sMoneyBand& b : kMoneyBands)
        if (r >= b.from) return b.amount;
    return 0;
}

void cStatePlay3::rnddropitem(const float (&pos)[3]) {
    const bool street = gamegl3d && gamegl3d->streetmode;
    const int c = street ? std::rand() % 128 : std::rand() % 100;
    int kind, amount = 0;
    if (street && c >= 100) {
        kind = SOBJ_COKE6;
    } else if (c < 10) {
        kind = std::rand() % 2 == 0 ? SOBJ_MUSHRED : SOBJ_MUSHGREEN;
    } else {
        amount = randmoney();
        if (amount == 0) return;
        kind = SOBJ_MONEY;
    }
    // The yaw is drawn before the item exists (its reset draws its spin).
    const float yaw = float(std::rand()) * 0.017453292f;
    cItem3* drop;
    switch (kind) {
        case SOBJ_COKE6: drop = newItem(new cItem3(), 0, pos, yaw, kind); break;
        case SOBJ_MUSHRED: drop = newItem(new cItem3mushred(), 0, pos, yaw, kind); break;
        case SOBJ_MUSHGREEN: drop = newItem(new cItem3mushgreen(), 0, pos, yaw, kind); break;
        default: drop = newItemMoney(0, pos, yaw, kind, amount); break;
    }
    if (drop && !additem(drop)) releaseref(drop);
}

void cStatePlay3::applysupplements(cActor3* hero) {
    if (!hero) return;
    const sCostumeInfo& c = currentcostume();
    const int hp = int(std::trunc(double(hero->hpmax) * (double(c.hpbonus) + 1) * 1.5));
    hero->hpmax = hero->hp = hp;
    hero->punchpower = float(double(hero->punchpower) * (double(c.punchbonus) + 1) * 1.3);
    hero->kickpower = float(double(hero->kickpower) * (double(c.kickbonus) + 1) * 1.3);
}
