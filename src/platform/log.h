#pragma once

namespace engine {
// Engine diagnostics go to standard error, prefixed so they can be told apart.
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void setLogQuiet(bool quiet);
}  // namespace engine
