#pragma once
#include "states/statebackdrop.h"

// The screen behind the main menu: a deep green field with the drifting
// silhouettes.
class cStateTitle : public cStateBackdrop {
public:
    void draw(cGraph& g) override;

protected:
    ~cStateTitle() override = default;
};
