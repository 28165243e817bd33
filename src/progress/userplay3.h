#pragma once
#include <cstdint>
#include "core/objbase.h"

// The player's progress. Kept in memory only until the save file exists:
// load reports no save file, save succeeds without writing.
class cUserPlay3 : public cObjBase {
public:
    // The player's coins (a fresh save starts with 100). Costume prices are
    // taken from it when a fight starts; picked-up money adds to it.
    int money = 100;
    // Index of the chosen costume (the fighter definition's costume table).
    int32_t costume = 0;

    virtual bool load() { return false; }
    virtual bool save() { return true; }
};
