#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Effects and background music. Files are resolved through FileUtils.
// The silent backend keeps the same state without a sound device, so
// volume and music rules behave the same in tests and headless runs.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void preloadEffect(const std::string& name) = 0;
    virtual void unloadEffect(const std::string& name) = 0;
    virtual uint32_t playEffect(const std::string& name, bool loop) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual void playBackgroundMusic(const std::string& name, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float v) = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
};

// Counts what was asked of it; used when there is no sound device.
class SilentAudio : public AudioBackend {
public:
    int preloaded = 0, effectsPlayed = 0, stopAllCalls = 0, musicStarts = 0, musicPauses = 0, musicResumes = 0;
    float effectsVolume = 1, musicVolume = 1;
    std::string music;
    bool musicPlaying = false, musicPaused = false;

    void preloadEffect(const std::string&) override { ++preloaded; }
    void unloadEffect(const std::string&) override { --preloaded; }
    uint32_t playEffect(const std::string&, bool) override { return uint32_t(++effectsPlayed); }
    void stopAllEffects() override { ++stopAllCalls; }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float v) override { effectsVolume = v; }
    void playBackgroundMusic(const std::string& n, bool) override {
        music = n;
        musicPlaying = true;
        musicPaused = false;
        ++musicStarts;
    }
    void stopBackgroundMusic() override { musicPlaying = false; }
    void pauseBackgroundMusic() override {
        musicPaused = true;
        ++musicPauses;
    }
    void resumeBackgroundMusic() override {
        musicPaused = false;
        ++musicResumes;
    }
    void setBackgroundMusicVolume(float v) override { musicVolume = v; }
    bool isBackgroundMusicPlaying() const override { return musicPlaying && !musicPaused; }
};

class AudioEngine {
public:
    // Opens the sound device once; falls back to silence without one.
    static AudioBackend& instance();
    // Replaces the backend (tests, headless runs).
    static void setBackend(std::unique_ptr<AudioBackend> b);
    // Whether a backend is there (instance() opens the device otherwise).
    static bool started();
    static void shutdown();
};

std::unique_ptr<AudioBackend> createMixerAudio();

}  // namespace engine
