#include "framework/SaveFaceView.h"

#include <string_view>

#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "framework/QuibScreenManager.h"

using engine::Node;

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

void SaveFaceView::captureSnapshot(const std::string& nodeName, std::initializer_list<const char*> hideFirst,
                                   TextureGetter get, TextureSetter set, bool hideAfter) {
    Node* node = findLayoutNode(nodeName);
    if (!node) return;
    for (const char* path : hideFirst)
        if (Node* extra = findLayoutNode(path)) extra->setVisible(false);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::RenderTexture* texture = engine::RenderTexture::create(int(win.width), int(win.height));
    if (!texture) return;

    QuibData* data = QuibData::getInstance();
    if (engine::RenderTexture* old = (data->*get)()) {
        (data->*set)(nullptr);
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

void SaveFaceView::onSaveLeftShou() {
    captureSnapshot("shou_left", {"shou_left/pn_yz1_31_40", "shou_left/pn_shou1_29_42"}, &QuibData::getSaveShouLeft,
                    &QuibData::setSaveShouLeft, false);
}

void SaveFaceView::onSaveRightShou() {
    captureSnapshot("shou_right", {"shou_right/pn_shou1_29_42_187", "shou_right/pn_yz1_31_40_185"},
                    &QuibData::getSaveShouRight, &QuibData::setSaveShouRight, false);
}

void SaveFaceView::onSaveShowLeftShou() {
    captureSnapshot("wuzhi_left", {"wuzhi_left/wuzhi/yingzi_27", "wuzhi_left/wuzhi/pn_shou1_29_5_29", "wuzhi_left/jiantou"},
                    &QuibData::getSaveShowLeftShou, &QuibData::setSaveShowLeftShou, false);
}

void SaveFaceView::onSaveShowRightShou() {
    captureSnapshot("wuzhi_right", {"wuzhi_right/wuzhi/yingzi", "wuzhi_right/wuzhi/pn_shou1_29_5", "wuzhi_right/jiantou"},
                    &QuibData::getSaveShowRightShou, &QuibData::setSaveShowRightShou, false);
}

void SaveFaceView::onSaveShowLeftJiao() {
    captureSnapshot("jiao_left", {}, &QuibData::getSaveShowLeftJiao, &QuibData::setSaveShowLeftJiao, false);
}

void SaveFaceView::onSaveShowRightJiao() {
    captureSnapshot("jiao_right", {}, &QuibData::getSaveShowRightJiao, &QuibData::setSaveShowRightJiao, false);
}
