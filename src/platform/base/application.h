#pragma once
#include <string>

namespace engine {

// The device language as the menus tell languages apart.
enum class LanguageType { English = 0, SimplifiedChinese = 1, TraditionalChinese = 2, Other = 3 };

// The application object: the engine calls these at launch and when the
// app goes to the background or comes back.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Two-letter language code of the device ("en", "zh", ...).
    static std::string currentLanguage();
    // From the same locale: Chinese written in Taiwan, Hong Kong or Macau,
    // or tagged "Hant", is traditional; other Chinese is simplified.
    static LanguageType currentLanguageType();
};

}  // namespace engine
