#pragma once
#include "app/run/options.h"

// Runs the program as the options say: sets up files, view, sound and the
// application shell, then drives frames until the window closes or the
// frame count is reached. Returns the process exit code. The run's pieces:
// runsetup.h (options, files, services), runview.h (the view, the full
// screen), fingers.h and recordreplay.h (input), frameloop.h (a frame),
// runoutputs.h (end lines, the log, the screenshot), run.h (the browser).
int runApp(const AppOptions& opts);
