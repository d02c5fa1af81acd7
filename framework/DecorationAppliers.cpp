/*
 * Puts the chosen decorations on the nodes of a screen's layout, driven by a table with one entry
 * for each kind. A call with an icon only sends a flying picture; when it lands, arrive takes the
 * same kind and the applier runs again without an icon to change the target. The appliers read the
 * chosen numbers from QuibData, so a choice has to be stored before its applier is called. After
 * the picture is on, the stage appliers also report progress, unlock the next tools or save
 * snapshots, and the clothes appliers call one another through arrive to keep a dress and separate
 * pieces apart.
 */
#include "framework/DecorationAppliers.h"

#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "framework/LookSnapshots.h"
#include "framework/QuibData.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibEffectManager.h"
#include "framework/QuibListIconView.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibStagePanel.h"
#include "framework/SaveFaceView.h"
#include "framework/StepFlags.h"

using engine::Node;
using engine::Vec2;

namespace {

// How an item shows its picture: centred in the target, at the target's origin,
// or as the target's own texture (its children kept, or removed first).
enum class Look { Centred, AtOrigin, Texture, BareTexture };

}  // namespace

// One row of the table. The rows name their fields with designated initializers, which C++ accepts
// only in the order of declaration, so a new field has to keep its place in both. Fields a row
// leaves out keep the defaults given here. The strings are held as bare pointers and must outlive
// the table, as literals do.
struct DecorationAppliers::Entry {
    const char* kind;             // carried by the flight
    const char* alias = nullptr;  // a second name that lands here too
    // Gets its own row as the first argument, which is how one function such as item can serve
    // many kinds.
    void (DecorationAppliers::*run)(const Entry&, bool, QuibListIconView*, const Vec2&) = nullptr;
    // Items and the showcase pieces: the picture is stem + field + ".png" on the
    // target (a path under the layout root).
    const char* target = nullptr;
    // Read anew whenever a file name is built, so a landing shows the number stored at that moment
    // and not the one at the tap.
    int (QuibData::*field)() const = nullptr;
    const char* stem = nullptr;
    Look look = Look::Centred;
    bool noneBelowOne = false;  // a value below 1 is "none": the target is only emptied
    // The hair's back part.
    const char* back = nullptr;
    // The style number and ".png" are added as for stem, but only for the styles hasBackHair
    // accepts.
    const char* backStem = nullptr;
    // A top or a bottom: the piece that goes on with it when it replaces a dress.
    const char* otherKind = nullptr;
    // Used only by topOrBottom, together with otherKind; a row that sets one needs the other as
    // well.
    void (QuibData::*setOther)(int) = nullptr;
};

namespace {

using Entry = DecorationAppliers::Entry;
using A = DecorationAppliers;

// Empties the target and puts the picture in the middle of it.
void putPicture(Node* target, const std::string& file) {
    // The old picture goes before the new one is loaded, so a file that cannot be loaded leaves
    // the target empty.
    target->removeAllChildren();
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return;
    const engine::Size size = target->getContentSize();
    // A child's position counts from the target's corner, so half the size is the middle: 80 by 40
    // gives (40, 20).
    sprite->setPosition(size.width / 2, size.height / 2);
    target->addChild(sprite);
}

// The picture with its centre on the target's origin.
void putPictureAtOrigin(Node* target, const std::string& file) {
    target->removeAllChildren();
    // The sprite gets no position and so stays at (0, 0) of the target.
    if (engine::Sprite* sprite = engine::Sprite::create(file)) target->addChild(sprite);
}

// Swaps the picture of a sprite target; a target that is no sprite keeps its look.
void putTexture(Node* target, const std::string& file) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(target)) sprite->setTexture(file);
}

// A blank painted layer: its picture and the painter's working copy start again.
void blankPaintedLayer(Node* layer, const std::string& file) {
    putTexture(layer, file);
    // The working copy is cleared under the same file name the layer has just been given, so the
    // two have to be passed the same name.
    QuibDrawManager::getInstance()->onClearDrawImage(file);
}

void sparkle(Node* target) { QuibEffectManager::getInstance()->addDressUpPar(target); }

using Panel = QuibStagePanel::Kind;

