#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include "platform/gl/device_input.h"
#include "platform/gl/gl_view.h"

namespace engine {

// What a device input is reported as to the game: a key code (KeyCode)
// pressed while the input is held (an axis way holds it while pushed past
// InputTranslator::kAxisPress), or, for an axis way, a push of the stick
// the game steers with (InputEvent::Axis: stick 0 x, 1 y, y downwards) in
// the direction `sign`.
struct InputTarget {
    int key = kKeyNone;
    int stick = -1;
    int sign = 0;
    bool none() const { return key == kKeyNone && stick < 0; }
};

// Device inputs to targets. The views translate with the installed one
// (installed()), which the game fills from its bindings; a view reports
// an input the map lacks only as the device event.
class InputMap {
public:
    static InputMap& installed();

    void set(DeviceInput in, InputTarget t);
    InputTarget find(DeviceInput in) const;
    void clear();
    const std::map<DeviceInput, InputTarget>& targets() const { return targets_; }
    // What a key code is called on a device's hints: the name of the input
    // the one who filled the map put first for it (empty for none).
    void setName(int key, Device d, const std::string& name);
    const std::string& nameOf(int key, Device d) const;

private:
    std::map<DeviceInput, InputTarget> targets_;
    std::map<std::pair<int, Device>, std::string> names_;
};

// Turns device inputs into what reaches the game, by the installed map, and
// reports each change twice, in this order: as the game's events (KeyDown
// and KeyUp of key codes, Axis of the stick), then as the device's own
// event (DeviceDown, DeviceUp with key = the code; DeviceAxis with id = the
// pad axis and x = its position), which only a binding being chosen listens
// to. Key events and the device's own presses name their device in id
// (InputEvent::kKeyboardKeys or kPadButtons). A key or button the map lacks
// gives kKeyOther: it means nothing to the game but that someone is there.
// A binding chosen on a device event is thereby in place for the next
// input, and the game's events of the input that chose it come before it.
//
// Contract:
// - Press and release pair up by input: a release gives up the key code its
//   press gave, whatever the map holds by then.
// - Several inputs on one key code hold it together: it goes down with the
//   first and up with the last.
// - A stick position is the sum of its pushing axis ways, each by how far
//   its axis is pushed that way, clamped to -1 .. 1; it is reported when it
//   changes.
// - An axis way on a key code presses it past kAxisPress and lets go under
//   kAxisRelease.
class InputTranslator {
public:
    using Sink = std::function<void(const InputEvent&)>;
    static constexpr float kAxisPress = 0.5f;
    static constexpr float kAxisRelease = 0.25f;

    explicit InputTranslator(const InputMap& map = InputMap::installed()) : map_(map) {}

    // A key or a pad button went down or up (repeats are the caller's to drop).
    void press(DeviceInput in, bool down, const Sink& sink);
    // A pad axis at `position` (-1 .. 1, 0 at rest).
    void axis(int axis, float position, const Sink& sink);
    // Everything a device holds let go (a controller unplugged): its inputs
    // released and its axes at rest.
    void releaseAll(Device device, const Sink& sink);

private:
    void hold(DeviceInput in, int key, const Sink& sink);
    static int64_t idOf(Device d);
    void letgo(DeviceInput in, const Sink& sink);
    void steer(const Sink& sink);

    const InputMap& map_;
    std::map<DeviceInput, int> held_;  // input -> the key code its press gave
    int holders_[kKeyCount] = {};      // inputs holding each key code
    float axes_[kPadAxisCount] = {};
    float stick_[2] = {};
};

}  // namespace engine
