/*
 * Moves the toenail art between choosing a foot, dressing it and sending it home. onRun adds the
 * layouts, panel and list, gives both feet their starting shape and saves them. After that a touch
 * leads either to onChooseFoot, which records the side in QuibData and loads that foot's paint
 * into the painter, or to onFootDone, which counts a finish. The recorded side also decides which
 * foot a layer reset works on. tickCounts ties the two handlers together: a choice sets it and a
 * finish clears it.
 */
#include "stages/foot/Jiao3View.h"

#include <algorithm>
#include <cstring>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibDrawManager.h"
#include "stages/foot/Jiao3ListView.h"
#include "stages/foot/Jiao3ToolView.h"

using engine::Node;
using engine::Vec2;

Jiao3View* Jiao3View::Jiao3ViewInstance = nullptr;

namespace {
// The toe children that takeUpPainting copies. A painted layer missing from this list would keep
// the other foot's working picture when the feet change.
const char* const kPaintedLayers[] = {"yanse", "liangfen", "huawen"};
}  // namespace

Jiao3View::~Jiao3View() {
    if (Jiao3ViewInstance == this) Jiao3ViewInstance = nullptr;
}

void Jiao3View::onRun() {
    addLayouts("jiao3_bj.csb", "jiao3.csb");
    addPanel(Jiao3ToolView::create());
    onInitSound();
    onInitJiao();
    addList(Jiao3ListView::create());
    Jiao3ViewInstance = this;
    // Both feet start from blank nails in the last chosen shape, and are taken so.
    QuibData* data = QuibData::getInstance();
    // The shape call takes no side as an argument, so the side must be stored before each of the
    // two calls.
    data->setJiao3LeftOrRight(1);
    addJiao3XingZhuang(false, nullptr, Vec2());
    data->setJiao3LeftOrRight(2);
    addJiao3XingZhuang(false, nullptr, Vec2());
    onSaveRightJiao();
    onSaveLeftJiao();
}

void Jiao3View::onInitJiao() {
    for (const char* name : {"duihao", "left_jiao", "right_jiao"})
        if (Node* node = getStageNode(name)) node->setScale(0);
    // The homes are read before any foot moves; onFootDone sends the feet back to these points.
    if (Node* left = getStageNode("jiao_left")) leftHome = left->getPosition();
    if (Node* right = getStageNode("jiao_right")) rightHome = right->getPosition();
}

Jiao3ListView* Jiao3View::getToeArtList() const { return dynamic_cast<Jiao3ListView*>(getArtList()); }

// --- layers ------------------------------------------------------------------------

void Jiao3View::resetLayer(const char* layer) {
    Node* ui = getUINode();
    Node* foot = ui ? ui->getChildByTag(QuibData::getInstance()->getJiao3LeftOrRight()) : nullptr;
    if (!foot) return;
    for (Node* toe : foot->getChildren()) {
        const std::string key = Jiao3ToolView::toeFolder(toe->getTag()) + "pn_" + layer + "0.png";
        for (Node* child : toe->getChildren()) {
            if (child->getName() != layer) continue;
            // Both halves are needed: the sprite goes back to its starting picture and the
            // painter's working copy is cleared. With only the first, the next stroke would bring
            // the old paint back.
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) sprite->setTexture(key);
            QuibDrawManager::getInstance()->onClearDrawImage(key);
        }
    }
}

void Jiao3View::onYanSe() { resetLayer("yanse"); }
void Jiao3View::onLiangFen() { resetLayer("liangfen"); }
void Jiao3View::onHuaWen() { resetLayer("huawen"); }

// Walks the children of each toe, keeps the sprites named in kPaintedLayers that have a texture,
// and copies the pixels they show over the painter's image of the same toe and layer. A null foot
// changes nothing.
void Jiao3View::takeUpPainting(Node* foot) {
    if (!foot) return;
    QuibDrawManager* painter = QuibDrawManager::getInstance();
    for (Node* toe : foot->getChildren()) {
        for (Node* child : toe->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            const char* const* layer = std::find_if(std::begin(kPaintedLayers), std::end(kPaintedLayers),
                                                    [&](const char* name) { return child->getName() == name; });
            if (!sprite || layer == std::end(kPaintedLayers) || !sprite->getTexture()) continue;
            engine::Texture2D* shown = sprite->getTexture();
            engine::Image* working =
                painter->getInitImageIcon(Jiao3ToolView::toeFolder(toe->getTag()) + "pn_" + *layer + "0.png");
            const std::vector<uint8_t>& pixels = shown->getPixels();
            // Only a picture of the working picture's own size (a missing one is left).
            if (!working || working->getWidth() != shown->getPixelsWide() ||
                working->getHeight() != shown->getPixelsHigh() || working->getDataLen() != pixels.size())
                continue;
            // The tests above have matched width, height and byte count, so the copy cannot run
            // past the working buffer. Comparing the byte count matters too: at 64 by 64, three
            // bytes a pixel make 12288 and four make 16384.
            std::memcpy(working->getData(), pixels.data(), pixels.size());
        }
    }
}

