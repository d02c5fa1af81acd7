#pragma once
// What the audio engine plays through. File names arrive exactly as the game
// passed them; a backend that touches files resolves them itself. An effect id of
// 0 means "nothing is playing": stopping it does nothing.

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // --- the one music channel ----------------------------------------------
    virtual void preloadMusic(const std::string& file) = 0;
    // Replaces whatever music plays.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // releaseData also frees the decoded music.
    virtual void stopMusic(bool releaseData) = 0;
    // True while music is audible (started, not paused, not stopped, not over).
    virtual bool isMusicPlaying() const = 0;

    // --- effects --------------------------------------------------------------
    // pitch 1 is the recorded pitch, pan -1 (left) to 1 (right), gain 0 to 1.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    // Stops the effect's channels and frees it.
    virtual void unloadEffect(const std::string& file) = 0;
};

}  // namespace engine
