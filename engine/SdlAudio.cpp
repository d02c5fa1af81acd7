/*
 * Plays music and effects through the mixer behind mix_, keeping loaded data in two caches keyed
 * by file name. start() sets open_ only once the device has opened, and the loaders return null
 * before touching the mixer while it is false. playEffect() records a fresh id for the channel the
 * mixer picked in channelIds_, and the stop and query calls search that list to turn an id back
 * into a channel.
 */
#include "engine/SdlAudio.h"

#include <SDL.h>

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MixerLibrary.h"

namespace engine {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

// The device and the mixer: a machine without sound plays silently.
void note(const char* what, const std::string& file) {
    log(LogLevel::Debug, "audio", std::string(what) + " " + file + ": " + SDL_GetError());
}

// A sound the game names: missing, or there but not decodable (a damaged file).
void reportUnloaded(const std::string& file, const std::string& path) {
    if (path.empty()) Log::reportMissing("audio", file);
    else Log::reportDamaged("audio", path, std::string("cannot decode: ") + SDL_GetError());
}
}  // namespace

SdlAudio::SdlAudio() {
    std::string why;
    const MixerLibrary* mixer = MixerLibrary::get(&why);
    start(mixer, why);
}

SdlAudio::SdlAudio(const MixerLibrary* mixer, const std::string& why) { start(mixer, why); }

void SdlAudio::start(const MixerLibrary* mixer, const std::string& why) {
    if (!mixer) {
        log(LogLevel::Warning, "audio", "no sound, the mixer did not load: " + why);
        return;
    }
    mix_ = mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        note("no audio subsystem", "");
        return;
    }
    // Set before the device is opened, so the destructor still shuts the subsystem down when
    // openAudio fails below.
    subsystem_ = true;
    if ((mix_->init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) note("no mp3 decoder", "");
    if (mix_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        note("no audio device", "");
        return;
    }
    open_ = true;
    // Sized by what the mixer really allocated, so that an index in this list is a channel number.
    // 0 marks a channel without an effect.
    channelIds_.assign(size_t(mix_->allocateChannels(kFirstChannels)), 0);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // Playback stops before the data is freed, because the channels read the chunks directly,
        // and the data is freed before the device closes.
        mix_->haltChannel(-1);
        mix_->haltMusic();
        for (auto& [file, chunk] : chunks_)
            if (chunk) mix_->freeChunk(chunk);
        for (auto& [file, music] : music_)
            if (music) mix_->freeMusic(music);
        mix_->closeAudio();
    }
    if (subsystem_) {
        mix_->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// --- music ---------------------------------------------------------------------

Mix_Music* SdlAudio::loadMusic(const std::string& file) {
    if (!open_) return nullptr;
    auto it = music_.find(file);
    if (it != music_.end()) return it->second;
    Mix_Music* music = nullptr;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty() || !(music = mix_->loadMusic(path.c_str()))) reportUnloaded(file, path);
    music_[file] = music;  // remember failures too, so a missing file is looked up once
    return music;
}

void SdlAudio::preloadMusic(const std::string& file) { loadMusic(file); }

void SdlAudio::playMusic(const std::string& file, bool loop) {
    if (!open_) return;
    // The old track stops even if the new one fails to load, leaving silence and a null current_.
    mix_->haltMusic();
    current_ = loadMusic(file);
    if (current_ && mix_->playMusic(current_, loop ? -1 : 0) != 0) {
        note("cannot play music", file);
        current_ = nullptr;
    }
}

void SdlAudio::pauseMusic() {
    if (open_) mix_->pauseMusic();
}

void SdlAudio::resumeMusic() {
    if (open_) mix_->resumeMusic();
}

void SdlAudio::stopMusic(bool releaseData) {
    if (!open_) return;
    mix_->haltMusic();
    if (releaseData && current_) {
        // The cache entry goes first, or the next loadMusic() would hand out a freed pointer. The
        // search is by value because current_ does not carry its file name.
        for (auto it = music_.begin(); it != music_.end();)
            it = it->second == current_ ? music_.erase(it) : std::next(it);
        mix_->freeMusic(current_);
    }
    current_ = nullptr;
}

