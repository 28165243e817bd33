#include "platform/scene/director.h"
#include <algorithm>
#include <GLES2/gl2.h>
#include <thread>
#include "platform/audio/audio_engine.h"
#include "platform/text/bmfont.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_state.h"
#include "platform/gl/gl_view.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite_frame.h"
#include "platform/gl/texture2d.h"

namespace engine {

Director& Director::instance() {
    static Director* d = new Director();  // outlives every static node
    return *d;
}

Director::Director() = default;

void Director::setOverlay(Overlay* o) {
    overlay_ = o;
    if (overlay_) overlay_->attach(keys_, touches_);
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
    if (view_) {
        if (view_->designResolutionSize().width <= 0)
            view_->setDesignResolutionSize(float(view_->frameWidth()), float(view_->frameHeight()));
        design_ = view_->designResolutionSize();
        setGLDefaultValues();
    }
}

Size Director::winSizeInPixels() const {
    return view_ ? Size(float(view_->frameWidth()), float(view_->frameHeight())) : design_;
}

void Director::setDesignResolutionSize(float w, float h) {
    design_ = {w, h};
    if (view_) view_->setDesignResolutionSize(w, h);
}

void Director::setAnimationInterval(double s) {
    interval_ = s;
    clock_.setStep(s);
}

void Director::setGLDefaultValues() {
    glstate::invalidate();
    glstate::useNodeState();
    glstate::setDepthMask(true);
    glDepthFunc(GL_LEQUAL);
    glstate::setClearColor(0, 0, 0, 1);
    if (view_) {
        const GLView::Viewport v = view_->viewport();
        glViewport(v.x, v.y, v.w, v.h);
    }
}

void Director::runWithScene(Scene* s) {
    if (!s || scene_) return replaceScene(s);
    s->retain();
    scene_ = s;
    scene_->onEnter();
}

void Director::replaceScene(Scene* s) {
    if (!s) return;
    s->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = s;
}

void Director::pause() { paused_ = true; }

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    resetClock_ = true;  // time spent paused is not made up
}

double Director::elapsed() {
    if (virtualClock_) return interval_;
    auto now = std::chrono::steady_clock::now();
    double dt = resetClock_ ? 0.0 : std::min(std::chrono::duration<double>(now - last_).count(), kMaxFrameTime);
    resetClock_ = false;
    last_ = now;
    return dt;
}

int Director::runSteps(double dt) {
    auto step = [this](double t) {
        ++steps_;
        if (overlay_) overlay_->tick(t);  // the menus' auto-repeat keeps to game time, as the game does
        scheduler_.tick(float(t));
        actions_.update(float(t));
    };
    if (fixedStep_) return clock_.advance(dt, paused_, step);
    if (paused_) return 0;
    step(dt);
    return 1;
}

void Director::drawScene() {
    if (view_) view_->makeCurrent();
    // The bars of a letter-boxed window (resized, or switched to the full
    // screen) are black whatever the game clears its picture with: the
    // frame is cleared whole, then clears and drawing keep to the picture.
    glstate::clearFrame();
    if (view_) {
        const GLView::Viewport v = view_->viewport();
        glViewport(v.x, v.y, v.w, v.h);
        if (v.x > 0 || v.y > 0 || v.w < view_->frameWidth() || v.h < view_->frameHeight())
            glstate::setPicture(v.x, v.y, v.w, v.h);
    }
    if (scene_) scene_->visit(Affine());
    if (overlay_) overlay_->draw();
    glstate::noPicture();
    if (capture_ && view_) {
        view_->readPixels(*capture_);
        capture_ = nullptr;
    }
    if (view_) view_->swapBuffers();
}

void Director::mainLoop() {
    // Frames come one animation interval apart, as on the device: a window
    // whose buffer swap does not wait for the display would otherwise run
    // a tick every frame, and the game faster than 40 ticks a second.
#ifndef __EMSCRIPTEN__  // the browser paces frames itself, and a sleep would stall its page
    if (!virtualClock_ && !resetClock_)
        std::this_thread::sleep_until(last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(interval_)));
#endif
    mainLoop(elapsed());
}

void Director::mainLoop(double dt) {
    if (nextScene_) {
        if (scene_) {
            scene_->onExit();
            scene_->release();
        }
        scene_ = nextScene_;
        nextScene_ = nullptr;
        scene_->onEnter();
    }
    lastDt_ = dt;
    stepsLastFrame_ = runSteps(dt);
    scheduler_.frame(float(dt));
    if (drawing_) drawScene();
    ++frames_;
    AutoreleasePool::instance().clear();
}

void Director::reset() {
    if (nextScene_) nextScene_->release();
    nextScene_ = nullptr;
    if (scene_) {
        scene_->onExit();
        scene_->release();
    }
    scene_ = nullptr;
    AutoreleasePool::instance().clear();
    scheduler_ = Scheduler();
    actions_.clear();
    touches_ = TouchDispatcher();
    keys_ = KeypadDispatcher();
    if (overlay_) {
        overlay_->reset();
        overlay_->attach(keys_, touches_);
    }
    clock_ = FixedStepClock(interval_);
    paused_ = ending_ = false;
    resetClock_ = true;
    frames_ = steps_ = 0;
    noteInputDevice(InputDevice::Pointer);
}

void Director::shutdown() {
    reset();
    SpriteFrameCache::instance().removeSpriteFrames();
    BMFont::purgeCache();
    TextureCache::instance().removeAllTextures();
    if (view_) ShaderCache::instance().purge();
    AudioEngine::shutdown();
}

}  // namespace engine
