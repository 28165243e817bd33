#pragma once
#include "platform/gl/gl_view.h"

class AppShell;

// What the desktop's own events do to the running game, apart from fingers:
// - Background / Foreground: the application's background and foreground
//   (the director and the sound pause; on return the menus pause a running
//   fight). Repeats are dropped, so one absence pauses the fight once.
// - ControllerGone: a fight under that controller must not run on without
//   the player: a background at once followed by the foreground, so the
//   menus pause it exactly as after a return to the app. Ignored while the
//   app is in the background (its return pauses the fight anyway).
// - Quit: the progress is saved (when the game exists and saving is allowed)
//   and the run is asked to end.
// - keys and the controller's stick go to the engine's keypad receivers.
class DesktopSession {
public:
    explicit DesktopSession(AppShell& app) : app_(app) {}
    // False for the events that are not the session's: fingers and the mouse.
    bool handle(const engine::InputEvent& e);
    bool quitRequested() const { return quit_; }
    bool away() const { return away_; }
    // The attract demo plays on the player's progress but must not keep it.
    void allowSaving(bool on) { saving_ = on; }

private:
    void background();
    void foreground();

    AppShell& app_;
    bool quit_ = false, away_ = false, saving_ = true;
};
