/*
 * Turns the window's input events into lifecycle calls and key input for the game. handle() is the
 * entry. It pauses and resumes the app through background() and foreground(), which share away_ so
 * that a repeated event reaches the app only once, and it passes keys and axes to feedKeys(),
 * which repacks them for the keypad dispatcher. Other kinds, touches among them, return false.
 */
#include "app/desktopsession.h"
#include "framework/appshell.h"
#include "framework/globals.h"
#include "platform/scene/director.h"
#include "platform/base/keypad.h"
#include "progress/userplay3.h"

namespace {

void feedKeys(const engine::InputEvent& e) {
    using K = engine::InputEvent;
    engine::KeyInput in;
    in.kind = e.kind == K::KeyDown ? engine::KeyInput::Pressed
              : e.kind == K::KeyUp ? engine::KeyInput::Released
                                   : engine::KeyInput::Axis;
    in.code = e.kind == K::Axis ? int(e.id) : e.key;
    in.value = e.x;
    in.device = e.kind == K::Axis || e.id == K::kPadButtons ? engine::InputDevice::Pad : engine::InputDevice::Keyboard;
    engine::Director::instance().keypadDispatcher().dispatch(in);
}

}  // namespace

void DesktopSession::background() {
    if (away_) return;
    away_ = true;
    app_.applicationDidEnterBackground();
}

void DesktopSession::foreground() {
    if (!away_) return;
    away_ = false;
    app_.applicationWillEnterForeground();
}

bool DesktopSession::handle(const engine::InputEvent& e) {
    using K = engine::InputEvent;
    switch (e.kind) {
        case K::Quit:
            // Closing the window is a way out of the game like its exit
            // dialog: nothing the player has won may be lost to it.
            if (!quit_ && saving_ && gameuser3) gameuser3->save();
            quit_ = true;
            return true;
        case K::Background: background(); return true;
        case K::Foreground: foreground(); return true;
        case K::ControllerGone:
            // A lost controller is played as a short trip to the background and back. If the app
            // is already away, the pair would wake it too early, so nothing is done.
            if (!away_) {
                background();
                foreground();
            }
            return true;
        case K::KeyDown:
        case K::KeyUp:
        case K::Axis: feedKeys(e); return true;
        default: return false;
    }
}
