#pragma once
// The game's audio service: one music channel and any number of effects, each
// effect known by the id that starting it returns (0 when nothing plays).
//
// It forwards to a backend. Until a host installs one, a RecordingAudio stands in,
// so tests and the headless host are silent and nothing opens an audio device;
// the desktop host installs an SdlAudio. Missing or undecodable files play
// nothing; no audio device means silence.

#include <memory>
#include <string>

#include "engine/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();

    // null puts back a fresh RecordingAudio.
    void setBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }
    // Drops the backend (closing the device) and installs a fresh recorder.
    void end() { setBackend(nullptr); }

    void preloadBackgroundMusic(const std::string& file) { backend_->preloadMusic(file); }
    void playBackgroundMusic(const std::string& file, bool loop = false) { backend_->playMusic(file, loop); }
    void pauseBackgroundMusic() { backend_->pauseMusic(); }
    void resumeBackgroundMusic() { backend_->resumeMusic(); }
    void stopBackgroundMusic(bool releaseData = false) { backend_->stopMusic(releaseData); }
    bool isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) {
        return backend_->playEffect(file, loop, pitch, pan, gain);
    }
    void stopEffect(unsigned id) { backend_->stopEffect(id); }
    void stopAllEffects() { backend_->stopAllEffects(); }
    void preloadEffect(const std::string& file) { backend_->preloadEffect(file); }
    void unloadEffect(const std::string& file) { backend_->unloadEffect(file); }

private:
    AudioEngine();
    std::shared_ptr<AudioBackend> backend_;
};

}  // namespace engine
