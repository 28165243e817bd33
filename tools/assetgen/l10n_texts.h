#pragma once
#include <string>

namespace assetgen {

// The text of the string file of language row `language` (see
// l10n/languages.h): a comment line, then one key=value line per key of
// l10n/stringkeys.h in that order. Exits the generator with a message when
// a key lacks a text, a text names an unknown key, or a text's printf
// arguments differ from its key's.
std::string stringFileText(int language);

// Symbols the menus draw beside the texts: the arrows of the ways a
// controller's d-pad and sticks are pushed (ui/parts/inputnames.cpp).
inline constexpr const char* kMenuSymbols = "\u2190\u2191\u2192\u2193";

// Every character the game's texts can hold, each once, in UTF-8 and in the
// order first met: printable ASCII (the numbers and symbols the menus format
// in), the menus' symbols and every character of every string file, control
// characters left out. The one list behind the bitmap fonts and the browser
// build's font subsets (kestu_assetgen --charset).
std::string gameTextChars();

}  // namespace assetgen
