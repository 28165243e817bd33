#pragma once
#include <functional>
#include "controls/keybindings.h"
#include "platform/base/keypad.h"
#include "platform/scene/layer.h"
#include "platform/menus/menu.h"

// The options screen: a modal card over whatever is up (the main menu, or a
// fight's pause dialog), in the dialogs' look, worked by touch, mouse, keys
// and controllers like every menu. Two pages:
// - settings: music and effects levels (- and +, steps of 10, heard at
//   once: the music plays on, an effect sounds at the new level), camera
//   shake, rumble, text size, the assist and, in a desktop window, the full
//   screen; "Controls" leads to the other page, Back closes.
// - controls: per fight action two keyboard slots and two controller slots;
//   a slot pressed waits for the next key (a keyboard slot) or the next
//   button or stick push (a controller slot), which it then takes (swapping
//   with a slot that had it); Esc or Start stop the wait, and so does a
//   touch. "Reset to defaults", Back to the settings page.
// Every change goes to cGameOptions, which keeps it at once.
//
// While a slot waits, the layer is the first receiver of keys: it takes
// the device's own events and swallows the game's presses, so the key that
// is bound neither presses a menu button nor reaches a paused fight; then
// it keeps swallowing presses until that key or stick is let go.
//
// Data contract: the closed callback runs once, when Back on the settings
// page (or Back from a key) closes the screen; the layer has then left its
// parent. Items carry the tags below; slot buttons are slotTag().
class OptionsLayer : public engine::Layer, public engine::KeypadDelegate {
public:
    enum class ePage { settings, controls };
    // Item tags, on both pages' menus (kMenu).
    enum eTag {
        kMusicDown = 10,
        kMusicUp,
        kEffectsDown,
        kEffectsUp,
        kShake,
        kRumble,
        kTextSize,
        kAssist,
        kFullscreen,
        kControls,
        kBack,
        kReset,
        kFirstSlot = 100,
    };
    // Children of the layer.
    static constexpr int kBackdrop = 1000;
    static constexpr int kPanel = 1003;
    static constexpr int kMenu = 1002;
    static constexpr int kPrompt = 1004;  // the controls page's line saying what a waiting slot wants
    static constexpr int kTitle = 1005;
    static constexpr int kMusicValue = 1006, kEffectsValue = 1007;

    static int slotTag(eBindAction a, engine::Device d, int slot) {
        return kFirstSlot + (int(a) * 2 + (d == engine::Device::Pad ? 1 : 0)) * cKeyBindings::kSlots + slot;
    }

    static OptionsLayer* create(std::function<void()> closed);

    ePage page() const { return page_; }
    engine::Menu* menu() const;
    // A slot waits for its input.
    bool waiting() const { return waitAction_ >= 0; }
    // Whether the settings page offers the full screen (a desktop window).
    static bool offersFullscreen();

    bool keyInput(const engine::KeyInput& in) override;
    bool ccTouchBegan(engine::Touch* t) override;
    void onExit() override;

protected:
    OptionsLayer();
    ~OptionsLayer() override;

    // Builds the page now / at the next frame (from inside a callback of
    // the menu that goes), with the focus on the item of tag `focus`.
    void build(int focus);
    void rebuildLater(int focus);
    void buildSettings(engine::Menu* menu);
    void buildControls(engine::Menu* menu);
    // The slots' captions and the prompt, as the bindings and the wait stand.
    void showBindings();
    void frameCard();

    void stepVolume(bool music, int step);
    void toggle(int tag);
    void showValues();
    void chooseSlot(eBindAction a, engine::Device d, int slot);
    void stopWaiting();
    void bound(const engine::DeviceInput& in);
    void close();

    std::function<void()> closed_;
    ePage page_ = ePage::settings;
    int waitAction_ = -1, waitSlot_ = 0;
    engine::Device waitDevice_ = engine::Device::None;
    // After a wait: the input whose release (or rest) ends the swallowing.
    engine::DeviceInput draining_;
    bool listening_ = false;  // registered for keys
};
