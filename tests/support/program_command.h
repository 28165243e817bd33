#pragma once
#include <string>
#include <vector>

// Replaces the calling process (a fork's child) with one of the build's
// programs and its arguments; exits with 127 when it cannot be started. In a
// cross build the test runs under the emulator (CMAKE_CROSSCOMPILING_EMULATOR)
// and the program it starts must too: the kernel cannot run it by itself, so
// the emulator goes first.
[[noreturn]] void execProgram(const std::string& program, const std::vector<std::string>& args);
