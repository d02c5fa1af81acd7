/*
 * Creates the one audio engine on first use and keeps backend_ non-null, so the forwarding methods
 * can call it without a check.
 */
#include "engine/AudioEngine.h"

#include "engine/RecordingAudio.h"

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

AudioEngine::AudioEngine() : backend_(std::make_shared<RecordingAudio>()) {}

void AudioEngine::setBackend(std::shared_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_shared<RecordingAudio>();
}

}  // namespace engine
