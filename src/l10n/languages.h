#pragma once
#include <string>

// The menu languages, by number: 0 English, 1 simplified Chinese,
// 2 traditional Chinese (shown with the simplified table), 3 Japanese.
// These tables are the one home of the language list; the string files
// and fonts in the resource archive are generated from them.
constexpr int kLanguageCount = 4;

// The code in each language's string file name: "String" + code + ".txt".
inline constexpr const char* resourceLocalized[kLanguageCount] = {"EN", "SC", "SC", "JP"};

// Two bitmap fonts per language: entry 2n the plain font, 2n + 1 the
// outlined one.
inline constexpr const char* fontsName[kLanguageCount * 2] = {
    "Kestu_font.fnt", "Kestu_ofont.fnt", "Kestu_font.fnt", "Kestu_ofont.fnt",
    "Kestu_font.fnt", "Kestu_ofont.fnt", "Kestu_font.fnt", "Kestu_ofont.fnt",
};

// The string file of a language: "String" + its code + ".txt" (row 0 for a
// number outside the table).
inline std::string stringFileName(int language) {
    if (language < 0 || language >= kLanguageCount) language = 0;
    return std::string("String") + resourceLocalized[language] + ".txt";
}