StepFlags* flagsOf(Panel kind) {
    QuibStagePanel* panel = QuibStagePanel::getPanel(kind);
    // Null while no panel of that kind is there; setProgressFlag and checkCompletion both accept
    // that, so the appliers need no test of their own.
    return panel ? panel->getStageFlags() : nullptr;
}

// Sets flags[index] when the panel's flags reach that far. Null: nothing.
void setProgressFlag(StepFlags* flags, size_t index) {
    if (flags) flags->set(index);
}

// With every flag set, a tick whose scale is below 1 starts pulsing between 1
// and 0.9 (unless it pulses already). Answers whether it started one.
bool checkCompletion(const StepFlags* flags, Node* tick) {
    // True comes only from the call that starts the pulse. While the pulse runs, later calls
    // answer false, which lets nailDecoration tie a single snapshot to the answer.
    if (!flags || !flags->allSet()) return false;
    if (!tick || tick->getScale() >= 1) return false;
    return DecorationAppliers::startTickPulse(tick);
}

// A grey jewellery tool of the panel's first page turns white with a sparkle; the
// stage lets only white tools be tapped.
void unlockTool(Panel kind, const char* name) {
    if (QuibStagePanel* panel = QuibStagePanel::getPanel(kind)) panel->unlockTool(name);
}

// The hair styles that have a back part, drawn behind the head.
bool hasBackHair(int style) { return style == 2 || style == 4 || style == 7 || style == 8 || style == 9; }

// Builds stem, number and suffix into one name: "lk_2/lk_zhuangban/lk_xie" with a field value of 3
// gives "lk_2/lk_zhuangban/lk_xie3.png". The row must have both a field and a stem, so the nail,
// toe, anklet and ring rows cannot be used here.
std::string fileOf(const Entry& e, const char* suffix = ".png") {
    return e.stem + std::to_string((QuibData::getInstance()->*e.field)()) + suffix;
}

}  // namespace

