#pragma once
#include "core/event.h"

class cGraph;

// Taking and giving back input control. Nothing overrides it; the container
// still calls getcontrol when it makes a state current.
class iControlable {
public:
    virtual ~iControlable() = default;
    virtual void getcontrol(cGraph&) {}
    virtual void releasecontrol(cGraph&) {}
    virtual void OnKeyEvent(int, sKeyMap&) {}
};
