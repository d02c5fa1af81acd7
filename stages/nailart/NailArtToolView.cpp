/*
 * Turns taps and drags on the nail-art shelf into opened lists, armed brushes and painted strokes.
 * A tap asks the stage for a list; once a choice is stored in QuibData, onForeverJumpTool makes
 * the matching brush jump. A drag runs from onToolDropBegan through onToolDropMoved to
 * onToolDropEnded, which share the drop node and the dragged picture: with either missing there is
 * no active brush and nothing is painted. Steps that count set progress flags, and completion is
 * checked only when a drag ends or a decoration is placed.
 */
#include "stages/nailart/NailArtToolView.h"

#include <cstring>

#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibReaderManager.h"
#include "stages/nailart/NailArtStageView.h"

using engine::Node;
using engine::Vec2;

namespace {

bool is(const std::string& name, const char* what) { return name == what; }

// A number a choice stored, when the pictures have it.
bool inRange(int value, NAILART_LIST kind) { return value >= 1 && value <= NailArtMode::maxChoice(kind); }

}  // namespace

void NailArtToolView::onRun() {
    Node* ui = QuibReaderManager::getNodeFromStudio("jiao3_ui.csb", ALIGN_BOTTOM_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);
    ui->setVisible(false);
    setMaxPage(0);
    onInitPage(false);
    onPageTrue(false);
    progressFlags.reset(kProgressFlagCount);
}

// Null unless the direct parent is a nail-art stage; openList does nothing then.
NailArtStageView* NailArtToolView::getStage() const { return dynamic_cast<NailArtStageView*>(getParent()); }

// --- flags ---------------------------------------------------------------------------

void NailArtToolView::onDecorationPlaced() {
    // The flag has to be set before the completion check below, or a decoration placed as the last
    // step would not complete the panel.
    setProgressFlag(kDecorationFlag);
    onStrokeCaptured();
    onCompletionCheck();
}

// --- tools ---------------------------------------------------------------------------

Node* NailArtToolView::getTool(const std::string& name, int tag) const {
    Node* tools = getToolNode();
    if (!tools) return nullptr;
    // The glitter brushes share one name, so the tag alone tells them apart. A negative tag
    // accepts any tag and gives the first match in page order.
    for (Node* page : tools->getChildren())
        for (Node* tool : page->getChildren())
            if (tool->getName() == name && (tag < 0 || tool->getTag() == tag)) return tool;
    return nullptr;
}

Node* NailArtToolView::chosenGlitterBrush() const {
    // A stored number below 1 must not reach getTool: -1 would mean "any tag" there and pick the
    // first glitter brush.
    const int glitter = getMode().glitter.read();
    // Glitter 0 (the eraser's) has no brush.
    return glitter < 1 ? nullptr : getTool(kGlitterBrush, glitter);
}

// Compares the drop node's name with the three brush names and answers the class's own constant,
// not the node's string, so the pointer stays valid after the drag has ended.
const char* NailArtToolView::getActiveBrush() const {
    Node* node = getDropNode();
    if (!node || !getDropingView()) return nullptr;
    for (const char* brush : {kPolishBrush, kPen, kGlitterBrush})
        if (node->getName() == brush) return brush;
    return nullptr;
}

// Whatever is neither the polish nor the glitter brush counts as the pen; flagOf falls through in
// the same way, so layer and flag agree.
const char* NailArtToolView::layerOf(const char* brush) {
    if (std::strcmp(brush, kPolishBrush) == 0) return "yanse";
    if (std::strcmp(brush, kGlitterBrush) == 0) return "liangfen";
    return "huawen";
}

size_t NailArtToolView::flagOf(const char* brush) const {
    if (std::strcmp(brush, kPolishBrush) == 0) return getMode().colourFlag;
    if (std::strcmp(brush, kGlitterBrush) == 0) return getMode().glitterFlag;
    return getMode().patternFlag;
}

