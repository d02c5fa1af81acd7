/*
 * Creates the animation view, lets the shared layout rule scale it, then positions it in the
 * window itself. Scaling has to come before placement, because the top and bottom positions depend
 * on the resulting y scale.
 */
#include "framework/QuibDragonBonesManager.h"

#include "engine/Director.h"
#include "framework/DragonBonesView.h"

namespace {
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
}  // namespace

engine::Node* QuibDragonBonesManager::getActionNodeFromDragonBones(const std::string& dataFile,
                                                                   const std::string& atlasFile, int align, int scale,
                                                                   int times) {
    DragonBonesView* view = DragonBonesView::create();
    if (!view) return nullptr;
    view->addDragonBonesAnimate(dataFile, atlasFile, times);
    // The layout rule scales it; the placement is this view's own (the skeleton's
    // origin is its middle, not a corner).
    QuibReaderManager::fitNode(view, ALIGN_NONE, scale, kDesignWidth, kDesignHeight);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Half the scaled design height, so the design area touches the window's edge: with a y scale
    // of 0.5 this is 256, and in a window 1000 high the top placement is y = 744.
    const float half = view->getScaleY() * kDesignHeight / 2;
    switch (align) {
        case ALIGN_CENTER: view->setPosition(win.width / 2, win.height / 2); break;
        case ALIGN_TOP_CENTER: view->setPosition(win.width / 2, win.height - half); break;
        case ALIGN_BOTTOM_CENTER: view->setPosition(win.width / 2, half); break;
        default: view->setPosition(0, 0); break;
    }
    return view;
}
