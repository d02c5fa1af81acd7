/*
 * Slides the care tools in one at a time and turns each drag into changes of opacity, visibility
 * and particles on the stage layout's nodes. A touch begins by choosing the tool and making its
 * dragged copy, each move passes the computed tip to the stage's own work, and the release runs
 * the stage's ending and usually the view's completion test. currentTool_ names the step in
 * progress, while activeTool_ is the index under the finger, -1 between drags. Targets hold their
 * progress in their opacity, so the helpers can run on every move and still start a change once.
 * The panel has to be a child of a CareStageView, because stage nodes are found through the
 * parent.
 */
#include "stages/care/CareToolView.h"

#include <algorithm>
#include <cstring>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibEffectManager.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSoundManager.h"
#include "framework/StepOpacity.h"
#include "stages/care/CareStageView.h"

using engine::Node;
using engine::Vec2;

namespace {

// Used both to start the loop at pick-up and to stop it at release; the stop goes by this name, so
// both must use the same one.
const char* const kSprayLoop = "pentou.mp3";
const char* const kTrickle = "pn_jiao1/pn_shiyong/ps_shui1.png";

// How far the node's box, and its children's, reach from `pivot` under `toSpace`.
float reachFrom(const Node* node, const engine::AffineTransform& toSpace, const Vec2& pivot) {
    // Corners are measured in the space `toSpace` leads to. The recursion multiplies each child's
    // own transform onto it, so children of any depth are compared with the same pivot.
    const engine::Size& size = node->getContentSize();
    float reach = 0;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)})
        reach = std::max(reach, toSpace.apply(corner).distance(pivot));
    for (const Node* child : node->getChildren())
        reach = std::max(reach, reachFrom(child, toSpace * child->getNodeToParentTransform(), pivot));
    return reach;
}

// How far any part of a tool reaches from its position at any turn: the wiggle
// turns it about that point.
float toolReach(const Node* tool) {
    const engine::Size& size = tool->getContentSize();
    const Vec2 anchor(tool->getAnchorPoint().x * size.width, tool->getAnchorPoint().y * size.height);
    // The tool's rotation is left out on purpose: turning about the anchor does not change a
    // corner's distance from it. The anchor moves to the origin first, then the scale applies. An
    // 80 x 60 tool anchored at its centre has corners at (±40, ±30), a reach of 50, or 100 at
    // scale 2.
    const engine::AffineTransform unturned = engine::AffineTransform::scaling(tool->getScaleX(), tool->getScaleY()) *
                                             engine::AffineTransform::translation(-anchor.x, -anchor.y);
    return reachFrom(tool, unturned, Vec2(0, 0));
}

}  // namespace

void CareToolView::onRun() {
    // The layout has to be the UI node before the loop below, since getToolNode and the window
    // edges both work through it.
    Node* ui = QuibReaderManager::getNodeFromStudio(getLayoutFile(), ALIGN_BOTTOM_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);
    const std::vector<CareTool>& tools = getTools();
    // Waiting tools stand left of the window on any window, however wide.
    for (const CareTool& tool : tools)
        if (Node* node = getToolNode(tool.name); node && node->getPositionX() < kToolInX)
            node->setPositionX(std::min(node->getPositionX(), getOutOfSightLeft(node)));
    // No tool is current during this first wait, so none can be picked up until addTool runs. The
    // name is copied into the callback.
    if (!tools.empty()) {
        const std::string first = tools.front().name;
        ui->runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                               engine::CallFunc::create([this, first] { addTool(first); })));
    }
    stepFlags.reset(getStepCount());
}

// The painter's working copies sit in a singleton under their keys and would outlast the panel, so
// they are cleared before the base exit.
void CareToolView::onExit() {
    for (const std::string& key : getPainterKeys()) QuibDrawManager::getInstance()->onClearDrawImage(key);
    QuibBaseView::onExit();
}

