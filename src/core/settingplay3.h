#pragma once
#include "core/objbase.h"

// Published as setting3; carries no settings of its own.
class cSettingPlay3 : public cObjBase {
public:
    virtual void reset() {}
};
