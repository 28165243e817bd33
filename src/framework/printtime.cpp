/*
 * Splits a tick count into three numbers for the caller's format.
 */
#include "framework/printtime.h"
#include <cstdio>

namespace {
void parts(int ticks, int& m, int& s, int& h) {
    // An hour is 144000 ticks and a minute 2400: 5030 ticks give 2 minutes, 5 seconds and 75
    // hundredths.
    m = (ticks % 144000) / 2400;
    s = (ticks % 2400) / 40;
    h = (ticks % 40) * 100 / 40;
}
}  // namespace

void printtime(char* buf, const char* format, int ticks) {
    int m, s, h;
    parts(ticks, m, s, h);
    std::sprintf(buf, format, m, s, h);
}

void printtime(char* buf, unsigned long size, const char* format, int ticks) {
    int m, s, h;
    parts(ticks, m, s, h);
    std::snprintf(buf, size, format, m, s, h);
}