// --- steps ---------------------------------------------------------------------------

Node* CareToolView::getToolNode(const std::string& name) const {
    // The name may also be an "a/b" path, which is how a tool's pickPath is resolved.
    Node* ui = getUINode();
    return ui ? ui->getChildByPath(name) : nullptr;
}

void CareToolView::addTool(const std::string& name) {
    // Set before the lookup, so a step whose node is absent from the layout still becomes current
    // and a step check can move past it.
    currentTool_ = name;
    Node* tool = getToolNode(name);
    if (!tool) return;
    tool->runAction(engine::MoveTo::create(kSlideSeconds, Vec2(kToolInX, tool->getPositionY())));
    // Runs beside the move above with the same length, so the wiggle begins as the tool arrives.
    // The endless action is started from a callback because a RepeatForever cannot be a member of
    // a Sequence.
    tool->runAction(engine::Sequence::create(
        engine::DelayTime::create(kSlideSeconds), engine::CallFunc::create([tool] {
            tool->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::RotateTo::create(0.5f, kWiggleDegrees),
                                         engine::RotateTo::create(0.5f, -kWiggleDegrees))));
        })));
}

void CareToolView::onToolOut(const std::string& name, const std::string& next) {
    // The empty test matters: between steps currentTool_ is empty too, and an empty name would
    // otherwise match it.
    if (name.empty() || currentTool_ != name) return;
    // Cleared before the move starts, so the leaving tool cannot be picked up and its queued step
    // checks no longer match.
    currentTool_.clear();
    // The wiggle goes on during the exit, hence the reach at any turn. With the right edge at 1000
    // and a reach of 150 the tool goes to 1200, as 1151 is less; with the edge at 1300 it goes to
    // 1451.
    if (Node* tool = getToolNode(name))
        tool->runAction(
            engine::MoveTo::create(kSlideSeconds, Vec2(std::max(kToolOutX, getOutOfSightRight(tool)), kToolOutY)));
    if (!next.empty()) addTool(next);
}

float CareToolView::windowEdgeX(bool right) const {
    Node* ui = getUINode();
    const float x = right ? engine::Director::getInstance()->getWinSize().width : 0.0f;
    // The inverse of the layout's transform takes a window x into layout units. If the layout is
    // scaled by 0.5 and shifted right by 100, window x 0 becomes -200 and window x 1000 becomes
    // 1800.
    return ui ? ui->getNodeToParentTransform().inverse().apply(Vec2(x, 0)).x : x;
}

// The extra unit keeps the tool's outermost point from lying exactly on the edge: with the edge at
// -200 and a reach of 50 the result is -251.
float CareToolView::getOutOfSightLeft(Node* tool) const { return windowEdgeX(false) - (tool ? toolReach(tool) : 0) - 1; }

float CareToolView::getOutOfSightRight(Node* tool) const { return windowEdgeX(true) + (tool ? toolReach(tool) : 0) + 1; }

// `done` is evaluated when the delay ends, not at the release, so it sees changes that finished in
// between. Several releases can queue several checks; once one moves the step on, the rest stop at
// the name comparison.
void CareToolView::scheduleStepCheck(const std::string& tool, std::function<bool()> done, const std::string& next,
                                     std::function<void()> failed) {
    Node* ui = getUINode();
    if (!ui) return;
    ui->runAction(engine::Sequence::create(
        engine::DelayTime::create(kCheckSeconds), engine::CallFunc::create([this, tool, done, next, failed] {
            // A check of a step that has moved on changes nothing.
            if (currentTool_ != tool) return;
            if (done()) {
                onToolOut(tool, next);
            } else if (failed) {
                failed();
            }
        })));
}

// --- touches -------------------------------------------------------------------------

