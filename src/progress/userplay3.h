#pragma once
#include "core/objbase.h"

// The player's progress. Kept in memory only until the save file exists:
// load reports no save file, save succeeds without writing.
class cUserPlay3 : public cObjBase {
public:
    virtual bool load() { return false; }
    virtual bool save() { return true; }
};
