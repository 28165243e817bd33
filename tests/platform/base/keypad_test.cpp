#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "platform/base/keypad.h"

namespace {

using engine::KeyInput;
using engine::KeypadDelegate;
using engine::KeypadDispatcher;

struct Receiver : KeypadDelegate {
    Receiver(std::vector<int>& log, int name, bool uses) : log(log), name(name), uses(uses) {}
    bool keyInput(const KeyInput&) override {
        log.push_back(name);
        if (onkey) onkey();
        return uses;
    }
    std::vector<int>& log;
    int name;
    bool uses;
    std::function<void()> onkey;
};

TEST(Keypad, LowerPriorityFirstUntilOneUsesIt) {
    std::vector<int> log;
    Receiver a(log, 1, false), b(log, 2, true), c(log, 3, true);
    KeypadDispatcher d;
    d.addDelegate(&c, 5);
    d.addDelegate(&a, -10);
    d.addDelegate(&b, 0);
    EXPECT_TRUE(d.dispatch({}));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    d.removeDelegate(&b);
    log.clear();
    EXPECT_TRUE(d.dispatch({}));
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    d.removeDelegate(&a);
    d.removeDelegate(&c);
    EXPECT_FALSE(d.dispatch({}));  // nobody to use it
}

// A receiver that removes another, or adds one, while it is being called:
// the removed one is not called again, the added one only from the next input.
TEST(Keypad, ReceiversChangingDuringADispatch) {
    std::vector<int> log;
    Receiver a(log, 1, false), b(log, 2, false), late(log, 9, false);
    KeypadDispatcher d;
    d.addDelegate(&a, 0);
    d.addDelegate(&b, 1);
    a.onkey = [&] {
        d.removeDelegate(&b);
        d.addDelegate(&late, -5);
        a.onkey = nullptr;
    };
    EXPECT_FALSE(d.dispatch({}));
    EXPECT_EQ(log, (std::vector<int>{1}));
    log.clear();
    d.dispatch({});
    EXPECT_EQ(log, (std::vector<int>{9, 1}));
}

TEST(Keypad, StickPositionHasADeadZoneAndCoarseSteps) {
    struct Case {
        int raw;
        float v;
    } cases[] = {
        {0, 0},     {8000, 0},    {-8000, 0},   {8001, 0},  // the first step rounds to 0 too
        {32767, 1}, {-32768, -1}, {-32767, -1}, {20384, 0.5f}, {-20384, -0.5f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(engine::stickposition(c.raw), c.v) << c.raw;
    // Readings a hair apart report the same position.
    EXPECT_EQ(engine::stickposition(20000), engine::stickposition(20100));
}

}  // namespace
