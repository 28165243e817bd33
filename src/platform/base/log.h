#pragma once
#include <cstdarg>

namespace engine {
// The one route for the program's diagnostics: every line the program writes
// about itself goes through here. Each call is one line; the newline is added
// here.
//
// Errors and information carry the program's prefix ("kestufight: ") so they
// can be told apart from the rest of the output: errors on standard error,
// information on standard output (unless quiet).
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// What only a developer asks about (the stand-ins for ads and the game
// service, the loader's review, a controller plugged in): to standard
// error, and only once setLogVerbose(true) (--verbose).
void logDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void setLogQuiet(bool quiet);
void setLogVerbose(bool verbose);

// A file reader's report in the words its format's documents give it,
// without the prefix: the model readers' "Error..." lines on standard output,
// the MD5 mesh reader's version message on standard error. Never quieted.
enum class LogTo { out, err };
void logReport(LogTo to, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void logReportV(LogTo to, const char* fmt, va_list ap) __attribute__((format(printf, 2, 0)));
}  // namespace engine
