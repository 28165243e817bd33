/*
 * Holds the options in memory, puts them into effect and passes changes on to the settings file.
 * Loading starts from the defaults, lays the stored values over them when the store is the kept
 * one, then sets the sound levels and installs the bindings. Each setter updates its field first
 * and ends in changed(), which advances the serial and decides whether anything is written.
 */
#include "progress/gameoptions.h"
#include <climits>
#include "platform/base/log.h"
#include "platform/files/user_default.h"
#include "resources/sound.h"

namespace {

// Read for a setting the file does not hold.
constexpr int kAbsent = INT_MIN;

// Accepts 0, 10, 20 and so on up to 100; 55 and 110 are both refused.
bool validvolume(int v) { return v >= 0 && v <= cGameOptions::kMaxVolume && v % cGameOptions::kVolumeStep == 0; }

// A stored value, or `def` with a log line when it is out of range.
int readsetting(const char* name, int def, bool (*valid)(int)) {
    const int v = engine::UserDefault::instance().getIntegerForKey(name, kAbsent);
    if (v == kAbsent) return def;
    if (valid(v)) return v;
    engine::logError("settings: %s = %d is out of range; the default %d is used", name, v, def);
    return def;
}

bool validswitch(int v) { return v == 0 || v == 1; }

}  // namespace

cGameOptions& cGameOptions::instance() {
    static cGameOptions options;
    return options;
}

void cGameOptions::defaults() {
    music_ = effects_ = kMaxVolume;
    shake_ = rumble_ = true;
    largetext_ = assist_ = fullscreen_ = fullscreenKept_ = false;
    bindings_.reset();
}

void cGameOptions::load(eStore store) {
    store_ = store;
    loaded_ = true;
    // Whatever the file lacks or holds out of range keeps the value set here, and a runonly load
    // goes no further than this.
    defaults();
    if (store == eStore::kept) {
        // The file may have changed since it was last read (a new save folder).
        engine::UserDefault::instance().purge();
        music_ = readsetting(kMusicSetting, music_, validvolume);
        effects_ = readsetting(kEffectsSetting, effects_, validvolume);
        shake_ = readsetting(kShakeSetting, shake_, validswitch) != 0;
        rumble_ = readsetting(kRumbleSetting, rumble_, validswitch) != 0;
        largetext_ = readsetting(kTextSetting, largetext_, validswitch) != 0;
        assist_ = readsetting(kAssistSetting, assist_, validswitch) != 0;
        fullscreen_ = readsetting(kFullscreenSetting, fullscreen_, validswitch) != 0;
        // Asked separately because a false fullscreen_ does not tell a stored 0 from a missing
        // entry. An entry that is out of range still counts as kept.
        fullscreenKept_ = engine::UserDefault::instance().getIntegerForKey(kFullscreenSetting, kAbsent) != kAbsent;
        std::map<std::string, int> stored, names;
        // Storing the default bindings serves only to learn their setting names; the values are
        // not used. Names found in the file are then collected for restore.
        bindings_.store(names);
        for (const auto& [name, value] : names) {
            const int v = engine::UserDefault::instance().getIntegerForKey(name, kAbsent);
            if (v != kAbsent) stored[name] = v;
        }
        bindings_.restore(stored);
    }
    // Done for both stores, so a runonly load also replaces the levels and bindings that were in
    // effect before.
    SetVolumeLevels(music_, effects_);
    installbindings();
    ++serial_;
}

// Needed after each change to bindings_, since the input map is filled from them only here.
void cGameOptions::installbindings() const { bindings_.compile(engine::InputMap::installed()); }

void cGameOptions::changed(const std::map<std::string, int>& values) {
    ++serial_;
    // A runonly change still takes effect and has advanced the serial by now; it is just not
    // written.
    if (store_ != eStore::kept) return;
    engine::UserDefault::instance().setIntegersForKeys(values);
}

bool cGameOptions::setmusicvolume(int percent) {
    if (!validvolume(percent)) return false;
    music_ = percent;
    // The call takes both levels, so the field is set before it and the effects level goes along
    // unchanged.
    SetVolumeLevels(music_, effects_);
    changed({{kMusicSetting, percent}});
    return true;
}

bool cGameOptions::seteffectsvolume(int percent) {
    if (!validvolume(percent)) return false;
    effects_ = percent;
    SetVolumeLevels(music_, effects_);
    changed({{kEffectsSetting, percent}});
    return true;
}

void cGameOptions::setcamerashake(bool on) {
    shake_ = on;
    changed({{kShakeSetting, on}});
}

void cGameOptions::setrumble(bool on) {
    rumble_ = on;
    changed({{kRumbleSetting, on}});
}

void cGameOptions::setlargetext(bool on) {
    largetext_ = on;
    changed({{kTextSetting, on}});
}

void cGameOptions::setassist(bool on) {
    assist_ = on;
    changed({{kAssistSetting, on}});
}

void cGameOptions::setfullscreen(bool on) {
    fullscreen_ = on;
    fullscreenKept_ = true;
    changed({{kFullscreenSetting, on}});
}

bool cGameOptions::bind(eBindAction a, int slot, const engine::DeviceInput& in) {
    // A refused binding leaves here, before the input map, the serial or the file is touched.
    if (!bindings_.bind(a, slot, in)) return false;
    installbindings();
    std::map<std::string, int> values;
    bindings_.store(values);
    changed(values);
    return true;
}

void cGameOptions::resetbindings() {
    bindings_.reset();
    installbindings();
    std::map<std::string, int> values;
    bindings_.store(values);
    changed(values);
}
