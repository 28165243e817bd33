/*
 * Holds which device input sits in which action slot, and turns that table into the engine's input
 * map and into named integer settings and back. The slots start from the defaults table; bind and
 * restore change them and take only what bindable accepts, so both obey the same reserved list.
 * The map is a separate product of compile, so a later change to the slots reaches it only when
 * compile runs again. No input may stand in two slots of one device: bind keeps this by swapping,
 * restore by dropping the later duplicate.
 */
#include "controls/keybindings.h"
#include "platform/base/log.h"

namespace {

using engine::Device;
using engine::DeviceInput;
namespace ks = engine::keysym;

// A key of 0 marks a slot with no default key; an empty pad slot is an empty DeviceInput.
struct sDefaults {
    int32_t keys[cKeyBindings::kSlots];
    DeviceInput pad[cKeyBindings::kSlots];
};

// The game's own keys, by action (eBindAction order).
const sDefaults kDefaults[kBindActions] = {
    {{ks::kUp, ks::kW}, {engine::padButton(engine::kPadUp), engine::padAxis(engine::kAxisLeftY, false)}},
    {{ks::kDown, ks::kS}, {engine::padButton(engine::kPadDown), engine::padAxis(engine::kAxisLeftY, true)}},
    {{ks::kLeft, ks::kA}, {engine::padButton(engine::kPadLeft), engine::padAxis(engine::kAxisLeftX, false)}},
    {{ks::kRight, ks::kD}, {engine::padButton(engine::kPadRight), engine::padAxis(engine::kAxisLeftX, true)}},
    {{ks::kJ, 0}, {engine::padButton(engine::kPadA), {}}},
    {{ks::kK, 0}, {engine::padButton(engine::kPadB), {}}},
    {{ks::kL, ks::kSpace}, {engine::padButton(engine::kPadX), engine::padButton(engine::kPadRightShoulder)}},
    {{ks::kEscape, 0}, {engine::padButton(engine::kPadStart), engine::padButton(engine::kPadBack)}},
};

// These words become part of the settings' names, so changing one makes restore miss values stored
// under the old name.
const char* const kActionNames[kBindActions] = {"up", "down", "left", "right", "punch", "kick", "dash", "pause"};

// What each action gives the game from a key in either keyboard slot or
// from a controller's button; directions bound to an axis way push the
// stick. The keyboard's second dash key is Space's: it also presses menu
// buttons.
struct sOutput {
    // Indexed by slot, which matters only for dash, the one action whose two keys differ.
    int key[cKeyBindings::kSlots];
    int pad;
    // stick is 0 for left and right, 1 for up and down, and -1 where an action has no stick push;
    // sign is -1 for left and up.
    int stick, sign;  // for an axis way on a direction
};
// clang-format off
const sOutput kOutputs[kBindActions] = {
    {{engine::kKeyUp, engine::kKeyUp},       engine::kKeyUp,    1, -1},
    {{engine::kKeyDown, engine::kKeyDown},   engine::kKeyDown,  1, 1},
    {{engine::kKeyLeft, engine::kKeyLeft},   engine::kKeyLeft,  0, -1},
    {{engine::kKeyRight, engine::kKeyRight}, engine::kKeyRight, 0, 1},
    {{engine::kKeyPunch, engine::kKeyPunch}, engine::kKeyPadA,  -1, 0},
    {{engine::kKeyKick, engine::kKeyKick},   engine::kKeyPadB,  -1, 0},
    {{engine::kKeyDash, engine::kKeySpace},  engine::kKeyDash,  -1, 0},
    {{engine::kKeyBack, engine::kKeyBack},   engine::kKeyBack,  -1, 0},
};
// clang-format on

// Reserved inputs with a meaning of their own, whatever is bound.
struct sReserved {
    DeviceInput in;
    int key;
};
// A row with kKeyNone only keeps its input out of the slots; compile maps nothing for it.
const sReserved kReserved[] = {
    {engine::keyInput(ks::kEscape), engine::kKeyBack},
    {engine::keyInput(ks::kAppBack), engine::kKeyBack},
    {engine::keyInput(ks::kReturn), engine::kKeyEnter},
    {engine::keyInput(ks::kKeypadEnter), engine::kKeyEnter},
    {engine::keyInput(ks::kF11), engine::kKeyNone},  // the window's own
    {engine::padButton(engine::kPadStart), engine::kKeyPadStart},
    {engine::padButton(engine::kPadGuide), engine::kKeyNone},  // the system's own
};

const char* deviceName(Device d) { return d == Device::Pad ? "pad" : "key"; }

// An empty input is on neither device, so it is not known.
bool known(const DeviceInput& in) {
    if (in.device == Device::Keyboard) return !engine::keyName(in.code).empty();
    return in.device == Device::Pad && engine::padInputKnown(in.code);
}

}  // namespace

