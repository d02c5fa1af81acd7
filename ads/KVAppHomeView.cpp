#include "ads/KVAppHomeView.h"

#include "ads/KVAppManager.h"
#include "engine/Sprite.h"
#include "framework/QuibReaderManager.h"

namespace {
constexpr const char* kGroup = "app";
}  // namespace

void KVAppHomeView::onRun() {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(kLayout, ALIGN_LEFT_BOTTOM, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    auto* button = dynamic_cast<engine::Sprite*>(ui->getChildByName(kButton));
    if (button && KVAppManager::getInstance()->getCountry() == "zh-CN") button->setTexture(kPictureChinese);
    addChild(ui);
    // The app group stays folded away until something wobbles it.
    if (engine::Node* group = ui->getChildByName(kGroup)) group->setScaleY(0);
}
