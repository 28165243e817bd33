#pragma once
#include "states/statebackdrop.h"

// The screen behind the level menu: the drifting silhouettes on a light
// green field.
class cStatePickLevel : public cStateBackdrop {
public:
    void draw(cGraph& g) override;

protected:
    ~cStatePickLevel() override = default;
};