const DecorationAppliers::Entry* DecorationAppliers::find(std::string_view kind) {
    // Every applier by the kind its flight carries.
    static const Entry kEntries[] = {
    {.kind = "jiaozhijia_xingzhuang", .run = &A::toeShape},
    {.kind = "jiaozhijia_zhuangshi", .run = &A::toeDecoration},
    {.kind = "shouzhijia_xingzhuang", .run = &A::nailShape},
    {.kind = "shouzhijia_zhuangshi", .run = &A::nailDecoration},
    {.kind = "jiaolian", .run = &A::ankletChain},
    {.kind = "lianjie", .run = &A::ankletLink},
    {.kind = "zhuangshi", .run = &A::ankletDecoration},
    {.kind = "shoulian", .run = &A::ring},
    {.kind = "mask_tongkong", .run = &A::item, .target = "face/tongkong", .field = &QuibData::getTongKong,
     .stem = "lk_1/lk_zhuangban/lk_tongkong"},
    {.kind = "mask_toufa", .run = &A::hair, .target = "toufa", .field = &QuibData::getTouFa,
     .stem = "lk_1/lk_zhuangban/lk_toufa", .back = "toufa_hou", .backStem = "lk_1/lk_zhuangban/lk_toufahou"},
    {.kind = "dressup_toufa", .run = &A::hair, .target = "girl/toufa", .field = &QuibData::getTouFa,
     .stem = "lk_2/lk_zhuangban/lk_toufa", .look = Look::AtOrigin, .back = "girl/toufa_hou",
     .backStem = "lk_2/lk_zhuangban/lk_toufahou"},
    {.kind = "dressup_toushi", .run = &A::item, .target = "girl/toushi", .field = &QuibData::getTouShi,
     .stem = "lk_2/lk_zhuangban/lk_toushi"},
    {.kind = "dressup_yifu", .run = &A::dress, .target = "girl/lianyi", .field = &QuibData::getYiFu,
     .stem = "lk_2/lk_zhuangban/lk_lianyi", .look = Look::AtOrigin, .noneBelowOne = true},
    {.kind = "dressup_xiezi", .run = &A::item, .target = "girl/xiezi", .field = &QuibData::getShoe,
     .stem = "lk_2/lk_zhuangban/lk_xie"},
    {.kind = "dressup_xianglian", .run = &A::item, .target = "girl/xianglian", .field = &QuibData::getXiangLian,
     .stem = "lk_2/lk_zhuangban/lk_xianglian"},
    {.kind = "dressup_shouchi", .run = &A::item, .target = "girl/shouchi", .field = &QuibData::getShouChi,
     .stem = "lk_2/lk_zhuangban/lk_bao"},
    {.kind = "dressup_shangyi", .run = &A::topOrBottom, .target = "girl/shangyi", .field = &QuibData::getShangYi,
     .stem = "lk_2/lk_zhuangban/lk_shangyi", .noneBelowOne = true, .otherKind = "dressup_xiayi",
     .setOther = &QuibData::setXiaYi},
    {.kind = "dressup_xiayi", .run = &A::topOrBottom, .target = "girl/xiayi", .field = &QuibData::getXiaYi,
     .stem = "lk_2/lk_zhuangban/lk_xiayi", .noneBelowOne = true, .otherKind = "dressup_shangyi",
     .setOther = &QuibData::setShangYi},
    {.kind = "select_faxing", .run = &A::item, .target = "man/toufa", .field = &QuibData::getSelectBoyTouFa,
     .stem = "lk_3/lk_zhuangban/lk_toufa", .look = Look::AtOrigin},
    {.kind = "select_yanjing", .run = &A::item, .target = "man/yanjing", .field = &QuibData::getSelectBoyYanJing,
     .stem = "lk_3/lk_zhuangban/lk_yanjing", .look = Look::AtOrigin},
    {.kind = "select_xiezi", .run = &A::item, .target = "man/xiezi", .field = &QuibData::getSelectBoyXieZi,
     .stem = "lk_3/lk_zhuangban/lk_xie", .look = Look::Texture},
    {.kind = "select_shouchiwu", .alias = "shouchi", .run = &A::item, .target = "man/shouchi",
     .field = &QuibData::getSelectBoyShouChi, .stem = "lk_3/lk_zhuangban/lk_liwu", .look = Look::AtOrigin},
    {.kind = "select_yifu", .run = &A::item, .target = "man/shangyi", .field = &QuibData::getSelectBoyYiFu,
     .stem = "lk_3/lk_zhuangban/lk_shangyi", .look = Look::BareTexture},
    {.kind = "select_xiayi", .alias = "xiayi", .run = &A::item, .target = "man/xiayi",
     .field = &QuibData::getSelectBoyXiaYi, .stem = "lk_3/lk_zhuangban/lk_xiayi", .look = Look::BareTexture},
    {.kind = "select_biao", .run = &A::item, .target = "man/biao", .field = &QuibData::getSelectBoyShouBiao,
     .stem = "lk_3/lk_zhuangban/lk_biao", .look = Look::BareTexture},
    {.kind = "show_bg", .run = &A::showBackground, .target = "bg", .field = &QuibData::getShowBG,
     .stem = "pn_shou6/pn_zhuangban/pn_beijing"},
    {.kind = "show_zhuozi", .run = &A::showTexture, .target = "zhuozi", .field = &QuibData::getShowZhuoZhi,
     .stem = "pn_shou6/pn_zhuangban/pn_zhuozi"},
    {.kind = "show_baozhen", .run = &A::showTexture, .target = "dianzi", .field = &QuibData::getShowBaoZhen,
     .stem = "pn_shou6/pn_zhuangban/pn_dianzi"},
    };
    // Compares the text and takes the first row that matches, by kind or by alias: "shouchi" finds
    // the row of "select_shouchiwu". The result points into the static table and stays valid for
    // the rest of the run.
    for (const Entry& entry : kEntries)
        if (kind == entry.kind || (entry.alias && kind == entry.alias)) return &entry;
    return nullptr;
}

// --- the table, the flight, the tick ---------------------------------------------------

// Not inlined: GCC 12 at -O3, once it has inlined this into the landing's callback,
// takes the call through the member pointer for a read of an unmade object.
[[gnu::noinline]] void DecorationAppliers::apply(std::string_view kind, bool apply, QuibListIconView* icon,
                                                 const Vec2& from) {
    // An unknown kind is ignored without a message, so a misspelt name shows up only as a
    // decoration that never appears.
    if (const Entry* entry = find(kind)) (this->*entry->run)(*entry, apply, icon, from);
}

