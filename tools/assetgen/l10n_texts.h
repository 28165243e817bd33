#pragma once
#include <string>

namespace assetgen {

// The text of the string file of language row `language` (see
// l10n/languages.h): a comment line, then one key=value line per key of
// l10n/stringkeys.h in that order. Exits the generator with a message when
// a key lacks a text, a text names an unknown key, or a text's printf
// arguments differ from its key's.
std::string stringFileText(int language);

}  // namespace assetgen
