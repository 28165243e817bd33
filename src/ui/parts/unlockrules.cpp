/*
 * Derives what is open from the saved level records and costume flags, without changing the save.
 * A record of 0 means the level is not cleared.
 */
#include "ui/parts/unlockrules.h"
#include "fight/base/actortables3.h"
#include "progress/userplay3.h"

namespace unlock {

namespace {
// Numbers outside the table read as "no record", so callers may pass them unchecked.
int record(const cUserPlay3& user, int level) {
    return level >= 0 && level < kLevelCount ? user.levels[level].Value() : 0;
}
}  // namespace

int lastlevel(const cUserPlay3& user) {
    int n = 0;
    while (n < kDojoLevels && record(user, n) != 0) ++n;
    return n;
}

bool levelopen(const cUserPlay3& user, int level) {
    if (level < 0 || level > kStreetLevel) return false;
    if (record(user, level) != 0) return true;
    // n: one past the highest dojo level with a record, walking up to
    // `level` (all of them for the street).
    int n = 0;
    const int upto = level == kStreetLevel ? kDojoLevels : level;
    for (int i = 0; i < upto; ++i)
        if (record(user, i) != 0) n = i + 1;
    // With the highest earlier record on level 1, n is 2: level 2 is open and level 3 closed. Gaps
    // below that record do not matter.
    return level == kStreetLevel ? n >= kStreetAfter : n >= level;
}

bool costumelocked(const cUserPlay3& user, int costume) {
    if (costume < 0 || costume >= kCostumeCount) return true;
    const int u = costumeinfos[costume].unlocklevel;
    // Any one of the three is enough to unlock the costume.
    return lastlevel(user) < u && record(user, u) < 1 && user.costumes[costume].Value() != 1;
}

int selectedcostume(const cUserPlay3& user) {
    return user.costume >= 0 && user.costume < kCostumeCount ? user.costume : 0;
}

}  // namespace unlock
