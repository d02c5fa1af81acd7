#pragma once
// A view that holds one skeletal animation: the first skeleton of a data file,
// playing its first animation. Data that does not load, has no skeleton, or whose
// skeleton has no animation leaves the view empty. No screen uses it yet; it is
// here so that a screen can show an animation made in a skeleton tool.

#include <memory>
#include <string>

#include "framework/QuibBaseView.h"

namespace engine {
class SkeletonFactory;
class SkeletonNode;
}  // namespace engine

class DragonBonesView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(DragonBonesView)

    // Loads `dataFile` and the atlas `atlasFile` (both under the empty name) into
    // the view's factory and, when they show something, adds the display at
    // (0, 0) playing `times` times (0 or less: for ever).
    void addDragonBonesAnimate(const std::string& dataFile, const std::string& atlasFile, int times);

    // The display added last, or null.
    engine::SkeletonNode* getDisplay() const;

    DragonBonesView();

protected:
    ~DragonBonesView() override;

private:
    std::unique_ptr<engine::SkeletonFactory> factory_;
};
