/*
 * Holds the pointer to the most recently constructed Application and derives the device language
 * from the locale variables of the environment. Both language queries read the environment anew on
 * each call.
 */
#include "platform/base/application.h"
#include <cstdlib>

namespace engine {

static Application* g_app = nullptr;

Application::Application() { g_app = this; }
Application::~Application() {
    // Destroying an older object leaves a newer one registered.
    if (g_app == this) g_app = nullptr;
}
Application* Application::instance() { return g_app; }

// The first set locale variable in the order the C library consults them.
static std::string localeName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // Skipped values fall through to the next variable: LC_ALL=C with LANG=zh_TW.UTF-8 yields
        // zh_TW.UTF-8.
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return v;
    }
    return "en";
}

std::string Application::currentLanguage() { return localeName().substr(0, 2); }

LanguageType Application::currentLanguageType() {
    std::string loc = localeName();
    std::string lang = loc.substr(0, 2);
    if (lang == "en") return LanguageType::English;
    if (lang != "zh") return LanguageType::Other;
    // The search covers the whole name, so zh_HK.UTF-8 matches HK, while zh_CN.UTF-8 matches
    // nothing and counts as simplified.
    for (const char* t : {"TW", "HK", "MO", "Hant", "hant"})
        if (loc.find(t) != std::string::npos) return LanguageType::TraditionalChinese;
    return LanguageType::SimplifiedChinese;
}

}  // namespace engine