const char* cKeyBindings::actionName(eBindAction a) { return a >= 0 && a < kBindActions ? kActionNames[a] : "?"; }

DeviceInput cKeyBindings::defaultAt(eBindAction a, Device d, int slot) {
    if (a < 0 || a >= kBindActions || slot < 0 || slot >= kSlots) return {};
    if (d == Device::Keyboard) {
        const int32_t k = kDefaults[a].keys[slot];
        return k ? engine::keyInput(k) : DeviceInput{};
    }
    return d == Device::Pad ? kDefaults[a].pad[slot] : DeviceInput{};
}

// Device::None has to be turned away here, because dev() would index it as the keyboard.
DeviceInput cKeyBindings::at(eBindAction a, Device d, int slot) const {
    if (a < 0 || a >= kBindActions || slot < 0 || slot >= kSlots || d == Device::None) return {};
    return slots_[a][dev(d)][slot];
}

bool cKeyBindings::reserved(const DeviceInput& in) {
    for (const sReserved& r : kReserved)
        if (r.in == in) return true;
    return false;
}

bool cKeyBindings::bindable(const DeviceInput& in) { return !in.none() && known(in) && !reserved(in); }

void cKeyBindings::reset() {
    for (int a = 0; a < kBindActions; ++a)
        for (Device d : {Device::Keyboard, Device::Pad})
            for (int s = 0; s < kSlots; ++s) slots_[a][dev(d)][s] = defaultAt(eBindAction(a), d, s);
}

// With J on punch and K on kick, binding K to punch leaves J on kick. If the target slot was
// empty, the slot that held the input becomes empty. The swap cannot touch a fixed slot, since
// those hold reserved inputs and bindable has already refused these.
bool cKeyBindings::bind(eBindAction a, int slot, const DeviceInput& in) {
    if (a < 0 || a >= kBindActions || slot < 0 || slot >= kSlots || fixedSlot(a, slot) || !bindable(in)) return false;
    DeviceInput& mine = slots_[a][dev(in.device)][slot];
    for (int b = 0; b < kBindActions; ++b)
        for (int s = 0; s < kSlots; ++s) {
            DeviceInput& other = slots_[b][dev(in.device)][s];
            // mine still holds the old input here, so it must be overwritten only after the loop.
            if (&other != &mine && other == in) other = mine;
        }
    mine = in;
    return true;
}

bool cKeyBindings::operator==(const cKeyBindings& o) const {
    for (int a = 0; a < kBindActions; ++a)
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < kSlots; ++s)
                if (slots_[a][d][s] != o.slots_[a][d][s]) return false;
    return true;
}

engine::InputTarget cKeyBindings::targetOf(eBindAction a, int slot, const DeviceInput& in) {
    engine::InputTarget t;
    if (a < 0 || a >= kBindActions || slot < 0 || slot >= kSlots || in.none()) return t;
    const sOutput& o = kOutputs[a];
    int axis = 0;
    bool positive = false;
    // The push follows the action, not the way the axis moves: the left stick's up way bound to
    // BIND_RIGHT gives stick 0, sign 1. An axis way on an action without a stick push, such as
    // punch, acts as that action's pad button.
    if (engine::padAxisOf(in, axis, positive) && o.stick >= 0) {
        t.stick = o.stick;
        t.sign = o.sign;
    } else {
        t.key = in.device == Device::Pad ? o.pad : o.key[slot];
    }
    return t;
}