// The mixer counts paused music as playing, hence the second test.
bool SdlAudio::isMusicPlaying() const { return open_ && mix_->playingMusic() && !mix_->pausedMusic(); }

// --- effects -------------------------------------------------------------------

Mix_Chunk* SdlAudio::loadChunk(const std::string& file) {
    if (!open_) return nullptr;
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty() || !(chunk = mix_->loadChunk(SDL_RWFromFile(path.c_str(), "rb"), 1))) reportUnloaded(file, path);
    chunks_[file] = chunk;
    return chunk;
}

void SdlAudio::preloadEffect(const std::string& file) { loadChunk(file); }

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    Mix_Chunk* chunk = loadChunk(file);
    if (!chunk) return 0;
    int channel = mix_->playChannel(-1, chunk, loop ? -1 : 0, -1);
    // The count doubles from 32 through 64 and 128 to 256; beyond that, an effect that finds no
    // channel returns 0.
    if (channel < 0 && int(channelIds_.size()) < kMaxChannels) {
        // Every channel is busy: open more and try again.
        const int wanted = std::min(kMaxChannels, int(channelIds_.size()) * 2);
        channelIds_.resize(size_t(mix_->allocateChannels(wanted)), 0);
        channel = mix_->playChannel(-1, chunk, loop ? -1 : 0, -1);
    }
    if (channel < 0 || channel >= int(channelIds_.size())) return 0;
    const float g = std::clamp(gain, 0.0f, 1.0f);
    // The mixer keeps a channel's volume from one sound to the next, so it is set for each effect.
    // With a maximum of 128, gain 0.5 gives int(64.5), which is 64.
    mix_->volume(channel, int(g * MIX_MAX_VOLUME + 0.5f));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives 127 on the left and
    // 255 on the right.
    const auto left = Uint8(std::min(255.0f, 255.0f * (1.0f - p)));
    const auto right = Uint8(std::min(255.0f, 255.0f * (1.0f + p)));
    mix_->setPanning(channel, left, right);
    (void)pitch;
    const unsigned id = nextId_++;
    // When the counter wraps, 0 is skipped because it means no effect.
    if (nextId_ == 0) nextId_ = 1;
    channelIds_[size_t(channel)] = id;
    return id;
}

int SdlAudio::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (size_t i = 0; i < channelIds_.size(); ++i)
        if (channelIds_[i] == id) return int(i);
    return -1;
}

bool SdlAudio::isEffectPlaying(unsigned id) const {
    const int channel = channelOf(id);
    // An id stays in the list after its sound ends by itself, so the mixer has to be asked as
    // well. In quiet mode the list is empty and mix_ is not touched.
    return channel >= 0 && mix_->playing(channel);
}

void SdlAudio::stopEffect(unsigned id) {
    // A channel that has since been taken by a newer effect carries the newer id,
    // so a stale id never stops somebody else's sound.
    const int channel = channelOf(id);
    if (channel < 0) return;
    mix_->haltChannel(channel);
    channelIds_[size_t(channel)] = 0;
}

void SdlAudio::stopAllEffects() {
    if (!open_) return;
    mix_->haltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}

void SdlAudio::unloadEffect(const std::string& file) {
    // A file whose load failed has a null entry; erasing it lets the next request look the file up
    // again.
    auto it = chunks_.find(file);
    if (it == chunks_.end()) return;
    if (Mix_Chunk* chunk = it->second) {
        // A chunk must not be freed while a channel still reads it.
        for (size_t i = 0; i < channelIds_.size(); ++i)
            if (mix_->getChunk(int(i)) == chunk) {
                mix_->haltChannel(int(i));
                channelIds_[i] = 0;
            }
        mix_->freeChunk(chunk);
    }
    chunks_.erase(it);
}

}  // namespace engine
