// What the views report keys, buttons and axes as, through an input map:
// the game's codes first and the device's own event after, presses paired
// with their releases whatever the map says by then, shared codes held
// together, the stick as the sum of its axis ways.
#include <gtest/gtest.h>
#include <vector>
#include "platform/gl/input_map.h"

namespace {

using engine::InputEvent;
using K = InputEvent;

class InputTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        map.set(engine::keyInput('j'), {engine::kKeyPunch, -1, 0});
        map.set(engine::keyInput('a'), {engine::kKeyLeft, -1, 0});
        map.set(engine::keyInput(engine::keysym::kLeft), {engine::kKeyLeft, -1, 0});
        map.set(engine::padAxis(engine::kAxisLeftX, false), {engine::kKeyNone, 0, -1});
        map.set(engine::padAxis(engine::kAxisLeftX, true), {engine::kKeyNone, 0, 1});
        map.set(engine::padAxis(engine::kAxisRightX, true), {engine::kKeyNone, 0, 1});
        map.set(engine::padAxis(engine::kAxisTriggerRight, true), {engine::kKeyPadA, -1, 0});
    }
    engine::InputTranslator::Sink sink() {
        return [this](const InputEvent& e) { out.push_back(e); };
    }
    // The events since the last call, as kind and key (or stick value).
    std::vector<std::pair<K::Kind, float>> take() {
        std::vector<std::pair<K::Kind, float>> got;
        for (const InputEvent& e : out)
            got.push_back({e.kind, e.kind == K::Axis || e.kind == K::DeviceAxis ? e.x : float(e.key)});
        out.clear();
        return got;
    }
    engine::InputMap map;
    engine::InputTranslator t{map};
    std::vector<InputEvent> out;
};

TEST_F(InputTranslatorTest, AKeyGivesTheGameItsCodeThenTheDeviceItsOwn) {
    t.press(engine::keyInput('j'), true, sink());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, K::KeyDown);
    EXPECT_EQ(out[0].key, engine::kKeyPunch);
    EXPECT_EQ(out[1].kind, K::DeviceDown);
    EXPECT_EQ(out[0].id, K::kKeyboardKeys);
    EXPECT_EQ(out[1].id, K::kKeyboardKeys);
    EXPECT_EQ(out[1].key, 'j');
    out.clear();
    // A key the map lacks means only that someone is there.
    t.press(engine::keyInput('z'), true, sink());
    EXPECT_EQ(take(), (std::vector<std::pair<K::Kind, float>>{{K::KeyDown, float(engine::kKeyOther)},
                                                              {K::DeviceDown, float('z')}}));
    // A controller's button names its device.
    t.press(engine::padButton(engine::kPadY), true, sink());
    ASSERT_EQ(out.size(), 1u);  // kKeyOther is held already, by z
    EXPECT_EQ(out[0].kind, K::DeviceDown);
    EXPECT_EQ(out[0].id, K::kPadButtons);
}

TEST_F(InputTranslatorTest, AReleaseGivesUpWhatItsPressGaveAfterTheMapChanged) {
    t.press(engine::keyInput('j'), true, sink());
    map.set(engine::keyInput('j'), {engine::kKeyKick, -1, 0});
    take();
    t.press(engine::keyInput('j'), false, sink());
    EXPECT_EQ(take(), (std::vector<std::pair<K::Kind, float>>{{K::KeyUp, float(engine::kKeyPunch)},
                                                              {K::DeviceUp, float('j')}}));
    t.press(engine::keyInput('j'), true, sink());
    EXPECT_EQ(take().front(), (std::pair<K::Kind, float>{K::KeyDown, float(engine::kKeyKick)}));
}

TEST_F(InputTranslatorTest, TwoKeysOnOneCodeHoldItTogether) {
    t.press(engine::keyInput('a'), true, sink());
    t.press(engine::keyInput(engine::keysym::kLeft), true, sink());
    t.press(engine::keyInput('a'), false, sink());
    int downs = 0, ups = 0;
    for (const InputEvent& e : out) {
        downs += e.kind == K::KeyDown;
        ups += e.kind == K::KeyUp;
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);  // the arrow still holds it
    out.clear();
    t.press(engine::keyInput(engine::keysym::kLeft), false, sink());
    EXPECT_EQ(take().front(), (std::pair<K::Kind, float>{K::KeyUp, float(engine::kKeyLeft)}));
}

TEST_F(InputTranslatorTest, TheStickIsTheSumOfItsAxisWaysAndATriggerPressesPastHalfWay) {
    t.axis(engine::kAxisLeftX, -0.5f, sink());
    EXPECT_EQ(take(), (std::vector<std::pair<K::Kind, float>>{{K::Axis, -0.5f}, {K::DeviceAxis, -0.5f}}));
    t.axis(engine::kAxisRightX, 0.75f, sink());
    EXPECT_EQ(take(), (std::vector<std::pair<K::Kind, float>>{{K::Axis, 0.25f}, {K::DeviceAxis, 0.75f}}));
    t.axis(engine::kAxisRightX, -1.0f, sink());  // its negative way steers nothing
    EXPECT_EQ(take(), (std::vector<std::pair<K::Kind, float>>{{K::Axis, -0.5f}, {K::DeviceAxis, -1.0f}}));
    // The trigger: down at kAxisPress, held above kAxisRelease, up below it.
    const float press = engine::InputTranslator::kAxisPress, release = engine::InputTranslator::kAxisRelease;
    t.axis(engine::kAxisTriggerRight, press - 0.01f, sink());
    EXPECT_EQ(take().size(), 1u);
    t.axis(engine::kAxisTriggerRight, press, sink());
    EXPECT_EQ(take().front(), (std::pair<K::Kind, float>{K::KeyDown, float(engine::kKeyPadA)}));
    t.axis(engine::kAxisTriggerRight, release, sink());
    EXPECT_EQ(take().size(), 1u);
    t.axis(engine::kAxisTriggerRight, release - 0.01f, sink());
    EXPECT_EQ(take().front(), (std::pair<K::Kind, float>{K::KeyUp, float(engine::kKeyPadA)}));
    // A position that is no number is the centre.
    t.axis(engine::kAxisLeftX, NAN, sink());
    EXPECT_EQ(take().front(), (std::pair<K::Kind, float>{K::Axis, 0.0f}));
}

TEST_F(InputTranslatorTest, AControllerGoneLetsGoOfItsButtonsAndAxesOnly) {
    map.set(engine::padButton(engine::kPadA), {engine::kKeyPadA, -1, 0});
    t.press(engine::keyInput('j'), true, sink());
    t.press(engine::padButton(engine::kPadA), true, sink());
    t.axis(engine::kAxisLeftX, 1.0f, sink());
    out.clear();
    t.releaseAll(engine::Device::Pad, sink());
    bool punchUp = false, padAUp = false, stickCentred = false;
    for (const InputEvent& e : out) {
        punchUp |= e.kind == K::KeyUp && e.key == engine::kKeyPunch;
        padAUp |= e.kind == K::KeyUp && e.key == engine::kKeyPadA;
        stickCentred |= e.kind == K::Axis && e.x == 0;
    }
    EXPECT_FALSE(punchUp);
    EXPECT_TRUE(padAUp);
    EXPECT_TRUE(stickCentred);
}

}  // namespace
