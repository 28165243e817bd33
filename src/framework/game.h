#pragma once
#include "core/gamestate.h"
#include "core/graphlistener.h"

class cGraph;

// The container base: a game state that is also the graphics device's
// listener, so input reaches it through the device.
class cGame : public cGameState, public iGraphListener {
public:
    cGraph* graph = nullptr;

    void virtualdelete() override;
    bool OnKeyEvent(const SEvent&) override { return false; }
    bool OnMouseEvent(const SEvent&) override { return false; }
    bool OnTouchEvent(const SEvent&) override { return false; }
    void load(cLoader&) override {}
    void unload() override {}
    void draw(cGraph&) override {}

    virtual void init(float width, float height);
    virtual int update(int ticks) { return 1; }
    virtual void setkeymap(int, sKeyMap&) {}

protected:
    ~cGame() override = default;
};
