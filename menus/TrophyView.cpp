/*
 * Lays out the shelf from TrophyManager's records, lets a touch drag one won trophy, and writes
 * its place back. Building takes two passes: showOpenTrophy decides what is visible, then onRun
 * settles the positions. During a drag the click node is the trophy and lastTouch the finger's
 * previous point, so a move applies just the step between two points. Tags tie the layout's nodes
 * to the stored records.
 */
#include "menus/TrophyView.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Touch.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"
#include "framework/TrophyManager.h"

using engine::Node;
using engine::Vec2;

void TrophyView::onRun() {
    Node* bg = QuibReaderManager::getNodeFromStudio("jiangbei_bj.csb", ALIGN_CENTER, SCALE_BIG);
    setUIBgNode(bg);
    addChild(bg);
    Node* ui = QuibReaderManager::getNodeFromStudio("jiangbei.csb", ALIGN_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);

    showOpenTrophy();

    TrophyManager* trophies = TrophyManager::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (Node* child : ui->getChildren()) {
        if (child->getName() != kTrophy) continue;
        const TROPHY_TYPE trophy = trophies->getTrophy(child->getTag());
        if (!trophy.open) continue;
        // Only the pair (0, 0) means never placed; (0, 300) counts as a stored place.
        const bool placed = trophy.x != 0 || trophy.y != 0;
        // A place off the shelf (a damaged store) is not used: the layout's place stays.
        if (placed && !QuibScreenManager::getInstance()->getIsPlaceInside(ui, float(trophy.x), float(trophy.y)))
            continue;
        // Storing the layout's place below also ends the hint: on the next visit trophy 1 counts
        // as placed.
        if (!placed && child->getTag() == 1)
            QuibEffectLayer::getInstance()->addMoveHead(windowPointOf(child), Vec2(win.width / 2, win.height / 2));
        // Places are kept as whole numbers, the fraction cut off: 212.7 is stored as 212.
        if (!placed)
            trophies->changeTrophyPosition(child->getTag(), int(child->getPositionX()), int(child->getPositionY()));
        else
            child->setPosition(float(trophy.x), float(trophy.y));
    }
}

void TrophyView::showOpenTrophy() {
    Node* ui = getUINode();
    if (!ui) return;
    TrophyManager* trophies = TrophyManager::getInstance();
    const int fresh = trophies->getNewOpenTrophy();
    for (Node* child : ui->getChildren()) {
        const bool open = trophies->getTrophy(child->getTag()).open;
        if (child->getName() == kTrophy) {
            child->setVisible(open);
            // The waiting number is read here but not reset.
            if (child->getTag() == fresh) {
                QuibEffectLayer::getInstance()->addParticle("xiaoxing.plist", windowPointOf(child));
                QuibSoundManager::getInstance()->onPlayEffect("lingling.mp3");
            }
        } else if (child->getName() == kPlace) {
            child->setVisible(!open);
        }
    }
}

Vec2 TrophyView::windowPointOf(Node* node) const {
    const Vec2 point = node->getWorldPosition();
    // Without a parent the world position reaches only as far as this view, so the main layer's
    // transform is added by hand.
    if (isRunning() || getParent()) return point;
    return QuibMainLayer::getInstance()->convertToWorldSpace(point);
}

bool TrophyView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    Node* ui = getUINode();
    if (!touch || !ui) return false;
    lastTouch = touch->getLocation();
    setClickNode(nullptr);
    TrophyManager* trophies = TrophyManager::getInstance();
    for (Node* child : ui->getChildren()) {
        if (child->getName() != kTrophy || !getIsClickNode(child, lastTouch)) continue;
        // A trophy not won is passed over and the search goes on; where won trophies overlap, the
        // first in child order is taken.
        if (!trophies->getTrophy(child->getTag()).open) continue;
        QuibEffectLayer::getInstance()->removeMoveHead();
        setClickNode(child);
        return true;
    }
    return false;
}

void TrophyView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    Node* trophy = getClickNode();
    Node* parent = trophy ? trophy->getParent() : nullptr;
    if (!touch || !parent) return;
    const Vec2 now = touch->getLocation();
    // Both points are converted before subtracting, so the step follows the layout's scale: at
    // scale 0.5, a finger step of 10 moves the trophy by 20. Using the difference also keeps a
    // trophy gripped near its edge from jumping to the finger.
    Vec2 to = trophy->getPosition() + (parent->convertToNodeSpace(now) - parent->convertToNodeSpace(lastTouch));
    // The window's corners bound the trophy's centre, half its (unscaled) size inside.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const Vec2 low = parent->convertToNodeSpace(Vec2(0, 0));
    const Vec2 high = parent->convertToNodeSpace(Vec2(win.width, win.height));
    const engine::Size half(trophy->getContentSize().width / 2, trophy->getContentSize().height / 2);
    // With low.x = 0, high.x = 680 and a half width of 50, x stays within 50 to 630.
    to.x = std::min(std::max(to.x, low.x + half.width), high.x - half.width);
    to.y = std::min(std::max(to.y, low.y + half.height), high.y - half.height);
    trophy->setPosition(to);
    lastTouch = now;
}

void TrophyView::onTouchEnded(engine::Touch*, engine::Event*) {
    Node* trophy = getClickNode();
    if (!trophy) return;
    setClickNode(nullptr);
    TrophyManager::getInstance()->changeTrophyPosition(trophy->getTag(), int(trophy->getPositionX()),
                                                       int(trophy->getPositionY()));
}