// Splits a tap from a landing for the appliers. False tells the applier to stop, either because
// there is no target or because the picture has just been sent off; true means it should change
// the target now. Whatever an applier does before this call happens at both the tap and the
// landing.
bool DecorationAppliers::begin(Node* target, const Entry& entry, QuibListIconView* icon, const Vec2& from) {
    if (!target) return false;
    if (icon) {
        // The flight carries the row's main name, so a tap made under an alias lands under the
        // kind itself.
        flyIn(target, icon, from, entry.kind);
        return false;
    }
    return true;
}

void DecorationAppliers::flyIn(Node* target, QuibListIconView* icon, const Vec2& from, const std::string& kind) {
    if (!target || !icon) return;
    engine::Sprite* flyer = engine::Sprite::create(icon->getFileName());
    // Without a picture there is no flight and so no landing either: the target keeps its look
    // although the choice is stored.
    if (!flyer) return;
    // The flyer belongs to the effect layer and not to the screen, so it can still be in the air
    // when the screen is gone.
    QuibEffectLayer::getInstance()->addChild(flyer);
    flyer->setPosition(from);
    flyer->setScale(QuibScreenManager::getInstance()->getScreenSmallScale());

    // Each round turns to 180, on to 360 and back to a plain 0, so that the second round starts
    // from the same angle as the first. The spin is an action of its own and runs beside the move
    // below.
    flyer->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::RotateTo::create(kSpinHalfTurnSeconds, 180),
                                 engine::RotateTo::create(kSpinHalfTurnSeconds, 360),
                                 engine::CallFuncN::create([](Node* node) { node->setRotation(0); })),
        2));
    // The goal is measured once at the start; a target that moves during the flight is not
    // followed.
    const Vec2 to = target->getWorldPosition();
    // The scene switch may replace this screen while the picture is in the air.
    engine::WeakPtr<SaveFaceView> screen(&screen_);
    flyer->runAction(engine::Sequence::create(engine::MoveTo::create(kFlightSeconds, to),
                                              engine::CallFunc::create([screen, kind] {
                                                  // The landing makes a new DecorationAppliers on the
                                                  // screen instead of using this one, which may be
                                                  // gone by then. The kind is captured as a string of
                                                  // its own for the same reason.
                                                  if (SaveFaceView* view = screen.get())
                                                      DecorationAppliers(*view).arrive(kind);
                                              }),
                                              engine::RemoveSelf::create()));
}

// The tag marks a tick that already pulses, so repeated calls do not stack endless actions on it.
// The answer is true only when a new pulse was started.
bool DecorationAppliers::startTickPulse(Node* tick) {
    if (!tick || tick->getActionByTag(kTickPulseTag)) return false;
    engine::Action* pulse = engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kTickPulseSeconds, 1.0f),
                                 engine::ScaleTo::create(kTickPulseSeconds, kTickPulseScale)));
    if (!pulse) return false;
    // Must be set before the action runs, because the test at the top of this method finds the
    // pulse by its tag.
    pulse->setTag(kTickPulseTag);
    tick->runAction(pulse);
    return true;
}

// --- hand nail art ---

