/*
 * Turns the optional emulator, the program and its arguments into one word list and replaces the
 * process with it.
 */
#include "program_command.h"
#include <unistd.h>
#include <algorithm>

void execProgram(const std::string& program, const std::vector<std::string>& args) {
    // KESTU_TARGET_EMULATOR: the emulator's words, '|'-separated (empty in a native build).
    const std::string emulator = KESTU_TARGET_EMULATOR;
    std::vector<std::string> words;
    // "a||b" gives "a" and "b": empty words are skipped. Without another bar the word ends at the
    // string's end.
    for (size_t at = 0; at < emulator.size();) {
        const size_t bar = std::min(emulator.find('|', at), emulator.size());
        if (bar > at) words.push_back(emulator.substr(at, bar - at));
        at = bar + 1;
    }
    words.push_back(program);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}
