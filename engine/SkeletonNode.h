#pragma once
// The display of one skeleton of a SkeletonData: a node per bone (nested as the
// bones are, in the setup pose) with the attachments as sprites on them, and
// one animation at a time playing on the bones. Pictures come from the atlas
// folder (a missing one shows the sprite placeholder).
//
// play(animation, times) runs it `times` times (0 or less: for ever) and then
// holds its last pose; key values are absolute, interpolated linearly, and a
// property without keys keeps its setup value.

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/SkeletonData.h"

namespace engine {

class SkeletonNode : public Node {
public:
    // Null when there is no such skeleton.
    static SkeletonNode* create(const SkeletonData& data, size_t skeleton, const std::string& atlasFolder);
    // The first skeleton of a data file, playing its first animation `times`
    // times. Null when the data does not load, has no skeleton, or the skeleton
    // has no animation: the caller then shows nothing. `atlas` is the folder of
    // the pictures, or a file inside it.
    static SkeletonNode* createFromFiles(const std::string& dataFile, const std::string& atlas, int times);
    bool init() override { return true; }
    bool init(const SkeletonData::Skeleton& skeleton, const std::string& atlasFolder);
    const char* getKind() const override { return "SkeletonNode"; }

    const SkeletonData::Skeleton& getSkeleton() const { return skeleton_; }
    Node* getBone(const std::string& name) const;
    size_t getBoneCount() const { return bones_.size(); }

    // False when there is no such animation.
    bool play(size_t animation, int times);
    bool play(const std::string& name, int times);
    void stop();
    bool isPlaying() const { return playing_; }
    // Whole runs of the current animation done so far.
    int getCompletedLoops() const { return loops_; }
    const std::string& getAnimationName() const;
    // Called once when a run of `times` ends.
    void setCompletionCallback(std::function<void()> fn) { onComplete_ = std::move(fn); }

    void update(float dt) override;
    void onEnter() override;

    SkeletonNode() = default;

private:
    void applyPose(float t);
    void resetPose();

    SkeletonData::Skeleton skeleton_;
    std::vector<Node*> bones_;  // children (or deeper descendants) of this node
    int animation_ = -1;
    int times_ = 0;
    int loops_ = 0;
    float time_ = 0;
    bool playing_ = false;
    std::function<void()> onComplete_;
};

}  // namespace engine
