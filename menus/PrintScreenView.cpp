#include "menus/PrintScreenView.h"

#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibPrintScreenManager.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"
#include "framework/QuibUiLayer.h"

using engine::Node;

namespace {
constexpr const char* kButtons[] = {"close", "email", "photo"};
}

void PrintScreenView::onRun() {
    QuibSoundManager::getInstance()->onPlayEffect("xiangji.mp3");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    QuibScreenManager* screens = QuibScreenManager::getInstance();

    if (engine::Sprite* shade = engine::Sprite::create("printscreen/printscreen_alpha_bg.png")) {
        shade->setScale(screens->getScreenBigScale(680, 1024));
        shade->setPosition(win.width / 2, win.height / 2);
        addChild(shade);
    }
    Node* ui = QuibReaderManager::getNodeFromStudio(kLayout, ALIGN_CENTER, SCALE_FULL, 680, 1024);
    setUINode(ui);
    addChild(ui);

    engine::RenderTexture* picture = QuibPrintScreenManager::getInstance()->printScreen();
    picture_ = picture;
    Node* holder = ui->getChildByName("png");
    Node* core = ui->getChildByName("core");
    // One picture for the whole run: it leaves the last photo screen first.
    if (picture) picture->removeFromParent();
    if (picture && !holder) {
        // No frame to put it in: it covers the window where it was taken.
        picture->setScale(1);
        picture->setPosition(0, 0);
        addChild(picture);
    } else if (picture) {
        // A render texture draws from its origin: centring it means shifting by half its size.
        const engine::Size box = holder->getContentSize();
        float sx = 1, sy = 1;
        if (core && win.width > 0 && win.height > 0) {
            sx = core->getContentSize().width * core->getScaleX() / win.width;
            sy = core->getContentSize().height * core->getScaleY() / win.height;
        }
        picture->setScale(sx, sy);
        picture->setPosition(box.width / 2 - win.width * sx / 2, box.height / 2 - win.height * sy / 2);
        holder->addChild(picture);
    }

    // The layout is stretched on both axes; the buttons keep their proportions.
    const float ux = ui->getScaleX();
    const float uy = ui->getScaleY();
    for (const char* name : kButtons) {
        Node* button = ui->getChildByName(name);
        if (!button || ux <= 0 || uy <= 0) continue;
        if (ux <= uy)
            button->setScaleY(ux / uy);
        else
            button->setScaleX(uy / ux);
    }
}

void PrintScreenView::onEnter() {
    QuibEffectLayer::getInstance()->setVisible(false);
    removeListener();
    listener_ = createTouchListener();
    if (listener_)
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_.get(),
                                                                                               kTouchPriority);
    // The plain node entry: the photo screen paces no sounds.
    Node::onEnter();
}

void PrintScreenView::onExit() {
    QuibEffectLayer::getInstance()->setVisible(true);
    removeListener();
    Node::onExit();
    QuibPrintScreenManager::getInstance()->pictureHidden();
}

// The listener calls back into this view: it must not outlive it.
PrintScreenView::~PrintScreenView() { removeListener(); }

void PrintScreenView::removeListener() {
    if (!listener_) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_.reset();
}

int PrintScreenView::getTouchPriority() const {
    return listener_ && listener_->isRegistered() ? listener_->getFixedPriority() : 0;
}

bool PrintScreenView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    Node* ui = getUINode();
    if (!touch || !ui) return true;
    for (const char* name : kButtons) {
        Node* button = ui->getChildByName(name);
        if (button && getIsClickNode(button, touch->getLocation())) {
            setClickNode(button);
            break;
        }
    }
    return true;
}

void PrintScreenView::onTouchEnded(engine::Touch*, engine::Event*) {
    Node* ui = getUINode();
    Node* clicked = getClickNode();
    setClickNode(nullptr);
    // Without its layout there is no close button: any tap closes, so the popup
    // can never hold the game.
    const bool closable = ui && ui->getChildByName("close");
    const std::string name = clicked ? clicked->getName() : std::string();
    if (name == "email") {
        QuibPrintScreenManager::getInstance()->sendEmailPrintScreen();
    } else if (name == "photo") {
        QuibPrintScreenManager::getInstance()->savePrintScreen();
    } else if (name == "close" || !closable) {
        QuibUiLayer::getInstance()->removeHideBannerUI(this);
    }
}
