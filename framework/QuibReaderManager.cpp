/*
 * Turns a layout file into a node that is ready to be added to a screen: it is loaded, scaled,
 * placed and, if asked, set playing. getActionNodeFromStudio builds on getNodeFromStudio, which
 * leaves the fitting to fitNode. The window size is read during the call, so a node fitted before
 * a resize keeps its old fit until fitNode is run on it again.
 */
#include "framework/QuibReaderManager.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutReader.h"
#include "engine/LayoutTimeline.h"
#include "engine/Node.h"
#include "framework/QuibScreenManager.h"

using engine::Node;
using engine::Vec2;

namespace {

void applyScale(Node* root, int scale, float w, float h) {
    QuibScreenManager* screen = QuibScreenManager::getInstance();
    // Each rule sets an absolute scale in place of the one stored in the layout, so fitting the
    // same root twice does not multiply the factors.
    switch (scale) {
        case SCALE_BIG: root->setScale(screen->getScreenBigScale(w, h)); break;
        case SCALE_SMALL: root->setScale(screen->getScreenSmallScale(w, h)); break;
        case SCALE_FULL: root->setScale(screen->getScreenFullScaleX(w), screen->getScreenFullScaleY(h)); break;
        case SCALE_FULL_WIDTH: root->setScale(screen->getScreenFullScaleX(w)); break;
        case SCALE_FULL_HEIGHT: root->setScale(screen->getScreenFullScaleY(h)); break;
        default: break;
    }
}

void applyAlign(Node* root, int align, float w, float h) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    // The drawn size, taken from the scale set just before. A 768 x 1024 design at scale 2 is 1536
    // x 2048, so in a 2048 x 2732 window ALIGN_RIGHT_TOP puts it at (512, 684).
    const float sw = root->getScaleX() * w, sh = root->getScaleY() * h;
    root->setPosition(0, 0);
    switch (align) {
        // This case and ALIGN_BOTTOM_CENTER set the anchor themselves. The others work out where
        // the lower left corner goes and keep the layout's anchor, which counts on a root anchored
        // at (0, 0).
        case ALIGN_CENTER:
            root->setAnchorPoint(Vec2(0.5f, 0.5f));
            root->setPosition(W / 2, H / 2);
            break;
        case ALIGN_LEFT_TOP: root->setPosition(0, H - sh); break;
        case ALIGN_LEFT_MIDDLE: root->setPosition(0, (H - sh) / 2); break;
        case ALIGN_TOP_CENTER: root->setPosition((W - sw) / 2, H - sh); break;
        case ALIGN_RIGHT_BOTTOM: root->setPosition(W - sw, 0); break;
        case ALIGN_RIGHT_TOP: root->setPosition(W - sw, H - sh); break;
        case ALIGN_RIGHT_MIDDLE: root->setPosition(W - sw, (H - sh) / 2); break;
        case ALIGN_BOTTOM_CENTER:
            root->setAnchorPoint(Vec2(0.5f, 0.0f));
            root->setPosition(W / 2, 0);
            break;
        default: break;  // none, left-bottom and unknown values stay at (0, 0)
    }
}

}  // namespace

void QuibReaderManager::fitNode(Node* root, int align, int scale, float w, float h) {
    if (!root) return;
    // Scaling has to come first, because applyAlign reads the root's scale to learn its drawn
    // size.
    applyScale(root, scale, w, h);
    applyAlign(root, align, w, h);
}

Node* QuibReaderManager::getNodeFromStudio(const std::string& file, int align, int scale, float w, float h) {
    // The loader never fails: a missing layout is an empty node, fitted like any other.
    Node* root = engine::LayoutReader::createNode(file);
    fitNode(root, align, scale, w, h);
    return root;
}

Node* QuibReaderManager::getActionNodeFromStudio(const std::string& file, int align, int scale, bool loop, float w,
                                                 float h) {
    Node* root = getNodeFromStudio(file, align, scale, w, h);
    engine::LayoutTimeline* timeline = engine::LayoutReader::createTimeline(file);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, loop);
    if (!loop) {
        // Timelines count 60 frames a second whatever the real frame rate.
        const float seconds = float(timeline->getDuration()) / engine::LayoutTimeline::kFramesPerSecond;
        // A timeline of 90 frames gives a delay of 1.5 s. The delay runs as a second action beside
        // the timeline, so it is the computed length, not a report from the timeline, that ends
        // the node.
        root->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create()));
    }
    return root;
}

engine::LayoutTimeline* QuibReaderManager::getActionFromStudio(const std::string& file, bool loop) {
    engine::LayoutTimeline* timeline = engine::LayoutReader::createTimeline(file);
    timeline->gotoFrameAndPlay(0, loop);
    return timeline;
}
