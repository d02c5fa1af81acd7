/*
 * Stands in for a sound device by appending each call to a bounded list and updating a little
 * state that the queries read. Music state is one file name plus a paused flag; effects are
 * tracked by id in active_ and, with their file names, in effectFiles_. Those two must change
 * together, because unloading works by file name and stopping by id.
 */
#include "engine/RecordingAudio.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
std::string number(float v) {
    char buf[32];
    // %g drops trailing zeros, so 1.0 is logged as "1" and 0.5 as "0.5".
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

RecordingAudio::Call named(const char* op) {
    RecordingAudio::Call call;
    call.op = op;
    return call;
}
}  // namespace

std::string RecordingAudio::Call::toString() const {
    std::string s = op;
    if (!file.empty()) s += " " + file;
    if (op == "playMusic") s += loop ? " loop=1" : " loop=0";
    if (op == "playEffect") {
        s += loop ? " loop=1" : " loop=0";
        s += " pitch=" + number(pitch) + " pan=" + number(pan) + " gain=" + number(gain);
        s += " -> " + std::to_string(id);
    }
    if (op == "stopEffect") s += " " + std::to_string(id);
    if (op == "stopMusic" && releaseData) s += " release";
    return s;
}

void RecordingAudio::record(Call call) {
    // At 100000 calls the oldest 50000 go in one step, so the costly shift of the vector happens
    // once per 50000 calls and not on each one.
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    calls_.push_back(std::move(call));
}

std::vector<RecordingAudio::Call> RecordingAudio::callsTo(const std::string& op) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

std::vector<std::string> RecordingAudio::log() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const Call& c : calls_) out.push_back(c.toString());
    return out;
}

void RecordingAudio::preloadMusic(const std::string& file) { record({.op = "preloadMusic", .file = file}); }

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    record({.op = "playMusic", .file = file, .loop = loop});
    // Replaces any music already playing without logging a stop, and also ends a pause.
    music_ = file;
    paused_ = false;
}

void RecordingAudio::pauseMusic() {
    record(named("pauseMusic"));
    // Set even with no music; the queries check music_ too, so nothing then reads as paused.
    paused_ = true;
}

void RecordingAudio::resumeMusic() {
    record(named("resumeMusic"));
    paused_ = false;
}

void RecordingAudio::stopMusic(bool releaseData) {
    Call call = named("stopMusic");
    call.releaseData = releaseData;
    record(std::move(call));
    music_.clear();
    paused_ = false;
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = nextId_++;
    // Keeps 0 from being handed out as an id when the counter wraps after the largest unsigned
    // value.
    if (nextId_ == 0) nextId_ = 1;
    record({.op = "playEffect", .file = file, .loop = loop, .pitch = pitch, .pan = pan, .gain = gain, .id = id});
    active_.insert(id);
    effectFiles_.emplace_back(id, file);
    return id;
}

// An unknown or already stopped id is still logged but changes no other state.
void RecordingAudio::stopEffect(unsigned id) {
    Call call = named("stopEffect");
    call.id = id;
    record(std::move(call));
    active_.erase(id);
    std::erase_if(effectFiles_, [id](const auto& e) { return e.first == id; });
}

void RecordingAudio::stopAllEffects() {
    record(named("stopAllEffects"));
    active_.clear();
    effectFiles_.clear();
}

void RecordingAudio::preloadEffect(const std::string& file) { record({.op = "preloadEffect", .file = file}); }

void RecordingAudio::unloadEffect(const std::string& file) {
    record({.op = "unloadEffect", .file = file});
    // Ends each started effect of this file. The predicate also removes the id from active_, since
    // the pair holding it is about to go.
    std::erase_if(effectFiles_, [&](const auto& e) {
        if (e.second != file) return false;
        active_.erase(e.first);
        return true;
    });
}

}  // namespace engine
