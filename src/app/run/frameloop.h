#pragma once
#include <chrono>
#include <vector>
#include "app/player/attractmode.h"
#include "app/player/desktopsession.h"
#include "app/run/fightreport.h"
#include "app/run/fingers.h"
#include "app/run/options.h"
#include "app/run/recordreplay.h"
#include "app/run/runoutputs.h"
#include "app/run/runsetup.h"
#include "app/run/runview.h"
#include "platform/gl/gl_view.h"
#include "platform/gl/image.h"

class AppShell;

// One run of the application on its view: input in, frames out, until the
// window closes, the frame count is reached or a --fight run's fight ends.
// A window destroyed by another program ends the process as a close would
// end the run: the progress saved, the --record log written, exit 0.
class FrameLoop {
public:
    FrameLoop(const AppOptions& o, const RunSetup& s, engine::GLView& view, AppShell& app, bool menuplayer);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // An offscreen run with sound keeps to real time, so what is heard (or
    // captured by SDL's disk driver) is spaced as in a window; its game clock
    // still advances one frame interval per frame. A replay keeps to its
    // recorded frame times instead, so it is watched at the speed it was
    // played. frames < 0: no limit.
    void start(long frames, bool realtime);

    // One frame; false (with nothing run) once the run is over.
    bool step();

    // After the last step: a run through the menus prints the line of a
    // fight still going.
    void finish();

    const InputLog& record() const { return input_.record; }
    const cFightReport& report() const { return report_; }
    engine::Image shot;

private:
    void handle(const engine::InputEvent& e);
    // The mouse over the menus (in the log's pixels, as fingers are), in
    // design units with the origin bottom left, as menus place their items.
    void hover(const engine::InputEvent& e);
    // The demo's fingers are no input: they are not logged, and a replay
    // makes them again from the same game.
    void feeddemo();
    // A menu run (not --fight) left alone on the main menu plays demos.
    void attract();
    // A --fight run ends with its fight, as the menus would leave it; the
    // screenshot then shows the end, the last frame once more.
    bool fightended();

    const AppOptions& o_;
    const RunSetup& s_;
    DesktopSession session_;
    cAttractMode attract_;
    std::vector<sAutoTouch> demofingers_;
    bool pressed_ = false;  // someone was there this frame (isPress)
    BuiltInPlayers players_;
    RunInput input_;
    FullscreenSync fullscreen_;
    TouchFeeder feeder_;
    EndScreenWatch endwatch_;
    cFightReport report_;
    engine::DesktopGLView* window_ = nullptr;  // none offscreen
    long f_ = 0, frames_ = -1;
    bool realtime_ = false, fightpending_ = false, over_ = false;
    std::chrono::steady_clock::time_point start_;
    double due_ = 0;  // seconds from the start at which frame f_ begins
};
