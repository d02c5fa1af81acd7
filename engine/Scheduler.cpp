#include "engine/Scheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/Node.h"

namespace engine {

namespace {
// Float steps of 1/60 s add up to slightly less than a multiple of 0.05 s; the
// tolerance keeps the 0.05 s and 0.1 s ticks firing on the exact frame.
constexpr double kTolerance = 1e-6;
}  // namespace

void Scheduler::schedule(Callback callback, Node* target, float interval, int repeat, float delay,
                         const std::string& key) {
    unschedule(key, target);
    Entry e{std::move(callback), target, std::max(0.0, double(interval)), 0.0, std::max(0.0, double(delay)),
            repeat, 0, key, false};
    if (updating_) {
        added_.push_back(std::move(e));
    } else {
        entries_.push_back(std::move(e));
    }
}

void Scheduler::removeWhere(const std::function<bool(const Entry&)>& match) {
    for (auto* list : {&entries_, &added_}) {
        for (Entry& e : *list)
            if (!e.removed && match(e)) e.removed = true;
    }
    sweep();
}

void Scheduler::sweep() {
    if (updating_) return;
    // A callback may own the last reference to a node, whose destructor
    // unschedules: take the dead entries out before they are destroyed.
    std::vector<Entry> dead;
    for (auto* list : {&entries_, &added_}) {
        auto split = std::stable_partition(list->begin(), list->end(), [](const Entry& e) { return !e.removed; });
        std::move(split, list->end(), std::back_inserter(dead));
        list->erase(split, list->end());
    }
}

void Scheduler::unscheduleAll() {
    removeWhere([](const Entry&) { return true; });
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    removeWhere([&](const Entry& e) { return e.target == target && e.key == key; });
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    removeWhere([&](const Entry& e) { return e.target == target; });
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    for (const auto* list : {&entries_, &added_})
        for (const Entry& e : *list)
            if (!e.removed && e.target == target && e.key == key) return true;
    return false;
}

void Scheduler::update(float dt) {
    updating_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        Node* target = entries_[i].target;
        if (target && !target->isRunning()) continue;
        entries_[i].elapsed += dt;
        // Keep the target alive while its callbacks run.
        RefPtr<Node> keep(target);
        while (!entries_[i].removed) {
            Entry& e = entries_[i];
            const double due = e.fired == 0 ? e.firstDelay : e.interval;
            if (e.elapsed + kTolerance < due) break;
            e.elapsed -= due;
            if (e.elapsed < 0) e.elapsed = 0;
            ++e.fired;
            const bool last = e.repeat >= 0 && e.fired > e.repeat;
            if (last) e.removed = true;
            // Entries neither move nor die while updating_ is set, so the
            // callback can run in place.
            e.callback(due > 0 ? float(due) : dt);
            if (last) break;
            if (due <= 0) break;  // every-frame callbacks fire once a frame
        }
    }
    updating_ = false;
    std::vector<Entry> fresh;
    fresh.swap(added_);
    sweep();
    for (Entry& e : fresh)
        if (!e.removed) entries_.push_back(std::move(e));
}

}  // namespace engine