void DecorationAppliers::nailShape(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    // The nail's own layer is the goal of the flight and the place of the sparkle; the layers
    // beside it are reached through its parent.
    Node* target = screen_.findLayoutNode("dashouzhi/zhijia/zhijia");
    if (!begin(target, e, icon, from)) return;

    const std::string dir = "pn_shou3/pn_shouzhi/pn_danshou/pn_zhuangban/";
    const std::string shape = std::to_string(QuibData::getInstance()->getShou3XingZhuang());
    // Goes over a copy of the child list, so the loop does not depend on the list staying as it is
    // while the layers are changed.
    for (Node* layer : std::vector<Node*>(target->getParent()->getChildren())) {
        const std::string& name = layer->getName();
        // A new shape starts the nail afresh. With shape 3 the nail and its highlight show
        // "pn_zhijia3.png" and "pn_gaoguang3.png", the three painted layers go back to their
        // number 0 pictures, and the decoration is removed.
        if (name == "zhijia") putPicture(layer, dir + "pn_zhijia" + shape + ".png");
        else if (name == "yanse") blankPaintedLayer(layer, dir + "pn_yanse0.png");
        else if (name == "liangfen") blankPaintedLayer(layer, dir + "pn_liangfen0.png");
        else if (name == "huawen") blankPaintedLayer(layer, dir + "pn_huawen0.png");
        else if (name == "gaoguang") putPicture(layer, dir + "pn_gaoguang" + shape + ".png");
        else if (name == "zhuangshi") layer->removeAllChildren();
    }
    // With apply false the pictures are put on quietly: no sparkle, no progress and no tick.
    if (!apply) return;
    sparkle(target);
    StepFlags* flags = flagsOf(Panel::ShouNailArt);
    // Index 0 stands for the shape and index 4 for the decoration among the flags of this stage.
    setProgressFlag(flags, 0);
    checkCompletion(flags, screen_.findLayoutNode("anniu/duihao"));
}

// Puts a decoration on the nail and, when that completes the stage, has the finger's snapshot
// taken.
void DecorationAppliers::nailDecoration(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    Node* target = screen_.findLayoutNode("dashouzhi/zhijia/zhuangshi");
    if (!begin(target, e, icon, from)) return;

    target->removeAllChildren();
    const int decoration = QuibData::getInstance()->getShou3ZhuangShi();
    // Number 0 is "none": the layer stays empty and the step is not counted as done.
    if (decoration == 0) return;
    putPicture(target, "pn_shou3/pn_shouzhi/pn_wuzhi/shou/pn_zhuangshi" + std::to_string(decoration) + ".png");
    if (!apply) return;
    sparkle(target);
    StepFlags* flags = flagsOf(Panel::ShouNailArt);
    setProgressFlag(flags, 4);
    // The snapshot hangs on the start of the pulse, so a further decoration placed while the tick
    // pulses does not take another one here.
    if (checkCompletion(flags, screen_.findLayoutNode("anniu/duihao"))) {
        // The delayed call may come when the screen is no longer there, so it holds the screen
        // weakly and then does nothing.
        engine::WeakPtr<SaveFaceView> screen(&screen_);
        screen_.runAction(engine::Sequence::create(
            engine::DelayTime::create(kNailSnapshotDelay), engine::CallFunc::create([screen] {
                if (SaveFaceView* view = screen.get()) LookSnapshots(*view).take(LookSnapshots::Shot::ShouZhi);
            })));
    }
}

// --- toenail art ---

void DecorationAppliers::saveCurrentFoot() {
    // Side 1 is the left foot and side 2 the right one; with another value no snapshot is taken.
    const int side = QuibData::getInstance()->getJiao3LeftOrRight();
    if (side == 2) LookSnapshots(screen_).take(LookSnapshots::Shot::JiaoRight);
    else if (side == 1) LookSnapshots(screen_).take(LookSnapshots::Shot::JiaoLeft);
}

// Changes the shape on all toes of the current foot at once. The flight and the sparkle need a
// single place, and the toe tagged 3 serves for that.
void DecorationAppliers::toeShape(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    QuibData* data = QuibData::getInstance();
    // The side number doubles as the tag of the foot's node in the layout, so side 2 finds the
    // child tagged 2.
    Node* foot = SaveFaceView::childTagged(screen_.getUINode(), data->getJiao3LeftOrRight());
    Node* toe = SaveFaceView::childTagged(foot, 3);
    Node* target = toe ? toe->getChildByName("xingzhuang") : nullptr;
    // Past this line the foot and its toe 3 are known to exist, so the loop below uses the foot
    // without a test.
    if (!begin(target, e, icon, from)) return;

    const std::string shape = std::to_string(data->getJiao3XingZhuang());
    for (Node* each : std::vector<Node*>(foot->getChildren())) {
        // The toe's tag names its picture folder: the toe tagged 2 takes its pictures from
        // "pn_jiao3/pn_jiao/2/".
        const std::string dir = "pn_jiao3/pn_jiao/" + std::to_string(each->getTag()) + "/";
        for (Node* layer : std::vector<Node*>(each->getChildren())) {
            const std::string& name = layer->getName();
            if (name == "xingzhuang") putPicture(layer, dir + "pn_zhijia" + shape + ".png");
            // The toe's highlight changes its own picture (the finger's gets a child).
            else if (name == "gaoguang") putTexture(layer, dir + "pn_gaoguang" + shape + ".png");
            else if (name == "yanse") blankPaintedLayer(layer, dir + "pn_yanse0.png");
            else if (name == "liangfen") blankPaintedLayer(layer, dir + "pn_liangfen0.png");
            else if (name == "huawen") blankPaintedLayer(layer, dir + "pn_huawen0.png");
            else if (name == "zhuangshi") layer->removeAllChildren();
        }
    }
    if (!apply) return;
    sparkle(target);
    StepFlags* flags = flagsOf(Panel::JiaoNailArt);
    setProgressFlag(flags, 3);
    // Taken after the layers are changed, so the snapshot holds the new shape. It is taken at
    // every landing and does not wait for the stage to be complete.
    saveCurrentFoot();
    checkCompletion(flags, screen_.findLayoutNode("duihao"));
}

