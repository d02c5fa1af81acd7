#include "framework/LookSnapshots.h"

#include <initializer_list>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibData.h"
#include "framework/QuibScreenManager.h"
#include "framework/SaveFaceView.h"
#include "framework/SelectOperateManager.h"

using engine::Node;
using engine::RenderTexture;

struct LookSnapshots::Spec {
    RenderTexture* (QuibData::*get)() const;
    void (QuibData::*set)(QuibData::Texture);
    const char* node;          // captured
    const char* hideFirst[3];  // hidden before the capture (not shown again)
    bool dropsFrame;           // the move-scale-rotate frame of a decoration goes first
    bool hiddenAfter;          // the texture hangs hidden on the capturing screen
    const char* target;        // emptied and pasted into (null: no such paste)
    bool showOnPaste;          // a texture captured hidden is shown again
};

namespace {

using Shot = LookSnapshots::Shot;

// x and y factors that bring a snapshot of `from` to the size of `to`; an axis of
// nothing keeps its factor of 1 instead of dividing by zero. A node captured
// mirrored has a negative width, so its paste is mirrored back.
engine::Vec2 fitScale(const engine::Size& to, const engine::Size& from) {
    return engine::Vec2(from.width != 0 ? to.width / from.width : 1, from.height != 0 ? to.height / from.height : 1);
}

void removeChildrenNamed(Node* node, std::initializer_list<const char*> names) {
    for (const char* name : names)
        while (Node* child = node->getChildByName(name)) child->removeFromParent();
}

// The pixels at 4 bits a channel, as a 16-bit RGBA 4444 texture would keep them.
void quantizeTo4444(engine::Image& image) {
    unsigned char* p = image.getData();
    for (size_t i = 0, n = image.getDataLen(); i < n; ++i) p[i] = static_cast<unsigned char>((p[i] >> 4) * 17);
}

// Moves the snapshot into `target`: centred, x scale target width / snapshot
// width (negated when mirrored), y scale likewise.
void pasteSnapshot(RenderTexture* snapshot, Node* target, bool mirrored) {
    if (!snapshot || !target) return;
    engine::RefPtr<RenderTexture> keep(snapshot);
    // From wherever it hangs (the capturing screen, another finger): a node has one parent.
    snapshot->removeFromParentAndCleanup(false);
    target->addChild(snapshot);
    const engine::Size size = target->getContentSize();
    snapshot->setPosition(size.width / 2, size.height / 2);
    const engine::Vec2 scale = fitScale(size, snapshot->getContentSize());
    snapshot->setScale(mirrored ? -scale.x : scale.x, scale.y);
}

}  // namespace

const LookSnapshots::Spec& LookSnapshots::spec(Shot shot) {
    static const Spec kSpecs[] = {
        {&QuibData::getSaveShouZhi, &QuibData::setSaveShouZhi, "dashouzhi/zhijia", {}, true, true, nullptr, true},
        {&QuibData::getSaveShouLeft, &QuibData::setSaveShouLeft, "shou_left",
         {"shou_left/pn_yz1_31_40", "shou_left/pn_shou1_29_42"}, false, false, "shou_left", false},
        {&QuibData::getSaveShouRight, &QuibData::setSaveShouRight, "shou_right",
         {"shou_right/pn_shou1_29_42_187", "shou_right/pn_yz1_31_40_185"}, false, false, "shou_right", false},
        {&QuibData::getSaveJiaoLeft, &QuibData::setSaveJiaoLeft, "jiao_left", {}, false, true, "jiao_left/jiao", true},
        {&QuibData::getSaveJiaoRight, &QuibData::setSaveJiaoRight, "jiao_right", {}, false, true, "jiao_right/jiao",
         true},
        {&QuibData::getSaveShowLeftShou, &QuibData::setSaveShowLeftShou, "wuzhi_left",
         {"wuzhi_left/wuzhi/yingzi_27", "wuzhi_left/wuzhi/pn_shou1_29_5_29", "wuzhi_left/jiantou"}, false, false,
         "shou_left", false},
        {&QuibData::getSaveShowRightShou, &QuibData::setSaveShowRightShou, "wuzhi_right",
         {"wuzhi_right/wuzhi/yingzi", "wuzhi_right/wuzhi/pn_shou1_29_5", "wuzhi_right/jiantou"}, false, false,
         "shou_right", false},
        {&QuibData::getSaveShowLeftJiao, &QuibData::setSaveShowLeftJiao, "jiao_left", {}, false, false, "jiao_left",
         false},
        {&QuibData::getSaveShowRightJiao, &QuibData::setSaveShowRightJiao, "jiao_right", {}, false, false, "jiao_right",
         false},
        {&QuibData::getSaveFace, &QuibData::setSaveFace, "face", {}, false, false, "girl/face", false},
        {&QuibData::getSaveJiao, &QuibData::setSaveJiao, "face", {}, false, false, nullptr, false},
    };
    static_assert(sizeof(kSpecs) / sizeof(kSpecs[0]) == size_t(Shot::Jiao) + 1, "one entry a shot");
    return kSpecs[size_t(shot)];
}

// --- capture ------------------------------------------------------------------------

