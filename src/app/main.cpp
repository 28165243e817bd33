/*
 * Parses the command line and returns what runApp() returns; bad options print the usage to stderr
 * and exit with 2.
 */
#include <cstdio>
#include "app/options.h"
#include "app/runner.h"
#include "platform/log.h"

int main(int argc, char** argv) {
    AppOptions opts;
    std::string error;
    if (!parseOptions(argc, argv, opts, error)) {
        engine::logError("%s", error.c_str());
        std::fputs(usageText(), stderr);
        return 2;
    }
    if (opts.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    return runApp(opts);
}
