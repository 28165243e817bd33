#pragma once
#include <vector>
#include "core/event.h"
#include "core/gamestate.h"

// How KeyRecorder::presses() writes the release of key.
constexpr int released(int key) { return -key - 1; }

// A state that keeps every key event its controls hand it.
struct KeyRecorder : cGameState {
    std::vector<SEvent> keys;
    bool OnKeyEvent(const SEvent& e) override {
        keys.push_back(e);
        return true;
    }
    // Presses (+key) and releases (released(key)) in arrival order.
    std::vector<int> presses() const {
        std::vector<int> out;
        for (const SEvent& e : keys) out.push_back(e.pressed ? e.key : released(e.key));
        return out;
    }
};

inline SEvent finger(int id, int action, float x, float y) { return touchevent(id, action, x, y); }
