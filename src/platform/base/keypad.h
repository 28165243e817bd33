#pragma once
#include <vector>

namespace engine {

// What the player works the game with; the hints on the screen name the
// keys or buttons of the one used last.
enum class InputDevice { Pointer, Keyboard, Pad };

// One key or controller input after the view's mapping. code is a KeyCode
// (gl_view.h) for presses and releases, and the axis number (0 left stick x,
// 1 left stick y, y downwards) for an analog position in value, -1 to 1.
// The device kinds carry the input as the device gave it (gl/device_input.h),
// for a binding being chosen: DevicePressed and DeviceReleased with code the
// input's code, DeviceAxis with code the controller axis and value its
// position. Receivers that do not choose bindings leave them alone.
struct KeyInput {
    enum Kind { Pressed, Released, Axis, DevicePressed, DeviceReleased, DeviceAxis };
    Kind kind = Pressed;
    int code = 0;
    float value = 0;
    InputDevice device = InputDevice::Keyboard;  // the keyboard's keys, or a controller's buttons and stick
    bool fromDevice() const { return kind == DevicePressed || kind == DeviceReleased || kind == DeviceAxis; }
};

// The device of the last press: a key, a controller's button or its stick
// pushed past half way (KeypadDispatcher::dispatch), a finger or click going
// down (the touch dispatcher). Pointer at the start and after the
// director's reset. Main thread only.
InputDevice lastInputDevice();
void noteInputDevice(InputDevice d);

// A game controller's raw stick reading (-32768 to 32767) as a position from
// -1 to 1: 0 within the dead zone around the centre (sticks rest a little off
// it), then rounded to steps of 1/32 so that sensor noise does not flood the
// game, and recorded input logs, with events.
float stickposition(int raw);
// A raw reading that stickposition turns into `position` (to the nearest
// step): what a controller stand-in (a virtual joystick) is set to.
int stickraw(float position);

// Receiver of keys and controller input.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    // True when the receiver used the input; later receivers then miss it.
    virtual bool keyInput(const KeyInput&) = 0;
};

// Hands each input to its receivers, lower priority values first, until one
// uses it. Receivers may add or remove receivers while being called.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* d, int priority);
    void removeDelegate(KeypadDelegate* d);
    bool dispatch(const KeyInput& in);

private:
    struct Handler {
        KeypadDelegate* d;
        int priority;
        bool removed;
    };
    void compact();
    std::vector<Handler> handlers_;
    int dispatching_ = 0;
};

}  // namespace engine
