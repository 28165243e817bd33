#pragma once

// Writes game ticks (40 a second) as minutes, seconds and hundredths with
// format, which takes three ints in that order. Minutes wrap after 59.
void printtime(char* buf, const char* format, int ticks);
// The same, bounded by the buffer's size.
void printtime(char* buf, unsigned long size, const char* format, int ticks);
