/*
 * Runs the application one frame per step(): wait for the frame's due time if the run keeps real
 * time, feed input and demo fingers, let the director run the frame, then decide from the result
 * whether the run is over. handle() sorts each event: a press may end a demo, a hover goes to the
 * menu navigator, and what the session does not take goes to the touch feeder. start() comes
 * before the first step(), finish() after the last. The options and setup are held by reference
 * and must outlive the loop.
 */
#include "app/run/frameloop.h"
#include <cstdio>
#include <cstdlib>
#include <thread>
#include "app/player/fightstart.h"
#include "platform/base/log.h"
#include "platform/menus/menu_navigator.h"
#include "platform/scene/director.h"

FrameLoop::FrameLoop(const AppOptions& o, const RunSetup& s, engine::GLView& view, AppShell& app, bool menuplayer)
    : o_(o), s_(s), session_(app), attract_(s.seed, session_), players_(o, s, menuplayer), input_(o, s, view),
      fullscreen_(view), report_(s.seed, s.savefound) {
    // A window destroyed by another program ends the run as its close does
    // (the progress saved, the log written), at once: GL cannot draw on.
    window_ = dynamic_cast<engine::DesktopGLView*>(&view);
    if (window_)
        window_->setOnDestroyed([this] {
            engine::logInfo("the window was destroyed from outside: closing");
            session_.handle({engine::InputEvent::Quit});
            AppOptions logonly = o_;  // no frame to take a screenshot of
            logonly.screenshot.clear();
            // _Exit runs no destructors and need not flush streams, so the outputs are written and
            // flushed first.
            const int rc = writeOutputs(logonly, input_.record, report_, engine::Image());
            std::fflush(nullptr);
            std::_Exit(rc);
        });
}

FrameLoop::~FrameLoop() {
    // The callback holds this, and the view can outlive the loop.
    if (window_) window_->setOnDestroyed(nullptr);
}

void FrameLoop::start(long frames, bool realtime) {
    frames_ = frames;
    realtime_ = realtime;
    fightpending_ = s_.fight >= 0;
    start_ = std::chrono::steady_clock::now();
    due_ = 0;
}

bool FrameLoop::step() {
    auto& d = engine::Director::instance();
    if (over_ || session_.quitRequested() || (frames_ >= 0 && f_ >= frames_) || d.isEnding()) return false;
    // Waiting for a time counted from the start, not for a length, keeps a late frame from
    // delaying all later ones.
    if (realtime_)
        std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(due_)));
    due_ += input_.frameTime(f_, d.animationInterval());
    if (fightpending_ && startfightwhenready(s_.fight)) fightpending_ = false;
    input_.frame(f_, players_, [this](const engine::InputEvent& e) { handle(e); });
    fullscreen_.sync();
    attract();
    // The request must precede mainLoop(), which draws the frame: with 100 frames it is made at f_
    // 99.
    if (!o_.screenshot.empty() && (f_ + 1 == frames_ || session_.quitRequested())) d.captureNextFrame(&shot);
    if (s_.replaying) d.mainLoop(input_.frameTime(f_, 0));
    else d.mainLoop();
    input_.frameRan(d.lastFrameTime());
    if (s_.fight < 0) endwatch_.check();
    // The report looks first, because campaigndone() needs ended() with this frame's end screen
    // counted.
    report_.frame();
    over_ = fightended() || players_.campaigndone(report_.ended());
    ++f_;
    return !over_;
}

void FrameLoop::finish() {
    if (s_.fight < 0) endwatch_.finish();
    report_.finish();
}

void FrameLoop::handle(const engine::InputEvent& e) {
    if (isPress(e)) {
        pressed_ = true;
        // The press that ends a demo is used up by it: the main menu
        // coming back must not take it as a tap.
        if (attract_.playing() && attract_.step(true, demofingers_)) return feeddemo();
    }
    if (e.kind == engine::InputEvent::Hover) hover(e);
    else if (!session_.handle(e)) feeder_.feed(e, input_.surface());
}

void FrameLoop::hover(const engine::InputEvent& e) {
    auto& d = engine::Director::instance();
    const engine::Vec2 p = input_.surface().toDesign(e.x, e.y);
    // toDesign() counts y from the top, the navigator from the bottom.
    engine::MenuNavigator::instance().hover({p.x, d.winSize().height - p.y});
}

void FrameLoop::feeddemo() {
    for (const sAutoTouch& t : demofingers_) feeder_.feed(autotouchevent(t, input_.surface()), input_.surface());
    demofingers_.clear();
}

void FrameLoop::attract() {
    if (s_.fight >= 0) return;
    attract_.step(pressed_, demofingers_);
    feeddemo();
    pressed_ = false;
}

bool FrameLoop::fightended() {
    const eFightOutcome end = s_.fight >= 0 ? fightoutcome() : eFightOutcome::none;
    // A menu run yields none here and does not end by this path.
    if (end != eFightOutcome::won && end != eFightOutcome::lost) return false;
    if (!o_.screenshot.empty()) {
        engine::Director::instance().captureNextFrame(&shot);
        engine::Director::instance().drawScene();
    }
    return true;
}
