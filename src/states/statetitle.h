#pragma once
#include "states/statebackdrop.h"

// The screen behind the main menu: a deep green field with the drifting
// silhouettes.
class cStateTitle : public cStateBackdrop {
public:
    static inline const cGraphColor kField{255, 4, 64, 16};
    void draw(cGraph& g) override;

protected:
    ~cStateTitle() override = default;
};
