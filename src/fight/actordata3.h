#pragma once
#include "core/objbase.h"

class cLoader;

// The shared fighter definition, loaded once for the whole run.
class cActorData3 : public cObjBase {
public:
    virtual void load(cLoader&) {}
};
