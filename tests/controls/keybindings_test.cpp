// The player's bindings: the defaults give the game what its fixed keys
// gave, a bound input swaps with the slot that had it, reserved inputs stay
// out, and what the settings hold is read back, refused where it is damaged.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include "controls/keybindings.h"

namespace {

using engine::Device;
using engine::DeviceInput;
namespace ks = engine::keysym;

DeviceInput key(int32_t sym) { return engine::keyInput(sym); }
DeviceInput button(int b) { return engine::padButton(b); }

// What the view reports an input as, by the compiled map.
engine::InputTarget target(const cKeyBindings& b, DeviceInput in) {
    engine::InputMap map;
    b.compile(map);
    return map.find(in);
}

TEST(KeyBindings, TheDefaultsGiveTheGameItsOwnKeys) {
    const cKeyBindings b;
    const struct {
        DeviceInput in;
        int key;
    } keys[] = {
        {key(ks::kLeft), engine::kKeyLeft},
        {key(ks::kA), engine::kKeyLeft},
        {key(ks::kRight), engine::kKeyRight},
        {key(ks::kD), engine::kKeyRight},
        {key(ks::kUp), engine::kKeyUp},
        {key(ks::kW), engine::kKeyUp},
        {key(ks::kDown), engine::kKeyDown},
        {key(ks::kS), engine::kKeyDown},
        {key(ks::kJ), engine::kKeyPunch},
        {key(ks::kK), engine::kKeyKick},
        {key(ks::kL), engine::kKeyDash},
        {key(ks::kSpace), engine::kKeySpace},
        {key(ks::kEscape), engine::kKeyBack},
        {key(ks::kAppBack), engine::kKeyBack},
        {key(ks::kReturn), engine::kKeyEnter},
        {key(ks::kKeypadEnter), engine::kKeyEnter},
        {button(engine::kPadA), engine::kKeyPadA},
        {button(engine::kPadB), engine::kKeyPadB},
        {button(engine::kPadX), engine::kKeyDash},
        {button(engine::kPadRightShoulder), engine::kKeyDash},
        {button(engine::kPadStart), engine::kKeyPadStart},
        {button(engine::kPadBack), engine::kKeyBack},
        {button(engine::kPadLeft), engine::kKeyLeft},
        {button(engine::kPadDown), engine::kKeyDown},
        {key(ks::kF11), engine::kKeyNone},
        {button(engine::kPadGuide), engine::kKeyNone},
        {button(engine::kPadY), engine::kKeyNone},
    };
    for (const auto& k : keys) EXPECT_EQ(target(b, k.in).key, k.key) << int(k.in.device) << " " << k.in.code;
    // The left stick steers as a stick.
    const engine::InputTarget up = target(b, engine::padAxis(engine::kAxisLeftY, false));
    EXPECT_EQ(up.key, engine::kKeyNone);
    EXPECT_EQ(up.stick, 1);
    EXPECT_EQ(up.sign, -1);
    const engine::InputTarget right = target(b, engine::padAxis(engine::kAxisLeftX, true));
    EXPECT_EQ(right.stick, 0);
    EXPECT_EQ(right.sign, 1);
}

// The hints name each code by its first slot's input, a reserved one last.
TEST(KeyBindings, EachCodeIsNamedByItsFirstSlot) {
    cKeyBindings b;
    engine::InputMap map;
    b.compile(map);
    const struct {
        int key;
        Device d;
        const char* name;
    } names[] = {
        {engine::kKeyPunch, Device::Keyboard, "J"},     {engine::kKeyDash, Device::Keyboard, "L"},
        {engine::kKeySpace, Device::Keyboard, "Space"}, {engine::kKeyBack, Device::Keyboard, "Esc"},
        {engine::kKeyEnter, Device::Keyboard, "Enter"}, {engine::kKeyUp, Device::Keyboard, "Up"},
        {engine::kKeyPadA, Device::Pad, "A"},           {engine::kKeyDash, Device::Pad, "X"},
        {engine::kKeyPadStart, Device::Pad, "Start"},   {engine::kKeyBack, Device::Pad, "Back"},
        {engine::kKeyUp, Device::Pad, "\u2191"},        {engine::kKeyPadB, Device::Keyboard, ""},
    };
    for (const auto& n : names) EXPECT_EQ(map.nameOf(n.key, n.d), n.name) << n.key;
    b.bind(BIND_PUNCH, 0, key('p'));
    b.bind(BIND_KICK, 0, engine::padAxis(engine::kAxisTriggerLeft, true));
    b.compile(map);
    EXPECT_EQ(map.nameOf(engine::kKeyPunch, Device::Keyboard), "P");
    EXPECT_EQ(map.nameOf(engine::kKeyPadB, Device::Pad), "LT");
}

TEST(KeyBindings, BindingAnInputThatAnotherSlotHasSwapsTheTwo) {
    cKeyBindings b;
    // J (punch) onto dash's first slot: dash gets J, punch gets L.
    ASSERT_TRUE(b.bind(BIND_DASH, 0, key(ks::kJ)));
    EXPECT_EQ(b.at(BIND_DASH, Device::Keyboard, 0), key(ks::kJ));
    EXPECT_EQ(b.at(BIND_PUNCH, Device::Keyboard, 0), key(ks::kL));
    EXPECT_EQ(target(b, key(ks::kJ)).key, engine::kKeyDash);
    EXPECT_EQ(target(b, key(ks::kL)).key, engine::kKeyPunch);
    // Into dash's second slot, Space's: that key now also presses menu buttons.
    ASSERT_TRUE(b.bind(BIND_DASH, 1, key('m')));
    EXPECT_EQ(target(b, key('m')).key, engine::kKeySpace);
    EXPECT_EQ(target(b, key(ks::kSpace)).key, engine::kKeyNone);
    // Into an empty slot: the slot it leaves stays empty.
    ASSERT_TRUE(b.bind(BIND_KICK, 1, key(ks::kW)));
    EXPECT_TRUE(b.at(BIND_UP, Device::Keyboard, 1).none());
    EXPECT_EQ(target(b, key(ks::kW)).key, engine::kKeyKick);
    // A new key takes the slot and nothing else moves.
    ASSERT_TRUE(b.bind(BIND_UP, 1, key('i')));
    EXPECT_EQ(target(b, key('i')).key, engine::kKeyUp);
    // The pad's punch moved to Y: Y punches and presses menu buttons, A no longer does.
    ASSERT_TRUE(b.bind(BIND_PUNCH, 0, button(engine::kPadY)));
    EXPECT_EQ(target(b, button(engine::kPadY)).key, engine::kKeyPadA);
    EXPECT_EQ(target(b, button(engine::kPadA)).key, engine::kKeyNone);
    // A stick way on punch presses it; a button on a direction steers by key.
    ASSERT_TRUE(b.bind(BIND_PUNCH, 1, engine::padAxis(engine::kAxisTriggerRight, true)));
    EXPECT_EQ(target(b, engine::padAxis(engine::kAxisTriggerRight, true)).key, engine::kKeyPadA);
    ASSERT_TRUE(b.bind(BIND_LEFT, 1, button(engine::kPadLeftShoulder)));
    EXPECT_EQ(target(b, button(engine::kPadLeftShoulder)).key, engine::kKeyLeft);
    // No input stands for two slots of its device.
    std::set<DeviceInput> seen;
    for (int a = 0; a < kBindActions; ++a)
        for (Device d : {Device::Keyboard, Device::Pad})
            for (int s = 0; s < cKeyBindings::kSlots; ++s) {
                const DeviceInput in = b.at(eBindAction(a), d, s);
                if (!in.none()) {
                    EXPECT_TRUE(seen.insert(in).second) << a << " " << s;
                }
            }
    b.reset();
    EXPECT_TRUE(b == cKeyBindings());
}

TEST(KeyBindings, ReservedInputsAndTheFixedPauseSlotsCannotBeBound) {
    cKeyBindings b;
    for (DeviceInput in : {key(ks::kEscape), key(ks::kReturn), key(ks::kKeypadEnter), key(ks::kF11), key(ks::kAppBack),
                           button(engine::kPadStart), button(engine::kPadGuide), DeviceInput{}, key(0x40000000 | 9999),
                           DeviceInput{Device::Pad, 999}})
        EXPECT_FALSE(b.bind(BIND_PUNCH, 0, in)) << int(in.device) << " " << in.code;
    EXPECT_FALSE(b.bind(BIND_PAUSE, 0, key('p')));
    EXPECT_TRUE(b.bind(BIND_PAUSE, 1, key('p')));
    EXPECT_TRUE(b == [] {
        cKeyBindings c;
        c.bind(BIND_PAUSE, 1, key('p'));
        return c;
    }());
    // Esc and Start pause whatever else was bound.
    EXPECT_EQ(target(b, key(ks::kEscape)).key, engine::kKeyBack);
    EXPECT_EQ(target(b, button(engine::kPadStart)).key, engine::kKeyPadStart);
}

TEST(KeyBindings, StoredSlotsReadBackAndDamagedOnesFallBackToTheirDefaults) {
    cKeyBindings custom;
    custom.bind(BIND_DASH, 0, key(ks::kJ));
    custom.bind(BIND_UP, 1, key('i'));
    custom.bind(BIND_KICK, 0, engine::padAxis(engine::kAxisTriggerLeft, true));
    std::map<std::string, int> stored;
    custom.store(stored);
    EXPECT_EQ(stored.count(cKeyBindings::settingName(BIND_PAUSE, Device::Keyboard, 0)), 0u);  // fixed
    cKeyBindings back;
    EXPECT_EQ(back.restore(stored), 0);
    EXPECT_TRUE(back == custom);

    // name -> value, and what the slot holds after reading it.
    const struct {
        const char* why;
        std::map<std::string, int> values;
        eBindAction action;
        Device device;
        int slot;
        DeviceInput holds;
        int refused;
    } cases[] = {
        {"nothing stored", {}, BIND_PUNCH, Device::Keyboard, 0, key(ks::kJ), 0},
        {"a key that does not exist",
         {{"bind_punch_key_1", 0x40000000 | 9999}},
         BIND_PUNCH,
         Device::Keyboard,
         0,
         key(ks::kJ),
         1},
        {"a negative code", {{"bind_kick_key_1", -5}}, BIND_KICK, Device::Keyboard, 0, key(ks::kK), 1},
        {"a reserved key", {{"bind_dash_key_2", ks::kEscape}}, BIND_DASH, Device::Keyboard, 1, key(ks::kSpace), 1},
        {"a pad code out of range", {{"bind_kick_pad_1", 555}}, BIND_KICK, Device::Pad, 0, button(engine::kPadB), 1},
        {"Start on the pad",
         {{"bind_kick_pad_1", engine::kPadButtonBase + engine::kPadStart}},
         BIND_KICK,
         Device::Pad,
         0,
         button(engine::kPadB),
         1},
        {"an emptied slot", {{"bind_dash_key_2", 0}}, BIND_DASH, Device::Keyboard, 1, DeviceInput{}, 0},
        {"a key two slots name: the later falls back",
         {{"bind_up_key_1", 'q'}, {"bind_down_key_1", 'q'}},
         BIND_DOWN,
         Device::Keyboard,
         0,
         key(ks::kDown),
         1},
        {"a stored key a default has: the default gives way",
         {{"bind_punch_key_2", ks::kL}},
         BIND_DASH,
         Device::Keyboard,
         0,
         DeviceInput{},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        cKeyBindings b;
        EXPECT_EQ(b.restore(c.values), c.refused);
        EXPECT_EQ(b.at(c.action, c.device, c.slot), c.holds);
        std::set<DeviceInput> seen;
        for (int a = 0; a < kBindActions; ++a)
            for (Device d : {Device::Keyboard, Device::Pad})
                for (int s = 0; s < cKeyBindings::kSlots; ++s) {
                    const DeviceInput in = b.at(eBindAction(a), d, s);
                    if (!in.none()) {
                        EXPECT_TRUE(seen.insert(in).second) << "twice: " << in.code;
                    }
                }
    }
}

}  // namespace
