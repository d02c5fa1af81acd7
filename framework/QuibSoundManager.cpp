/*
 * Passes sound requests on to the audio engine and holds back new effects while soundOn_ is false.
 * Starting a loop stores the engine's effect id beside the file name, and stopping it finds the id
 * again by that name.
 */
#include "framework/QuibSoundManager.h"

#include <algorithm>

#include "engine/AudioEngine.h"

using engine::AudioEngine;

namespace {
constexpr float kPitch = 1.0f, kPan = 0.0f, kGain = 1.0f;
}

QuibSoundManager* QuibSoundManager::getInstance() {
    // Lives for the whole run.
    static QuibSoundManager* instance = new QuibSoundManager();
    return instance;
}

void QuibSoundManager::onStopSound() {
    soundOn_ = false;
    AudioEngine::getInstance()->stopAllEffects();
    // The call above has stopped the loops, so their ids must go too, or a later onStopLoopEffect
    // would pass on an id that no longer plays.
    loops_.clear();
    AudioEngine::getInstance()->pauseBackgroundMusic();
}

void QuibSoundManager::onPlaySound() {
    soundOn_ = true;
    AudioEngine::getInstance()->resumeBackgroundMusic();
}

void QuibSoundManager::onPlayEffect(const std::string& file) {
    if (!soundOn_) return;
    AudioEngine::getInstance()->playEffect(file, false, kPitch, kPan, kGain);
}

void QuibSoundManager::playClickToolDouDou() { onPlayEffect("doudou.mp3"); }

void QuibSoundManager::onPlayLoopEffect(const std::string& file) {
    if (!soundOn_) return;
    const unsigned id = AudioEngine::getInstance()->playEffect(file, true, kPitch, kPan, kGain);
    loops_.push_back(LOOPEFFECT{file, id});
}

void QuibSoundManager::onStopLoopEffect(const std::string& file) {
    auto it = std::find_if(loops_.begin(), loops_.end(), [&](const LOOPEFFECT& e) { return e.name == file; });
    if (it == loops_.end()) return;
    // Copied out before the erase, which destroys the entry and makes the iterator invalid.
    const unsigned id = it->id;
    loops_.erase(it);
    AudioEngine::getInstance()->stopEffect(id);
}

void QuibSoundManager::onStopAllLoopEffect() {
    std::vector<LOOPEFFECT> loops;
    // The member list is empty before the first stop, and the walk runs over the local one.
    loops.swap(loops_);
    for (const LOOPEFFECT& e : loops) AudioEngine::getInstance()->stopEffect(e.id);
}

void QuibSoundManager::onPlayBgSound(const std::string& file) {
    AudioEngine::getInstance()->playBackgroundMusic(file, true);
    if (!soundOn_) AudioEngine::getInstance()->stopBackgroundMusic();
}

void QuibSoundManager::onPreloaderBgSound(const std::string& file) {
    AudioEngine::getInstance()->preloadBackgroundMusic(file);
}

void QuibSoundManager::onStopBgSoundAD() {
    if (soundOn_) AudioEngine::getInstance()->pauseBackgroundMusic();
}

void QuibSoundManager::onPlayBgSoundAD() {
    // With sound off the end of an ad must not bring back music that the switch has paused.
    if (soundOn_) AudioEngine::getInstance()->resumeBackgroundMusic();
}

void QuibSoundManager::onPreloadEffect(const std::string& file) { AudioEngine::getInstance()->preloadEffect(file); }

void QuibSoundManager::onStopAllEffect() { AudioEngine::getInstance()->stopAllEffects(); }
