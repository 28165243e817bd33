#pragma once
#include "framework/stateplaceholder.h"

// The title screen behind the main menu. For now a dusk backdrop with the
// game's name; the animated silhouette backdrop replaces it.
class cStateTitle : public cStatePlaceholder {
public:
    cStateTitle() : cStatePlaceholder("KESTU FIGHT", {255, 40, 28, 64}) {}
    void draw(cGraph& g) override;
};