void LookSnapshots::take(Shot shot) {
    const Spec& s = spec(shot);
    Node* node = screen_.findLayoutNode(s.node);
    if (!node) return;
    // The frame around a decoration is not part of the look.
    if (s.dropsFrame) SelectOperateManager::getInstance()->removeSelectOperate();
    for (const char* path : s.hideFirst)
        if (Node* extra = path ? screen_.findLayoutNode(path) : nullptr) extra->setVisible(false);

    // Only the part of the window the node draws into is kept.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Rect area = RenderTexture::drawnArea(node, int(win.width), int(win.height));
    if (area.size.width <= 0 || area.size.height <= 0) area = engine::Rect(0, 0, win.width, win.height);
    RenderTexture* texture = RenderTexture::create(int(area.size.width), int(area.size.height));
    if (!texture) return;

    QuibData* data = QuibData::getInstance();
    // Still hanging hidden on this screen: nobody shows it again. One pasted into
    // a finger or a target belongs to that node now.
    if (RenderTexture* old = (data->*s.get)(); old && old->getParent() == &screen_) old->removeFromParent();
    (data->*s.set)(texture);

    texture->captureAt(node, area.origin);
    // The anchor is where the node stood, so that it lands where it stood.
    const engine::Vec2 world = node->getWorldPosition();
    texture->getSprite()->setAnchorPoint(
        engine::Vec2((world.x - area.origin.x) / area.size.width, (world.y - area.origin.y) / area.size.height));
    if (s.hiddenAfter) texture->setVisible(false);
    QuibScreenManager* screen = QuibScreenManager::getInstance();
    const engine::Size size = node->getContentSize();
    texture->setContentSize(
        engine::Size(size.width * screen->getScreenNodeScaleX(node), size.height * screen->getScreenNodeScaleY(node)));
    screen_.addChild(texture);
}

// --- paste --------------------------------------------------------------------------

void LookSnapshots::paste(Shot shot) {
    QuibData* data = QuibData::getInstance();
    switch (shot) {
        case Shot::ShouZhi: {
            RenderTexture* snapshot = data->getSaveShouZhi();
            Node* hand = SaveFaceView::childTagged(screen_.getUINode(), data->getShou3LeftOrRight());
            Node* nail = SaveFaceView::childTagged(hand, data->getShou3Type());
            if (!snapshot || !nail) return;
            engine::RefPtr<RenderTexture> keep(snapshot);
            nail->removeAllChildren();
            snapshot->setVisible(true);
            pasteSnapshot(snapshot, nail, true);
            return;
        }
        case Shot::ShouLeft:
            if (!data->getisLevel3() || data->getisLevel5()) pasteIntoRingHand(1);
            else pasteIntoClearedTarget(spec(shot));
            return;
        case Shot::ShouRight:
            // A showcase after rings on the left hand only puts this hand into "shou_right".
            if ((!data->getisLevel3() || data->getisLevel5()) && (!data->getisLevel6() || data->getisSaveYouShou()))
                pasteIntoRingHand(2);
            else
                pasteIntoClearedTarget(spec(shot));
            return;
        default:
            if (spec(shot).target) pasteIntoClearedTarget(spec(shot));
            return;
    }
}

void LookSnapshots::pasteIntoClearedTarget(const Spec& s) {
    RenderTexture* snapshot = (QuibData::getInstance()->*s.get)();
    Node* target = screen_.findLayoutNode(s.target);
    if (!snapshot || !target) return;
    engine::RefPtr<RenderTexture> keep(snapshot);
    if (s.showOnPaste) snapshot->setVisible(true);
    target->removeAllChildren();
    pasteSnapshot(snapshot, target, false);
}

void LookSnapshots::pasteIntoRingHand(int side) {
    QuibData* data = QuibData::getInstance();
    RenderTexture* snapshot = side == 1 ? data->getSaveShouLeft() : data->getSaveShouRight();
    Node* target = screen_.findLayoutNode(side == 1 ? "wuzhi_left/wuzhi" : "wuzhi_right/wuzhi");
    if (!snapshot || !target) return;
    // The pasted nails replace the hand's plain ones.
    removeChildrenNamed(target, {side == 1 ? "pn_shou2_30_7_31" : "pn_shou2_30_7", "zhijia5", "zhijia4", "zhijia3",
                                 "zhijia2", "zhijia1"});
    pasteSnapshot(snapshot, target, false);
}

void LookSnapshots::pasteOnEveryNail() {
    QuibData* data = QuibData::getInstance();
    RenderTexture* snapshot = data->getSaveShouZhi();
    Node* hand = SaveFaceView::childTagged(screen_.getUINode(), data->getShou3LeftOrRight());
    if (!snapshot || !hand) return;

    // The read-back is already upright (top row first). One texture serves the five
    // nails: nothing draws into it, and each nail's sprite is its own.
    engine::RefPtr<engine::Image> image(snapshot->readPixels());
    if (!image || image->empty()) return;
    quantizeTo4444(*image);
    engine::RefPtr<engine::Texture2D> copy(engine::Texture2D::createWithImage(image.get()));
    if (!copy) return;
    const engine::Vec2 anchor = snapshot->getSprite()->getAnchorPoint();
    const engine::Size from = snapshot->getContentSize();

    for (Node* nail : std::vector<Node*>(hand->getChildren())) {
        if (nail->getName() != "zhijia") continue;
        nail->removeAllChildren();
        engine::Sprite* sprite = engine::Sprite::createWithTexture(copy.get());
        if (!sprite) continue;
        sprite->setAnchorPoint(anchor);
        const engine::Size size = nail->getContentSize();
        sprite->setPosition(size.width / 2, size.height / 2);
        const engine::Vec2 scale = fitScale(size, from);
        sprite->setScale(-scale.x, scale.y);
        nail->addChild(sprite);
    }
}
