#pragma once
#include <cstdio>
#include <string>
#include "progress/userplay3.h"

// The text form of a player's progress that kestu_savedump prints and reads
// back: the one home of its line format. One field a line, a keyword and
// whole numbers separated by single spaces:
//   money N | level I N | costume I N | selected N | language N | sound 0|1
//   bestko N
// (I a level number 0 .. kLevelCount - 1 or a costume slot 0 ..
// kCostumeCount - 1; N any signed 32-bit number, except that `selected` and
// `language` must index their tables and `sound` is 0 or 1, as the game's
// own load would otherwise change them). Printing gives every field once,
// in the order above; reading takes any subset in any order, later lines
// winning.
namespace savelines {

void print(const cUserPlay3& user, std::FILE* out);

// Applies one line to `user`. False, with `error` saying why and `user`
// unchanged, for an unknown keyword, a missing, extra or malformed number,
// or a value out of its range. An empty line changes nothing and is fine.
bool apply(cUserPlay3& user, int languageCount, const std::string& line, std::string& error);

}  // namespace savelines
