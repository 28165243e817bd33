#pragma once
#include <string>
#include "platform/base/application.h"

// Notification names, posted through the engine's notification centre.
// The app came back to the foreground (the menu layer listens for it).
inline constexpr char kNotifyAppEnterForeground[] = "APP_ENTER_FOREGROUND";
// The GL surface was re-created and its textures and shaders rebuilt.
inline constexpr char kNotifyComeToForeground[] = "event_come_to_foreground";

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
