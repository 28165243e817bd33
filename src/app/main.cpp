#include <cstdio>
#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    AppOptions opts;
    std::string error;
    if (!parseOptions(argc, argv, opts, error)) {
        std::fprintf(stderr, "kestufight: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (opts.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    return runApp(opts);
}
