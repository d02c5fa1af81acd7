/*
 * Runs a gem workshop step by step: a stone is dragged to the anvil and hammered three times, the
 * rough gem goes into the vise, gets a shape, is polished, washed, polished and washed again until
 * it glows, and is set in a base. onTouchBegan picks the piece, onTouchMoved tests it against its
 * target and hides the dragged sprite to mark success, and onTouchEnded turns that mark into the
 * next step. Progress lives in the opacity and visibility of the layout's nodes and in a few
 * flags, the player's choices in QuibData. After the first gem the screen is rebuilt for the
 * second, and after that the next button appears.
 */
#include "finishing/DaMoZhuanShiView.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "finishing/DaMoZhuanShiListView.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibEffectManager.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSoundManager.h"
#include "framework/StepOpacity.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;

DaMoZhuanShiView* DaMoZhuanShiView::DaMoZhuanShiViewInstance = nullptr;

namespace {

constexpr std::string_view kPictures = "pn_shoujiao4/pn_guocheng/";
const char* const kLoopGun = "shuiqiang.mp3";
const char* const kLoopPolisher = "damo.mp3";
const char* const kRunnerName = "gensui_lizhi";

std::string num(int n) { return std::to_string(n); }
// A path under the workshop's pictures.
std::string picture(std::string_view rest) { return std::string(kPictures).append(rest); }

QuibData* data() { return QuibData::getInstance(); }
QuibEffectLayer* effects() { return QuibEffectLayer::getInstance(); }
void finishedPar(Node* node) {
    if (node) QuibEffectManager::getInstance()->addFinishedPar(node);
}

// A null parent gives null, and the setters below ignore null, so a layout lacking a part skips
// that effect instead of crashing.
Node* child(Node* parent, const std::string& name) { return parent ? parent->getChildByName(name) : nullptr; }

void setPicture(Node* node, const std::string& file) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setTexture(file);
}
void setOpacityOf(Node* node, uint8_t opacity) {
    if (node) node->setOpacity(opacity);
}
void setVisibleOf(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
// Both tests are false for null, so a true isHidden() or isShown() also proves that the node
// exists.
bool isHidden(Node* node) { return node && !node->isVisible(); }
bool isShown(Node* node) { return node && node->isVisible(); }

// Opacity moved by `delta` in int arithmetic, kept to 0..255 whatever came before.
void stepOpacity(Node* node, int delta) {
    // Worked out in int because uint8_t would wrap: an opacity of 3 lowered by 5 becomes 0, not
    // 254.
    if (node) node->setOpacity(uint8_t(std::clamp(int(node->getOpacity()) + delta, 0, 255)));
}

// The chip and dust pictures by stone type; "" for a type without one.
std::string chipTexture(int t) {
    switch (t) {
        case 1: return "particle/particle_shitou.png";
        case 2: return "particle/shit2.png";
        case 3: return "particle/shit3.png";
        case 4: return "particle/shit4.png";
        default: return "";
    }
}
std::string dustTexture(int t) {
    switch (t) {
        case 1: return "particle/particle_suishi.png";
        case 2: return "particle/asdfyg5.png";
        case 3: return "particle/asdfyg6.png";
        case 4: return "particle/asdfyg7.png";
        default: return "";
    }
}
void setParticleTexture(Node* node, const std::string& file) {
    auto* system = dynamic_cast<engine::ParticleSystem*>(node);
    // A stone type without a picture gives "", which leaves the particle system with the texture
    // it has.
    if (!system || file.empty()) return;
    system->setTexture(engine::TextureCache::getInstance()->addImage(file));
}

engine::FiniteTimeAction* call(std::function<void()> f) { return engine::CallFunc::create(std::move(f)); }

}  // namespace

DaMoZhuanShiView::~DaMoZhuanShiView() {
    // Another screen may have taken the pointer by now; clearing it unasked would lose that one.
    if (DaMoZhuanShiViewInstance == this) DaMoZhuanShiViewInstance = nullptr;
}

DaMoZhuanShiListView* DaMoZhuanShiView::getListView() const { return listView.get(); }

// getPart("laohuji", "shuizhu") looks up the path "laohuji/shuizhu" below the UI node. Null when
// the UI node or the part is missing.
Node* DaMoZhuanShiView::getPart(const std::string& name, const std::string& sub) const {
    Node* ui = getUINode();
    return ui ? ui->getChildByPath(sub.empty() ? name : name + "/" + sub) : nullptr;
}

// --- start -------------------------------------------------------------------------

void DaMoZhuanShiView::onRun() {
    Node* bg = QuibReaderManager::getNodeFromStudio("shoujiao4_bj.csb", ALIGN_CENTER, SCALE_BIG);
    setUIBgNode(bg);
    addChild(bg);
    Node* ui = QuibReaderManager::getNodeFromStudio("shoujiao4.csb", ALIGN_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);
    onInitSound();
    // Must follow setUINode, since the setup finds its parts through getPart, which searches the
    // UI node.
    onInitRoom();
    if (DaMoZhuanShiListView* list = DaMoZhuanShiListView::create()) {
        addChild(list);
        list->setVisible(false);
        listView = list;
    }
    DaMoZhuanShiViewInstance = this;
}

void DaMoZhuanShiView::onInitSound() {
    static const char* const kEffects[] = {"damo.mp3",        "hecai.mp3",   "tumo.mp3",
                                           "qubanshuang.mp3", "shuiqiang.mp3", "chuodao.mp3",
                                           "tuodongchenggong.mp3", "paopao.mp3", "shua.mp3"};
    for (const char* effect : kEffects) QuibSoundManager::getInstance()->onPreloadEffect(effect);
}

void DaMoZhuanShiView::onInitRoom() {
    // These parts are held at kOpacityPending and not hidden: the handlers read their opacity to
    // know whether the step has been reached.
    for (const char* name : {"laohuji", "xuanze", "chuizi_"}) setOpacityOf(getPart(name), kOpacityPending);
    for (const char* name : {"xingzhuang", "xingzhuang_duihao", "xuanze_duihao", "wancheng_duihao"})
        setVisibleOf(getPart(name), false);
    onInitYuanShi();
    onInitLaoHuQian();
    onInitXuanZe();
    onInitWanCheng();
    // The hint needs world positions: a screen still being built waits until it is shown.
    if (isRunning()) addFirstHint();
    else firstHintPending = true;
    // kOpacityPending is the state in which onGunMoved looks for spots to wet, so each spot has to
    // start there.
    if (Node* spots = getPart("laohuji", "shuizhu"))
        for (Node* spot : spots->getChildren()) spot->setOpacity(kOpacityPending);
}

