/*
 * Preloads the effect when constructed; virtualdelete unloads it before deleting the object, since
 * the name is needed for that.
 */
#include "resources/soundeffect.h"
#include "platform/audio/audio_engine.h"
#include "resources/sound.h"

cSoundEffect::cSoundEffect(const char* n) : cGraphObj(n) { engine::AudioEngine::instance().preloadEffect(name); }

uint32_t cSoundEffect::Play() { return PlayEffect(name); }

void cSoundEffect::virtualdelete() {
    engine::AudioEngine::instance().unloadEffect(name);
    delete this;
}