const CareTool* CareToolView::getActiveTool() const {
    const std::vector<CareTool>& tools = getTools();
    // The range test makes -1 mean that no tool is dragged. The result points into the stage's own
    // list, so that list must stay unchanged during a drag.
    if (activeTool_ < 0 || activeTool_ >= static_cast<int>(tools.size())) return nullptr;
    return &tools[activeTool_];
}

bool CareToolView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch || !getStageView()) return false;
    const std::vector<CareTool>& tools = getTools();
    for (size_t i = 0; i < tools.size(); ++i) {
        const CareTool& tool = tools[i];
        Node* picked = getToolNode(*tool.pickPath ? tool.pickPath : tool.name);
        // A miss or a tool that is not current only skips to the next entry, so a waiting tool
        // lying over the current one does not swallow the touch.
        if (!getIsClickNode(picked, touch->getLocation())) continue;
        // Only the current step's tool answers; one leaving cannot be taken again.
        if (currentTool_ != tool.name) continue;
        // The drop node marks a running drag for the move and end handlers, so it is taken back
        // when no dragged copy comes into being.
        setDropNode(picked);
        onDropBegin(touch, tool.picture, false, false);
        if (!getDropingView()) {
            setDropNode(nullptr);
            return false;
        }
        // Must be set before getTip is called below: without an active tool getTip returns the
        // bare finger position, and the stroke would start there.
        activeTool_ = static_cast<int>(i);
        // The stroke starts where the tool works, not under the finger.
        if (tool.stroke) QuibDrawManager::getInstance()->onDrawBegan(getTip(touch->getLocation()));
        onPickUp(tool, touch);
        return true;
    }
    return false;
}

Vec2 CareToolView::getTip(const Vec2& finger) const {
    const CareTool* tool = getActiveTool();
    engine::Sprite* copy = getDropingView();
    if (!tool || !copy || tool->touchTip) return finger;
    const engine::Size& size = copy->getContentSize();
    // Measured from the middle of the picture with the layout's scale. For a 200 x 100 picture at
    // scale 0.5 the tip is 40 left of the finger, (100 - 20) * 0.5, and 15 below it, (50 - 20) *
    // 0.5.
    if (tool->clipperTip) {
        Node* ui = getUINode();
        const float px = ui ? ui->getScaleX() : 1.0f;
        const float py = ui ? ui->getScaleY() : 1.0f;
        return Vec2(finger.x - (size.width * 0.5f - 20) * px, finger.y - (size.height * 0.5f - 20) * py);
    }
    // A positive `a` puts the tip left of the finger and a positive `b` above it. With a = b = 0.5
    // and a 100 x 80 picture at scale 1 the tip is (x - 50, y + 40); b = -0.5 gives y - 40.
    return Vec2(finger.x - tool->a * size.width * copy->getScaleX(),
                finger.y + tool->b * size.height * copy->getScaleY());
}

void CareToolView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const CareTool* tool = getActiveTool();
    if (!touch || !tool || !getDropNode()) return;
    // The tip comes from the touch, not from the copy's position, so the stage can work before the
    // copy is moved.
    onToolMove(*tool, getTip(touch->getLocation()));
    onDropMove(touch);
}

void CareToolView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const CareTool* tool = getActiveTool();
    if (!tool || !getDropNode()) return;
    // Cleared before the release work, while `tool` still points to the entry. Inside
    // onToolRelease getActiveTool() is therefore null and getTip() answers the finger itself, so
    // the stage should use the tool it is handed.
    activeTool_ = -1;
    QuibSoundManager::getInstance()->onStopLoopEffect(kSprayLoop);
    // When the stage answers true, neither the completion test nor onDropEnd runs here, so the
    // stage has to take care of both.
    const bool ended = onToolRelease(*tool, touch);
    if (ended) return;
    if (CareStageView* view = getStageView()) view->onCompletionTest();
    onDropEnd(touch);
}

// --- helpers -------------------------------------------------------------------------