void DaMoZhuanShiView::onEnter() {
    SaveFaceView::onEnter();
    // The flag is cleared before the hint is added, so entering the screen again does not add a
    // second one.
    if (!firstHintPending) return;
    firstHintPending = false;
    addFirstHint();
}

void DaMoZhuanShiView::addFirstHint() {
    Node* fourth = nullptr;
    if (Node* shelf = getPart("guitai"))
        for (Node* stone : shelf->getChildren())
            if (stone->getName() == "shitou" && stone->getTag() == 4) fourth = stone;
    Node* anvil = getPart("qiaoyuanshi", "pn_qiao1");
    // Both ends are needed; without the fourth stone or the anvil there is simply no hint.
    if (fourth && anvil) effects()->addMoveHead(fourth, anvil);
}

void DaMoZhuanShiView::onInitYuanShi() {
    Node* anvil = getPart("qiaoyuanshi");
    if (!anvil) return;
    for (Node* part : anvil->getChildren()) {
        // pn_qiao1 stays visible because it is the target onStoneMoved tests the finger against;
        // the later stages are shown one by one by the hammer.
        if (part->getName() == "pn_qiao1") part->setOpacity(kOpacityPending);
        else part->setVisible(false);
    }
}

void DaMoZhuanShiView::onInitLaoHuQian() {
    Node* machine = getPart("laohuji");
    if (!machine) return;
    for (Node* part : machine->getChildren()) {
        const std::string& name = part->getName();
        // These four are the gem's stages in the vise, brought in by opacity. The two parts below
        // are effects, shown only while the polisher works.
        if (name == "pn_faguang" || name == "pn_baoshi" || name == "pn_damo2" || name == "pn_damo1")
            part->setOpacity(kOpacityPending);
        else if (name == "dianliu" || name == "lizhi")
            part->setVisible(false);
    }
}

void DaMoZhuanShiView::onInitXuanZe() {
    // Only the frame stays. The groups of bases are hidden here, and onAddXuanZe shows the one
    // that fits the chosen shape.
    if (Node* panel = getPart("xuanze"))
        for (Node* part : panel->getChildren())
            if (part->getName() != "kuang") part->setVisible(false);
}

void DaMoZhuanShiView::onInitWanCheng() {
    if (Node* slots = getPart("wancheng"))
        for (Node* slot : slots->getChildren()) {
            slot->setVisible(false);
            // The gem picture inside a slot waits separately from the slot: the slot appears with
            // its base, the flag when the gem is dropped on it.
            setOpacityOf(child(slot, "flag"), kOpacityPending);
        }
}

void DaMoZhuanShiView::onAddTool(const std::string& name) {
    onPlayEffect("daojuchuxian.mp3");
    Node* tool = getPart("tool", name);
    if (!tool) return;
    // Slides to kToolInX at the tool's own height in half a second, and only then starts swinging
    // between 20 and -20 degrees without end.
    tool->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, Vec2(kToolInX, tool->getPositionY())), engine::CallFuncN::create([](Node* n) {
            n->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::RotateTo::create(0.5f, 20), engine::RotateTo::create(0.5f, -20))));
        })));
}

void DaMoZhuanShiView::onAddList(SHOU4_LIST kind) {
    if (DaMoZhuanShiListView* list = getListView()) list->onAddList(kind);
}

// --- touch dispatch ----------------------------------------------------------------

bool DaMoZhuanShiView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Tests run in a fixed order and the first piece hit wins. Returning true claims the touch,
    // which the drags need for their move and end calls. Shapes, bases and ticks act on the press
    // itself and fall through to the tests after them.
    if (!touch) return false;
    const Vec2 p = touch->getLocation();

    // 1. A stone from the shelf, until the first hammer tap.
    if (!isShown(getPart("xingzhuang")) && stonesPickable)
        if (Node* shelf = getPart("guitai"))
            for (Node* stone : shelf->getChildren())
                if (stone->getName() == "shitou" && getIsClickNode(stone, p)) {
                    beginDrag(touch, stone, "");
                    return true;
                }
    // 2. The hammer tool, towards the hammer's place on the anvil.
    if (Node* hammerTool = getPart("tool", "chuizi"); getIsClickNode(hammerTool, p)) {
        beginDrag(touch, hammerTool, "");
        // The hint leads from the picked tool to the place where it belongs; the matching move
        // handler removes it on arrival.
        effects()->addMoveHead(hammerTool, getPart("chuizi_"));
        return true;
    }
    // 3. A tap on the hammer once it lies on the anvil (pending, it is only its place).
    if (Node* hammer = getPart("chuizi_");
        hammerReady && hammer && hammer->getOpacity() == kOpacityShown && getIsClickNode(hammer, p)) {
        onHammerSwing(hammer);
        return true;
    }
    // 4. The vise tool, towards the machine.
    if (Node* vise = getPart("tool", "laohuqian"); getIsClickNode(vise, p)) {
        beginDrag(touch, vise, "");
        effects()->addMoveHead(vise, getPart("laohuji", "pn_laohuq3_29"));
        return true;
    }
    // 5. The rough gem, towards the vise.
    if (Node* rough = getPart("qiaoyuanshi", "baoshi"); getIsClickNode(rough, p)) {
        beginDrag(touch, rough, "");
        return true;
    }
    // 6 and 7. A shape, the shape tick: they act and let the touch go on.
    if (Node* panel = getPart("xingzhuang"); isShown(panel))
        if (Node* shapes = child(panel, "xingzhuang"))
            for (Node* shape : shapes->getChildren())
                if (shape->getName() == "pn_xingzhuang" && getIsClickNode(shape, p)) {
                    onChooseShape(shape);
                    break;
                }
    if (Node* tick = getPart("xingzhuang_duihao"); getIsClickNode(tick, p)) onConfirmShape(tick);
    // 8 and 9. The polisher and the water gun.
    if (Node* polisher = getPart("tool", "damo"); getIsClickNode(polisher, p)) {
        onPolisherPick(touch, polisher);
        return true;
    }
    if (Node* gun = getPart("tool", "shuiqiang"); getIsClickNode(gun, p)) {
        onGunPick(touch, gun);
        return true;
    }
    // 10 and 11. A base of the chosen shape, the base tick: they act and go on.
    if (Node* panel = getPart("xuanze"); panel && panel->getOpacity() == kOpacityShown) {
        // The panel holds one group of bases for each shape, tagged with the shape's number, so
        // with shape 3 only bases in the group tagged 3 can be hit.
        const int s = data()->getBaoShiXingZhuang();
        Node* chosen = nullptr;
        for (Node* group : panel->getChildren()) {
            if (group->getName() != "zizuo" || group->getTag() != s) continue;
            for (Node* base : group->getChildren())
                if (base->getName() == "dizuo" && getIsClickNode(base, p)) {
                    chosen = base;
                    break;
                }
            if (chosen) break;
        }
        // Called after the loops, once the search has settled on a single base.
        if (chosen) onChooseBase(chosen);
    }
    if (Node* tick = getPart("xuanze_duihao"); getIsClickNode(tick, p)) onConfirmBase(tick);
    // 12. The glowing gem, once its slot is there; else 13. the done tick.
    Node* glow = getPart("laohuji", "pn_faguang");
    // Slot 1 is made visible by onAddWanCheng for the first gem and for the second, so it tells in
    // both rounds that a base has been confirmed and the gem has somewhere to go.
    Node* firstSlot = getSlot(1);
    if (getIsClickNode(glow, p) && firstSlot && firstSlot->isVisible()) {
        onGlowingGemPick(touch, glow);
        return true;
    }
    if (Node* done = getPart("wancheng_duihao"); getIsClickNode(done, p)) onSecondGem();
    return false;
}

