/*
 * Shows the map, takes one pick, walks the avatar to it and changes the scene. onTouchBegan stores
 * the pick as the click node. onTouchEnded compares its tag with the saved stop: if they are equal
 * it goes straight to onSeleteScene, otherwise it runs the walk, whose last step, onWalkEnd, saves
 * the new place and then calls onSeleteScene. The pick's tag carries through all of this, as the
 * target of the walk, the stop that is saved and, for stops and numbers, the key to the scene.
 */
#include "menus/MapView.h"

#include <string>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "framework/MapManager.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibLocalManager.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"

using engine::Node;
using engine::Vec2;

namespace {

// The children of `group` that carry `name`, in child order.
std::vector<Node*> childrenNamed(Node* group, const char* name) {
    std::vector<Node*> found;
    // An absent group counts as an empty one, so callers can pass the result of getLayoutChild
    // unchecked.
    if (!group) return found;
    for (Node* child : group->getChildren())
        if (child->getName() == name) found.push_back(child);
    return found;
}

}  // namespace

void MapView::onRun() {
    Node* bg = QuibReaderManager::getActionNodeFromStudio("ditu_bj.csb", ALIGN_BOTTOM_CENTER, SCALE_BIG, true, 768,
                                                          1024);
    setUIBgNode(bg);
    addChild(bg);
    Node* ui = QuibReaderManager::getActionNodeFromStudio("ditu.csb", ALIGN_CENTER, SCALE_SMALL, true);
    setUINode(ui);
    addChild(ui);
    QuibData* data = QuibData::getInstance();
    // A place with a zero coordinate is no stored place, and one that is not a
    // number or lies off the map (a damaged store) is none either: the avatar keeps
    // its layout spot.
    const float x = data->getMapRoleX(), y = data->getMapRoleY();
    // The test uses the space of the avatar's parent, because setPosition takes parent
    // coordinates.
    if (Node* role = getRole();
        role && x > 0 && y > 0 && QuibScreenManager::getInstance()->getIsPlaceInside(role->getParent(), x, y))
        role->setPosition(x, y);
    addYunCaiAction();
}

Node* MapView::getLayoutChild(const char* name) const {
    Node* ui = getUINode();
    return ui ? ui->getChildByName(name) : nullptr;
}

Node* MapView::getRole() const { return getLayoutChild("role"); }

void MapView::addYunCaiAction() {
    Node* yun1 = getLayoutChild("yun1");
    Node* yun2 = getLayoutChild("yun2");
    if (!yun1 || !yun2) return;
    // Both starting places are read before any action is made, since each cloud drifts to where
    // the other began. The two loops are equally long, so the clouds stay in step.
    yun1Start = yun1->getPosition();
    yun2Start = yun2->getPosition();
    yun1->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(kCloudSeconds, yun2Start), engine::Place::create(yun1Start),
        engine::DelayTime::create(kCloudRestSeconds))));
    yun2->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(kCloudSeconds, yun1Start), engine::Place::create(yun2Start),
        engine::DelayTime::create(kCloudRestSeconds))));
}

bool MapView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // One choice per visit: the pick is never cleared while the map is up.
    if (getClickNode() || !touch) return false;
    const Vec2 point = touch->getLocation();
    // The order decides overlaps: stops are tried first, then the numbers, then the trophy, and
    // the first hit wins.
    std::vector<Node*> candidates = childrenNamed(getLayoutChild("step"), "step");
    for (Node* number : childrenNamed(getLayoutChild("shuzi"), "shuzi")) candidates.push_back(number);
    if (Node* trophy = getLayoutChild("jiangbei")) candidates.push_back(trophy);
    for (Node* node : candidates) {
        if (getIsClickNode(node, point)) {
            setClickNode(node);
            return true;
        }
    }
    return false;
}

// Collects the path points to walk through. A point's tag names the stop its leg leads up to, and
// the order of the children must be the forward walking order.
std::vector<Node*> MapView::getWalkPath(int current, int target) const {
    std::vector<Node*> path;
    Node* group = getLayoutChild("lujing");
    if (!group || target == current) return path;
    const std::vector<Node*>& points = group->getChildren();
    if (target > current) {
        for (Node* point : points) {
            const int t = point->getTag();
            // Going from 2 to 4 takes the points tagged 3 and 4: the leg into the current stop is
            // already behind the avatar.
            if (current < t && t <= target && point->getName() == "lujing") path.push_back(point);
        }
        return path;
    }
    // Backwards the leg that ends at the current stop is skipped, so the first
    // step goes straight to the previous stop; the walk ends on the target's last point.
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        Node* point = *it;
        const int t = point->getTag();
        if (target <= t && t < current && point->getName() == "lujing") path.push_back(point);
        // Tested after the push, so that the target's last point is still included. From 4 back to
        // 2, with points tagged 2, 2, 3, 3, 4, 4, the walk takes both 3s and then only the later
        // 2.
        if (t == target) break;
    }
    return path;
}

