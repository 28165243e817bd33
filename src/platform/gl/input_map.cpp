/*
 * Translates keys, pad buttons and pad axes into the game's events through a table that can change
 * while inputs are held. InputMap is that table; InputTranslator keeps a reference to it and looks
 * targets up at each change, so a new binding applies from the next one. press() and axis() both
 * go through hold() and letgo(), which share held_ and holders_ to keep every KeyDown paired with
 * one KeyUp.
 */
#include "platform/gl/input_map.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

InputMap& InputMap::installed() {
    static InputMap map;
    return map;
}

void InputMap::set(DeviceInput in, InputTarget t) {
    // An empty target is erased rather than stored: find() answers the same for both, and
    // targets() lists only real bindings.
    if (in.none()) return;
    if (t.none()) targets_.erase(in);
    else targets_[in] = t;
}

void InputMap::clear() {
    targets_.clear();
    names_.clear();
}

void InputMap::setName(int key, Device d, const std::string& name) { names_[{key, d}] = name; }

const std::string& InputMap::nameOf(int key, Device d) const {
    // Static, so the reference returned for a missing name stays valid.
    static const std::string none;
    auto it = names_.find({key, d});
    return it == names_.end() ? none : it->second;
}

int64_t InputTranslator::idOf(Device d) {
    return d == Device::Pad ? InputEvent::kPadButtons : InputEvent::kKeyboardKeys;
}

InputTarget InputMap::find(DeviceInput in) const {
    auto it = targets_.find(in);
    return it == targets_.end() ? InputTarget{} : it->second;
}

void InputTranslator::hold(DeviceInput in, int key, const Sink& sink) {
    // The range check keeps key a valid index into holders_; an input already held is ignored, so
    // its count cannot rise twice.
    if (key <= kKeyNone || key >= kKeyCount || held_.count(in)) return;
    held_[in] = key;
    // With two inputs on one code the count goes 0, 1, 2 and only the first sends KeyDown; on
    // release it goes 2, 1, 0 and only the last sends KeyUp.
    if (holders_[key]++ == 0) {
        InputEvent e{InputEvent::KeyDown};
        e.id = idOf(in.device);
        e.key = key;
        sink(e);
    }
}

void InputTranslator::letgo(DeviceInput in, const Sink& sink) {
    auto it = held_.find(in);
    if (it == held_.end()) return;
    const int key = it->second;
    held_.erase(it);
    if (--holders_[key] == 0) {
        InputEvent e{InputEvent::KeyUp};
        e.id = idOf(in.device);
        e.key = key;
        sink(e);
    }
}

void InputTranslator::press(DeviceInput in, bool down, const Sink& sink) {
    if (in.none()) return;
    if (down) {
        const InputTarget t = map_.find(in);
        // A button mapped to a stick yields kKeyNone, which hold() ignores; one with no target
        // yields kKeyOther.
        hold(in, t.key != kKeyNone ? t.key : t.stick < 0 ? kKeyOther : kKeyNone, sink);
    } else {
        letgo(in, sink);
    }
    InputEvent e{down ? InputEvent::DeviceDown : InputEvent::DeviceUp};
    e.id = idOf(in.device);
    e.key = in.code;
    sink(e);
}

void InputTranslator::axis(int axis, float position, const Sink& sink) {
    if (axis < 0 || axis >= kPadAxisCount) return;
    // A NaN would pass through the clamp and differ from every stored position, so it would be
    // reported each time.
    if (!std::isfinite(position)) position = 0;
    position = std::clamp(position, -1.0f, 1.0f);
    if (position == axes_[axis]) return;
    axes_[axis] = position;
    for (bool positive : {false, true}) {
        const DeviceInput way = padAxis(axis, positive);
        const float push = positive ? position : -position;
        const InputTarget t = map_.find(way);
        // Between the two thresholds nothing changes: a push of 0.5 presses, 0.3 keeps holding,
        // 0.2 lets go. This stops a trembling axis from repeating the key.
        if (held_.count(way)) {
            if (push < kAxisRelease) letgo(way, sink);
        } else if (t.key != kKeyNone && push >= kAxisPress) {
            hold(way, t.key, sink);
        }
    }
    steer(sink);
    InputEvent e{InputEvent::DeviceAxis};
    e.id = axis;
    e.x = position;
    sink(e);
}

void InputTranslator::steer(const Sink& sink) {
    float sum[2] = {};
    for (int a = 0; a < kPadAxisCount; ++a) {
        for (bool positive : {false, true}) {
            const InputTarget t = map_.find(padAxis(a, positive));
            const float push = positive ? axes_[a] : -axes_[a];
            // Two ways pushing stick 0 with sign 1 by 0.7 and 0.6 sum to 1.3, reported as 1;
            // opposite signs cancel out.
            if (t.stick >= 0 && t.stick < 2 && push > 0) sum[t.stick] += float(t.sign) * push;
        }
    }
    for (int s = 0; s < 2; ++s) {
        const float v = std::clamp(sum[s], -1.0f, 1.0f);
        if (v == stick_[s]) continue;
        stick_[s] = v;
        InputEvent e{InputEvent::Axis};
        e.id = s;
        e.x = v;
        sink(e);
    }
}

void InputTranslator::releaseAll(Device device, const Sink& sink) {
    // Keys and buttons first; the axis ways go with their axes coming to rest.
    std::vector<DeviceInput> down;
    // Collected first, because press() erases from held_, which would break this loop.
    for (const auto& [in, key] : held_) {
        int axis = 0;
        bool positive = false;
        if (in.device == device && !padAxisOf(in, axis, positive)) down.push_back(in);
    }
    for (const DeviceInput& in : down) press(in, false, sink);
    // Axes already at rest return early in axis(); the others drop their keys and recentre the
    // stick.
    if (device == Device::Pad)
        for (int a = 0; a < kPadAxisCount; ++a) axis(a, 0, sink);
}

}  // namespace engine