void DaMoZhuanShiView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // A hidden dragged sprite means that the piece was accepted already. Stopping here keeps one
    // drag from being accepted twice as the finger moves on.
    if (!touch || !getDropNode() || !isDragUnderFinger() || !isDraggedSpriteShown()) return;
    const Vec2 p = touch->getLocation();
    const std::string name = getDropNode()->getName();
    // Most pieces are tested at the finger, but the polisher and the gun at their working end,
    // which lies away from it.
    if (name == "shitou") onStoneMoved(p);
    else if (name == "chuizi") onHammerMoved(p);
    else if (name == "laohuqian") onViseMoved(p);
    else if (name == "baoshi") onRoughGemMoved(p);
    else if (name == "damo") onPolisherMoved(getPolisherTip(p));
    else if (name == "shuiqiang") onGunMoved(getNozzleTip(p));
    else if (name == "pn_faguang") onGlowingGemMoved(p);
    onDropMove(touch);
}

void DaMoZhuanShiView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!getDropNode()) return;
    // Both loops are stopped before any return below, so no way of ending a drag leaves a tool's
    // sound running.
    QuibSoundManager::getInstance()->onStopLoopEffect(kLoopGun);
    QuibSoundManager::getInstance()->onStopLoopEffect(kLoopPolisher);
    if (!isDragUnderFinger()) return;
    const std::string name = getDropNode()->getName();
    // Accepted one-way pieces return early and skip onDropEnd. The polisher and the gun are never
    // hidden by their move handlers, so they go through their release step and then onDropEnd, as
    // does a piece let go off its target.
    const bool accepted = !isDraggedSpriteShown();
    if (accepted && name == "shitou") return onStoneReleased();
    if (accepted && name == "chuizi") {
        Node* hammer = getPart("chuizi_");
        onDropAccepted();
        if (hammer) effects()->addClickHead(hammer, HEAD_CENTER);
        return;
    }
    if (accepted && name == "laohuqian") {
        onDropAccepted();
        Node* rough = getPart("qiaoyuanshi", "baoshi");
        Node* seat = getPart("laohuji", "pn_damo1");
        // The vise is in, so the next hint leads from the rough gem to its seat.
        if (rough && seat) effects()->addMoveHead(rough, seat);
        return;
    }
    if (accepted && name == "baoshi") return onDropAccepted();
    if (name == "damo") onPolisherReleased();
    if (name == "shuiqiang") onGunReleased();
    if (accepted && name == "pn_faguang") return onGlowingGemReleased();
    onDropEnd(touch);
}

// --- drag helpers --------------------------------------------------------------------

void DaMoZhuanShiView::beginDrag(engine::Touch* touch, Node* node, const std::string& picture) {
    // The node is set first and taken back if no drag came of it. Later touch calls then see no
    // drop node and do nothing, and callers can check getDropNode() to learn whether the drag
    // began.
    setDropNode(node);
    onDropBegin(touch, picture, false, false);
    if (!isDragUnderFinger()) setDropNode(nullptr);
}

bool DaMoZhuanShiView::isDraggedSpriteShown() const {
    Sprite* sprite = getDropingView();
    return sprite && sprite->isVisible();
}

// Ends a drag that reached its target: the sprite goes and both pointers are cleared, so the next
// touch starts afresh.
void DaMoZhuanShiView::onDropAccepted() {
    if (Sprite* sprite = getDropingView()) sprite->removeFromParent();
    setDropingView(nullptr);
    setDropNode(nullptr);
}

Vec2 DaMoZhuanShiView::getPolisherTip(const Vec2& touch) const {
    Sprite* s = getDropingView();
    if (!s) return touch;
    const engine::Size size = s->getContentSize();
    // Half a width left of the finger and 0.35 of a height above it. A 200 by 100 sprite at scale
    // 1 with the finger at (500, 300) works at (400, 335).
    return touch + Vec2(-0.5f * size.width * s->getScaleX(), 0.35f * size.height * s->getScaleY());
}