std::vector<CareTool> CareToolView::soapToTowelTools(std::initializer_list<CareTool> more) {
    // The values after the picture are a, b, touchTip, clipperTip and stroke. The shower head and
    // the towel come twice with the same picture but under different names, because step checks
    // compare names: a late check for "huasa1" must not act on "huasa2".
    std::vector<CareTool> tools = {
        {"xishouye", "", "pn_shou1/pn_shiyong/pn_shou.png", 0.5f, 0.5f, false, false, true},
        {"huasa1", "", "pn_shou1/pn_shiyong/pn_huasa1.png", 0.78f, 0.78f, false, false, false},
        {"maojin", "", "pn_shou1/pn_shiyong/pn_maojin.png", 0.23f, 0.5f, false, false, true},
        {"cuodao", "", "pn_shou1/pn_shiyong/pn_cuodao.png", 0.45f, 0.45f, false, false, false},
        {"xiaodushui", "", "pn_shou1/pn_shiyong/pn_niezi.png", 0.47f, 0.39f, false, false, false},
        {"yaogao", "", "pn_shou1/pn_shiyong/pn_yaogao.png", 0.5f, 0.5f, false, false, true},
        {"zhijin", "", "pn_shou1/pn_shiyong/pn_zhijin.png", 0.0f, 0.5f, false, false, false},
        {"meibai", "", "pn_shou1/pn_shiyong/pn_meibais1.png", 0.5f, -0.5f, false, false, true},
        {"huasa2", "", "pn_shou1/pn_shiyong/pn_huasa1.png", 0.78f, 0.78f, false, false, false},
        {"maojin2", "", "pn_shou1/pn_shiyong/pn_maojin.png", 0.23f, 0.5f, false, false, true},
    };
    tools.insert(tools.end(), more);
    return tools;
}

// The names are C strings, so == would compare addresses instead of text.
bool CareToolView::isTool(const CareTool& tool, const char* name) { return std::strcmp(tool.name, name) == 0; }

void CareToolView::hideAll(Node* group) {
    if (group)
        for (Node* child : group->getChildren()) child->setVisible(false);
}

void CareToolView::showDust(Node* dust, Node* target) {
    if (dust && target)
        for (Node* d : dust->getChildren()) d->setVisible(d->getTag() == target->getTag() && notGone(target));
}

std::function<bool()> CareToolView::allOf(const std::string& path, bool (*test)(Node*)) const {
    // The group is looked up when the check runs, not when it is made. A missing group passes, so
    // the step is not held up by a layout without it.
    return [this, path, test] { return allChildren(stage(path), test); };
}

// Null while the panel has no parent or hangs under another kind of node; the callers test for
// that.
CareStageView* CareToolView::getStageView() const { return dynamic_cast<CareStageView*>(getParent()); }

Node* CareToolView::stage(const std::string& path) const {
    CareStageView* view = getStageView();
    return view ? view->getStageNode(path) : nullptr;
}

bool CareToolView::allChildren(Node* group, const std::function<bool(Node*)>& test) {
    if (!group) return true;
    for (Node* child : group->getChildren())
        if (!test(child)) return false;
    return true;
}

int CareToolView::countChildren(Node* group, const std::function<bool(Node*)>& test) {
    int n = 0;
    if (group)
        for (Node* child : group->getChildren()) n += test(child) ? 1 : 0;
    return n;
}

void CareToolView::headOn(Node* node) {
    if (node) QuibEffectLayer::getInstance()->addInstructHead(node, HEAD_TOP, MOVE_UP, false);
}

void CareToolView::removeHead() { QuibEffectLayer::getInstance()->removeInstructHead(); }

void CareToolView::headOnEach(Node* group, const std::function<bool(Node*)>& test) {
    if (!group) return;
    for (Node* child : group->getChildren())
        if (test(child)) headOn(child);
}

void CareToolView::headOnFirst(Node* group, const std::function<bool(Node*)>& test) {
    if (!group) return;
    for (Node* child : group->getChildren())
        if (test(child)) {
            headOn(child);
            return;
        }
}