// Decorates one toe for each tap and goes round the foot. The stored count is the tag of the toe
// used last, and it is worked out before the target is looked up.
void DecorationAppliers::toeDecoration(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    QuibData* data = QuibData::getInstance();
    const int decoration = data->getJiao3ZhuangShi();
    // The slot moves on at the tap, so the landing fills the toe the tap chose.
    int slot = data->getJiao3ZhuangShiCount();
    // Only a tap, which brings an icon, moves the slot: 0 becomes 1, 4 becomes 5, and 5 becomes 6
    // and wraps to 1. The landing has no icon and keeps the slot as stored, so it does not skip a
    // toe.
    if (decoration >= 1) {
        if (icon && slot <= 5) ++slot;
        if (slot >= 6) slot = 1;
    } else if (slot == 0) {
        slot = 1;
    }
    // Has to be stored before begin, which ends this call at the tap; the landing is a separate
    // call and finds its toe through the stored slot.
    data->setJiao3ZhuangShiCount(slot);

    Node* foot = SaveFaceView::childTagged(screen_.getUINode(), data->getJiao3LeftOrRight());
    Node* toe = SaveFaceView::childTagged(foot, slot);
    Node* target = toe ? toe->getChildByName("zhuangshi") : nullptr;
    if (!begin(target, e, icon, from)) return;

    target->removeAllChildren();
    if (decoration == 0) {
        // "None" takes the decorations off every toe of this foot.
        for (Node* each : foot->getChildren())
            if (Node* layer = each->getChildByName("zhuangshi")) layer->removeAllChildren();
        // Leaves before the flags and the snapshot, so taking decorations off does not count as
        // progress.
        return;
    }
    putPicture(target, "pn_jiao3/pn_jiao/jiao/pn_zhuangshi" + std::to_string(decoration) + ".png");
    if (!apply) return;
    sparkle(target);
    StepFlags* flags = flagsOf(Panel::JiaoNailArt);
    setProgressFlag(flags, 4);
    saveCurrentFoot();
    checkCompletion(flags, screen_.findLayoutNode("duihao"));
}

// --- anklet ---

void DecorationAppliers::ankletChain(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    // First of three steps that open one another: the chain sets flag 0 and unlocks "lianjie", the
    // link sets flag 1 and unlocks "zhuangshi", and the decoration sets flag 2 and unlocks both
    // gem tools.
    QuibData* data = QuibData::getInstance();
    Node* foot = SaveFaceView::childTagged(screen_.getUINode(), data->getJiaolianLeftRight());
    Node* target = foot ? foot->getChildByName("pn_jiaolian") : nullptr;
    if (!begin(target, e, icon, from)) return;

    // The old chain is a child of the target and goes with the emptying, so a foot wears one chain
    // at a time.
    putPicture(target, "pn_jiao5/pn_jiaolian/pn_jiaolian" + std::to_string(data->getJiaoLian()) + ".png");
    if (!apply) return;
    sparkle(target);
    setProgressFlag(flagsOf(Panel::Anklet), 0);
    unlockTool(Panel::Anklet, "lianjie");
}

