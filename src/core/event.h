#pragma once
#include <cstdint>

enum eEventTouchType : int32_t { ETT_UP = 0, ETT_DOWN = 1, ETT_MOVE = 2 };
enum eEventType : int32_t { EVT_KEY = 0, EVT_MOUSE = 1, EVT_TOUCH = 2 };

// Input event record handed by reference to every handler. Positions are in
// virtual screen units, origin top left, y downwards.
struct SEvent {
    int32_t type = 0;
    float x = 0, y = 0;
    int32_t action = 0;
    int32_t id = 0;
    int32_t key = 0;
    bool inside = false;
    bool pressed = false;
};

// A touch event of slot `id` at (x, y): what the game layer hands on for a
// finger, and what the device keys' virtual fingers send the controls.
inline SEvent touchevent(int32_t id, int32_t action, float x, float y) {
    SEvent e;
    e.type = EVT_TOUCH;
    e.id = id;
    e.action = action;
    e.x = x;
    e.y = y;
    return e;
}

// A key-map record kept for the controllable interface; nothing reads it.
struct sKeyMap {
    int32_t keys[16] = {};
};