Vec2 DaMoZhuanShiView::getNozzleTip(const Vec2& touch) const {
    Sprite* s = getDropingView();
    if (!s) return touch;
    const engine::Size size = s->getContentSize();
    // The upper left corner of a sprite held by the anchor (0.86, 0.17) that onGunPick sets: 0.86
    // of the width to the left and 1 - 0.17 = 0.83 of the height up. For 100 by 200 at scale 1
    // that is (-86, +166). Change the two together.
    return touch + Vec2(-0.86f * size.width * s->getScaleX(), 0.83f * size.height * s->getScaleY());
}

// MoveTo works in the coordinates of the moving node's parent, so a target elsewhere in the tree
// goes through world space first. `node` must not be null; without a space the world position is
// returned.
Vec2 DaMoZhuanShiView::placeIn(Node* node, Node* space) {
    const Vec2 world = node->getWorldPosition();
    return space ? space->convertToNodeSpace(world) : world;
}

void DaMoZhuanShiView::addPulse(Node* node, float first, float second) {
    // Runs until the node's actions are stopped; the ticks do that before they shrink away.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, first), engine::ScaleTo::create(0.5f, second))));
}

// --- stone on the anvil ----------------------------------------------------------------

void DaMoZhuanShiView::onStoneMoved(const Vec2& point) {
    // Runs at every move, but acts once: hiding the dragged sprite at the end keeps onTouchMoved
    // from coming here again in this drag.
    Node* target = getPart("qiaoyuanshi", "pn_qiao1");
    if (!getIsClickNode(target, point)) return;
    effects()->removeMoveHead();
    onPlayEffect("tuodongchenggong.mp3");
    // The stone's tag is its type. It has to be stored before the pictures are set, as they read
    // it back from QuibData.
    data()->setYuanShiType(getDropNode()->getTag());
    onAddQiaoDaYuanShi();
    // The rough gem in the vise is prepared now, long before it shows: type 3 gives
    // damo/pn_damo3_1.png under the workshop's pictures.
    setPicture(getPart("laohuji", "pn_damo1"), picture("damo/pn_damo") + num(data()->getYuanShiType()) + "_1.png");
    target->setOpacity(kOpacityShown);
    getDropingView()->setVisible(false);
}

void DaMoZhuanShiView::onStoneReleased() {
    onDropAccepted();
    const int t = data()->getYuanShiType();
    if (Node* shelf = getPart("guitai"))
        for (Node* part : shelf->getChildren()) {
            // Until the first hammer tap the player may bring another stone. Hiding only the parts
            // tagged with the current type and showing the rest puts the earlier stone back on the
            // shelf.
            const bool landed = (part->getName() == "shitou" || part->getName() == "yingzi") && part->getTag() == t;
            part->setVisible(!landed);
        }
    onAddTool("chuizi");
}

void DaMoZhuanShiView::onAddQiaoDaYuanShi() {
    const std::string t = num(data()->getYuanShiType());
    // Type 2 gives pn_qiao2_1.png to pn_qiao2_4.png for the three stages and the debris, and
    // pn_maopei2.png for the rough gem.
    const std::string anvil = picture("qiaoyuanshi/pn_qiao") + t;
    setPicture(getPart("qiaoyuanshi", "pn_qiao1"), anvil + "_1.png");
    setPicture(getPart("qiaoyuanshi", "pn_qiao2"), anvil + "_2.png");
    setPicture(getPart("qiaoyuanshi", "pn_qiao3"), anvil + "_3.png");
    setPicture(getPart("qiaoyuanshi", "chanzha"), anvil + "_4.png");
    setPicture(getPart("qiaoyuanshi", "baoshi"), picture("qiaoyuanshi/pn_maopei") + t + ".png");
    onAddQiaoDaLiZhi();
}

void DaMoZhuanShiView::onAddQiaoDaLiZhi() {
    setParticleTexture(getPart("qiaoyuanshi", "lizhi"), chipTexture(data()->getYuanShiType()));
}

// --- hammer ------------------------------------------------------------------------------

void DaMoZhuanShiView::onHammerMoved(const Vec2& point) {
    Node* hammer = getPart("chuizi_");
    if (!getIsClickNode(hammer, point)) return;
    effects()->removeMoveHead();
    onPlayEffect("tuodongchenggong.mp3");
    // The dragged tool and the hammer on the anvil are separate nodes. Full opacity on this one is
    // part of what lets onTouchBegan take taps on it.
    hammer->setOpacity(kOpacityShown);
    getDropingView()->setVisible(false);
}

void DaMoZhuanShiView::onHammerSwing(Node* hammer) {
    // Taps are shut out for the 1.2 seconds of the swing; onHammerSwingEnd opens them again unless
    // the stone has broken.
    hammerReady = false;
    ++hammerHits;
    effects()->removeClickHead();
    // From the first tap the stone type is fixed: the pieces on the anvil already belong to it.
    stonesPickable = false;
    // The blow lands after 0.5 + 0.2 = 0.7 seconds, and the end step runs once the hammer is
    // upright again at 1.2 seconds.
    hammer->runAction(engine::Sequence::create(engine::RotateTo::create(0.5f, 30), engine::RotateTo::create(0.2f, -30),
                                               call([this] { onHammerImpact(); }), engine::RotateTo::create(0.5f, 0),
                                               call([this] { onHammerSwingEnd(); })));
}

void DaMoZhuanShiView::onHammerImpact() {
    onPlayEffect("dingzi.mp3");
    // The chips fly until onHammerSwingEnd hides them half a second later, when the hammer is
    // back.
    setVisibleOf(getPart("qiaoyuanshi", "lizhi"), true);
    Node* holder = getPart("qiaoyuanshi", "huohua");
    if (!holder) return;
    engine::ParticleSystem* sparks = engine::ParticleSystem::create("huohua.plist");
    if (!sparks) return;
    holder->setVisible(true);
    holder->addChild(sparks);
    // Child positions count from the holder's lower left corner, so half its size centres the
    // sparks.
    sparks->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
}

