#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include "app/player/autoplay.h"
#include "app/player/menuautoplay.h"
#include "app/run/options.h"
#include "app/run/runsetup.h"
#include "platform/gl/gl_view.h"
#include "platform/scene/touch.h"

// Fingers: how desktop input, logged input and the built-in players become
// the engine's touches.

// The pixels fingers are logged in: those of the window's size at the start
// of the recorded run (the log's window line), so a finger means the same
// spot of the picture however the window was resized or made full screen
// while recording or watching.
struct LogSurface {
    float w, h;
    engine::Vec2 toDesign(float x, float y) const;
    engine::Vec2 fromDesign(float x, float y) const;
};

// What ends a demo: any key or controller button, a click or a touch going
// down, the mouse moving, the stick pushed past half way.
bool isPress(const engine::InputEvent& e);
// A finger (or the mouse with its button held) going down, moving or up.
bool isFinger(const engine::InputEvent& e);

// A finger of the built-in player, from the fight's interface units to the
// log's pixels (the inverse of the game layer's mapping). Finger ids stay
// clear of the mouse (-1) and of the platform's own touches (0 up).
engine::InputEvent autotouchevent(const sAutoTouch& t, const LogSurface& surface);

// Turns desktop input into engine touches, one Touch per finger or mouse.
class TouchFeeder {
public:
    void feed(const engine::InputEvent& e, const LogSurface& surface);
    ~TouchFeeder();

private:
    std::map<int64_t, engine::Touch*> touches_;
    int nextId_ = 0;
};

// The built-in players' input for one frame, as engine input events: the
// fight player's fingers and the menu player's taps.
class BuiltInPlayers {
public:
    BuiltInPlayers(const AppOptions& o, const RunSetup& s, bool menuplayer);
    const std::vector<engine::InputEvent>& step(const LogSurface& surface);
    // A --campaign run is over: every level cleared, or its fights played
    // (`ended`: the fights whose end screen came up).
    bool campaigndone(int ended) const { return menus_ && menus_->campaigndone(ended); }

private:
    std::unique_ptr<cFightAutoplay> fight_;
    std::unique_ptr<cMenuAutoplay> menus_;
    std::vector<sAutoTouch> touches_;
    std::vector<sMenuTap> taps_;
    std::vector<engine::InputEvent> events_;
};
