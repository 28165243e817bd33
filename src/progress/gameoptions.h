#pragma once
#include <map>
#include <string>
#include "controls/keybindings.h"

// The player's options: the music and effects levels, the keys and
// controller inputs of the fight (controls/keybindings.h), the camera's
// shake, the controller's rumble, the text size of the menus, the assist
// (the hero takes half damage, and nothing the fight achieves is recorded)
// and the desktop window's full screen.
//
// Storage: integers in the settings file (UserDefault.cfg), each under its
// setting name (kSettings and the bindings' names), written at once with
// every change. A run that must repeat exactly (headless, recorded,
// replayed) runs on the defaults and writes nothing (eStore::runonly), so
// its recording and its replay play alike whatever the player chose.
//
// Data contract: after load() and after every setter, each value is in
// range (levels 0 .. 100 in steps of kVolumeStep, switches 0 or 1); a stored
// value out of range is ignored (the default stays) with a log line.
//
// What changes take effect at once, from here: the levels on the sound
// (SetVolumeLevels), the bindings on the views' input map
// (engine::InputMap::installed()). The rest is read where it acts: the
// fight reads shake, rumble and assist, the menus the text size, the desktop
// program the full screen.
class cGameOptions {
public:
    enum class eStore { kept, runonly };
    static constexpr int kVolumeStep = 10;
    static constexpr int kMaxVolume = 100;

    static cGameOptions& instance();

    // The options from the settings (kept) or the defaults (runonly), put
    // into effect.
    void load(eStore store);
    bool loaded() const { return loaded_; }
    eStore store() const { return store_; }

    int musicvolume() const { return music_; }
    int effectsvolume() const { return effects_; }
    bool camerashake() const { return shake_; }
    bool rumble() const { return rumble_; }
    bool largetext() const { return largetext_; }
    bool assist() const { return assist_; }
    bool fullscreen() const { return fullscreen_; }
    // Whether the full screen's option is in the settings (set once by the
    // player, by --fullscreen or by a browser's full screen).
    bool fullscreenKept() const { return fullscreenKept_; }
    const cKeyBindings& bindings() const { return bindings_; }

    // False, nothing changed, for a level that is not a step of 0 .. 100.
    bool setmusicvolume(int percent);
    bool seteffectsvolume(int percent);
    void setcamerashake(bool on);
    void setrumble(bool on);
    void setlargetext(bool on);
    void setassist(bool on);
    void setfullscreen(bool on);
    // cKeyBindings::bind, then saved and installed; false when refused.
    bool bind(eBindAction a, int slot, const engine::DeviceInput& in);
    void resetbindings();

    // Changes with every change of any option, for whoever shows them.
    unsigned serial() const { return serial_; }

    // Setting names of the values other than the bindings.
    static constexpr const char* kMusicSetting = "music_volume";
    static constexpr const char* kEffectsSetting = "effects_volume";
    static constexpr const char* kShakeSetting = "camera_shake";
    static constexpr const char* kRumbleSetting = "rumble";
    static constexpr const char* kTextSetting = "large_text";
    static constexpr const char* kAssistSetting = "assist";
    static constexpr const char* kFullscreenSetting = "fullscreen";

private:
    cGameOptions() = default;
    void defaults();
    void changed(const std::map<std::string, int>& values);
    void installbindings() const;

    eStore store_ = eStore::runonly;
    bool loaded_ = false;
    int music_ = kMaxVolume, effects_ = kMaxVolume;
    bool shake_ = true, rumble_ = true, largetext_ = false, assist_ = false, fullscreen_ = false;
    bool fullscreenKept_ = false;
    cKeyBindings bindings_;
    unsigned serial_ = 0;
};
