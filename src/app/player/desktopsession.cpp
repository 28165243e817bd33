/*
 * Sorts engine events by kind and passes each on: leaving and returning to the app shell, keys and
 * axes to the keypad dispatcher as a KeyInput. Closing saves the progress and sets a flag for the
 * caller to read. background() and foreground() act only when they change away_, so the app gets
 * them strictly in turn.
 */
#include "app/player/desktopsession.h"
#include "framework/appshell.h"
#include "framework/globals.h"
#include "platform/scene/director.h"
#include "platform/base/keypad.h"
#include "progress/userplay3.h"

namespace {

void feedKeys(const engine::InputEvent& e) {
    using K = engine::InputEvent;
    using I = engine::KeyInput;
    I in;
    switch (e.kind) {
        case K::KeyDown: in.kind = I::Pressed; break;
        case K::KeyUp: in.kind = I::Released; break;
        case K::Axis: in.kind = I::Axis; break;
        case K::DeviceDown: in.kind = I::DevicePressed; break;
        case K::DeviceUp: in.kind = I::DeviceReleased; break;
        // handle() sends six kinds here, so only DeviceAxis is left for this case.
        default: in.kind = I::DeviceAxis; break;
    }
    // Axes are the controller's; keys and buttons name their device in id.
    const bool axis = e.kind == K::Axis || e.kind == K::DeviceAxis;
    // An axis event carries its number in id, not key: id 1 with x -0.5 becomes code 1, value
    // -0.5, from the pad.
    in.code = axis ? int(e.id) : e.key;
    in.value = e.x;
    in.device = axis || e.id == K::kPadButtons ? engine::InputDevice::Pad : engine::InputDevice::Keyboard;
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
            // Set after the save check, so a repeated Quit does not save again.
            quit_ = true;
            return true;
        case K::Background: background(); return true;
        case K::Foreground: foreground(); return true;
        case K::ControllerGone:
            if (!away_) {
                background();
                foreground();
            }
            return true;
        case K::KeyDown:
        case K::KeyUp:
        case K::Axis:
        case K::DeviceDown:
        case K::DeviceUp:
        case K::DeviceAxis: feedKeys(e); return true;
        default: return false;
    }
}
