#pragma once
#include <chrono>
#include "platform/scene/action.h"
#include "platform/base/fixed_step.h"
#include "platform/base/keypad.h"
#include "platform/base/scheduler.h"
#include "platform/scene/touch.h"
#include "platform/base/types.h"

namespace engine {

struct Image;
class GLView;
class Scene;

// What runs beside the scene without being part of it (the menus' key
// navigator): it registers with the director's dispatchers when installed
// and again after every reset, is told of game time each fixed step before
// the scheduler, and draws over every frame after the scene. The director
// does not own it.
class Overlay {
public:
    virtual ~Overlay() = default;
    virtual void attach(KeypadDispatcher& keys, TouchDispatcher& touches) = 0;
    // The director was reset: forget whatever is held.
    virtual void reset() = 0;
    virtual void tick(double seconds) = 0;
    virtual void draw() = 0;
};

// Runs the application: owns the view, the running scene, the scheduler,
// the action manager and the touch and keypad dispatchers, and turns frames
// into fixed steps. With the virtual clock every frame advances exactly one
// frame interval, so headless runs repeat exactly.
class Director {
public:
    static Director& instance();

    void setOpenGLView(GLView* view);
    GLView* openGLView() const { return view_; }
    void setProjection3D() { projection3D_ = true; }
    bool isProjection3D() const { return projection3D_; }

    // Design resolution: the size all engine nodes are laid out in.
    void setDesignResolutionSize(float w, float h);
    Size winSize() const { return design_; }
    // The framebuffer size in pixels.
    Size winSizeInPixels() const;

    void setAnimationInterval(double seconds);
    double animationInterval() const { return interval_; }
    void setFixedStepUpdate(bool on) { fixedStep_ = on; }
    void setVirtualClock(bool on) { virtualClock_ = on; }
    bool virtualClock() const { return virtualClock_; }
    // Off: mainLoop runs the frame's steps and schedules but draws nothing
    // (measurements on a virtual clock, where only what the game decides
    // counts). drawScene still draws when called.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    void runWithScene(Scene* s);
    void replaceScene(Scene* s);
    Scene* runningScene() const { return scene_; }

    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // The longest frame the real clock reports: a frame that took longer (the
    // machine suspended, the process stopped, a very slow machine) counts as
    // this long, which is also the most a recorded frame may hold, so every
    // run that was recorded replays.
    static constexpr double kMaxFrameTime = 10.0;

    // One frame: elapsed time, fixed steps, drawing (unless switched off),
    // swap, autorelease pool.
    // On the real clock it first waits until one animation interval has
    // passed since the last frame began.
    void mainLoop();
    // The same with a given elapsed time (replaying a recorded run).
    void mainLoop(double dt);
    // The elapsed time the last frame ran with.
    double lastFrameTime() const { return lastDt_; }
    // Runs the steps for an explicit elapsed time (tests, record/replay).
    int runSteps(double dt);
    void drawScene();

    // The next drawn frame is read back into out before it is presented.
    void captureNextFrame(Image* out) { capture_ = out; }

    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }
    unsigned long frames() const { return frames_; }
    unsigned long steps() const { return steps_; }
    int stepsLastFrame() const { return stepsLastFrame_; }

    void setGLDefaultValues();

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    TouchDispatcher& touchDispatcher() { return touches_; }
    KeypadDispatcher& keypadDispatcher() { return keys_; }
    // Installs the one overlay (null: none) and attaches it at once; it must
    // outlive the director's use of it.
    void setOverlay(Overlay* o);
    FixedStepClock& clock() { return clock_; }

    // Drops the scene, schedules and actions (tests and shutdown).
    void reset();
    // The end of the program: reset, then the engine's shared caches (sprite
    // frames, bitmap fonts, textures, the built-in programs) and the audio
    // engine are freed. Called while the view's context is still current;
    // the view itself stays with its owner.
    void shutdown();

private:
    Director();
    double elapsed();

    GLView* view_ = nullptr;
    Scene* scene_ = nullptr;
    Scene* nextScene_ = nullptr;
    Size design_{640, 640};
    double interval_ = 1.0 / 60;
    bool fixedStep_ = false, virtualClock_ = false, paused_ = false, ending_ = false;
    bool projection3D_ = false;
    bool resetClock_ = true;
    bool drawing_ = true;
    Image* capture_ = nullptr;
    double lastDt_ = 0;
    std::chrono::steady_clock::time_point last_;
    unsigned long frames_ = 0, steps_ = 0;
    int stepsLastFrame_ = 0;
    FixedStepClock clock_;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    KeypadDispatcher keys_;
    Overlay* overlay_ = nullptr;
};

}  // namespace engine