void MapView::onTouchEnded(engine::Touch*, engine::Event*) {
    Node* picked = getClickNode();
    Node* role = getRole();
    if (!picked || !role) return;
    const int target = picked->getTag();
    const int current = QuibData::getInstance()->getMap();
    if (target == current) {
        // The avatar already stands here, so there is no walk and nothing new to save.
        onSeleteScene();
        return;
    }
    std::vector<engine::FiniteTimeAction*> steps;
    for (Node* point : getWalkPath(current, target))
        steps.push_back(engine::MoveTo::create(kStepSeconds, point->getPosition()));
    // The squash is a separate action lasting 0.9 s, which the sequence does not wait for; only
    // the delay after it holds back the next step.
    steps.push_back(engine::CallFuncN::create([](Node* avatar) {
        avatar->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.2f, 0.9f),
                                                   engine::ScaleTo::create(0.3f, 0.9f, 1.2f),
                                                   engine::ScaleTo::create(0.3f, 1.0f)));
    }));
    steps.push_back(engine::DelayTime::create(kRestSeconds));
    // An endless action cannot be a step itself, as the steps after it would never come, so a
    // callback starts it beside the sequence.
    steps.push_back(engine::CallFuncN::create([](Node* avatar) {
        avatar->runAction(engine::RepeatForever::create(engine::JumpBy::create(0.5f, Vec2(0, 0), 20, 1)));
    }));
    steps.push_back(engine::CallFunc::create([this, target] { onWalkEnd(target); }));
    role->runAction(engine::Sequence::create(steps));
}

void MapView::onWalkEnd(int target) {
    QuibData* data = QuibData::getInstance();
    if (Node* role = getRole()) {
        data->setMapRoleX(role->getPositionX());
        data->setMapRoleY(role->getPositionY());
    }
    // Place and stop belong together: the next visit puts the avatar at the saved place and counts
    // its walk from the saved stop. Both are set before onWriteLocal, and the scene change comes
    // last.
    data->setMap(target);
    QuibLocalManager::getInstance()->onWriteLocal();
    onSeleteScene();
}

CURRENTSCENE MapView::getStopScene(int tag) {
    switch (tag) {
        case 1: return kSceneCare;
        case 2: return kSceneNailCare;
        case 3: return kSceneNailArt;
        case 4: return kSceneDaMo;
        case 5: return kSceneJewellery;
        case 6: return kSceneShow;
        // Covers tags outside 1 to 6, which have no scene of their own.
        default: return kSceneNone;
    }
}

void MapView::onSeleteScene() {
    Node* picked = getClickNode();
    if (!picked) return;
    // Scale, name and tag are copied now, so the callback 0.7 s later needs neither the node nor
    // this view. A pick at scale 0.8 pops to 0.88 and returns to 0.8.
    const float s = picked->getScaleX();
    const std::string name = picked->getName();
    const int tag = picked->getTag();
    QuibEffectLayer::getInstance()->addParticle("xiaoxing.plist", picked);
    QuibSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    picked->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.1f, 1.1f * s)),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.1f, s)), engine::DelayTime::create(0.5f),
        engine::CallFunc::create([name, tag] {
            QuibScreenManager* screens = QuibScreenManager::getInstance();
            if (name == "step" || name == "shuzi") {
                if (const CURRENTSCENE scene = getStopScene(tag)) screens->changeScene(scene, true);
            }
            // The trophy is known by its name alone; its tag matters only for the walk.
            if (name == "jiangbei") screens->changeScene(kSceneTrophy, true);
        })));
}

void MapView::addNewOpenStep() {
    MapManager* maps = MapManager::getInstance();
    const int newStop = maps->getNewOpenMap();
    if (newStop >= 1) {
        for (Node* stop : childrenNamed(getLayoutChild("step"), "step")) {
            if (stop->getTag() != newStop) continue;
            QuibEffectLayer::getInstance()->addParticle("daxing.plist", stop);
            break;
        }
    }
    // Reset whether or not a stop was found, so the same opening is not marked again on a later
    // call.
    maps->setNewOpenMap(0);
}

void MapView::onShowHui() {
    MapManager* maps = MapManager::getInstance();
    for (Node* stop : childrenNamed(getLayoutChild("step"), "step")) {
        const MAP_TYPE record = maps->getMap(stop->getTag());
        // A stop that is not open is hidden, and so is one whose tag has no record, since getMap
        // reports it closed. An open stop without buyOpen turns grey and pulses; with buyOpen it
        // is white.
        stop->setVisible(record.open);
        if (!record.open) continue;
        if (!record.buyOpen) {
            stop->setColor(engine::Color3B::GRAY);
            stop->setScale(1);
            stop->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f))));
        } else {
            stop->setColor(engine::Color3B::WHITE);
        }
    }
}
