#include "framework/LanguageView.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "framework/LanguageManager.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"

namespace {
// The effect layer of the running scene, found without making one: the chooser
// may leave while the run is being torn down.
engine::Node* sceneEffectLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName("QuibEffectLayer") : nullptr;
}

void showEffectLayer(bool visible) {
    if (engine::Node* layer = sceneEffectLayer()) layer->setVisible(visible);
}
}  // namespace

void LanguageView::onRun() {
    addGrayLayer();
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("language/language.csb", ALIGN_CENTER, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    addChild(ui);
}

void LanguageView::onEnter() {
    showEffectLayer(false);
    SUIView::onEnter();
}

void LanguageView::onExit() {
    showEffectLayer(true);
    SUIView::onExit();
}

bool LanguageView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    if (getIsClose()) return true;
    engine::Node* ui = getUINode();
    if (!ui) return true;
    const engine::Vec2 point = touch->getLocation();
    if (engine::Node* close = ui->findDescendant("close"); close && getIsClickNode(close, point)) {
        setClickNode(close);
        return true;
    }
    for (engine::Node* child : ui->getChildren()) {
        if (child->getName() == "language" && getIsClickNode(child, point)) {
            setClickNode(child);
            break;
        }
    }
    return true;  // modal: nothing below reacts
}

void LanguageView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* clicked = getClickNode();
    if (!clicked || getIsClose()) return;
    setClickNode(nullptr);
    if (clicked->getName() == "close") {
        setIsClose(true);
        removeFromParent();
        return;
    }
    // A second tap before the curtain clears the popups would restart the switch.
    setIsClose(true);
    QuibSoundManager::getInstance()->onPlayEffect("doudou.mp3");
    LanguageManager* language = LanguageManager::getInstance();
    language->setCurrentLanguage(clicked->getTag());
    // The curtain goes up on the effect layer at once; left hidden it would stay
    // unseen until the switch clears this popup.
    showEffectLayer(true);
    QuibScreenManager::getInstance()->changeScene(kSceneHome, true);
    language->setIsXiuGai(true);
}
