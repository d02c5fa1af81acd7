#pragma once
// An audio backend that plays nothing and records every call with its arguments,
// for tests and the headless host. It keeps just enough state to answer like a
// device would: the current music and whether it plays, and which effects were
// started and not stopped (it has no clock, so one-shots never end by themselves).
// It never looks at files: every effect gets a fresh id (1, 2, 3 ...).

#include <set>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

class RecordingAudio : public AudioBackend {
public:
    struct Call {
        std::string op;  // the backend method's name: "playMusic", "playEffect", "stopEffect" ...
        std::string file;
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
        unsigned id = 0;  // returned by playEffect, passed to stopEffect
        bool releaseData = false;
        // One line, e.g. "playEffect a.mp3 loop=1 pitch=1 pan=0 gain=1 -> 3".
        std::string toString() const;
    };

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override { return !music_.empty() && !paused_; }

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;

    // Oldest first. Past kMaxCalls the older half is dropped, so a long headless
    // run cannot grow without bound.
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsTo(const std::string& op) const;
    std::vector<std::string> log() const;
    void clear() { calls_.clear(); }

    // The music last started and not stopped ("" when none), and whether it is paused.
    const std::string& currentMusic() const { return music_; }
    bool isMusicPaused() const { return !music_.empty() && paused_; }
    bool isEffectActive(unsigned id) const { return active_.count(id) != 0; }
    size_t activeEffectCount() const { return active_.size(); }

    static constexpr size_t kMaxCalls = 100000;

private:
    void record(Call call);
    std::vector<Call> calls_;
    std::string music_;
    bool paused_ = false;
    unsigned nextId_ = 1;
    std::set<unsigned> active_;
    std::vector<std::pair<unsigned, std::string>> effectFiles_;
};

}  // namespace engine
