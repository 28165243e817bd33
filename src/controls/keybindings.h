#pragma once
#include <map>
#include <string>
#include "platform/gl/device_input.h"
#include "platform/gl/input_map.h"

// The fight's actions a player gives keys and controller inputs of his own.
enum eBindAction : int {
    BIND_UP,
    BIND_DOWN,
    BIND_LEFT,
    BIND_RIGHT,
    BIND_PUNCH,
    BIND_KICK,
    BIND_DASH,
    BIND_PAUSE,
    kBindActions
};

// Which keys and controller inputs stand for which action: two keyboard
// slots and two controller slots per action, each empty or holding one
// input. The defaults are the game's own keys (arrows and WASD, J, K, L and
// Space, Esc; the d-pad and the left stick, A, B, X and the right shoulder,
// Start and Back).
//
// Rules:
// - Esc (and a phone's back key) and the controller's Start always pause,
//   whatever else is bound: they fill the pause action's first slots, which
//   cannot be changed. Enter always presses menu buttons. These, the F11
//   full-screen key and the controller's Guide button are reserved: no slot
//   takes them.
// - An input stands for at most one slot: binding one that another slot of
//   the same device holds swaps the two slots' inputs.
// - What the game gets from an input (compile): the direction keys or, for
//   an axis way bound to a direction, a push of the stick; the keyboard's
//   punch and kick keys; on the controller punch and kick as the A and B
//   buttons give them, which also press and go back in the menus; the
//   keyboard's first dash key as L gives it, its second as Space gives it,
//   which also presses menu buttons; the controller's dash as X; pause as
//   Esc (which goes back in the menus). So the menus' keys follow the
//   bindings wherever the menus share them with the fight. Each code's
//   hint (engine::InputMap::nameOf) is its first slot's input.
class cKeyBindings {
public:
    static constexpr int kSlots = 2;

    cKeyBindings() { reset(); }

    engine::DeviceInput at(eBindAction a, engine::Device d, int slot) const;
    static engine::DeviceInput defaultAt(eBindAction a, engine::Device d, int slot);
    // The pause action's first slots: Esc and Start, for good.
    static bool fixedSlot(eBindAction a, int slot) { return a == BIND_PAUSE && slot == 0; }
    static bool reserved(const engine::DeviceInput& in);
    // An input a slot can take: a known key or pad input, not reserved.
    static bool bindable(const engine::DeviceInput& in);

    // Puts `in` into slot `slot` of action `a` (on its device); a slot of the
    // same device holding it gets this slot's old input. False, nothing
    // changed, for an input that is not bindable or a fixed slot.
    bool bind(eBindAction a, int slot, const engine::DeviceInput& in);
    void reset();
    bool operator==(const cKeyBindings& o) const;
    bool operator!=(const cKeyBindings& o) const { return !(*this == o); }

    // The map the views translate with: every bound input and the reserved
    // ones that have a meaning (Esc, the back key, Enter, Start).
    void compile(engine::InputMap& map) const;
    // What an input in slot `slot` of action `a` gives the game.
    static engine::InputTarget targetOf(eBindAction a, int slot, const engine::DeviceInput& in);

    // Settings: one integer per changeable slot, named settingName(), its
    // value the input's code (0 for an empty slot).
    static std::string settingName(eBindAction a, engine::Device d, int slot);
    void store(std::map<std::string, int>& out) const;
    // Reads the slots `values` hold; a slot missing there keeps its default.
    // A value that names no input of its device, a reserved one, or one an
    // earlier slot holds already is not used: the slot takes its default
    // (or stays empty when that is held elsewhere), with a log line.
    // Returns how many values were refused.
    int restore(const std::map<std::string, int>& values);

    static const char* actionName(eBindAction a);

private:
    static int dev(engine::Device d) { return d == engine::Device::Pad ? 1 : 0; }
    engine::DeviceInput slots_[kBindActions][2][kSlots];
};