void DaMoZhuanShiView::onHammerSwingEnd() {
    setVisibleOf(getPart("qiaoyuanshi", "lizhi"), false);
    Node* hammer = getPart("chuizi_");
    // One crack: the old stage fades back, the next one shows, and the hammer asks for another
    // tap.
    auto crack = [&](const char* from, const char* to) {
        setOpacityOf(getPart("qiaoyuanshi", from), kOpacityPending);
        setVisibleOf(getPart("qiaoyuanshi", to), true);
        if (hammer) effects()->addClickHead(hammer, HEAD_CENTER);
        hammerReady = true;
    };
    switch (hammerHits) {
        case 1: crack("pn_qiao1", "pn_qiao2"); break;
        case 2: crack("pn_qiao2", "pn_qiao3"); break;
        // The third blow breaks the stone. hammerReady stays false, so there is no fourth swing;
        // the hammer leaves to the right and the vise tool follows when it is gone.
        case 3:
            setOpacityOf(getPart("qiaoyuanshi", "pn_qiao3"), kOpacityPending);
            setVisibleOf(getPart("qiaoyuanshi", "chanzha"), true);
            setVisibleOf(getPart("qiaoyuanshi", "baoshi"), true);
            if (hammer)
                hammer->runAction(engine::Sequence::create(
                    engine::EaseBackIn::create(engine::MoveTo::create(0.5f, hammer->getPosition() + Vec2(500, 0))),
                    call([this] { onAddTool("laohuqian"); })));
            break;
        default: break;
    }
}

// --- vise and rough gem ------------------------------------------------------------------

void DaMoZhuanShiView::onViseMoved(const Vec2& point) {
    if (!getIsClickNode(getPart("laohuji", "pn_laohuq3_29"), point)) return;
    effects()->removeMoveHead();
    onPlayEffect("tuodongchenggong.mp3");
    getDropingView()->setVisible(false);
    // The machine takes 0.3 seconds to reach kOpacityShown, and onRoughGemMoved refuses the gem
    // until it has.
    if (Node* machine = getPart("laohuji")) machine->runAction(engine::FadeTo::create(0.3f, kOpacityShown));
}

void DaMoZhuanShiView::onRoughGemMoved(const Vec2& point) {
    Node* machine = getPart("laohuji");
    Node* seat = getPart("laohuji", "pn_damo1");
    // Only once the vise is in place and the machine has faded in.
    if (!machine || machine->getOpacity() != kOpacityShown || !getIsClickNode(seat, point)) return;
    effects()->removeMoveHead();
    onPlayEffect("tuodongchenggong.mp3");
    getDropingView()->setVisible(false);
    // The seat has carried the right picture since the stone was chosen, so raising its opacity is
    // enough to place the gem.
    seat->setOpacity(kOpacityShown);
    finishedPar(seat);
    Node* debris = getPart("qiaoyuanshi", "chanzha");
    if (!debris) return;
    // In order: the debris slides 800 to the left, then the machine starts moving down by 100
    // while the shape panel opens. Both moves count from the current position.
    debris->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::MoveTo::create(0.5f, debris->getPosition() - Vec2(800, 0))), call([this] {
            if (Node* m = getPart("laohuji")) m->runAction(engine::MoveTo::create(0.5f, m->getPosition() - Vec2(0, 100)));
            onAddYangShi();
        })));
}

// --- shape -------------------------------------------------------------------------------

void DaMoZhuanShiView::onAddYangShi() {
    Node* panel = getPart("xingzhuang");
    if (!panel) return;
    // Showing the panel also bars picking stones, as onTouchBegan tests for it.
    panel->setVisible(true);
    addBorderRunner(panel);
}

void DaMoZhuanShiView::onChooseShape(Node* shape) {
    shape->setScale(1.2f);
    data()->setBaoShiXingZhuang(shape->getTag());
    // True only at the first choice, so changing the shape does not start a second pulse on the
    // tick.
    if (Node* tick = getPart("xingzhuang_duihao"); isHidden(tick)) {
        tick->setVisible(true);
        addPulse(tick, 1.0f, 0.9f);
    }
    // Siblings go back to normal size, so exactly the last shape tapped stands out.
    for (Node* other : shape->getParent()->getChildren())
        if (other->getTag() != shape->getTag()) other->setScale(1);
}

void DaMoZhuanShiView::onConfirmShape(Node* tick) {
    onPlayEffect("anniuA.mp3");
    // The pulse sets the scale too and would fight the shrinking, so it is stopped first.
    tick->stopAllActions();
    tick->runAction(engine::ScaleTo::create(0.5f, 0));
    Node* shapes = getPart("xingzhuang", "xingzhuang");
    Node* shape = childTagged(shapes, data()->getBaoShiXingZhuang());
    Node* seat = getPart("laohuji", "pn_damo1");
    if (!shape || !seat) return;
    // The shape flies to the gem's seat and is hidden; the panel then shrinks while the machine
    // gets its pictures. The half second of delay lets the panel close before the polisher comes
    // in.
    shape->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, placeIn(seat, shapes)), engine::CallFuncN::create([this](Node* flown) {
            flown->setVisible(false);
            if (Node* panel = getPart("xingzhuang")) panel->runAction(engine::ScaleTo::create(0.5f, 0));
            removeBorderRunner();
            onAddLaoHuQianBaoShi();
        }),
        engine::DelayTime::create(0.5f), call([this] { onAddTool("damo"); })));
}

void DaMoZhuanShiView::onAddLaoHuQianBaoShi() {
    const std::string t = num(data()->getYuanShiType());
    // Type before shape: type 2 with shape 3 gives pn_faguang2_3.png and pn_baoshi2_3.png. The
    // half-polished picture depends on the type alone, pn_damo2_2.png. This has to wait until the
    // shape is confirmed.
    const std::string ts = t + "_" + num(data()->getBaoShiXingZhuang());
    setPicture(getPart("laohuji", "pn_faguang"), picture("damo/pn_faguang") + ts + ".png");
    setPicture(getPart("laohuji", "pn_baoshi"), picture("damo/pn_baoshi") + ts + ".png");
    setPicture(getPart("laohuji", "pn_damo2"), picture("damo/pn_damo") + t + "_2.png");
    onAddDaMoLiZhi();
}

void DaMoZhuanShiView::onAddDaMoLiZhi() {
    setParticleTexture(getPart("laohuji", "lizhi"), dustTexture(data()->getYuanShiType()));
}

// --- polisher ------------------------------------------------------------------------------

