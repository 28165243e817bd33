#pragma once
#include "app/run/fightreport.h"
#include "app/run/input_log.h"
#include "app/run/options.h"
#include "platform/gl/image.h"

// Prints a fight's end line once when its win or failure screen comes up
// (a run through the menus plays several fights), and at the end of the run
// the line of a fight still going (stopped by --frames or the window).
class EndScreenWatch {
public:
    void check();
    void finish();

private:
    bool shown_ = false;
};

// Writes the input log, the fights' report and the screenshot a run was
// asked for; the exit code.
int writeOutputs(const AppOptions& o, const InputLog& record, const cFightReport& report, const engine::Image& shot);
