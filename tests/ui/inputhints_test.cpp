// The on-screen hints follow the device the player used last: nothing after
// a touch, the keyboard's keys after a key, the controller's buttons after a
// button or a push of its stick, on the menus (a cap on the highlighted
// button and one on the back button) and on the fight's buttons and pause.
#include <algorithm>
#include <string>
#include "fight_ui_fixture.h"
#include "graphics/graph.h"
#include "platform/base/keypad.h"
#include "platform/menus/menu_navigator.h"
#include "screenchecks.h"
#include "ui/parts/inputhints.h"

namespace {

using engine::InputDevice;

class InputHintsTest : public FightUiTest {
protected:
    bool readsPixels() const override { return true; }

    static void press(int code, InputDevice device) {
        engine::KeyInput in;
        in.device = device;
        in.code = code;
        auto& keys = engine::Director::instance().keypadDispatcher();
        keys.dispatch(in);
        in.kind = engine::KeyInput::Released;
        keys.dispatch(in);
        frames(1);
    }
    static void stick(float x) {
        engine::KeyInput in;
        in.kind = engine::KeyInput::Axis;
        in.device = InputDevice::Pad;
        in.value = x;
        engine::Director::instance().keypadDispatcher().dispatch(in);
        frames(1);
    }
    // The key caps shown now (texts), and the item each sits over.
    struct Cap {
        std::string key;
        engine::Vec2 at;
    };
    std::vector<Cap> caps() {
        frames(1);  // placed as the frame is drawn
        std::vector<Cap> out;
        engine::Node* hints = child(uitag::kInputHints);
        if (!hints) return out;
        for (engine::Node* cap : hints->children()) {
            if (!cap->isVisible()) continue;
            for (engine::Node* c : cap->children())
                if (auto* l = dynamic_cast<engine::LabelBMFont*>(c)) out.push_back({l->getString(), cap->position()});
        }
        std::sort(out.begin(), out.end(), [](const Cap& a, const Cap& b) { return a.key < b.key; });
        return out;
    }
    std::vector<std::string> keys() {
        std::vector<std::string> k;
        for (const Cap& c : caps()) k.push_back(c.key);
        return k;
    }
    // The cap of `item`: beside it (within a cap's size of its box) and
    // not over it.
    static bool over(const Cap& cap, const engine::Node* item) {
        const engine::Rect r = engine::Menu::worldRect(static_cast<const engine::MenuItem*>(item));
        constexpr float kNear = 60;
        const bool near = cap.at.x > r.x - kNear && cap.at.x < r.x + r.width + kNear && cap.at.y > r.y - kNear &&
                          cap.at.y < r.y + r.height + kNear;
        return near && !r.containsPoint(cap.at);
    }
};

TEST_F(InputHintsTest, MenuCapsFollowTheLastDevice) {
    using V = std::vector<std::string>;
    EXPECT_EQ(keys(), V{});                          // nothing before any key
    press(engine::kKeyDown, InputDevice::Keyboard);  // shows the highlight on start
    ASSERT_TRUE(engine::MenuNavigator::instance().highlightShown());
    std::vector<Cap> shown = caps();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].key, "Enter");
    EXPECT_EQ(shown[1].key, "Esc");
    EXPECT_TRUE(over(shown[0], mainItem(uitag::kStartButton)));
    EXPECT_TRUE(over(shown[1], engine::MenuNavigator::instance().frontMenu()->backItem()));
    // A controller's button, then its stick: its buttons' names.
    press(engine::kKeyDown, InputDevice::Pad);
    EXPECT_EQ(keys(), (V{"A", "B"}));
    press(engine::kKeyDown, InputDevice::Keyboard);
    EXPECT_EQ(keys(), (V{"Enter", "Esc"}));
    stick(0.2f);  // resting near the centre: not yet the controller
    EXPECT_EQ(keys(), (V{"Enter", "Esc"}));
    stick(0.9f);
    stick(0);
    EXPECT_EQ(keys(), (V{"A", "B"}));
    // A touch: no caps.
    tap(10, H / 2);
    EXPECT_EQ(keys(), V{});
    // The exit dialog in front: its own buttons, OK and its cancel.
    tapNode(engine::MenuNavigator::instance().frontMenu()->backItem());
    ASSERT_NE(child(uitag::kExitDialog), nullptr);
    press(engine::kKeyRight, InputDevice::Keyboard);  // the highlight, on Cancel: the back cap alone
    EXPECT_EQ(keys(), V{"Esc"});
    press(engine::kKeyRight, InputDevice::Keyboard);  // OK
    shown = caps();
    ASSERT_EQ(shown.size(), 2u);
    auto* dialog = static_cast<AlertLayer*>(child(uitag::kExitDialog));
    EXPECT_TRUE(over(shown[0], button(dialog, AlertLayer::kOk)));
    EXPECT_TRUE(over(shown[1], button(dialog, AlertLayer::kCancel)));
}

TEST_F(InputHintsTest, TheFightsButtonsAndPauseNameTheirKeys) {
    menuLayer()->StartFightDirect(0);
    frames(5);
    ASSERT_NE(gameplay3, nullptr);
    engine::Node* pause = child(uitag::kGameMenu)->getChildByTag(uitag::kPauseButton);
    // The pause button's cap: Esc on the keyboard, Start on a controller (B
    // kicks in a fight); no press cap, the fight's keys go to the fight.
    press(engine::kKeyLeft, InputDevice::Keyboard);
    std::vector<Cap> shown = caps();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].key, "Esc");
    EXPECT_TRUE(over(shown[0], pause));
    press(engine::kKeyLeft, InputDevice::Pad);
    shown = caps();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].key, "Start");
    // The on-screen buttons are drawn with their keys' names: the region of
    // the buttons changes between a touch and a key, and between a key and
    // a controller's button.
    auto buttons = [&] {
        const engine::Image img = screencheck::shot("hints.png", [] { frames(1); });
        const float s = gamegl3d->graph->scalex;
        const cJoyButtonRect& b = gameplay3->buttons[BUTTON_PUNCH];
        std::vector<uint8_t> region;
        for (int y = int(float(b.y0) * s); y < int(float(b.y1) * s); ++y)
            for (int x = int(float(b.x0) * s); x < int(float(b.x1) * s); ++x)
                for (int c = 0; c < 3; ++c)
                    region.push_back(img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4 + c]);
        return region;
    };
    gamegl3d->paused = true;  // the same frame but for the hints
    const auto pad = buttons();
    press(engine::kKeyLeft, InputDevice::Keyboard);
    const auto keyboard = buttons();
    tap(W / 2, H / 2);
    const auto touch = buttons();
    EXPECT_NE(pad, keyboard);
    EXPECT_NE(keyboard, touch);
    EXPECT_NE(pad, touch);
    EXPECT_EQ(keys(), std::vector<std::string>{});
}

}  // namespace
