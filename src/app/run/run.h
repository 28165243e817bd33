#pragma once
#include <memory>
#include "app/run/frameloop.h"
#include "app/run/options.h"
#include "app/run/runsetup.h"
#include "framework/appshell.h"
#include "platform/gl/gl_view.h"

// Everything a run holds from its first frame to its last, kept together so
// a browser's main loop, which outlives runApp's stack, can own it.
struct Run {
    AppOptions o;
    RunSetup s;
    std::unique_ptr<engine::GLView> view;
    std::unique_ptr<AppShell> app;
    std::unique_ptr<FrameLoop> loop;
};

// The end of a run: the fight's line, the outputs, the game shut down.
// Returns the exit code.
int finishRun(Run& r);

#ifdef __EMSCRIPTEN__
// The page calls a frame at a time (requestAnimationFrame); the run ends
// with its last frame, not with runApp. Never returns.
void runInBrowser(std::unique_ptr<Run> run);
#endif