Node* CareToolView::partner(Node* group, Node* node) {
    // Pairs rest on the layout's tags alone, so a tag should be unique within its group; with
    // duplicates one child would serve several partners.
    return group && node ? group->getChildByTag(node->getTag()) : nullptr;
}

bool CareToolView::touches(Node* target, const Vec2& tip, float side) {
    return side > 0 ? getIsClickNodeRect(target, tip, side) : getIsClickNode(target, tip);
}

int CareToolView::revealPop(Node* group, const Vec2& tip) {
    if (!group) return 0;
    int n = 0;
    for (Node* bubble : group->getChildren()) {
        if (bubble->getOpacity() != kOpacityPending || !getIsClickNode(bubble, tip)) continue;
        // The scales are kept before being set to 0, and separately for x and y, so a stretched or
        // mirrored bubble grows back to its own shape.
        const float scaleX = bubble->getScaleX(), scaleY = bubble->getScaleY();
        bubble->setScale(0);
        // Leaving the pending state at once keeps the next move from popping the bubble again. It
        // cannot be rinsed either until the fade has brought it to shown.
        bubble->setOpacity(kOpacityFadingIn);
        bubble->runAction(engine::Spawn::create(engine::ScaleTo::create(0.3f, scaleX, scaleY),
                                                engine::FadeTo::create(0.3f, kOpacityShown)));
        ++n;
    }
    return n;
}

int CareToolView::revealFade(Node* group, const Vec2& tip, float side, bool delayedTrickle) {
    if (!group) return 0;
    int n = 0;
    for (Node* drop : group->getChildren()) {
        if (drop->getOpacity() != kOpacityPending || !touches(drop, tip, side)) continue;
        ++n;
        drop->setOpacity(kOpacityFadingIn);
        drop->runAction(engine::FadeTo::create(0.5f, kOpacityShown));
        // n is already raised here, so with the delay the first drop of a move waits 0.3 s and the
        // second 0.6 s.
        addTrickle(drop, delayedTrickle ? n * 0.3f : 0.0f);
    }
    return n;
}

void CareToolView::addTrickle(Node* drop, float delay) {
    engine::Sprite* trickle = drop ? engine::Sprite::create(kTrickle) : nullptr;
    if (!trickle) return;
    const Vec2 start(drop->getContentSize().width * 0.5f, drop->getContentSize().height * 0.5f);
    trickle->setPosition(start);
    trickle->setOpacity(kOpacityPending);
    drop->addChild(trickle);
    // One round takes a second: half to fade in, half to run down, then a jump back to the start,
    // unseen until the next fade. The loop runs on the trickle itself, so it ends when the trickle
    // is removed.
    auto* run = engine::CallFunc::create([trickle, start] {
        trickle->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(0.5f, kOpacityShown), engine::MoveTo::create(0.5f, Vec2(start.x, start.y - 100)),
            engine::CallFunc::create([trickle, start] {
                trickle->setOpacity(kOpacityPending);
                trickle->setPosition(start);
            }))));
    });
    if (delay > 0) {
        trickle->runAction(engine::Sequence::create(engine::DelayTime::create(delay), run));
    } else {
        trickle->runAction(run);
    }
}

int CareToolView::wipe(Node* group, const Vec2& tip, float side, std::function<void()> faded) {
    if (!group) return 0;
    int n = 0;
    for (Node* drop : group->getChildren()) {
        // Drops still fading in are passed over; a later move over them can wipe them once they
        // are fully shown.
        if (drop->getOpacity() != kOpacityShown || !touches(drop, tip, side)) continue;
        ++n;
        // Takes off the trickle, whose endless loop would otherwise go on under the wiped drop.
        drop->removeAllChildren();
        drop->setOpacity(kOpacityLeaving);
        // The drop ends as pending, so a later step can reveal it again. `faded` runs once per
        // drop, three times for three drops wiped together, so it must bear repeated calls.
        drop->runAction(engine::Sequence::create(engine::FadeTo::create(0.5f, kOpacityPending),
                                                 engine::CallFunc::create([faded] {
                                                     if (faded) faded();
                                                 })));
    }
    if (n > 0) onPlayEffect("shua.mp3");
    return n;
}

