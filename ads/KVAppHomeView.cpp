/*
 * Builds the button from its layout and leaves all motion to action chains that run on the nodes.
 * onRun stores the UI node before anything else, because getLayoutChild searches below it and the
 * motion methods return without effect when their node is not found. The carousel keeps itself
 * going: each step ends in a callback that calls the next, and gunDongIndex is the only state
 * carried between steps. A tap is split in two halves joined by the click node, which onTouchBegan
 * sets and onTouchEnded reads.
 */
#include "ads/KVAppHomeView.h"

#include <climits>
#include <vector>

#include "ads/KVAppManager.h"
#include "ads/KVHttpForm.h"
#include "ads/KVSDKManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSoundManager.h"

engine::Node* KVAppHomeView::getLayoutChild(const char* name) const {
    engine::Node* ui = getUINode();
    return ui ? ui->getChildByName(name) : nullptr;
}

void KVAppHomeView::onRun() {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(kLayout, ALIGN_LEFT_BOTTOM, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    auto* button = dynamic_cast<engine::Sprite*>(ui->getChildByName(kButton));
    // Only the Chinese picture is set here; with any other tag the layout's own picture stays.
    if (button && KVAppManager::getInstance()->getCountry() == "zh-CN") button->setTexture(kPictureChinese);
    addChild(ui);
    // Without a server there is no app to list: the button is not shown.
    setVisible(KVHttpForm::hasServer());
    // The app group stays folded away until something wobbles it.
    if (engine::Node* group = ui->getChildByName(kGroup)) group->setScaleY(0);
    if (button) addComeAction(button);
    if (engine::Node* carousel = ui->getChildByName(kCarousel)) {
        const std::vector<engine::Node*> pictures(carousel->getChildren().begin(), carousel->getChildren().end());
        for (engine::Node* picture : pictures) addComeAction(picture);
    }
    addGunDongAction();
}

void KVAppHomeView::addComeAction(engine::Node* node) {
    engine::Node* button = getLayoutChild(kButton);
    if (!node || !button) return;
    // The button's height sets the distance for the carousel pictures too, so all of them travel
    // together. With a height of 150 a node starts 300 below its place, rises to 20 above it and
    // settles back.
    const float h = button->getContentSize().height;
    // Read before the node is moved: a second call during the rise would take a point on the way
    // for the home position.
    const engine::Vec2 home = node->getPosition();
    node->setPositionY(home.y - 2 * h);
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::MoveTo::create(2.0f, engine::Vec2(home.x, home.y + 2 * h / 15)),
        engine::MoveTo::create(0.2f, home), engine::CallFuncN::create([](engine::Node* n) {
            // Each turn runs at 25 degrees a second and the round ends at 0, so it repeats without
            // a jump.
            n->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::RotateTo::create(0.4f, 10),
                                                                               engine::RotateTo::create(0.8f, -10),
                                                                               engine::RotateTo::create(0.4f, 0))));
        })));
}

void KVAppHomeView::addGunDongAction() {
    engine::Node* carousel = getLayoutChild(kCarousel);
    if (!carousel) return;
    const std::vector<engine::Node*> pictures(carousel->getChildren().begin(), carousel->getChildren().end());
    // The carousel turns over the first four pictures, skipping those that are missing.
    bool found = false;
    for (int tries = 0; tries < kCarouselPictures && !found; ++tries) {
        // The index runs 0, 1, 2, 3 and back to 0. With only two pictures, a step from 1 tries 2
        // and 3, finds neither, and lands on 0. Four tries visit every index once, so the loop
        // also ends when the carousel is empty.
        gunDongIndex = gunDongIndex > kCarouselPictures - 2 ? 0 : gunDongIndex + 1;
        found = size_t(gunDongIndex) < pictures.size();
    }
    // With no picture to show nothing is scheduled, and the chain stops here.
    if (!found) return;
    for (size_t i = 0; i < pictures.size(); ++i) {
        engine::Node* picture = pictures[i];
        if (int(i) != gunDongIndex) {
            picture->setVisible(false);
            continue;
        }
        picture->setVisible(true);
        // The wait runs on the picture, not on the UI node, so stopping the UI node's actions
        // leaves the carousel turning.
        picture->runAction(engine::Sequence::create(engine::DelayTime::create(kCarouselSeconds),
                                                    engine::CallFunc::create([this] { addGunDongAction(); })));
    }
}

void KVAppHomeView::addAction() {
    engine::Node* group = getLayoutChild(kGroup);
    if (!group || group->getChildren().empty()) return;
    const std::vector<engine::Node*>& apps = group->getChildren();
    // The check for an empty group above also keeps this remainder from dividing by zero.
    engine::Node* app = apps[size_t(engine::Director::getInstance()->randomInt(0, INT_MAX)) % apps.size()];
    app->runAction(engine::Sequence::create(
        engine::RotateTo::create(0.1f, 10), engine::RotateTo::create(0.3f, -10), engine::RotateTo::create(0.3f, 10),
        engine::RotateTo::create(0.1f, 0), engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this] { addAction(); })));
}

bool KVAppHomeView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Node* button = getLayoutChild(kButton);
    if (touch && getIsClickNode(button, touch->getLocation())) {
        setClickNode(button);
        return true;
    }
    // Clears an earlier press, so that no old button is left for onTouchEnded to act on.
    setClickNode(nullptr);
    return false;
}

void KVAppHomeView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* clicked = getClickNode();
    if (!clicked) return;
    QuibSoundManager::getInstance()->playClickToolDouDou();
    if (clicked->getName() == kButton) KVSDKManager::getInstance()->showInterstitialMoreApp();
}
