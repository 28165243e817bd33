#pragma once
#include "core/event.h"

// Receiver of the graphics device's input events.
class iGraphListener {
public:
    virtual ~iGraphListener() = default;
    // Dispatches by type to the typed handler; always returns false.
    virtual bool OnEvent(const SEvent& ev);
    virtual bool OnKeyEvent(const SEvent&) { return false; }
    virtual bool OnMouseEvent(const SEvent&) { return false; }
    virtual bool OnTouchEvent(const SEvent&) { return false; }
    virtual bool OnAccelEvent(const SEvent&) { return false; }
    virtual bool OnShakeEvent(const SEvent&) { return false; }
};