std::string NailArtToolView::brushPicture(const char* brush, const std::string& folder) const {
    const NailArtMode& mode = getMode();
    const int shape = mode.shape.read();
    // The pen comes before the shape check because its picture depends on the pattern alone;
    // polish and glitter also need a shape in range. Shape 3 with colour 7 gives the folder
    // followed by "pn_yanse3_7.png".
    if (std::strcmp(brush, kPen) == 0) {
        const int pattern = mode.pattern.read();
        return inRange(pattern, NAILART_PATTERN) ? folder + "pn_huawen" + std::to_string(pattern) + ".png" : "";
    }
    if (!inRange(shape, NAILART_SHAPE)) return "";
    if (std::strcmp(brush, kPolishBrush) == 0) {
        const int colour = mode.colour.read();
        return inRange(colour, NAILART_COLOUR)
                   ? folder + "pn_yanse" + std::to_string(shape) + "_" + std::to_string(colour) + ".png"
                   : "";
    }
    const int glitter = mode.glitter.read();
    return inRange(glitter, NAILART_GLITTER)
               ? folder + "pn_liangfen" + std::to_string(shape) + "_" + std::to_string(glitter) + ".png"
               : "";
}

Vec2 NailArtToolView::getTip(const Vec2& finger) const {
    const char* brush = getActiveBrush();
    engine::Sprite* dragged = getDropingView();
    if (!brush || !dragged) return finger;
    // Offsets are fractions of the dragged picture, so the tip follows its size and scale. A
    // polish brush of 100 x 200 at scale 1 with the finger at (300, 400) paints at (300 - 55, 400
    // + 110) = (245, 510).
    Vec2 k(-kPenTip, kPenTip);
    if (std::strcmp(brush, kPolishBrush) == 0) k = Vec2(-kPolishTip, kPolishTip);
    if (std::strcmp(brush, kGlitterBrush) == 0) k = getMode().glitterTip;
    const engine::Size& size = dragged->getContentSize();
    return Vec2(finger.x + k.x * size.width * dragged->getScaleX(), finger.y + k.y * size.height * dragged->getScaleY());
}

void NailArtToolView::openList(NAILART_LIST kind) {
    if (NailArtStageView* stage = getStage()) stage->onAddList(kind);
}

// --- taps ----------------------------------------------------------------------------

void NailArtToolView::onToolClick(engine::Touch*) {
    // The reference keeps the tapped tool alive while lists open and tools change below.
    engine::RefPtr<Node> click(getClickNode());
    if (!isFreeTool(click.get())) return;
    // A tap opens a list and arms nothing; only a choice in the list arms a brush.
    const std::string& name = click->getName();
    if (is(name, "zhijiadao")) {
        openList(NAILART_SHAPE);
        onToolClickJump();
    }
    if (is(name, "zhijiayou")) {
        openList(NAILART_COLOUR);
        changeGRAYNodeToWhite(click.get());
    }
    if (is(name, kPolishBrush)) {
        openList(NAILART_COLOUR);
        onToolClickJump();
    }
    if (is(name, "liangfenhe") || is(name, kGlitterBrush)) openList(NAILART_GLITTER);
    if (is(name, "huabi") || is(name, kPen)) openList(NAILART_PATTERN);
    if (is(name, "zhuangshi")) {
        openList(NAILART_DECORATION);
        changeGRAYNodeToWhite(click.get());
    }
}

// --- strokes -------------------------------------------------------------------------

bool NailArtToolView::pickUp(Node* brush, engine::Touch* touch, const std::string& picture) {
    if (!brush || !touch) return false;
    // The drop node must be in place before the drag begins. If no dragged picture comes of it,
    // the node is cleared again, so the move and end handlers return at once.
    setDropNode(brush);
    onDropBegin(touch, picture, false, false);
    if (!getDropingView()) {
        setDropNode(nullptr);
        return false;
    }
    return true;
}

