#pragma once
#include <cstdint>
#include <string>

// Program-wide sound state and the volume rules over the audio engine.
extern float sfxvolume;
extern float musvolume;
extern std::string curmusic;

void SetSfxVol(float v);
void SetMusVol(float v);
uint32_t PlayEffect(const char* name);
void PlayMusic(const char* name, bool loop);