int CareToolView::rinse(Node* group, const Vec2& tip) {
    if (!group) return 0;
    int n = 0;
    for (Node* bubble : group->getChildren()) {
        if (bubble->getOpacity() != kOpacityShown || !getIsClickNode(bubble, tip)) continue;
        ++n;
        const Vec2 home = bubble->getPosition();
        // Marked as leaving before it moves: a second hit during the slide would otherwise record
        // a position halfway down as its home.
        bubble->setOpacity(kOpacityLeaving);
        bubble->runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, Vec2(home.x, home.y - 200)),
                                                   engine::CallFunc::create([bubble, home] {
                                                       // Back at home and pending, the bubble is ready for
                                                       // another soaping.
                                                       bubble->setOpacity(kOpacityPending);
                                                       bubble->setPosition(home);
                                                   })));
    }
    return n;
}

void CareToolView::soap(Node* bubbles, const Vec2& tip, size_t flag) {
    // Only newly popped bubbles give the sound and the flag, whereas the foam test below also
    // counts bubbles that were revealed earlier.
    if (revealPop(bubbles, tip) > 0) {
        onPlayEffect("paopao.mp3");
        setStepFlag(flag);
    }
    if (bubbles)
        for (Node* bubble : bubbles->getChildren())
            if (getIsClickNode(bubble, tip)) showFoam();
}

void CareToolView::spray(Node* bubbles, Node* drops, Node* dirt, const Vec2& tip, size_t flag, bool delayedTrickle) {
    // The flag depends on rinsed bubbles alone; drops and dirt change without it. Dirt starting at
    // 255 loses 15 per move, is at 15 after sixteen moves and gone on the seventeenth.
    if (rinse(bubbles, tip) > 0) setStepFlag(flag);
    revealFade(drops, tip, 100, delayedTrickle);
    fadeAway(dirt, 15);
}

void CareToolView::rubPass(Node* group, const Vec2& tip, const RubPass& pass) {
    if (!group) return;
    for (Node* target : group->getChildren()) {
        // Without a gate group, or without a member of the same tag in it, `before` is null and
        // the target is free to be rubbed.
        Node* before = partner(pass.gate, target);
        if (!pass.live(target) || !touches(target, tip, pass.side) || (before && !gone(before))) continue;
        // Set by the first effective rub, not by finishing the target; whether the step is
        // complete is for the step check to decide.
        setStepFlag(pass.flag);
        removeHead();
        onPlayEffect(pass.sound);
        // True only on the move that finishes the target. By then its opacity is gone, so the
        // default `live` test leaves it out when the head is put back.
        if (rub(target, pass.amount)) {
            if (pass.rehead == Rehead::Each) headOnEach(group, pass.live);
            if (pass.rehead == Rehead::First) headOnFirst(group, pass.live);
        }
        // Comes after the rub, so the dust of a target finished by this move disappears in the
        // same move.
        showDust(pass.dust, target);
    }
}

void CareToolView::placeOintment(Node* blobs, Node* gate, Node* marks, const Vec2& tip, size_t flag) {
    if (!blobs) return;
    for (Node* blob : blobs->getChildren()) {
        Node* before = partner(gate, blob);
        if (blob->getOpacity() != kOpacityPending || !getIsClickNode(blob, tip) || (before && !gone(before))) continue;
        setStepFlag(flag);
        // Shown at once without a fade, so the pending test above rejects this blob on the next
        // move.
        blob->setOpacity(kOpacityShown);
        if (Node* mark = partner(marks, blob)) mark->setOpacity(kOpacityGone);
        onPlayEffect("tuodongchenggong.mp3");
    }
}

