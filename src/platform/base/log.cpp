/*
 * Writes printf-style messages as single lines to standard output or standard error. The variadic
 * functions wrap their arguments in a va_list and share one helper that does the writing. Two
 * flags filter the output: quiet drops information and verbose lets debug lines through, while
 * errors and reports ignore both.
 */
#include "platform/base/log.h"
#include <cstdio>

namespace engine {
namespace {
bool g_quiet = false;
bool g_verbose = false;
constexpr const char* kPrefix = "kestufight: ";

void line(FILE* f, const char* prefix, const char* fmt, va_list ap) {
    // Reports pass null to go out without the program's prefix.
    if (prefix) std::fputs(prefix, f);
    std::vfprintf(f, fmt, ap);
    std::fputc('\n', f);
}
}  // namespace

void setLogQuiet(bool quiet) { g_quiet = quiet; }
void setLogVerbose(bool verbose) { g_verbose = verbose; }

void logDebug(const char* fmt, ...) {
    if (!g_verbose) return;
    va_list ap;
    va_start(ap, fmt);
    line(stderr, kPrefix, fmt, ap);
    va_end(ap);
}

void logError(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    line(stderr, kPrefix, fmt, ap);
    va_end(ap);
}

void logInfo(const char* fmt, ...) {
    if (g_quiet) return;
    va_list ap;
    va_start(ap, fmt);
    line(stdout, kPrefix, fmt, ap);
    // Standard output is usually buffered when it goes to a file or pipe; flushing makes the line
    // appear at once.
    std::fflush(stdout);
    va_end(ap);
}

void logReportV(LogTo to, const char* fmt, va_list ap) { line(to == LogTo::err ? stderr : stdout, nullptr, fmt, ap); }

void logReport(LogTo to, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    logReportV(to, fmt, ap);
    va_end(ap);
}
}  // namespace engine
