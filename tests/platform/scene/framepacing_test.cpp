#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include "platform/scene/director.h"
#include "platform/gl/gl_view.h"

namespace {

// On the real clock a frame never starts before one animation interval has
// passed since the last one, whatever the view's buffer swap does; so the
// fixed steps add up to real time instead of one step a frame.
TEST(FramePacing, RealClockFramesComeOneIntervalApart) {
    std::string err;
    std::unique_ptr<engine::GLView> view(engine::HeadlessGLView::create(64, 64, &err));
    ASSERT_TRUE(view) << err;
    auto& d = engine::Director::instance();
    d.reset();
    d.setOpenGLView(view.get());
    d.setAnimationInterval(0.025);
    d.setFixedStepUpdate(true);
    d.setVirtualClock(false);
    d.mainLoop();  // the first frame measures nothing
    EXPECT_EQ(d.lastFrameTime(), 0);
    for (int i = 0; i < 4; ++i) {
        d.mainLoop();
        EXPECT_GE(d.lastFrameTime(), 0.025 - 1e-6) << i;
    }
    // The virtual clock (headless runs, replays) does not wait.
    d.setVirtualClock(true);
    d.mainLoop();
    EXPECT_DOUBLE_EQ(d.lastFrameTime(), 0.025);
    d.reset();
    d.setOpenGLView(nullptr);
}

// A frame that took longer than a log may hold (the process stopped, the
// machine suspended or very slow) counts as the longest one, so a recorded
// run always replays.
TEST(FramePacing, AFrameLongerThanTheLongestCountsAsTheLongest) {
    std::string err;
    std::unique_ptr<engine::GLView> view(engine::HeadlessGLView::create(64, 64, &err));
    ASSERT_TRUE(view) << err;
    auto& d = engine::Director::instance();
    d.reset();
    d.setOpenGLView(view.get());
    d.setAnimationInterval(0.025);
    d.setFixedStepUpdate(true);
    d.setVirtualClock(false);
    d.mainLoop();
    std::this_thread::sleep_for(std::chrono::duration<double>(engine::Director::kMaxFrameTime + 0.3));
    d.mainLoop();
    EXPECT_EQ(d.lastFrameTime(), engine::Director::kMaxFrameTime);
    d.reset();
    d.setOpenGLView(nullptr);
}

}  // namespace