bool CareToolView::rub(Node* node, int amount) {
    if (!node) return false;
    // With amount 15, a node at 40 goes to 25, then 10, and the third call finishes it. A node
    // already gone would finish again with new particles, so rubPass filters by `live` first.
    if (node->getOpacity() > amount) {
        node->setOpacity(static_cast<uint8_t>(node->getOpacity() - amount));
        return false;
    }
    node->setOpacity(kOpacityGone);
    QuibEffectManager::getInstance()->addFinishedPar(node);
    return true;
}

void CareToolView::fadeAway(Node* node, int amount) {
    // Unlike rub, reaching the end here brings no particles and no answer, so it can be called on
    // every move.
    if (!node || gone(node)) return;
    node->setOpacity(node->getOpacity() > amount ? static_cast<uint8_t>(node->getOpacity() - amount) : kOpacityGone);
}

bool CareToolView::fill(Node* layer, const Vec2& tip) {
    if (!layer || fullyShown(layer) || !getIsClickNode(layer, tip)) return false;
    removeHead();
    onPlayEffect("shua.mp3");
    // The limit keeps the sum within eight bits: 239 + 15 is 254. A layer starting at 30 reaches
    // 240 after fourteen moves, and the fifteenth makes it full.
    if (layer->getOpacity() < 240) {
        layer->setOpacity(static_cast<uint8_t>(layer->getOpacity() + 15));
    } else {
        layer->setOpacity(kOpacityShown);
        QuibEffectManager::getInstance()->addFinishedPar(layer);
        // Hands over to the view, which accepts the final tap on the cream only from now on.
        if (CareStageView* view = getStageView()) view->setTapReady(true);
    }
    return true;
}

void CareToolView::paint(Node* layer, const Vec2& tip, const std::string& key, const std::string& source) {
    // Painting needs a sprite's texture, so other node types are passed over. A key used here
    // should also be listed by getPainterKeys(), or onExit leaves its working copy behind.
    auto* sprite = dynamic_cast<engine::Sprite*>(layer);
    if (!sprite) return;
    QuibDrawManager::getInstance()->onDrawImage(sprite, tip, key, source, DRAWTYPE_COPY, 30, true);
}

void CareToolView::absorbOnce(Node* layer, std::function<void()> finish) {
    if (absorbing_) return;
    // Never reset, so further releases during or after the fade do not run `finish` again.
    // `finish` is called without a test and must not be empty.
    absorbing_ = true;
    if (!layer) {
        finish();
        return;
    }
    layer->runAction(
        engine::Sequence::create(engine::FadeTo::create(0.5f, kOpacityPending), engine::CallFunc::create(finish)));
}

void CareToolView::onCreamRelease(const CareTool& tool, Node* cream) {
    if (!cream || !fullyShown(cream) || circleShown_) return;
    circleShown_ = true;
    QuibEffectLayer::getInstance()->addCricleHead(cream);
    // With no next tool, currentTool_ stays empty and nothing on the panel can be picked up unless
    // addTool is called again.
    onToolOut(tool.name, "");
}

void CareToolView::runOintmentClock(const std::string& blobs, std::function<void()> done) {
    if (clockStarted_) return;
    clockStarted_ = true;
    CareStageView* view = getStageView();
    if (!view) {
        done();
        return;
    }
    // Without the clock the ointment still works at once.
    view->runClock(2.5f, [this, blobs] {
        if (Node* group = stage(blobs))
            for (Node* blob : group->getChildren()) blob->runAction(engine::FadeTo::create(2.0f, 200));
    }, done);
}

void CareToolView::resetLayer(Node* layer, const std::string& file, const std::string& key) {
    QuibDrawManager::getInstance()->onClearDrawImage(key);
    showBlank(layer, file);
}

