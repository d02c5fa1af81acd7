#pragma once
// One finger. Points are window pixels, origin bottom-left, y up.

#include "engine/Math.h"

namespace engine {

class Touch {
public:
    Touch(int id, Vec2 start) : id_(id), start_(start), previous_(start), location_(start) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 p) { previous_ = location_; location_ = p; }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

// Passed to listeners; a listener may stop the event reaching the others.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

}  // namespace engine