bool NailArtToolView::onToolDropBegan(engine::Touch* touch) {
    Node* click = getClickNode();
    if (!click || !touch) return false;
    const std::string& name = click->getName();
    const NailArtMode& mode = getMode();
    bool taken = false;
    if (is(name, "zhijiadao")) {
        openList(NAILART_SHAPE);
        return false;
    }
    if (is(name, "zhuangshi")) {
        openList(NAILART_DECORATION);
        return false;
    }
    // The brush can be picked up before a colour is chosen; it then has no coloured tip, and
    // brushPicture answers "" for it.
    if (is(name, kPolishBrush)) {
        taken = pickUp(click, touch, "");
        const int colour = mode.colour.read();
        if (taken && inRange(colour, NAILART_COLOUR))
            if (engine::Sprite* tip = engine::Sprite::create("pn_shou3/pn_shiyong/yanse" + std::to_string(colour) + ".png")) {
                tip->setPosition(kColourTipX, kColourTipY);
                getDropingView()->addChild(tip);
            }
    } else if (is(name, kPen)) {
        // Unlike the polish brush, the pen opens its list on a drag as well, and the drag still
        // goes on.
        openList(NAILART_PATTERN);
        taken = pickUp(click, touch, kPenPicture);
    } else if (is(name, kGlitterBrush) || mode.glitterFromAnyTool) {
        // The brush picked up is the chosen one, which need not be the one under the finger. With
        // glitterFromAnyTool this branch also takes the tools not handled above, such as the
        // bottle or the glitter box. Without a choice nothing is picked up.
        Node* brush = chosenGlitterBrush();
        const std::string picture = brush ? std::string("pn_jiao3/pn_ui/pn_liangfen_ui") +
                                                std::to_string(brush->getTag()) + ".png"
                                          : std::string();
        taken = brush && pickUp(brush, touch, picture);
        if (taken) getDropingView()->setAnchorPoint(Vec2(1, 0));
    }
    // The stroke starts where the brush works, not under the finger.
    if (taken) QuibDrawManager::getInstance()->onDrawBegan(getTip(touch->getLocation()));
    return taken;
}

void NailArtToolView::onToolDropMoved(engine::Touch* touch) {
    if (!touch || !getDropNode()) return;
    if (const char* brush = getActiveBrush()) {
        // Sound and flag come only from a step that paintAt counts. Completion is not checked
        // here, so the tick waits until the brush is lifted.
        if (paintAt(brush, getTip(touch->getLocation()))) {
            onPlayEffect(kStrokeSound);
            setProgressFlag(flagOf(brush));
        }
    }
    onDropMove(touch);
}

void NailArtToolView::onToolDropEnded(engine::Touch* touch) {
    engine::RefPtr<Node> node(getDropNode());
    if (!node) return;
    // Read while the drag is still on, since getActiveBrush needs both the drop node and the
    // dragged picture; onDropEnd therefore comes last.
    const char* brush = getActiveBrush();
    if (brush && std::strcmp(brush, kPolishBrush) == 0) QuibDrawManager::getInstance()->onDrawEnd();
    if (brush) onStrokeCaptured();
    // Runs for a drag without an active brush too, and after the capture when there is one.
    onCompletionCheck();
    // A glitter brush that grew when it was armed is back to its size.
    if (brush && std::strcmp(brush, kGlitterBrush) == 0 && getMode().armedGlitterScale != 1.0f) node->setScale(1.0f);
    onDropEnd(touch);
}

// --- armed brushes -------------------------------------------------------------------

void NailArtToolView::onForeverJumpTool(const std::string& name) {
    // Resets the shelf first, so a name that is not on the page, or one that arms nothing such as
    // "liangfenhe", leaves the tools reset and no new brush jumping.
    onInitTool();
    if (!getTool(name)) return;
    const NailArtMode& mode = getMode();
    Node* jumper = nullptr;
    if (name == kGlitterBrush) {
        // The name fits every glitter brush; the stored number picks the one to arm, and a stored
        // 0 arms none.
        jumper = chosenGlitterBrush();
        if (jumper && mode.armedGlitterScale != 1.0f) jumper->setScale(mode.armedGlitterScale);
    } else if (name == kPolishBrush) {
        // Cannot be null here: the check above has just found a tool of this name.
        jumper = getTool(kPolishBrush);
        const int colour = mode.colour.read();
        if (auto* flag = dynamic_cast<engine::Sprite*>(jumper->getChildByName("flag")); flag && inRange(colour, NAILART_COLOUR))
            flag->setTexture("pn_shou3/pn_shiyong/yanse" + std::to_string(colour) + ".png");
        if (mode.armedPolishScale != 1.0f) jumper->setScale(mode.armedPolishScale);
    } else if (name == kPen || name == "huabi") {
        jumper = getTool(kPen);
    }
    if (!jumper) return;
    // The zero offset makes each hop land where it started, so the endless repeat does not carry
    // the brush away.
    engine::Action* jump =
        engine::RepeatForever::create(engine::JumpBy::create(kJumpSeconds, Vec2(), ToolView::kJumpHeight, 1));
    if (!jump) return;
    jump->setTag(kArmedJumpTag);
    jumper->runAction(jump);
    // The shadow stays down while its brush is in the air.
    showShadows(jumper, false);
}