void CareToolView::showBlank(Node* layer, const std::string& file) {
    auto* sprite = dynamic_cast<engine::Sprite*>(layer);
    if (!sprite) return;
    sprite->setTexture(file);
    sprite->setOpacity(kOpacityShown);
}

Node* CareToolView::addParticleToCopy(const std::string& plist, const Vec2& at, int z, const std::string& name) {
    engine::Sprite* copy = getDropingView();
    engine::ParticleSystem* particle = copy ? engine::ParticleSystem::create(plist) : nullptr;
    if (!particle) return nullptr;
    // The position is in the copy's own units, and as its child the particle follows the drag. The
    // name lets showFoam find the foam later.
    particle->setPosition(at);
    copy->addChild(particle, z, name);
    return particle;
}

void CareToolView::onSoapPickUp() {
    // Added hidden at each pick-up, so every drag starts without foam until the soap meets a
    // bubble. The z of -1 puts it behind the picture.
    if (Node* foam = addParticleToCopy("pao2.plist", Vec2(30.02f, 237.41f), -1, "paopao")) foam->setVisible(false);
}

void CareToolView::showFoam() {
    engine::Sprite* copy = getDropingView();
    if (Node* foam = copy ? copy->getChildByName("paopao") : nullptr) foam->setVisible(true);
}

void CareToolView::onSprayPickUp() {
    addParticleToCopy("pentou.plist", Vec2(26.64f, 157.45f), 0, "pentou");
    // The tip offsets of the shower head go with this anchor. Measured from it, a = b = 0.78 leads
    // to 0.89 - 0.78 = 0.11 of the width and 0.22 + 0.78 = 1.0 of the height, near the top left
    // corner; change them together.
    if (engine::Sprite* copy = getDropingView()) copy->setAnchorPoint(Vec2(0.89f, 0.22f));
    QuibSoundManager::getInstance()->onPlayLoopEffect(kSprayLoop);
}

void CareToolView::clip(Node* brokenTips, Node* trimmedNails, const Vec2& tip, size_t flag) {
    static const char* const kOpen = "pn_shou2/pn_shiyong/pn_zhijiaq1.png";
    static const char* const kShut = "pn_shou2/pn_shiyong/pn_zhijiaq2.png";
    if (!brokenTips) return;
    engine::Sprite* copy = getDropingView();
    for (Node* broken : brokenTips->getChildren()) {
        if (!broken->isVisible() || !getIsClickNode(broken, tip)) continue;
        removeHead();
        // Hiding the tip is what marks it as clipped, so later moves skip it. This happens even
        // while the clipper is shut.
        broken->setVisible(false);
        if (Node* trimmed = partner(trimmedNails, broken)) {
            trimmed->setVisible(true);
            if (engine::Sprite* bit = engine::Sprite::create("pn_jiao2/pn_jiao/suipian2.png")) {
                const Vec2 at(trimmed->getContentSize().width / 2, trimmed->getContentSize().height / 2);
                bit->setPosition(at);
                trimmed->addChild(bit);
                // The clipping hangs for 0.2 s, drops 300 in half a second and then fades; it
                // stays a child of the trimmed nail afterwards.
                bit->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                        engine::MoveTo::create(0.5f, Vec2(at.x, at.y - 300)),
                                                        engine::FadeTo::create(0.2f, kOpacityPending)));
            }
        }
        // One snip at a time: a tip clipped while the clipper is still shut falls silently.
        if (copy && copy->getNumberOfRunningActions() == 0) {
            setStepFlag(flag);
            QuibSoundManager::getInstance()->onPlayEffect("jiandao.mp3");
            copy->runAction(engine::Sequence::create(engine::CallFunc::create([copy] { copy->setTexture(kShut); }),
                                                     engine::DelayTime::create(0.2f),
                                                     engine::CallFunc::create([copy] { copy->setTexture(kOpen); })));
        }
    }
}
