#pragma once
#include <string>
#include "platform/base/application.h"

// Notification names, posted through the engine's notification centre.
// The app came back to the foreground (the menu layer listens for it).
inline constexpr char kNotifyAppEnterForeground[] = "APP_ENTER_FOREGROUND";
// The GL surface was re-created and its textures and shaders rebuilt.
inline constexpr char kNotifyComeToForeground[] = "event_come_to_foreground";
// The desktop window's icon in the resource archive (painted from the
// shapes of the desktop entry's icons).
inline constexpr char kWindowIconFile[] = "appicon.png";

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
    // The shape (width and height, any unit) the picture has, when it is
    // not the view's at launch: a desktop window that starts on the full
    // screen shows the picture of the window it stands for, letter-boxed,
    // as a window switched to the full screen later does. Before launch.
    void setPictureShape(float w, float h) {
        shapeW_ = w;
        shapeH_ = h;
    }

private:
    bool resourcesReady_ = false;
    float shapeW_ = 0, shapeH_ = 0;  // 0: the view's frame
};
