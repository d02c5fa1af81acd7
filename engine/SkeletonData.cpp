/*
 * Turns JSON text into skeletons whose cross references are already resolved to bone indices.
 * parse() hands each entry to readSkeleton(), which reads bones first, then attachments and
 * animations, since those name bones that must already be in the list. The small readers share one
 * convention: an absent optional member keeps the default already in the target, while a wrong
 * type returns false. That false travels up through each caller and ends in an empty result, so
 * half-filled structures are dropped and never reach the user.
 */
#include "engine/SkeletonData.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"

namespace engine {

namespace {

using Value = rapidjson::Value;

// Optional number member: false when present but not a finite number.
bool optNumber(const Value& o, const char* key, float* out) {
    // An absent member counts as success and leaves the target alone, so a bone without "scaleX"
    // keeps 1. Callers that require a member test HasMember() first.
    auto it = o.FindMember(key);
    if (it == o.MemberEnd()) return true;
    if (!it->value.IsNumber()) return false;
    const double d = it->value.GetDouble();
    if (!std::isfinite(d)) return false;
    *out = float(d);
    return true;
}

// Same convention as optNumber(): absent is fine and keeps the old text, any type but a string
// fails.
bool optString(const Value& o, const char* key, std::string* out) {
    auto it = o.FindMember(key);
    if (it == o.MemberEnd()) return true;
    if (!it->value.IsString()) return false;
    *out = it->value.GetString();
    return true;
}

// Linear search, which the kMaxBones limit keeps short. Returns -1 when no bone has the name;
// callers treat that as malformed data, except in the check for duplicates, where it is the good
// case.
int findBone(const std::vector<SkeletonData::Bone>& bones, const std::string& name) {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

// Reads one channel of a bone's timeline; an absent channel leaves the list empty and succeeds.
// With pair set a key takes "x" and "y", each 0 when absent; otherwise it needs "value", which is
// stored in x.
bool readKeys(const Value& timeline, const char* key, bool pair, std::vector<SkeletonData::Key>* out) {
    auto it = timeline.FindMember(key);
    if (it == timeline.MemberEnd()) return true;
    if (!it->value.IsArray()) return false;
    for (const Value& k : it->value.GetArray()) {
        if (!k.IsObject()) return false;
        SkeletonData::Key key_;
        // HasMember() makes the time mandatory, since optNumber() alone would accept its absence
        // and leave 0.
        if (!k.HasMember("time") || !optNumber(k, "time", &key_.time) || key_.time < 0) return false;
        if (pair) {
            if (!optNumber(k, "x", &key_.x) || !optNumber(k, "y", &key_.y)) return false;
        } else {
            if (!k.HasMember("value") || !optNumber(k, "value", &key_.x)) return false;
        }
        out->push_back(key_);
    }
    // The file may list keys in any order, but BoneTimeline promises them sorted. The stable sort
    // keeps keys of equal time in file order: times 0.5, 0, 0.5 become 0, then the two 0.5 keys as
    // written.
    std::stable_sort(out->begin(), out->end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return true;
}

bool readSkeleton(const Value& s, SkeletonData::Skeleton* out) {
    if (!s.IsObject() || !optString(s, "name", &out->name)) return false;
    auto bones = s.FindMember("bones");
    if (bones == s.MemberEnd() || !bones->value.IsArray() || bones->value.Empty()) return false;
    // Exactly 256 bones still pass and 257 fail. The count is checked before any bone is read.
    if (bones->value.Size() > SkeletonData::kMaxBones) return false;
    for (const Value& b : bones->value.GetArray()) {
        if (!b.IsObject()) return false;
        SkeletonData::Bone bone;
        std::string parent;
        if (!b.HasMember("name") || !optString(b, "name", &bone.name) || bone.name.empty()) return false;
        if (findBone(out->bones, bone.name) >= 0) return false;  // names are unique
        if (!optString(b, "parent", &parent)) return false;
        if (!parent.empty()) {
            // The bone itself is not in the list yet, so it cannot be its own parent, and a
            // parent's index is always below its child's. This rules out cycles and lets a single
            // forward pass handle parents before children.
            bone.parent = findBone(out->bones, parent);  // parents come first
            if (bone.parent < 0) return false;
        }
        if (!optNumber(b, "x", &bone.position.x) || !optNumber(b, "y", &bone.position.y) ||
            !optNumber(b, "rotation", &bone.rotation) || !optNumber(b, "scaleX", &bone.scaleX) ||
            !optNumber(b, "scaleY", &bone.scaleY))
            return false;
        out->bones.push_back(bone);
    }
    auto attachments = s.FindMember("attachments");
    if (attachments != s.MemberEnd()) {
        if (!attachments->value.IsArray()) return false;
        for (const Value& a : attachments->value.GetArray()) {
            if (!a.IsObject()) return false;
            SkeletonData::Attachment at;
            std::string bone;
            float z = 0;
            // A missing "bone" member fails here as well: the name stays empty, and no bone with
            // an empty name gets past the check above.
            if (!optString(a, "bone", &bone) || (at.bone = findBone(out->bones, bone)) < 0) return false;
            if (!a.HasMember("picture") || !optString(a, "picture", &at.picture) || at.picture.empty()) return false;
            if (!optNumber(a, "x", &at.position.x) || !optNumber(a, "y", &at.position.y) ||
                !optNumber(a, "rotation", &at.rotation) || !optNumber(a, "scaleX", &at.scaleX) ||
                !optNumber(a, "scaleY", &at.scaleY) || !optNumber(a, "z", &z))
                return false;
            // The fraction is cut off toward zero: 2.7 becomes 2 and -1.5 becomes -1.
            at.z = int(z);
            out->attachments.push_back(at);
        }
    }
    auto animations = s.FindMember("animations");
    if (animations != s.MemberEnd()) {
        if (!animations->value.IsArray()) return false;
        for (const Value& a : animations->value.GetArray()) {
            if (!a.IsObject()) return false;
            SkeletonData::Animation anim;
            // Name and duration may both be absent, leaving an empty name and 0 seconds. Key times
            // are not compared with the duration.
            if (!optString(a, "name", &anim.name) || !optNumber(a, "duration", &anim.duration) || anim.duration < 0)
                return false;
            auto timelines = a.FindMember("bones");
            if (timelines != a.MemberEnd()) {
                if (!timelines->value.IsObject()) return false;
                for (const auto& m : timelines->value.GetObject()) {
                    SkeletonData::BoneTimeline t;
                    // Timelines are keyed by bone name in the file but stored by index. A name
                    // that is not in this skeleton rejects the whole data, not just the timeline.
                    t.bone = findBone(out->bones, m.name.GetString());
                    if (t.bone < 0 || !m.value.IsObject()) return false;
                    if (!readKeys(m.value, "rotation", false, &t.rotation) ||
                        !readKeys(m.value, "position", true, &t.position) ||
                        !readKeys(m.value, "scale", true, &t.scale))
                        return false;
                    anim.bones.push_back(std::move(t));
                }
            }
            out->animations.push_back(std::move(anim));
        }
    }
    return true;
}

}  // namespace

// An empty "skeletons" array is valid and gives data without skeletons; a missing one gives no
// data. Names are not checked for duplicates between skeletons.
std::optional<SkeletonData> SkeletonData::parse(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());  // no recursion on deep input
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
    auto skeletons = doc.FindMember("skeletons");
    if (skeletons == doc.MemberEnd() || !skeletons->value.IsArray()) return std::nullopt;
    SkeletonData data;
    for (const Value& s : skeletons->value.GetArray()) {
        Skeleton skeleton;
        // One bad skeleton discards the good ones read before it.
        if (!readSkeleton(s, &skeleton)) return std::nullopt;
        data.skeletons_.push_back(std::move(skeleton));
    }
    return data;
}

// An unreadable file and malformed content look the same to the caller: both give an empty
// optional.
std::optional<SkeletonData> SkeletonData::load(const std::string& file) {
    const std::optional<std::string> text = FileUtils::getInstance()->getContents(file);
    if (!text) return std::nullopt;
    return parse(*text);
}

}  // namespace engine
