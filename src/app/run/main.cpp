#include <cstdio>
#include <exception>
#include "app/run/options.h"
#include "app/run/page.h"
#include "app/run/runner.h"
#include "buildconfig.h"
#include "platform/base/log.h"

namespace {

int run(int argc, char** argv) {
    AppOptions opts;
    std::string error;
    if (!parseOptions(argc, argv, opts, error)) {
        engine::logError("%s", error.c_str());
#ifndef __EMSCRIPTEN__  // a page names its own options (the page shows the reason alone)
        std::fputs(usageText(), stderr);
#endif
        return kExitBadInput;
    }
    if (opts.help) {
        std::fputs(usageText(), stdout);
        return kExitDone;
    }
    if (opts.verbose) engine::setLogVerbose(true);
    if (opts.version) {
        std::fputs("kestufight " KESTU_VERSION "\n", stdout);
        return 0;
    }
    return runApp(opts);
}

}  // namespace

int main(int argc, char** argv) {
    // The last resort: the program reports its failures as return values,
    // but the standard library can still throw (out of memory, above all).
    int rc = kExitFailed;
    try {
        rc = run(argc, argv);
    } catch (const std::exception& e) {
        engine::logError("stopped by an internal error: %s", e.what());
    } catch (...) {
        engine::logError("stopped by an unknown internal error");
    }
    // In a browser main returns only when the run never started: a started
    // run leaves main through the page's frame loop.
    tellPageStopped(rc, true);
    return rc;
}
