#pragma once

namespace engine {
// The one route for the program's diagnostics, prefixed so they can be told
// apart: errors to standard error, information to standard output (unless
// quiet). Each call is one line; the newline is added here.
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// What only a developer asks about (the stand-ins for ads and the game
// service, the loader's review, a controller plugged in): to standard
// error, and only once setLogVerbose(true) (--verbose).
void logDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void setLogQuiet(bool quiet);
void setLogVerbose(bool verbose);
}  // namespace engine
