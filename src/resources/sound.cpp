#include "resources/sound.h"
#include <algorithm>
#include <cmath>
#include "platform/audio/audio_engine.h"

float sfxvolume = 1.0f;
float musvolume = 0.8f;
std::string curmusic;

namespace {

// The player's levels as factors on the engine's volumes.
float musicgain = 1.0f;
float effectsgain = 1.0f;

// Decibels a step of one percent takes off: 2.5 dB for a step of 10, so
// that at 10 % the engine's volume (in 128ths) is still several apart from
// its neighbours and every step is heard.
constexpr float kDecibelsPerPercent = 0.25f;

void applyeffectsvolume() {
    if (sfxvolume > 0.1f) engine::AudioEngine::instance().setEffectsVolume(sfxvolume * effectsgain);
}

}  // namespace

float VolumeGain(int percent) {
    if (percent <= 0) return 0;
    if (percent >= 100) return 1;
    return std::pow(10.0f, -kDecibelsPerPercent * float(100 - percent) / 20);
}

void SetVolumeLevels(int musicPercent, int effectsPercent) {
    musicgain = VolumeGain(musicPercent);
    effectsgain = VolumeGain(effectsPercent);
    // Levels read before there is sound wait for the first volume set.
    if (!engine::AudioEngine::started()) return;
    engine::AudioEngine::instance().setBackgroundMusicVolume(musvolume * musicgain);
    applyeffectsvolume();
}

void SetSfxVol(float v) {
    sfxvolume = v;
    if (v <= 0.1f) engine::AudioEngine::instance().stopAllEffects();
    else applyeffectsvolume();
}

void SetMusVol(float v) {
    musvolume = std::min(v, 0.7f);
    auto& a = engine::AudioEngine::instance();
    a.setBackgroundMusicVolume(musvolume * musicgain);
    if (musvolume <= 0.1f) a.pauseBackgroundMusic();
    else if (!curmusic.empty()) a.resumeBackgroundMusic();
}

uint32_t PlayEffect(const char* name) {
    // An effect at a level of 0 % would be silent anyway.
    if (sfxvolume <= 0.1f || effectsgain <= 0) return 0xFFFFFFFFu;
    return engine::AudioEngine::instance().playEffect(name, false);
}

void PlayMusic(const char* name, bool loop) {
    auto& a = engine::AudioEngine::instance();
    if (musvolume <= 0.1f) a.pauseBackgroundMusic();
    if (curmusic == name) return;
    // Only a looping track is remembered; a one-shot clears the name, so asking for it again
    // starts it again.
    curmusic = loop ? name : "";
    a.playBackgroundMusic(name, loop);
}
