#pragma once
#include <functional>
#include "app/run/fingers.h"
#include "app/run/input_log.h"
#include "app/run/options.h"
#include "app/run/runsetup.h"
#include "platform/gl/gl_view.h"

// Where a run's input comes from and where it is logged. A replay feeds its
// log, frame by frame (its window only closes it); a live run takes the
// window's input and the built-in players' fingers, and with --record both
// go into the log like real ones, with every frame's elapsed time.
class RunInput {
public:
    using Handler = std::function<void(const engine::InputEvent&)>;

    RunInput(const AppOptions& o, const RunSetup& s, engine::GLView& view);

    // The input of frame f, handed to `handle` in order.
    void frame(long f, BuiltInPlayers& players, const Handler& handle);
    // The elapsed time frame f runs with (a replay's recorded one, else
    // `live`), and after it ran, the time it did run with.
    double frameTime(long f, double live) const;
    void frameRan(double dt);

    // The pixels fingers are given in (the log's when replaying).
    const LogSurface& surface() const { return surface_; }
    // What --record writes at the end.
    InputLog record;

private:
    const RunSetup& s_;
    engine::GLView& view_;
    bool recording_;
    LogSurface surface_{1, 1};
    size_t next_ = 0;            // the replay's next event
    bool quitwatching_ = false;  // the replay's window was closed
};
