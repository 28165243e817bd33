#pragma once
#include <cstdint>
#include "core/controlable.h"
#include "core/event.h"
#include "core/objbase.h"

class cGraph;
class cLoader;

// Life-cycle base of every game object: load, reset, process, draw, unload.
class cGameState : public cObjBase, public iControlable {
public:
    int32_t finished = 0;

    // Gives back what load took before the memory goes.
    void virtualdelete() override;
    virtual bool OnKeyEvent(const SEvent&) { return false; }
    virtual bool OnMouseEvent(const SEvent&) { return false; }
    virtual bool OnTouchEvent(const SEvent&) { return false; }
    virtual bool OnAccelEvent(const SEvent&) { return false; }
    virtual bool OnMsgBoxEvent(const SEvent&) { return false; }
    virtual void load(cLoader&) {}
    virtual void unload() {}
    virtual void reset() { finished = 0; }
    // Non-zero once the object has finished.
    virtual int process(int ticks) { return 0; }
    virtual void draw(cGraph&) {}

    using iControlable::OnKeyEvent;

protected:
    ~cGameState() override = default;
};
