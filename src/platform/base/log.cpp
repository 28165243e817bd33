#include "platform/base/log.h"
#include <cstdarg>
#include <cstdio>

namespace engine {
static bool g_quiet = false;
static bool g_verbose = false;
void setLogQuiet(bool quiet) { g_quiet = quiet; }
void setLogVerbose(bool verbose) { g_verbose = verbose; }

void logDebug(const char* fmt, ...) {
    if (!g_verbose) return;
    va_list ap;
    va_start(ap, fmt);
    std::fputs("kestufight: ", stderr);
    std::vfprintf(stderr, fmt, ap);
    std::fputc('\n', stderr);
    va_end(ap);
}

void logError(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::fputs("kestufight: ", stderr);
    std::vfprintf(stderr, fmt, ap);
    std::fputc('\n', stderr);
    va_end(ap);
}

void logInfo(const char* fmt, ...) {
    if (g_quiet) return;
    va_list ap;
    va_start(ap, fmt);
    std::fputs("kestufight: ", stdout);
    std::vfprintf(stdout, fmt, ap);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    va_end(ap);
}
}  // namespace engine
