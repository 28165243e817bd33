#include "platform/base/keypad.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kStickDeadZone = 8000;
constexpr float kStickSteps = 32;
constexpr float kStickUsed = 0.5f;  // a stick pushed this far is the pad in use
InputDevice g_lastDevice = InputDevice::Pointer;
}  // namespace

InputDevice lastInputDevice() { return g_lastDevice; }
void noteInputDevice(InputDevice d) { g_lastDevice = d; }

float stickposition(int raw) {
    const int mag = std::min(raw < 0 ? -raw : raw, 32767);
    if (mag <= kStickDeadZone) return 0;
    const float v = std::round(float(mag - kStickDeadZone) / float(32767 - kStickDeadZone) * kStickSteps) / kStickSteps;
    return raw < 0 ? -v : v;
}

int stickraw(float position) {
    if (!std::isfinite(position) || position == 0) return 0;
    const float mag = std::min(std::abs(position), 1.0f);
    const int raw = kStickDeadZone + int(std::lround(mag * float(32767 - kStickDeadZone)));
    return position < 0 ? -raw : raw;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* d, int priority) {
    removeDelegate(d);
    // During a dispatch a new receiver waits at the end (the dispatch under
    // way does not reach it) and is sorted in afterwards.
    auto at = std::upper_bound(handlers_.begin(), handlers_.end(), priority,
                               [](int p, const Handler& h) { return p < h.priority; });
    if (dispatching_) handlers_.push_back({d, priority, false});
    else handlers_.insert(at, {d, priority, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) {
    for (auto& h : handlers_)
        if (h.d == d) h.removed = true;
    if (!dispatching_) compact();
}

void KeypadDispatcher::compact() {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.removed; }),
                    handlers_.end());
    std::stable_sort(handlers_.begin(), handlers_.end(),
                     [](const Handler& a, const Handler& b) { return a.priority < b.priority; });
}

bool KeypadDispatcher::dispatch(const KeyInput& in) {
    if (in.kind == KeyInput::Pressed || (in.kind == KeyInput::Axis && std::abs(in.value) >= kStickUsed))
        noteInputDevice(in.device);
    ++dispatching_;
    bool used = false;
    // Only the receivers present when the input arrived are asked.
    const size_t n = handlers_.size();
    for (size_t i = 0; i < n && !used; ++i)
        if (!handlers_[i].removed) used = handlers_[i].d->keyInput(in);
    if (--dispatching_ == 0) compact();
    return used;
}

}  // namespace engine
