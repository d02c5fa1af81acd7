/*
 * Builds a skeleton from files through a factory the view owns and adds it as a child playing its
 * first animation.
 */
#include "framework/DragonBonesView.h"

#include "engine/SkeletonFactory.h"
#include "engine/SkeletonNode.h"

DragonBonesView::DragonBonesView() : factory_(std::make_unique<engine::SkeletonFactory>()) {
    setName("DragonBonesView");
}

// Defined here because the unique_ptr needs the full SkeletonFactory type to delete it, and the
// header only declares that class.
DragonBonesView::~DragonBonesView() = default;

void DragonBonesView::addDragonBonesAnimate(const std::string& dataFile, const std::string& atlasFile, int times) {
    factory_->loadTextureAtlas(atlasFile);
    if (!factory_->loadSkeletonData(dataFile)) return;
    engine::SkeletonNode* display = factory_->buildDisplay();
    // A skeleton without an animation has nothing to show.
    if (!display || !display->play(size_t(0), times)) return;
    display->setName("armature");
    display->setPosition(0, 0);
    addChild(display);
}

engine::SkeletonNode* DragonBonesView::getDisplay() const {
    const auto& children = getChildren();
    // Searched from the back: an earlier display is not removed by a later add.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* display = dynamic_cast<engine::SkeletonNode*>(*it)) return display;
    return nullptr;
}