// Hangs a link on the left or right place of the current foot's anklet; any value but 0 means
// left.
void DecorationAppliers::ankletLink(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    QuibData* data = QuibData::getInstance();
    Node* foot = SaveFaceView::childTagged(screen_.getUINode(), data->getJiaolianLeftRight());
    Node* target = foot ? foot->getChildByName(data->getLianJieisLeft() != 0 ? "lianjie_left" : "lianjie_right")
                        : nullptr;
    // The foot and the side are read at the tap for the flight's goal and again at the landing for
    // the picture, so they must not change in between.
    if (!begin(target, e, icon, from)) return;

    putPicture(target, "pn_jiao5/pn_jiaolian/pn_lianjie" + std::to_string(data->getLianJie()) + ".png");
    if (!apply) return;
    setProgressFlag(flagsOf(Panel::Anklet), 1);
    sparkle(target);
    unlockTool(Panel::Anklet, "zhuangshi");
}

// Works as the link does, with a side of its own (getZhuangShiisLeft), so links and decorations
// can be put on different sides.
void DecorationAppliers::ankletDecoration(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    QuibData* data = QuibData::getInstance();
    Node* foot = SaveFaceView::childTagged(screen_.getUINode(), data->getJiaolianLeftRight());
    Node* target =
        foot ? foot->getChildByName(data->getZhuangShiisLeft() != 0 ? "zhuangshi_left" : "zhuangshi_right") : nullptr;
    if (!begin(target, e, icon, from)) return;

    target->removeAllChildren();
    const int decoration = data->getZhuangShi();
    // "None" only clears the chosen side; the gem tools are not unlocked by it.
    if (decoration == 0) return;
    putPicture(target, "pn_jiao5/pn_jiaolian/pn_zhuangshi" + std::to_string(decoration) + ".png");
    if (!apply) return;
    setProgressFlag(flagsOf(Panel::Anklet), 2);
    sparkle(target);
    unlockTool(Panel::Anklet, "baoshi1");
    unlockTool(Panel::Anklet, "baoshi2");
}

// --- rings ---

void DecorationAppliers::ring(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    QuibData* data = QuibData::getInstance();
    // Finds the place in two steps: the hand by its tag, then inside the hand's "jiezi" the child
    // whose tag is the finger number.
    Node* hand = SaveFaceView::childTagged(screen_.getUINode(), data->getShouLianLeftisRight());
    Node* target = SaveFaceView::childTagged(hand ? hand->getChildByName("jiezi") : nullptr, data->getShouZhi());
    if (!begin(target, e, icon, from)) return;

    // The file depends on the finger as well as on the ring: ring 5 on finger 2 is
    // "pn_jiezhi2_5.png".
    putPicture(target, "pn_shou5/pn_jiezhi/pn_jiezhi" + std::to_string(data->getShouZhi()) + "_" +
                           std::to_string(data->getShouLian()) + ".png");
    if (!apply) return;
    sparkle(target);
    // A ring opens both gem tools at once and, unlike the anklet's pieces, sets no progress flag
    // here.
    unlockTool(Panel::Rings, "baoshi1");
    unlockTool(Panel::Rings, "baoshi2");
}

// --- showcase ---

void DecorationAppliers::showBackground(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    // The background lies in a layout of its own, so it is looked up among the direct children of
    // that root and not with findLayoutNode.
    Node* target = screen_.getUIBgNode() ? screen_.getUIBgNode()->getChildByName(e.target) : nullptr;
    if (!begin(target, e, icon, from)) return;
    // The backgrounds are the only pictures here with the ending ".jpg": choice 3 is
    // "pn_shou6/pn_zhuangban/pn_beijing3.jpg".
    putTexture(target, fileOf(e, ".jpg"));
    if (apply) sparkle(target);
}

// Serves the table and the cushion. The node's own picture is swapped and its children stay, so
// whatever hangs on the node is kept.
void DecorationAppliers::showTexture(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    Node* target = screen_.findLayoutNode(e.target);
    if (!begin(target, e, icon, from)) return;
    putTexture(target, fileOf(e));
    if (apply) sparkle(target);
}

