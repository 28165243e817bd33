#pragma once
#include <string>
#include "platform/application.h"

// The application: configures the engine at launch and shows the game
// scene; pauses and resumes with the app.
class AppShell : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Adds the search path "Data" and opens the resource archive on it.
    static bool openResources();
    // False when the resource archive could not be opened at launch.
    bool resourcesReady() const { return resourcesReady_; }

private:
    bool resourcesReady_ = false;
};
