// A window of another shape than the design shows the whole picture between
// bars, and a finger maps through the bars to the design's units.
#include <gtest/gtest.h>
#include "platform/gl/gl_view.h"

namespace {

struct FramedView : engine::GLView {
    FramedView(int w, int h, float dw, float dh) {
        setFrameSize(w, h);
        setDesignResolutionSize(dw, dh);
    }
    bool isHeadless() const override { return true; }
    void swapBuffers() override {}
};

TEST(Letterbox, PictureKeepsTheDesignShapeAndFingersMapThroughTheBars) {
    struct Case {
        int w, h;
        engine::GLView::Viewport want;
    } cases[] = {
        {1136, 640, {0, 0, 1136, 640}},     // the design's own shape: no bar
        {2272, 1280, {0, 0, 2272, 1280}},   // the same shape, larger
        {1136, 1000, {0, 180, 1136, 640}},  // taller: bars above and below
        {2000, 640, {432, 0, 1136, 640}},   // wider: bars left and right
        {1024, 768, {0, 95, 1024, 577}},    // a 4:3 full screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        FramedView v(c.w, c.h, 1136, 640);
        const engine::GLView::Viewport got = v.viewport();
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.w, c.want.w);
        EXPECT_EQ(got.h, c.want.h);
        // The picture's corners (window pixels, origin top left) are the
        // design's corners.
        const float top = float(c.h - got.y - got.h);
        const engine::Vec2 a = v.pixelsToDesign(float(got.x), top);
        const engine::Vec2 b = v.pixelsToDesign(float(got.x + got.w), top + got.h);
        EXPECT_NEAR(a.x, 0, 0.01f);
        EXPECT_NEAR(a.y, 0, 0.01f);
        EXPECT_NEAR(b.x, 1136, 1.5f);
        EXPECT_NEAR(b.y, 640, 1.5f);
    }
}

TEST(Letterbox, DesignOfTheWindowsOwnOddShapeHasNoBar) {
    // The launch takes the design from the window: 640 high, width by its
    // aspect, which is seldom a whole number.
    FramedView v(1000, 700, 640.0f * 1000 / 700, 640);
    const engine::GLView::Viewport got = v.viewport();
    EXPECT_EQ(got.x, 0);
    EXPECT_EQ(got.y, 0);
    EXPECT_EQ(got.w, 1000);
    EXPECT_EQ(got.h, 700);
}

}  // namespace
