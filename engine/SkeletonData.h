#pragma once
// Skeletal animation data in the project's own JSON format (resources/README.md,
// "Skeleton files"): skeletons made of bones (a tree, each with a position,
// rotation and scale), picture attachments hung on bones, and animations of
// key frames of bone rotation, position and scale.
//
// Reading is all or nothing: any malformed part gives no data at all.

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class SkeletonData {
public:
    struct Bone {
        std::string name;
        int parent = -1;  // index of an earlier bone, -1 for a root
        Vec2 position;
        float rotation = 0;  // degrees, clockwise
        float scaleX = 1, scaleY = 1;
    };
    struct Attachment {
        int bone = 0;
        std::string picture;  // relative to the atlas folder
        Vec2 position;
        float rotation = 0;
        float scaleX = 1, scaleY = 1;
        int z = 0;
    };
    // A key: a time in seconds and one or two values (rotation uses x only).
    struct Key {
        float time = 0;
        float x = 0, y = 0;
    };
    struct BoneTimeline {
        int bone = 0;
        std::vector<Key> rotation, position, scale;  // sorted by time
    };
    struct Animation {
        std::string name;
        float duration = 0;  // seconds
        std::vector<BoneTimeline> bones;
    };
    struct Skeleton {
        std::string name;
        std::vector<Bone> bones;
        std::vector<Attachment> attachments;
        std::vector<Animation> animations;
    };

    static std::optional<SkeletonData> parse(const std::string& json);
    // Found through the search paths.
    static std::optional<SkeletonData> load(const std::string& file);

    const std::vector<Skeleton>& getSkeletons() const { return skeletons_; }

    static constexpr size_t kMaxBones = 256;

private:
    std::vector<Skeleton> skeletons_;
};

}  // namespace engine
