/*
 * Builds a tree of nodes from skeleton data and poses it over time. init() copies the skeleton and
 * makes one node per bone, so bones_ and skeleton_.bones share their indices, which the timelines
 * and attachments rely on. play() picks an animation and resets the clock; update() then advances
 * time_, counts runs in loops_ and has applyPose() write the sampled keys to the bones.
 */
#include "engine/SkeletonNode.h"

#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

// Linear between the keys around t; the first and last keys hold outside them.
Vec2 sample(const std::vector<SkeletonData::Key>& keys, float t) {
    // The list must not be empty, which applyPose() checks before each call.
    if (t <= keys.front().time) return {keys.front().x, keys.front().y};
    for (size_t i = 1; i < keys.size(); ++i) {
        const SkeletonData::Key& a = keys[i - 1];
        const SkeletonData::Key& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            // With x 10 at 1 s and 30 at 3 s, t = 1.5 gives f = 0.25 and x = 15. Of two keys at
            // the same time, the earlier counts at that exact time and the later just after it,
            // which makes a jump.
            const float f = span > 0 ? (t - a.time) / span : 1;
            return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
        }
    }
    return {keys.back().x, keys.back().y};
}

std::string atlasFolder(const std::string& atlas) {
    // A file names its folder; anything else is the folder itself.
    const std::string path = FileUtils::getInstance()->fullPathForFilename(atlas);
    if (path.empty()) return atlas;
    const size_t slash = atlas.find_last_of('/');
    // "hero/parts.png" gives "hero"; a file with no slash gives an empty folder, for which init()
    // adds no prefix.
    return slash == std::string::npos ? std::string() : atlas.substr(0, slash);
}

}  // namespace

SkeletonNode* SkeletonNode::create(const SkeletonData& data, size_t skeleton, const std::string& folder) {
    if (skeleton >= data.getSkeletons().size()) return nullptr;
    return createObject<SkeletonNode>(data.getSkeletons()[skeleton], folder);
}

SkeletonNode* SkeletonNode::createFromFiles(const std::string& dataFile, const std::string& atlas, int times) {
    const std::optional<SkeletonData> data = SkeletonData::load(dataFile);
    if (!data || data->getSkeletons().empty() || data->getSkeletons()[0].animations.empty()) {
        log(LogLevel::Debug, "skeleton", dataFile + ": nothing to show");
        return nullptr;
    }
    SkeletonNode* node = create(*data, 0, atlasFolder(atlas));
    if (node) node->play(size_t(0), times);
    return node;
}

bool SkeletonNode::init(const SkeletonData::Skeleton& skeleton, const std::string& folder) {
    skeleton_ = skeleton;
    // A parent has to come earlier in the list than its children, since its node is looked up in
    // bones_ here.
    for (const SkeletonData::Bone& b : skeleton_.bones) {
        Node* bone = Node::create();
        if (!bone) return false;
        bone->setName(b.name);
        (b.parent >= 0 ? bones_[size_t(b.parent)] : static_cast<Node*>(this))->addChild(bone);
        bones_.push_back(bone);
    }
    resetPose();
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    for (const SkeletonData::Attachment& a : skeleton_.attachments) {
        Sprite* sprite = Sprite::create(prefix + a.picture);
        if (!sprite) continue;
        sprite->setPosition(a.position);
        sprite->setRotation(a.rotation);
        sprite->setScale(a.scaleX, a.scaleY);
        bones_[size_t(a.bone)]->addChild(sprite, a.z);
    }
    return true;
}

void SkeletonNode::resetPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const SkeletonData::Bone& b = skeleton_.bones[i];
        bones_[i]->setPosition(b.position);
        bones_[i]->setRotation(b.rotation);
        bones_[i]->setScale(b.scaleX, b.scaleY);
    }
}

Node* SkeletonNode::getBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (skeleton_.bones[i].name == name) return bones_[i];
    return nullptr;
}

const std::string& SkeletonNode::getAnimationName() const {
    static const std::string kNone;
    return animation_ >= 0 ? skeleton_.animations[size_t(animation_)].name : kNone;
}

bool SkeletonNode::play(size_t animation, int times) {
    if (animation >= skeleton_.animations.size()) return false;
    animation_ = int(animation);
    times_ = times;
    loops_ = 0;
    time_ = 0;
    playing_ = true;
    // Clears what the previous animation moved, since applyPose() leaves properties without keys
    // alone. Posing at 0 then shows the first frame without waiting for an update.
    resetPose();
    applyPose(0);
    return true;
}

bool SkeletonNode::play(const std::string& name, int times) {
    for (size_t i = 0; i < skeleton_.animations.size(); ++i)
        if (skeleton_.animations[i].name == name) return play(i, times);
    return false;
}

void SkeletonNode::stop() { playing_ = false; }

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonNode::applyPose(float t) {
    if (animation_ < 0) return;
    for (const SkeletonData::BoneTimeline& line : skeleton_.animations[size_t(animation_)].bones) {
        Node* bone = bones_[size_t(line.bone)];
        // Rotation is interpolated as a plain number: from 350 to 10 degrees the bone turns back
        // through 180.
        if (!line.rotation.empty()) bone->setRotation(sample(line.rotation, t).x);
        if (!line.position.empty()) bone->setPosition(sample(line.position, t));
        if (!line.scale.empty()) {
            const Vec2 s = sample(line.scale, t);
            bone->setScale(s.x, s.y);
        }
    }
}

void SkeletonNode::update(float dt) {
    if (!playing_ || animation_ < 0) return;
    const float duration = skeleton_.animations[size_t(animation_)].duration;
    time_ += dt;
    const bool finite = times_ > 0;
    // An animation without length ends a finite run at once; an endless one counts a run per
    // update.
    if (duration <= 0) {
        loops_ = finite ? times_ : loops_ + 1;
        time_ = 0;
    } else {
        // The epsilon lets a run of whole frames end on its last frame.
        while (time_ + 1e-5f >= duration && !(finite && loops_ >= times_)) {
            // A long frame can finish several runs, and the remainder carries over: duration 1,
            // time_ 0.9 and dt 0.25 leave 0.15. The clamp is for a run ended early by the epsilon,
            // where the difference is slightly negative.
            time_ = std::max(0.0f, time_ - duration);
            ++loops_;
        }
    }
    if (finite && loops_ >= times_) {
        loops_ = times_;
        playing_ = false;
        // Uses duration, not time_, which has already wrapped back towards the start.
        applyPose(duration);
        if (onComplete_) {
            // The callback may release this node or set another callback, so both the node and the
            // function are held until it returns. playing_ is already false, so it may also call
            // play() to start a new run.
            RefPtr<Node> keep(this);
            auto fn = onComplete_;
            fn();
        }
        return;
    }
    applyPose(time_);
}

}  // namespace engine
