#pragma once
#include <string>

namespace engine {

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
};

}  // namespace engine
