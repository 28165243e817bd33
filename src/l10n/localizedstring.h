#pragma once
#include <string>
#include "l10n/extstrmini.h"
#include "l10n/languages.h"

// The process-wide string table of the current menu language.
//
// Data contract: at most one instance exists; it is current from its Create
// until the next Create or Destroy replaces it, and g_pLocalizedString is
// that instance or null (it never points at a freed one). `language` is a
// valid row of the language tables (a number outside them is taken as 0);
// `table` is owned and null when the string file could not be read, in which
// case every lookup returns its key.
class LocalizedString {
public:
    // The language from the device's: simplified Chinese 1, traditional
    // Chinese 2, anything else 0. True when the table loaded.
    static bool Create();
    // Replaces the current instance with one for `language` reading `path`.
    static bool Create(int language, const char* path);
    // Create with the language's own string file.
    static bool SetLocalized(int language);
    static LocalizedString* Share();
    // Frees the current instance (shutdown, tests).
    static void Destroy();

    const char* GetString(const char* key) const;
    // The plain font (true) or the outlined one (false) of the language.
    const char* GetFont(bool plain) const;

    int language = -1;
    xnExtstrMini* table = nullptr;

    LocalizedString(const LocalizedString&) = delete;
    LocalizedString& operator=(const LocalizedString&) = delete;

private:
    LocalizedString() = default;
    ~LocalizedString();
};

extern LocalizedString* g_pLocalizedString;
