#pragma once
#include "framework/stateplaceholder.h"

class cStatePickLevel : public cStatePlaceholder {
public:
    cStatePickLevel() : cStatePlaceholder("PICK A LEVEL", {255, 30, 60, 40}) {}
};
