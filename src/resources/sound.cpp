#include "resources/sound.h"
#include <algorithm>
#include "platform/audio/audio_engine.h"

float sfxvolume = 1.0f;
float musvolume = 0.8f;
std::string curmusic;

void SetSfxVol(float v) {
    sfxvolume = v;
    auto& a = engine::AudioEngine::instance();
    if (v <= 0.1f) a.stopAllEffects();
    else a.setEffectsVolume(v);
}

void SetMusVol(float v) {
    musvolume = std::min(v, 0.7f);
    auto& a = engine::AudioEngine::instance();
    a.setBackgroundMusicVolume(musvolume);
    if (musvolume <= 0.1f) a.pauseBackgroundMusic();
    else if (!curmusic.empty()) a.resumeBackgroundMusic();
}

uint32_t PlayEffect(const char* name) {
    if (sfxvolume <= 0.1f) return 0xFFFFFFFFu;
    return engine::AudioEngine::instance().playEffect(name, false);
}

void PlayMusic(const char* name, bool loop) {
    auto& a = engine::AudioEngine::instance();
    if (musvolume <= 0.1f) a.pauseBackgroundMusic();
    if (curmusic == name) return;
    curmusic = loop ? name : "";
    a.playBackgroundMusic(name, loop);
}
