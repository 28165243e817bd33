#pragma once
#include <cstdint>
#include "core/graphobj.h"

// A sound effect kept preloaded in the audio engine while the object lives.
class cSoundEffect : public cGraphObj {
public:
    explicit cSoundEffect(const char* name);
    uint32_t Play();
    void virtualdelete() override;
};
