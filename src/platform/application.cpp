/*
 * Tracks the most recently constructed application object and reads the device language from the
 * locale environment variables.
 */
#include "platform/application.h"
#include <cstdlib>

namespace engine {

static Application* g_app = nullptr;

Application::Application() { g_app = this; }
Application::~Application() {
    if (g_app == this) g_app = nullptr;
}
Application* Application::instance() { return g_app; }

std::string Application::currentLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // C and POSIX name no language, so the next variable is tried; zh_CN.UTF-8 gives "zh".
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return std::string(v).substr(0, 2);
    }
    return "en";
}

}  // namespace engine
