#pragma once

namespace engine {
// The one route for the program's diagnostics, prefixed so they can be told
// apart: errors to standard error, information to standard output (unless
// quiet). Each call is one line; the newline is added here.
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void setLogQuiet(bool quiet);
}  // namespace engine