void DaMoZhuanShiView::onPolisherPick(engine::Touch* touch, Node* polisher) {
    beginDrag(touch, polisher, "pn_shoujiao4/pn_shiyong/pn_damo1.png");
    Sprite* dragged = getDropNode() ? getDropingView() : nullptr;
    // If no drag began there is no sprite to dress and no sound to start.
    if (!dragged) return;
    // The spinning disc, and the polisher's body drawn again over it.
    if (Sprite* disc = Sprite::create("pn_shoujiao4/pn_shiyong/pn_damo2.png")) {
        // Positions are in the dragged sprite's own coordinates, so disc and cover travel with it
        // and need no moving of their own.
        disc->setPosition(17, 160);
        disc->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 360)));
        dragged->addChild(disc);
    }
    if (Sprite* cover = Sprite::create("pn_shoujiao4/pn_shiyong/pn_damo1.png")) {
        cover->setPosition(67, 110.92f);
        dragged->addChild(cover);
    }
    QuibSoundManager::getInstance()->onPlayLoopEffect(kLoopPolisher);
    Node* first = getPart("laohuji", "pn_damo2");
    Node* second = getPart("laohuji", "pn_baoshi");
    const bool bothDone =
        first && second && first->getOpacity() == kOpacityShown && second->getOpacity() == kOpacityShown;
    if (!bothDone) effects()->addMoveHead(polisher, getPart("laohuji", "pn_damo1"));
}

// One step for each touch move, so the picture changes as fast as the player rubs. The caller
// decides when it is finished because the two tools watch different nodes.
void DaMoZhuanShiView::onCrossFade(Node* from, Node* to, bool finished) {
    if (!finished) {
        stepOpacity(from, -kOpacityStep);
        stepOpacity(to, kOpacityStep);
        return;
    }
    // The last step sets exact values instead of adding once more: the release handlers compare
    // with kOpacityShown for equality.
    setOpacityOf(from, kOpacityGone);
    setOpacityOf(to, kOpacityShown);
    finishedPar(to);
}

void DaMoZhuanShiView::onPolisherMoved(const Vec2& tip) {
    Node* rough = getPart("laohuji", "pn_damo1");
    Node* smooth = getPart("laohuji", "pn_damo2");
    Node* polished = getPart("laohuji", "pn_baoshi");
    // Shown while the tip is on the gem and left on until the finger lifts; onPolisherReleased
    // hides both.
    auto working = [this] {
        effects()->removeMoveHead();
        setVisibleOf(getPart("laohuji", "lizhi"), true);
        setVisibleOf(getPart("laohuji", "dianliu"), true);
    };
    if (getIsClickNode(rough, tip)) {
        working();
        // Finished is judged by the picture that fades: when one more step would take it to zero
        // or below, the final values are set.
        onCrossFade(rough, smooth, rough->getOpacity() <= kOpacityStep);
    }
    // The second pass, from smooth to polished, opens only after a spot has been wetted; until
    // then rubbing can only finish the first pass. It also dries the spots the tip comes near.
    if (washed && getIsClickNode(smooth, tip)) {
        working();
        onCrossFade(smooth, polished, smooth->getOpacity() <= kOpacityStep);
        forSpotsNear(tip, kOpacityShown, &DaMoZhuanShiView::onDrySpot);
    }
}

void DaMoZhuanShiView::onPolisherReleased() {
    setVisibleOf(getPart("laohuji", "lizhi"), false);
    setVisibleOf(getPart("laohuji", "dianliu"), false);
    Node* polisher = getPart("tool", "damo");
    Node* smooth = getPart("laohuji", "pn_damo2");
    Node* polished = getPart("laohuji", "pn_baoshi");
    // A full smooth picture counts only before washing. Afterwards it merely shows that the first
    // pass was done, and the polished picture decides.
    const bool firstDone = smooth && smooth->getOpacity() == kOpacityShown && !washed;
    const bool secondDone = polished && polished->getOpacity() == kOpacityShown;
    // With neither pass complete the polisher stays, so the player can pick it up and rub on.
    if (!polisher || !(firstDone || secondDone)) return;
    // Leaves half a second after the release, at its own height, and calls the water gun once it
    // is out. Both passes end this way.
    polisher->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::EaseBackIn::create(engine::MoveTo::create(0.5f, Vec2(kPolisherOutX, polisher->getPositionY()))),
        call([this] { onAddTool("shuiqiang"); })));
}

// --- water gun ----------------------------------------------------------------------------

void DaMoZhuanShiView::onGunPick(engine::Touch* touch, Node* gun) {
    beginDrag(touch, gun, "");
    Sprite* dragged = getDropNode() ? getDropingView() : nullptr;
    if (!dragged) return;
    // Held by the grip; the water leaves the nozzle.
    engine::ParticleSystem* water = engine::ParticleSystem::create("shuiqiang.plist");
    // As a child of the dragged sprite the water follows the gun without any code in the move
    // handler.
    if (water) dragged->addChild(water);
    // Shifts the sprite so that its grip lies under the finger. getNozzleTip counts on these two
    // numbers.
    dragged->setAnchorPoint(Vec2(0.86f, 0.17f));
    if (water) water->setPosition(-1.92f, 140.04f);
    QuibSoundManager::getInstance()->onPlayLoopEffect(kLoopGun);
}

void DaMoZhuanShiView::forSpotsNear(const Vec2& point, uint8_t at, void (DaMoZhuanShiView::*act)(Node*)) {
    Node* spots = getPart("laohuji", "shuizhu");
    if (!spots) return;
    // Goes over a copy of the list, so what `act` does to the nodes cannot disturb the loop. The
    // exact opacity serves as the spot's state, and several spots within kSpotReach can be handled
    // in one move.
    for (Node* spot : std::vector<Node*>(spots->getChildren()))
        if (spot->getOpacity() == at && getIsClickNodeRect(spot, point, kSpotReach)) (this->*act)(spot);
}

