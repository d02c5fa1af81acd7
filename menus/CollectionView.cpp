/*
 * Builds the card popup and runs its cycle of enlarging a card and sending it back. onTouchBegan
 * stores what was hit as the click node, and onTouchEnded acts on that node. A picked card stays
 * the click node after its touch has ended, because onShrink needs it as the place to fly back to.
 * No flag says that a card is enlarged: the code looks for a child of the UI node named kEnlarged,
 * and that child's opacity tells whether it is already on its way back.
 */
#include "menus/CollectionView.h"

#include <climits>
#include <string>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/CollectionManager.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSoundManager.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr const char* kEnlarged = "selectView";
constexpr const char* kGreyLayer = "huiceng";
const Vec2 kGreyAt(340, 512);
const Vec2 kEnlargedAt(340, 440);

// A card's layout tag doubles as its id in the collection records.
bool isOpen(const Node* card) { return CollectionManager::getInstance()->getCollect(card->getTag()).open; }

}  // namespace

void CollectionView::onRun() {
    addGrayLayer();
    Node* ui = QuibReaderManager::getNodeFromStudio("collect/collection.csb", ALIGN_BOTTOM_CENTER, SCALE_SMALL, 680,
                                                    1024);
    setUINode(ui);
    addChild(ui);

    std::vector<Node*> collected;
    for (Node* child : ui->getChildren()) {
        auto* card = dynamic_cast<engine::Sprite*>(child);
        if (!card || card->getName() != "card") continue;
        if (isOpen(card)) {
            card->setTexture("collect/card_" + std::to_string(card->getTag()) + ".png");
            collected.push_back(card);
        } else {
            card->setTexture(kCardBack);
        }
    }

    // One or two cards sparkle; of three or more, two picks (maybe the same card twice).
    std::vector<Node*> picks;
    const size_t n = collected.size();
    if (n <= 2) {
        picks = collected;
    } else {
        engine::Director* director = engine::Director::getInstance();
        // The remainder keeps the index in range: with 5 collected cards a draw of 13 gives 13 % 5
        // = 3, the fourth of them.
        for (int i = 0; i < 2; ++i) picks.push_back(collected[size_t(director->randomInt(0, INT_MAX)) % n]);
    }
    for (Node* card : picks) {
        engine::ParticleSystem* sparkle = engine::ParticleSystem::create(kSparkle);
        if (!sparkle) continue;
        sparkle->setPosition(card->getContentSize().width / 2, card->getContentSize().height / 2);
        card->addChild(sparkle);
    }
}

bool CollectionView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    Node* ui = getUINode();
    if (!touch || !ui) return true;
    Node* clicked = getClickNode();
    // The enlarged card is showing: this touch can only send it back.
    if (clicked && clicked->getName() == "card" && ui->getChildByName(kEnlarged)) return true;

    // An older target is dropped first, so a touch that hits neither the button nor a collected
    // card leaves null and onTouchEnded does nothing.
    setClickNode(nullptr);
    const Vec2 point = touch->getLocation();
    Node* close = ui->getChildByName("close");
    if (getIsClickNode(close, point)) {
        setClickNode(close);
        return true;
    }
    for (Node* child : ui->getChildren()) {
        if (child->getName() != "card" || !getIsClickNode(child, point) || !isOpen(child)) continue;
        setClickNode(child);
        QuibSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
        break;
    }
    return true;
}

void CollectionView::onTouchEnded(engine::Touch*, engine::Event*) {
    Node* ui = getUINode();
    Node* clicked = getClickNode();
    if (!ui || !clicked) return;
    if (clicked->getName() == "card") {
        // No enlarged child means the tap enlarges. Opacity 255 means the sprite is growing or at
        // rest and may be sent back; 254 means it is already returning, so the tap is ignored.
        Node* enlarged = ui->getChildByName(kEnlarged);
        if (!enlarged)
            onEnlarge(clicked);
        else if (enlarged->getOpacity() == 255)
            onShrink(clicked, enlarged);
    } else if (clicked->getName() == "close") {
        removeFromParent();
    }
}

// The layout card is only hidden, and a second sprite with the same texture does the flying. The
// original thus keeps the position and scale that onShrink returns to.
void CollectionView::onEnlarge(Node* card) {
    Node* ui = getUINode();
    auto* face = dynamic_cast<engine::Sprite*>(card);
    if (!ui || !face) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* grey = engine::Sprite::create("common/hui.png")) {
        grey->setName(kGreyLayer);
        grey->setPosition(kGreyAt);
        const engine::Size size = grey->getContentSize();
        // An empty picture would mean a division by zero, so it keeps its own scale.
        if (size.width > 0 && size.height > 0)
            grey->setScale(2 * win.width / size.width * ui->getScaleX(), 2 * win.height / size.height * ui->getScaleY());
        ui->addChild(grey);
    }
    card->setVisible(false);
    engine::Sprite* enlarged = engine::Sprite::createWithTexture(face->getTexture());
    if (!enlarged) return;
    enlarged->setName(kEnlarged);
    enlarged->setPosition(card->getPosition());
    enlarged->setScale(card->getScaleX(), card->getScaleY());
    ui->addChild(enlarged);
    enlarged->runAction(engine::Spawn::create(engine::MoveTo::create(kZoomSeconds, kEnlargedAt),
                                              engine::ScaleTo::create(kZoomSeconds, kZoomScale)));
}

void CollectionView::onShrink(Node* card, Node* enlarged) {
    // Lowered before the flight starts, so that a further tap fails the test for 255 and cannot
    // start a second return.
    enlarged->setOpacity(kShrinkingOpacity);
    // The card may still be growing when it is tapped; without this the old move and the new one
    // would both set its position.
    enlarged->stopAllActions();
    enlarged->runAction(
        engine::Spawn::create(engine::MoveTo::create(kZoomSeconds, card->getPosition()),
                              engine::ScaleTo::create(kZoomSeconds, card->getScaleX(), card->getScaleY())));
    engine::WeakPtr<Node> shown(card);
    // The timer runs on the view, since the callback removes the enlarged sprite. It lasts as long
    // as the flight, so the real card reappears just as its copy arrives.
    runAction(engine::Sequence::create(engine::DelayTime::create(kZoomSeconds), engine::CallFunc::create([this, shown] {
                                           if (Node* back = shown.get()) back->setVisible(true);
                                           setClickNode(nullptr);
                                           if (Node* ui = getUINode()) {
                                               ui->removeChildByName(kEnlarged);
                                               ui->removeChildByName(kGreyLayer);
                                           }
                                       })));
}
