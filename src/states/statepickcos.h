#pragma once
#include "framework/stateplaceholder.h"

class cStatePickCos : public cStatePlaceholder {
public:
    cStatePickCos() : cStatePlaceholder("PICK A COSTUME", {255, 60, 30, 40}) {}
};
