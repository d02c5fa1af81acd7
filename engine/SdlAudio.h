#pragma once
// The audio backend on SDL_mixer (mp3, ogg, wav), which is loaded when the first
// one is made (MixerLibrary). Files are found through FileUtils and decoded once,
// then kept until unloaded. When the library or an audio device is missing it
// runs quiet: every call is accepted and nothing plays. An effect that
// cannot be loaded or finds no free channel returns id 0. SDL_mixer cannot shift
// pitch, so the pitch argument is accepted and ignored. One at a time: the device
// and its channels are process-wide.

#include <map>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerLibrary;

class SdlAudio : public AudioBackend {
public:
    // Opens the default audio device (SDL_AUDIODRIVER picks the driver) through
    // the system's SDL_mixer.
    SdlAudio();
    // Through `mixer`; null runs quiet after one warning that gives `why`.
    SdlAudio(const MixerLibrary* mixer, const std::string& why);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False in quiet mode.
    bool isOpen() const { return open_; }

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override;

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;

    // True while the effect with this id still sounds.
    bool isEffectPlaying(unsigned id) const;

private:
    void start(const MixerLibrary* mixer, const std::string& why);
    Mix_Music* loadMusic(const std::string& file);
    Mix_Chunk* loadChunk(const std::string& file);
    int channelOf(unsigned id) const;

    const MixerLibrary* mix_ = nullptr;  // null without the library
    bool open_ = false;
    bool subsystem_ = false;
    std::map<std::string, Mix_Music*> music_;   // by the game's file name; null = could not load
    std::map<std::string, Mix_Chunk*> chunks_;  // likewise
    Mix_Music* current_ = nullptr;
    std::vector<unsigned> channelIds_;  // the id of the effect last started on each channel
    unsigned nextId_ = 1;
};

}  // namespace engine
