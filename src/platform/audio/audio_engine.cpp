/*
 * Owns the single audio backend, which instance() creates on first use. setBackend and shutdown
 * destroy the current one, so references from instance() must not be kept across them.
 */
#include "platform/audio/audio_engine.h"

namespace engine {

static std::unique_ptr<AudioBackend>& slot() {
    static std::unique_ptr<AudioBackend> b;
    return b;
}

AudioBackend& AudioEngine::instance() {
    auto& b = slot();
    if (!b) {
        b = createMixerAudio();
        if (!b) b = std::make_unique<SilentAudio>();
    }
    return *b;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> b) { slot() = std::move(b); }

void AudioEngine::shutdown() { slot().reset(); }

bool AudioEngine::started() { return slot() != nullptr; }

}  // namespace engine
