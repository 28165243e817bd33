/*
 * The fight screen, built on the placeholder state and tied to one level for life.
 */
#pragma once
#include "framework/stateplaceholder.h"

// The fight of one level.
class cStatePlay3 : public cStatePlaceholder {
public:
    explicit cStatePlay3(int level) : cStatePlaceholder("FIGHT", {255, 50, 50, 50}), level_(level) {}
    int level() const { return level_; }

private:
    int level_;
};