void cKeyBindings::compile(engine::InputMap& map) const {
    map.clear();
    // Each code's hint names its first slot's input, a reserved one last.
    auto name = [&](int key, const DeviceInput& in) {
        if (key != engine::kKeyNone && map.nameOf(key, in.device).empty())
            map.setName(key, in.device, engine::inputName(in));
    };
    for (int s = 0; s < kSlots; ++s)
        for (int a = 0; a < kBindActions; ++a)
            for (int d = 0; d < 2; ++d) {
                const DeviceInput& in = slots_[a][d][s];
                // The fixed pause slots are left to the reserved loop below, which gives Start
                // kKeyPadStart where targetOf would give kKeyBack.
                if (in.none() || reserved(in)) continue;
                const engine::InputTarget t = targetOf(eBindAction(a), s, in);
                map.set(in, t);
                name(t.key, in);
            }
    for (const sReserved& r : kReserved)
        if (r.key != engine::kKeyNone) {
            map.set(r.in, {r.key, -1, 0});
            name(r.key, r.in);
        }
}

std::string cKeyBindings::settingName(eBindAction a, Device d, int slot) {
    // Slots count from 1 in the name: punch's first keyboard slot is bind_punch_key_1.
    return std::string("bind_") + actionName(a) + "_" + deviceName(d) + "_" + std::to_string(slot + 1);
}

// An emptied slot is written as 0 rather than left out, because restore gives a missing name its
// default.
void cKeyBindings::store(std::map<std::string, int>& out) const {
    for (int a = 0; a < kBindActions; ++a)
        for (Device d : {Device::Keyboard, Device::Pad})
            for (int s = 0; s < kSlots; ++s)
                if (!fixedSlot(eBindAction(a), s))
                    out[settingName(eBindAction(a), d, s)] = at(eBindAction(a), d, s).code;
}

int cKeyBindings::restore(const std::map<std::string, int>& values) {
    reset();
    int refused = 0;
    constexpr int kCount = kBindActions * kSlots;
    for (Device d : {Device::Keyboard, Device::Pad}) {
        // One device's slots, settled here before any reach slots_. Index i is action * kSlots +
        // slot, so 9 is the second slot of punch (4 * 2 + 1).
        DeviceInput want[kCount];
        bool stored[kCount] = {};
        for (int i = 0; i < kCount; ++i) {
            const auto a = eBindAction(i / kSlots);
            const int s = i % kSlots;
            want[i] = defaultAt(a, d, s);
            // A value stored under a fixed slot's name is ignored and not counted as refused.
            if (fixedSlot(a, s)) continue;
            auto it = values.find(settingName(a, d, s));
            if (it == values.end()) continue;
            // A stored 0 becomes an empty input that still counts as stored, so the default does
            // not come back.
            const DeviceInput in{it->second ? d : Device::None, it->second};
            if (in.none() || bindable(in)) {
                want[i] = in.none() ? DeviceInput{} : in;
                stored[i] = true;
            } else {
                engine::logError("settings: %s = %d is no %s input a slot can take; the default is used",
                                 settingName(a, d, s).c_str(), it->second,
                                 d == Device::Pad ? "controller" : "keyboard");
                ++refused;
            }
        }
        // Whether another slot below upto, with the given stored flag, has the input of slot i.
        // Empty slots never match.
        auto heldBy = [&](int i, bool byStored, int upto) {
            for (int j = 0; j < upto; ++j)
                if (j != i && stored[j] == byStored && !want[j].none() && want[j] == want[i]) return true;
            return false;
        };
        // Stored values first, the earlier slot keeping an input two name.
        for (int i = 0; i < kCount; ++i) {
            // If punch 1 and kick 1 both name K, punch keeps it and kick falls back to its
            // default. That is K too, so the next pass leaves kick empty.
            if (!stored[i] || want[i].none() || !heldBy(i, true, i)) continue;
            engine::logError("settings: %s names an input an earlier slot has; the default is used",
                             settingName(eBindAction(i / kSlots), d, i % kSlots).c_str());
            ++refused;
            want[i] = defaultAt(eBindAction(i / kSlots), d, i % kSlots);
            // Cleared so that the slot is treated as a default from here on and gives way to
            // stored values.
            stored[i] = false;
        }
        // A default that a stored value (or an earlier default) holds stays empty.
        for (int i = 0; i < kCount; ++i)
            if (!stored[i] && !want[i].none() && (heldBy(i, true, kCount) || heldBy(i, false, i))) want[i] = {};
        for (int i = 0; i < kCount; ++i) slots_[i / kSlots][dev(d)][i % kSlots] = want[i];
    }
    return refused;
}