// --- touches -----------------------------------------------------------------------

bool Jiao3View::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch) return false;
    // Holds a reference for the length of the handler, so the view outlives the calls below even
    // if one of them drops the last other reference.
    engine::RefPtr<Node> keep(this);
    const Vec2 p = touch->getLocation();
    Node* left = getStageNode("jiao_left");
    Node* right = getStageNode("jiao_right");
    Node* tick = getTick();
    // A foot at the work spot has a Y scale of 1, so only one below that can be chosen. The X
    // scale would not do: the left foot is mirrored, and its -1 at full size would pass the test
    // too. Choosing a foot comes before the tick where they overlap.
    if (left && left->getScaleY() < 1 && getIsClickNode(left, p)) onChooseFoot(1);
    else if (right && right->getScaleY() < 1 && getIsClickNode(right, p)) onChooseFoot(2);
    else if (tickCounts && getIsClickNode(tick, p)) onFootDone();
    return false;
}

void Jiao3View::onTouchEnded(engine::Touch*, engine::Event*) { setClickNode(nullptr); }

void Jiao3View::onChooseFoot(int side) {
    Node* chosen = getStageNode(side == 1 ? "jiao_left" : "jiao_right");
    Node* other = getStageNode(side == 1 ? "jiao_right" : "jiao_left");
    // The caller must have found the chosen node, as it is used here without a test. What gets
    // stored is the node's tag and not the side argument, so the tags must be 1 for left and 2 for
    // right, the values the panel compares when it saves a stroke.
    QuibData::getInstance()->setJiao3LeftOrRight(chosen->getTag());
    takeUpPainting(chosen);
    tickCounts = true;
    chosen->stopAllActions();
    chosen->runAction(engine::Spawn::create(engine::MoveTo::create(kMoveSeconds, side == 1 ? kLeftWorkSpot : kRightWorkSpot),
                                            engine::ScaleTo::create(kMoveSeconds, side == 1 ? -1.0f : 1.0f, 1.0f)));
    engine::WeakPtr<Jiao3View> self(this);
    // The action can end after the view has gone; the weak pointer then makes the callback do
    // nothing.
    engine::CallFunc* showPanel = engine::CallFunc::create([self] {
        if (Jiao3View* view = self.get()) view->setPanelVisible(true);
    });
    engine::MoveTo* leave = engine::MoveTo::create(kMoveSeconds, side == 1 ? kRightExit : kLeftExit);
    // The panel appears once the other foot has had its 0.5 seconds to leave. If that node is
    // absent, the view waits the same time itself, so the panel still comes.
    if (other) {
        other->stopAllActions();
        other->runAction(engine::Sequence::create(leave, showPanel));
    } else {
        runAction(engine::Sequence::create(engine::DelayTime::create(kMoveSeconds), showPanel));
    }
    if (Node* tick = getTick()) tick->setPosition(side == 1 ? kTickLeft : kTickRight);
}

void Jiao3View::onFootDone() {
    tickCounts = false;
    if (Node* tick = getTick()) {
        tick->stopAllActions();
        tick->runAction(engine::ScaleTo::create(kMoveSeconds, 0));
    }
    // Both feet are sent home, whichever was worked on. That brings their Y scale to 0.45, below
    // the limit of 1 in onTouchBegan, so either can be chosen next.
    if (Node* left = getStageNode("jiao_left")) {
        left->stopAllActions();
        // The negative X scale keeps the left foot mirrored while it shrinks.
        left->runAction(engine::Spawn::create(engine::MoveTo::create(kMoveSeconds, leftHome),
                                              engine::ScaleTo::create(kMoveSeconds, -kHomeScale, kHomeScale)));
    }
    if (Node* right = getStageNode("jiao_right")) {
        right->stopAllActions();
        right->runAction(engine::Spawn::create(engine::MoveTo::create(kMoveSeconds, rightHome),
                                               engine::ScaleTo::create(kMoveSeconds, kHomeScale, kHomeScale)));
    }
    setPanelVisible(false);
    hideList();
    if (NailArtToolView* tools = getPanel()) tools->clearProgressFlags();
    engine::WeakPtr<Jiao3View> self(this);
    engine::CallFunc* count = engine::CallFunc::create([self] {
        Jiao3View* view = self.get();
        if (!view) return;
        // Counted only after the 0.5 second delay that matches the walk home. The first finish
        // gives 1 and shows nothing, the second gives 2 and brings Next unless it is already
        // shown, and a later one no longer matches.
        ++view->feetDone;
        if (view->feetDone == 2 && !isNextShown()) QuibButtonLayer::getInstance()->onNextVisible(true);
    });
    if (Node* ui = getUINode()) ui->runAction(engine::Sequence::create(engine::DelayTime::create(kMoveSeconds), count));
}
