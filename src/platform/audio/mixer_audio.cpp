/*
 * Plays effects and one background track through SDL_mixer. Effects are decoded on first use and
 * kept by name until they are unloaded or the backend is destroyed, while music stays encoded in a
 * member buffer for as long as its track is loaded. The factory opens the sound device before it
 * builds the backend, and the destructor closes it again, so a MixerAudio object exists only while
 * the mixer is open.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <map>
#include <vector>
#include "platform/audio/audio_engine.h"
#include "platform/files/file_utils.h"
#include "platform/base/log.h"

namespace engine {

namespace {

// SDL2_mixer over the default sound device. Sounds are decoded from the
// bytes FileUtils returns, so archive entries play like loose files.
class MixerAudio : public AudioBackend {
public:
    ~MixerAudio() override {
        // Playback stops before any samples are freed, and the chunks and music go before the
        // device and the library that loaded them are closed.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [n, c] : chunks_) Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preloadEffect(const std::string& name) override { chunk(name); }

    void unloadEffect(const std::string& name) override {
        auto it = chunks_.find(name);
        if (it == chunks_.end()) return;
        // Mix_AllocateChannels(-1) changes nothing and returns the channel count. A channel still
        // playing this chunk has to stop before its samples are freed.
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }

    uint32_t playEffect(const std::string& name, bool loop) override {
        Mix_Chunk* c = chunk(name);
        if (!c) return 0;
        int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        // Channel numbers start at 0, but 0 is the failure result here, so channel 0 is returned
        // as 1 and channel 15 as 16. A negative channel means the effect could not start, for
        // example because all channels were busy.
        return ch < 0 ? 0 : uint32_t(ch + 1);
    }

    void stopAllEffects() override { Mix_HaltChannel(-1); }
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }
    // Scales 0 to 1 onto the mixer's range of 0 to 128, so 0.5 gives 64; channel -1 addresses all
    // channels.
    void setEffectsVolume(float v) override { Mix_Volume(-1, int(v * MIX_MAX_VOLUME)); }

    void playBackgroundMusic(const std::string& name, bool loop) override {
        // The old track reads from musicBytes_, so it is stopped and freed before getData refills
        // that buffer. Clearing music_ keeps a failed load from leaving a freed pointer for the
        // next call or the destructor.
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        if (!FileUtils::instance().getData(name, musicBytes_)) {
            logError("music %s not found", name.c_str());
            return;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(musicBytes_.data(), int(musicBytes_.size()));
        // The 1 makes the loader close rw, on failure too.
        music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music_) {
            logError("music %s: %s", name.c_str(), Mix_GetError());
            return;
        }
        // Music counts plays, so 1 plays it once; for effects the number counts repeats, so there
        // 0 plays once.
        Mix_PlayMusic(music_, loop ? -1 : 1);
    }

    void stopBackgroundMusic() override { Mix_HaltMusic(); }
    void pauseBackgroundMusic() override { Mix_PauseMusic(); }
    void resumeBackgroundMusic() override { Mix_ResumeMusic(); }
    void setBackgroundMusicVolume(float v) override { Mix_VolumeMusic(int(v * MIX_MAX_VOLUME)); }
    // Mix_PlayingMusic stays true for a paused track, hence the second test.
    bool isBackgroundMusicPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

private:
    // Returns the cached chunk or loads it. A failure is not cached, so the next request for that
    // name tries again.
    Mix_Chunk* chunk(const std::string& name) {
        auto it = chunks_.find(name);
        if (it != chunks_.end()) return it->second;
        std::vector<uint8_t> bytes;
        if (!FileUtils::instance().getData(name, bytes)) {
            logError("sound %s not found", name.c_str());
            return nullptr;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        // The samples are decoded into memory the chunk owns, so the local bytes may go when this
        // function returns.
        Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!c) {
            logError("sound %s: %s", name.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks_[name] = c;
        return c;
    }

    std::map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    std::vector<uint8_t> musicBytes_;  // Mix_Music streams from this buffer
};

}  // namespace

std::unique_ptr<AudioBackend> createMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logInfo("no sound device (%s); running silent", Mix_GetError());
        // Undoes the two initialisations above, since no backend object will exist to do it.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::make_unique<MixerAudio>();
}

}  // namespace engine
