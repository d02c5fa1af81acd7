#include "framework/SaveFaceView.h"

#include <string_view>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibScreenManager.h"
#include "framework/SelectOperateManager.h"

using engine::Node;
using engine::RenderTexture;

namespace {

// x and y factors that bring a snapshot of `from` to the size of `to`; an axis of
// nothing keeps its factor of 1 instead of dividing by zero.
engine::Vec2 fitScale(const engine::Size& to, const engine::Size& from) {
    return engine::Vec2(from.width > 0 ? to.width / from.width : 1, from.height > 0 ? to.height / from.height : 1);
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

}  // namespace

Node* SaveFaceView::findLayoutNode(const std::string& path) const {
    Node* node = getUINode();
    std::string_view rest = path;
    while (node && !rest.empty()) {
        const size_t slash = rest.find('/');
        node = node->getChildByName(std::string(rest.substr(0, slash)));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return node;
}

// --- captures ------------------------------------------------------------------------

void SaveFaceView::captureSnapshot(const std::string& nodePath, std::initializer_list<const char*> hideFirst,
                                   TextureGetter get, TextureSetter set, bool hideAfter) {
    Node* node = findLayoutNode(nodePath);
    if (!node) return;
    for (const char* path : hideFirst)
        if (Node* extra = findLayoutNode(path)) extra->setVisible(false);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    RenderTexture* texture = RenderTexture::create(int(win.width), int(win.height));
    if (!texture) return;

    QuibData* data = QuibData::getInstance();
    if (RenderTexture* old = (data->*get)()) {
        (data->*set)(nullptr);
        // Still hanging hidden on this screen: nobody shows it again. One pasted
        // into a finger or a target belongs to that node now.
        if (old->getParent() == this) old->removeFromParent();
        old->release();
    }
    texture->retain();
    (data->*set)(texture);

    texture->capture(node);
    const engine::Vec2 world =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    if (win.width > 0 && win.height > 0)
        texture->getSprite()->setAnchorPoint(engine::Vec2(world.x / win.width, world.y / win.height));
    if (hideAfter) texture->setVisible(false);
    QuibScreenManager* screen = QuibScreenManager::getInstance();
    const engine::Size size = node->getContentSize();
    texture->setContentSize(
        engine::Size(size.width * screen->getScreenNodeScaleX(node), size.height * screen->getScreenNodeScaleY(node)));
    addChild(texture);
}

void SaveFaceView::onSaveShouZhi() {
    if (!findLayoutNode("dashouzhi/zhijia")) return;
    // The frame around a decoration is not part of the look.
    SelectOperateManager::getInstance()->removeSelectOperate();
    captureSnapshot("dashouzhi/zhijia", {}, &QuibData::getSaveShouZhi, &QuibData::setSaveShouZhi, true);
}

void SaveFaceView::onSaveLeftShou() {
    captureSnapshot("shou_left", {"shou_left/pn_yz1_31_40", "shou_left/pn_shou1_29_42"}, &QuibData::getSaveShouLeft,
                    &QuibData::setSaveShouLeft, false);
}

void SaveFaceView::onSaveRightShou() {
    captureSnapshot("shou_right", {"shou_right/pn_shou1_29_42_187", "shou_right/pn_yz1_31_40_185"},
                    &QuibData::getSaveShouRight, &QuibData::setSaveShouRight, false);
}

void SaveFaceView::onSaveLeftJiao() {
    captureSnapshot("jiao_left", {}, &QuibData::getSaveJiaoLeft, &QuibData::setSaveJiaoLeft, true);
}

void SaveFaceView::onSaveRightJiao() {
    captureSnapshot("jiao_right", {}, &QuibData::getSaveJiaoRight, &QuibData::setSaveJiaoRight, true);
}

void SaveFaceView::onSaveShowLeftShou() {
    captureSnapshot("wuzhi_left",
                    {"wuzhi_left/wuzhi/yingzi_27", "wuzhi_left/wuzhi/pn_shou1_29_5_29", "wuzhi_left/jiantou"},
                    &QuibData::getSaveShowLeftShou, &QuibData::setSaveShowLeftShou, false);
}

void SaveFaceView::onSaveShowRightShou() {
    captureSnapshot("wuzhi_right",
                    {"wuzhi_right/wuzhi/yingzi", "wuzhi_right/wuzhi/pn_shou1_29_5", "wuzhi_right/jiantou"},
                    &QuibData::getSaveShowRightShou, &QuibData::setSaveShowRightShou, false);
}

void SaveFaceView::onSaveShowLeftJiao() {
    captureSnapshot("jiao_left", {}, &QuibData::getSaveShowLeftJiao, &QuibData::setSaveShowLeftJiao, false);
}

void SaveFaceView::onSaveShowRightJiao() {
    captureSnapshot("jiao_right", {}, &QuibData::getSaveShowRightJiao, &QuibData::setSaveShowRightJiao, false);
}

void SaveFaceView::onSaveFace() {
    captureSnapshot("face", {}, &QuibData::getSaveFace, &QuibData::setSaveFace, false);
}

void SaveFaceView::onSaveJiao() {
    captureSnapshot("face", {}, &QuibData::getSaveJiao, &QuibData::setSaveJiao, false);
}

// --- pastes --------------------------------------------------------------------------

void SaveFaceView::pasteSnapshot(QuibData::Texture snapshot, Node* target, bool mirrored) {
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

void SaveFaceView::addSaveShouZhi() {
    QuibData* data = QuibData::getInstance();
    RenderTexture* snapshot = data->getSaveShouZhi();
    Node* hand = getUINode() ? getUINode()->getChildByTag(data->getShou3LeftOrRight()) : nullptr;
    Node* nail = hand ? hand->getChildByTag(data->getShou3Type()) : nullptr;
    if (!snapshot || !nail) return;
    engine::RefPtr<RenderTexture> keep(snapshot);
    nail->removeAllChildren();
    snapshot->setVisible(true);
    pasteSnapshot(snapshot, nail, true);
}

void SaveFaceView::addSaveAllShouZhi() {
    QuibData* data = QuibData::getInstance();
    RenderTexture* snapshot = data->getSaveShouZhi();
    Node* hand = getUINode() ? getUINode()->getChildByTag(data->getShou3LeftOrRight()) : nullptr;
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

void SaveFaceView::addSaveLeftShou() {
    QuibData* data = QuibData::getInstance();
    RenderTexture* snapshot = data->getSaveShouLeft();
    if (!snapshot) return;
    Node* target = nullptr;
    if (!data->getisLevel3() || data->getisLevel5()) {
        // The ring stage's hand: the pasted nails replace its plain ones.
        target = findLayoutNode("wuzhi_left/wuzhi");
        if (!target) return;
        removeChildrenNamed(target, {"pn_shou2_30_7_31", "zhijia5", "zhijia4", "zhijia3", "zhijia2", "zhijia1"});
    } else {
        target = findLayoutNode("shou_left");
        if (!target) return;
        target->removeAllChildren();
    }
    pasteSnapshot(snapshot, target, false);
}

void SaveFaceView::addSaveRightShou() {
    QuibData* data = QuibData::getInstance();
    RenderTexture* snapshot = data->getSaveShouRight();
    if (!snapshot) return;
    Node* target = nullptr;
    // A showcase after rings on the left hand only puts this hand into "shou_right".
    if ((!data->getisLevel3() || data->getisLevel5()) && (!data->getisLevel6() || data->getisSaveYouShou())) {
        target = findLayoutNode("wuzhi_right/wuzhi");
        if (!target) return;
        removeChildrenNamed(target, {"pn_shou2_30_7", "zhijia5", "zhijia4", "zhijia3", "zhijia2", "zhijia1"});
    } else {
        target = findLayoutNode("shou_right");
        if (!target) return;
        target->removeAllChildren();
    }
    pasteSnapshot(snapshot, target, false);
}

void SaveFaceView::pasteIntoClearedTarget(QuibData::Texture snapshot, const std::string& targetPath, bool show) {
    Node* target = findLayoutNode(targetPath);
    if (!snapshot || !target) return;
    engine::RefPtr<RenderTexture> keep(snapshot);
    if (show) snapshot->setVisible(true);
    target->removeAllChildren();
    pasteSnapshot(snapshot, target, false);
}

void SaveFaceView::addSaveLeftJiao() {
    pasteIntoClearedTarget(QuibData::getInstance()->getSaveJiaoLeft(), "jiao_left/jiao", true);
}

void SaveFaceView::addSaveRightJiao() {
    pasteIntoClearedTarget(QuibData::getInstance()->getSaveJiaoRight(), "jiao_right/jiao", true);
}

void SaveFaceView::addSaveShowLeftShou() {
    pasteIntoClearedTarget(QuibData::getInstance()->getSaveShowLeftShou(), "shou_left", false);
}

void SaveFaceView::addSaveShowRightShou() {
    pasteIntoClearedTarget(QuibData::getInstance()->getSaveShowRightShou(), "shou_right", false);
}

void SaveFaceView::addSaveShowLeftJiao() {
    pasteIntoClearedTarget(QuibData::getInstance()->getSaveShowLeftJiao(), "jiao_left", false);
}

void SaveFaceView::addSaveShowRightJiao() {
    pasteIntoClearedTarget(QuibData::getInstance()->getSaveShowRightJiao(), "jiao_right", false);
}

void SaveFaceView::addSaveFace() { pasteIntoClearedTarget(QuibData::getInstance()->getSaveFace(), "girl/face", false); }