void DaMoZhuanShiView::onWetSpot(Node* spot) {
    // One wet spot is enough to count the gem as washed when the gun is released.
    washed = true;
    // Leaving kOpacityPending at once keeps the next gun move from wetting the same spot again and
    // adding a second drip.
    spot->setOpacity(kOpacityFadingIn);
    spot->runAction(engine::FadeTo::create(0.5f, kOpacityShown));
    Sprite* drip = Sprite::create("pn_jiao1/pn_shiyong/ps_shui1.png");
    if (!drip) return;
    const Vec2 start(spot->getContentSize().width / 2, spot->getContentSize().height / 2);
    drip->setPosition(start);
    spot->addChild(drip);
    // Each round takes a second: the drop fades in, falls by 100 and jumps back to the middle of
    // its spot. `start` is captured by value because the action outlives this call.
    drip->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(0.5f, kOpacityShown), engine::MoveBy::create(0.5f, Vec2(0, -100)),
        engine::CallFuncN::create([start](Node* d) {
            d->setOpacity(kOpacityPending);
            d->setPosition(start);
        }))));
}

void DaMoZhuanShiView::onDrySpot(Node* spot) {
    washed = true;
    // No longer kOpacityShown, so further moves of the polisher pass this spot by. The drip inside
    // is removed after the fade and not before it.
    spot->setOpacity(kOpacityLeaving);
    spot->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.5f, kOpacityPending),
                                 engine::CallFuncN::create([](Node* s) { s->removeAllChildren(); }))));
}

void DaMoZhuanShiView::onGunMoved(const Vec2& nozzle) {
    // The gun has two jobs: before the second polish it wets spots near the nozzle, afterwards it
    // brings up the glow.
    if (!secondPolish) return forSpotsNear(nozzle, kOpacityPending, &DaMoZhuanShiView::onWetSpot);
    // The glow grows with every move of the gun, wherever it points.
    Node* glow = getPart("laohuji", "pn_faguang");
    // Once the glow is full nothing more happens, so the finishing effect for it plays once.
    if (!glow || glow->getOpacity() == kOpacityShown) return;
    // Unlike the polisher, this judges by the picture that rises: the change ends when one more
    // step would reach kOpacityShown.
    onCrossFade(getPart("laohuji", "pn_baoshi"), glow, int(glow->getOpacity()) + kOpacityStep >= kOpacityShown);
}

void DaMoZhuanShiView::onGunReleased() {
    Node* gun = getPart("tool", "shuiqiang");
    Node* glow = getPart("laohuji", "pn_faguang");
    // secondPolish tells the two washes apart, so at most one of these two is true.
    const bool washDone = washed && !secondPolish;
    const bool glowDone = secondPolish && glow && glow->getOpacity() == kOpacityShown;
    if (!gun || !(washDone || glowDone)) return;
    // The polished gem blinks with the glow until onGlowingGemPick stops it.
    if (glowDone)
        if (Node* polished = getPart("laohuji", "pn_baoshi"))
            polished->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeTo::create(0.3f, 0), engine::FadeTo::create(0.5f, 255))));
    // The first wash brings the polisher back for its second pass, the second wash opens the
    // choice of base. secondPolish changes only when the gun has left the screen.
    auto next = washDone ? std::function<void()>([this] {
        secondPolish = true;
        onAddTool("damo");
    })
                         : std::function<void()>([this] { onAddXuanZe(); });
    gun->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                            engine::MoveTo::create(0.5f, Vec2(kGunOutX, gun->getPositionY())),
                                            call(std::move(next))));
}

// --- base and slots ---------------------------------------------------------------------------

void DaMoZhuanShiView::addBorderRunner(Node* panel) {
    Node* ui = getUINode();
    if (!ui) return;
    engine::ParticleSystem* runner = engine::ParticleSystem::create("moregames/anniu_gen.plist");
    if (!runner) return;
    ui->addChild(runner, 0, kRunnerName);
    const Vec2 c = panel->getPosition();
    // Half sizes, scaled, reach from the panel's position to its edges, which takes that position
    // as its middle. A 200 by 100 panel at (400, 300) is circled through (300, 350), (500, 350),
    // (500, 250) and (300, 250), one second a side.
    const float dx = panel->getContentSize().width / 2 * panel->getScaleX();
    const float dy = panel->getContentSize().height / 2 * panel->getScaleY();
    runner->setPosition(c.x - dx, c.y + dy);
    runner->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(1.0f, Vec2(c.x + dx, c.y + dy)), engine::MoveTo::create(1.0f, Vec2(c.x + dx, c.y - dy)),
        engine::MoveTo::create(1.0f, Vec2(c.x - dx, c.y - dy)), engine::MoveTo::create(1.0f, Vec2(c.x - dx, c.y + dy)))));
}

void DaMoZhuanShiView::removeBorderRunner() {
    // Found by the name addBorderRunner gave it, so no pointer is kept; the shape panel and the
    // base panel share it in turn.
    if (Node* ui = getUINode()) ui->removeChildByName(kRunnerName);
}

void DaMoZhuanShiView::onAddXuanZe() {
    Node* panel = getPart("xuanze");
    if (!panel) return;
    // The group is shown before the panel fades in. Bases can be tapped only when the panel has
    // reached kOpacityShown, 0.2 seconds later.
    setVisibleOf(childTagged(panel, data()->getBaoShiXingZhuang()), true);
    panel->runAction(engine::FadeTo::create(0.2f, kOpacityShown));
    addBorderRunner(panel);
}

void DaMoZhuanShiView::onChooseBase(Node* base) {
    data()->setXuanZe(base->getTag());
    base->setScale(1.2f);
    // As with the shapes, the tick appears and starts to pulse at the first choice only.
    if (Node* tick = getPart("xuanze_duihao"); isHidden(tick)) {
        tick->setVisible(true);
        addPulse(tick, 1.0f, 0.9f);
    }
    for (Node* other : base->getParent()->getChildren())
        if (other->getTag() != data()->getXuanZe()) other->setScale(1);
}

void DaMoZhuanShiView::onConfirmBase(Node* tick) {
    tick->stopAllActions();
    tick->runAction(engine::ScaleTo::create(0.5f, 0));
    // Looked up in two steps, the group by the shape's tag and in it the base by its own tag,
    // since base numbers are told apart only within a group.
    Node* base = childTagged(childTagged(getPart("xuanze"), data()->getBaoShiXingZhuang()), data()->getXuanZe());
    Node* slot = getSlot(data()->getDaMoBaoShi());
    if (!base || !slot) return;
    // The base flies to the slot of the current gem. On arrival it is hidden and the slot takes
    // over showing it, while the panel goes back to kOpacityPending, which also ends the choosing.
    base->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, placeIn(slot, base->getParent())), call([this] {
            Node* panel = getPart("xuanze");
            setVisibleOf(childTagged(childTagged(panel, data()->getBaoShiXingZhuang()), data()->getXuanZe()), false);
            if (panel) panel->runAction(engine::FadeTo::create(0.5f, kOpacityPending));
            removeBorderRunner();
            onAddWanCheng();
        })));
}

