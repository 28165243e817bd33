#pragma once
#include <cstdint>
#include <string>

// Program-wide sound state and the volume rules over the audio engine.
//
// Two things set what is heard. The volumes of the rules below (sfxvolume,
// musvolume: what the sound switch asks for, 0 when it is off) decide
// whether effects play and music runs at all. The player's own levels
// (SetVolumeLevels: 0 to 100 %, music and effects apart) scale what reaches
// the engine: at 100 % the engine gets the rules' volume unchanged, at 0 %
// nothing is heard, and in between every step of 10 is 2.5 dB above the one
// under it (VolumeGain).
extern float sfxvolume;
extern float musvolume;
extern std::string curmusic;

void SetSfxVol(float v);
void SetMusVol(float v);
uint32_t PlayEffect(const char* name);
void PlayMusic(const char* name, bool loop);

// The player's music and effects levels in percent (clamped to 0 .. 100),
// applied at once to what plays now (when the sound is up; else from the
// first volume set). Both start at 100.
void SetVolumeLevels(int musicPercent, int effectsPercent);
// The factor a level in percent puts on the engine's volume: 1 at 100,
// 2.5 dB less for each 10 under it, 0 at 0 (and below).
float VolumeGain(int percent);