// --- items of the make-up, the dress-up and the boy's outfit -----------------------------

Node* DecorationAppliers::putItem(const Entry& e, QuibListIconView* icon, const Vec2& from) {
    // Shared core of the item, hair, dress and top-or-bottom appliers. It returns the target only
    // when a picture was due on it; null means a missing target, a flight just begun or a choice
    // of "none", and the callers then stop.
    Node* target = screen_.findLayoutNode(e.target);
    if (!begin(target, e, icon, from)) return nullptr;
    const int value = (QuibData::getInstance()->*e.field)();
    const std::string file = fileOf(e);
    // Texture is the one look that keeps the children, so the emptying is skipped for it.
    if (e.look != Look::Texture) target->removeAllChildren();
    // Comes after the emptying, so "none" still takes the old piece off: with a stored 0
    // "girl/lianyi" ends up empty and no file is asked for.
    if (e.noneBelowOne && value < 1) return nullptr;
    switch (e.look) {
        case Look::Centred: putPicture(target, file); break;
        case Look::AtOrigin: putPictureAtOrigin(target, file); break;
        case Look::Texture:
        case Look::BareTexture: putTexture(target, file); break;
    }
    return target;
}

// The plain case: the piece goes on by itself and nothing else on the figure changes.
void DecorationAppliers::item(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    Node* target = putItem(e, icon, from);
    if (target && apply) sparkle(target);
}

// Draws the hair in two layers that must show the same style. The back is changed only when the
// front was, so a tap leaves both as they are until the picture lands.
void DecorationAppliers::hair(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    Node* front = putItem(e, icon, from);
    if (!front) return;
    // The back hair goes with the front: emptied, and the back picture of the
    // style when it has one.
    if (Node* back = screen_.findLayoutNode(e.back)) {
        back->removeAllChildren();
        const int style = (QuibData::getInstance()->*e.field)();
        // Style 7 puts "lk_toufahou7.png" behind the head; style 3 has no back part, and the layer
        // emptied above stays empty.
        if (hasBackHair(style)) {
            const std::string file = e.backStem + std::to_string(style) + ".png";
            // The back is placed the way the front is, centred in the make-up and at the origin in
            // the dress-up.
            if (e.look == Look::AtOrigin) putPictureAtOrigin(back, file);
            else putPicture(back, file);
        }
    }
    if (apply) sparkle(front);
}

// Puts the dress on and takes off a top and a bottom that are still worn. A dress of number 0
// makes putItem return null, so taking a dress off leaves the other pieces alone.
void DecorationAppliers::dress(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    Node* dress = putItem(e, icon, from);
    if (!dress) return;
    // A dress is worn alone. With the dress on, neither of these calls back here.
    QuibData* data = QuibData::getInstance();
    if (data->getShangYi() > 0) {
        // Zero is stored before arrive, so the top's applier only empties its node and stops. With
        // the old number still there it would draw the top again, find the dress and take it off.
        data->setShangYi(0);
        arrive("dressup_shangyi");
    }
    if (data->getXiaYi() > 0) {
        data->setXiaYi(0);
        arrive("dressup_xiayi");
    }
    if (apply) sparkle(dress);
}

// Serves the top and the bottom alike; otherKind and setOther of the row name the partner piece.
void DecorationAppliers::topOrBottom(const Entry& e, bool apply, QuibListIconView* icon, const Vec2& from) {
    Node* piece = putItem(e, icon, from);
    if (!piece) return;
    // Over a dress: the dress comes off (its applier finds none and stops) and the
    // other piece goes on as number 1 (its applier finds no dress and calls nothing).
    QuibData* data = QuibData::getInstance();
    // With dress 4 worn and top 2 landing, the top goes on, the dress becomes 0 and its node is
    // emptied, and bottom 1 is stored and put on. Without a dress the partner piece is left as it
    // is.
    if (data->getYiFu() > 0) {
        // Has to be cleared before the partner arrives; otherwise the partner's applier would
        // still see a dress and would in turn set this piece to number 1.
        data->setYiFu(0);
        arrive("dressup_yifu");
        (data->*e.setOther)(1);
        arrive(e.otherKind);
    }
    if (apply) sparkle(piece);
}