// Slots are tagged with the number of the gem they hold, 1 or 2.
Node* DaMoZhuanShiView::getSlot(int gem) const { return childTagged(getPart("wancheng"), gem); }

void DaMoZhuanShiView::fillSlot(Node* slot, int t, int s, int b) {
    // Shape comes first here, the other way round from the vise pictures: type 2, shape 3, base 1
    // gives pn_baoshi3_2.png for the gem and pn_di3_1.png for the base.
    setPicture(child(slot, "flag"), picture("dizuo/pn_baoshi") + num(s) + "_" + num(t) + ".png");
    setPicture(slot, picture("dizuo/pn_di") + num(s) + "_" + num(b) + ".png");
    slot->setVisible(true);
    finishedPar(slot);
}

void DaMoZhuanShiView::onAddWanCheng() {
    QuibData* d = data();
    const int gem = d->getDaMoBaoShi();
    Node* glow = getPart("laohuji", "pn_faguang");
    if (gem == 1) {
        // The second round overwrites the current choices, so the first gem's are copied now; the
        // rebuilt screen draws slot 1 from these copies.
        d->setBaoShiXingZhuang2(d->getBaoShiXingZhuang());
        d->setYuanShiType2(d->getYuanShiType());
        d->setXuanZe2(d->getXuanZe());
        Node* slot = getSlot(1);
        if (!slot) return;
        fillSlot(slot, d->getYuanShiType(), d->getBaoShiXingZhuang(), d->getXuanZe());
        if (glow) effects()->addMoveHead(glow, slot);
    } else if (gem == 2) {
        if (Node* slot = getSlot(2)) {
            fillSlot(slot, d->getYuanShiType(), d->getBaoShiXingZhuang(), d->getXuanZe());
            if (glow) effects()->addMoveHead(glow, slot);
            // Slot 2 moves to the right of where slot 1 will stop, at the same height, so the
            // finished gems stand side by side.
            slot->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                     engine::MoveTo::create(0.5f, Vec2(493.95f, 173.62f))));
        }
        if (Node* first = getSlot(1)) {
            // The first gem, set already, slides in from the left.
            first->setPositionX(-500);
            // The first gem needs no dropping this time, so its flag is full at once. The slot was
            // put off screen before fillSlot makes it visible, so it does not flash up at its
            // layout place.
            setOpacityOf(child(first, "flag"), kOpacityShown);
            fillSlot(first, d->getYuanShiType2(), d->getBaoShiXingZhuang2(), d->getXuanZe2());
            first->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                      engine::MoveTo::create(0.5f, Vec2(242.32f, 173.62f))));
        }
    }
}

// --- glowing gem into its slot ------------------------------------------------------------------

void DaMoZhuanShiView::onGlowingGemPick(engine::Touch* touch, Node* gem) {
    if (Node* polished = getPart("laohuji", "pn_baoshi")) {
        // The endless blink would overwrite the opacity set on the next line, so it has to stop
        // first.
        polished->stopAllActions();
        polished->setOpacity(kOpacityPending);
    }
    beginDrag(touch, gem, "");
}

void DaMoZhuanShiView::onGlowingGemMoved(const Vec2& point) {
    // Only the current gem's slot is a target, so the second gem cannot land on the first one's
    // base.
    Node* flag = child(getSlot(data()->getDaMoBaoShi()), "flag");
    if (!getIsClickNode(flag, point)) return;
    effects()->removeMoveHead();
    flag->setOpacity(kOpacityShown);
    getDropingView()->setVisible(false);
    finishedPar(flag);
}

void DaMoZhuanShiView::onGlowingGemReleased() {
    onDropAccepted();
    Node* machine = getPart("laohuji");
    // Without a machine there is nothing to slide away, but the step after it must still happen.
    if (!machine) return onMachineGone();
    machine->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, Vec2(-800, machine->getPositionY())), call([this] { onMachineGone(); })));
}

void DaMoZhuanShiView::onMachineGone() {
    // The second gem ends the workshop: the next button appears and the gem number goes back to 1
    // for a new start. If the button is already there, nothing is repeated.
    if (data()->getDaMoBaoShi() != 1) {
        if (QuibButtonLayer::getInstance()->isNextShown()) return;
        QuibButtonLayer::getInstance()->onNextVisible(true);
        data()->setDaMoBaoShi(1);
        return;
    }
    Node* done = getPart("wancheng_duihao");
    // Returns for a missing tick as well as for one already shown, so the lines below can use it
    // without a null test.
    if (!isHidden(done)) return;
    done->setVisible(true);
    finishedPar(done);
    addPulse(done, 1.1f, 1.0f);
}

// --- second gem ------------------------------------------------------------------------------------

void DaMoZhuanShiView::onSecondGem() {
    onPlayEffect("anniuA.mp3");
    // Set before the rebuild, so that the new screen fills slot 2 and brings the first gem back
    // in.
    data()->setDaMoBaoShi(2);
    // The screen is replaced once this touch has been handled, never inside it.
    QuibMainLayer* main = QuibMainLayer::getInstance();
    // A weak pointer and not `this`: the screen may be gone when the callback runs. It is
    // scheduled on the main layer because the callback removes this screen.
    engine::WeakPtr<Node> old(this);
    main->scheduleOnce(
        [old](float) {
            QuibMainLayer* layer = QuibMainLayer::getInstance();
            // Left meanwhile (a scene switch built another screen): nothing to rebuild.
            if (!old.get() || layer->getUINode() != old.get()) return;
            // The new screen is made before the old one is removed, so a failed create leaves the
            // player with the old one and not with nothing.
            DaMoZhuanShiView* next = DaMoZhuanShiView::create();
            if (!next) return;
            layer->removeAllChildren();
            layer->addUINode(next);
        },
        0, kSecondGemKey);
}
