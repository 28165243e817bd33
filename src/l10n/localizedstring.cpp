/*
 * Keeps the current language's string table behind one global pointer. Each Create frees the old
 * instance before loading the next, so strings taken from the old table must not be kept across a
 * language change. An instance whose file fails to load still becomes current, and its lookups
 * return their keys.
 */
#include "l10n/localizedstring.h"
#include "platform/base/application.h"
#include "platform/base/log.h"

LocalizedString* g_pLocalizedString = nullptr;

namespace {
int validLanguage(int language) {
    if (language >= 0 && language < kLanguageCount) return language;
    engine::logError("language %d is not one of the %d menu languages, using 0", language, kLanguageCount);
    return 0;
}
}  // namespace

LocalizedString::~LocalizedString() {
    if (table) table->Free();
    if (g_pLocalizedString == this) g_pLocalizedString = nullptr;
}

bool LocalizedString::Create() {
    int language = 0;
    switch (engine::Application::currentLanguageType()) {
        case engine::LanguageType::SimplifiedChinese: language = 1; break;
        case engine::LanguageType::TraditionalChinese: language = 2; break;
        // Row 3 is never chosen from the device; it takes an explicit number.
        default: break;
    }
    return Create(language, stringFileName(language).c_str());
}

bool LocalizedString::Create(int language, const char* path) {
    Destroy();
    auto* s = new LocalizedString();
    s->language = validLanguage(language);
    s->table = xnExtstrMini::Import(path);
    g_pLocalizedString = s;
    return s->table != nullptr;
}

bool LocalizedString::SetLocalized(int language) {
    language = validLanguage(language);
    return Create(language, stringFileName(language).c_str());
}

LocalizedString* LocalizedString::Share() { return g_pLocalizedString; }

// The destructor clears the global, so a second call deletes null, which does nothing.
void LocalizedString::Destroy() { delete g_pLocalizedString; }

const char* LocalizedString::GetString(const char* key) const {
    if (!key) return "";
    return table ? table->GetString(key) : key;
}

const char* LocalizedString::GetFont(bool plain) const {
    int l = language >= 0 && language < kLanguageCount ? language : 0;
    // Language 1 outlined gives entry 1 * 2 + 1 = 3.
    return fontsName[l * 2 + (plain ? 0 : 1)];
}
