#include "framework/SaveFaceView.h"

#include <string_view>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibEffectManager.h"
#include "framework/QuibListIconView.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibStagePanel.h"
#include "framework/SelectOperateManager.h"
#include "framework/StepFlags.h"

using engine::Node;
using engine::RenderTexture;

namespace {

// x and y factors that bring a snapshot of `from` to the size of `to`; an axis of
// nothing keeps its factor of 1 instead of dividing by zero. A node captured
// mirrored has a negative width, so its paste is mirrored back.
engine::Vec2 fitScale(const engine::Size& to, const engine::Size& from) {
    return engine::Vec2(from.width != 0 ? to.width / from.width : 1, from.height != 0 ? to.height / from.height : 1);
}

void removeChildrenNamed(Node* node, std::initializer_list<const char*> names) {
    for (const char* name : names)
        while (Node* child = node->getChildByName(name)) child->removeFromParent();
}

// The pixels at 4 bits a channel, as a 16-bit RGBA 4444 texture would keep them.
void quantizeTo4444(engine::Image& image) {
    unsigned char* p = image.getData();
    for (size_t i = 0, n = image.getDataLen(); i < n; ++i) p[i] = static_cast<unsigned char>((p[i] >> 4) * 17);
}

// Empties the target and puts the picture in the middle of it.
void putPicture(Node* target, const std::string& file) {
    target->removeAllChildren();
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return;
    const engine::Size size = target->getContentSize();
    sprite->setPosition(size.width / 2, size.height / 2);
    target->addChild(sprite);
}

// The picture with its centre on the target's origin.
void putPictureAtOrigin(Node* target, const std::string& file) {
    target->removeAllChildren();
    if (engine::Sprite* sprite = engine::Sprite::create(file)) target->addChild(sprite);
}

// Swaps the picture of a sprite target; a target that is no sprite keeps its look.
void putTexture(Node* target, const std::string& file) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(target)) sprite->setTexture(file);
}

// A blank painted layer: its picture and the painter's working copy start again.
void blankPaintedLayer(Node* layer, const std::string& file) {
    putTexture(layer, file);
    QuibDrawManager::getInstance()->onClearDrawImage(file);
}

void sparkle(Node* target) { QuibEffectManager::getInstance()->addDressUpPar(target); }

using Panel = QuibStagePanel::Kind;

StepFlags* flagsOf(Panel kind) {
    QuibStagePanel* panel = QuibStagePanel::getPanel(kind);
    return panel ? panel->getStageFlags() : nullptr;
}

// A grey jewellery tool of the panel's first page turns white with a sparkle; the
// stage lets only white tools be tapped.
void unlockTool(Panel kind, const char* name) {
    if (QuibStagePanel* panel = QuibStagePanel::getPanel(kind)) panel->unlockTool(name);
}

}  // namespace

Node* SaveFaceView::findLayoutNode(const std::string& path) const {
    // Here an empty path is the UI node itself, and a closing "/" is ignored.
    Node* ui = getUINode();
    if (!ui || path.empty()) return ui;
    std::string_view steps = path;
    if (steps.back() == '/') steps.remove_suffix(1);
    return steps.empty() ? ui->getChildByName("") : ui->getChildByPath(steps);
}

// --- captures ------------------------------------------------------------------------

void SaveFaceView::captureSnapshot(const std::string& nodePath, std::initializer_list<const char*> hideFirst,
                                   TextureGetter get, TextureSetter set, bool hideAfter) {
    Node* node = findLayoutNode(nodePath);
    if (!node) return;
    for (const char* path : hideFirst)
        if (Node* extra = findLayoutNode(path)) extra->setVisible(false);

    // Only the part of the window the node draws into is kept.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Rect area = RenderTexture::drawnArea(node, int(win.width), int(win.height));
    if (area.size.width <= 0 || area.size.height <= 0) area = engine::Rect(0, 0, win.width, win.height);
    RenderTexture* texture = RenderTexture::create(int(area.size.width), int(area.size.height));
    if (!texture) return;

    QuibData* data = QuibData::getInstance();
    if (RenderTexture* old = (data->*get)()) {
        (data->*set)(nullptr);
        // Still hanging hidden on this screen: nobody shows it again. One pasted
        // into a finger or a target belongs to that node now.
        if (old->getParent() == this) old->removeFromParent();
        old->release();
    }
    texture->retain();
    (data->*set)(texture);

    texture->captureAt(node, area.origin);
    // The anchor is where the node stood, so that it lands where it stood.
    const engine::Vec2 world = node->getWorldPosition();
    texture->getSprite()->setAnchorPoint(
        engine::Vec2((world.x - area.origin.x) / area.size.width, (world.y - area.origin.y) / area.size.height));
    if (hideAfter) texture->setVisible(false);
    QuibScreenManager* screen = QuibScreenManager::getInstance();
    const engine::Size size = node->getContentSize();
    texture->setContentSize(
        engine::Size(size.width * screen->getScreenNodeScaleX(node), size.height * screen->getScreenNodeScaleY(node)));
    addChild(texture);
}

void SaveFaceView::onSaveShouZhi() {
    if (!findLayoutNode("dashouzhi/zhijia")) return;
    // The frame around a decoration is not part of the look.
    SelectOperateManager::getInstance()->removeSelectOperate();
    captureSnapshot("dashouzhi/zhijia", {}, &QuibData::getSaveShouZhi, &QuibData::setSaveShouZhi, true);
}

void SaveFaceView::onSaveLeftShou() {
    captureSnapshot("shou_left", {"shou_left/pn_yz1_31_40", "shou_left/pn_shou1_29_42"}, &QuibData::getSaveShouLeft,
                    &QuibData::setSaveShouLeft, false);
}

void SaveFaceView::onSaveRightShou() {
    captureSnapshot("shou_right", {"shou_right/pn_shou1_29_42_187", "shou_right/pn_yz1_31_40_185"},
                    &QuibData::getSaveShouRight, &QuibData::setSaveShouRight, false);
}

void SaveFaceView::onSaveLeftJiao() {
    captureSnapshot("jiao_left", {}, &QuibData::getSaveJiaoLeft, &QuibData::setSaveJiaoLeft, true);
}

void SaveFaceView::onSaveRightJiao() {
    captureSnapshot("jiao_right", {}, &QuibData::getSaveJiaoRight, &QuibData::setSaveJiaoRight, true);
}

void SaveFaceView::onSaveShowLeftShou() {
    captureSnapshot("wuzhi_left",
                    {"wuzhi_left/wuzhi/yingzi_27", "wuzhi_left/wuzhi/pn_shou1_29_5_29", "wuzhi_left/jiantou"},
                    &QuibData::getSaveShowLeftShou, &QuibData::setSaveShowLeftShou, false);
}

void SaveFaceView::onSaveShowRightShou() {
    captureSnapshot("wuzhi_right",
                    {"wuzhi_right/wuzhi/yingzi", "wuzhi_right/wuzhi/pn_shou1_29_5", "wuzhi_right/jiantou"},
                    &QuibData::getSaveShowRightShou, &QuibData::setSaveShowRightShou, false);
}

void SaveFaceView::onSaveShowLeftJiao() {
    captureSnapshot("jiao_left", {}, &QuibData::getSaveShowLeftJiao, &QuibData::setSaveShowLeftJiao, false);
}

void SaveFaceView::onSaveShowRightJiao() {
    captureSnapshot("jiao_right", {}, &QuibData::getSaveShowRightJiao, &QuibData::setSaveShowRightJiao, false);
}

void SaveFaceView::onSaveFace() {
    captureSnapshot("face", {}, &QuibData::getSaveFace, &QuibData::setSaveFace, false);
}

void SaveFaceView::onSaveJiao() {
    captureSnapshot("face", {}, &QuibData::getSaveJiao, &QuibData::setSaveJiao, false);
}

// --- pastes --------------------------------------------------------------------------

void SaveFaceView::pasteSnapshot(QuibData::Texture snapshot, Node* target, bool mirrored) {
    if (!snapshot || !target) return;
    engine::RefPtr<RenderTexture> keep(snapshot);
    // From wherever it hangs (the capturing screen, another finger): a node has one parent.
    snapshot->removeFromParentAndCleanup(false);
    target->addChild(snapshot);
    const engine::Size size = target->getContentSize();
    snapshot->setPosition(size.width / 2, size.height / 2);
    const engine::Vec2 scale = fitScale(size, snapshot->getContentSize());
    snapshot->setScale(mirrored ? -scale.x : scale.x, scale.y);
}

void SaveFaceView::addSaveShouZhi() {
    QuibData* data = QuibData::getInstance();
    RenderTexture* snapshot = data->getSaveShouZhi();
    Node* hand = getUINode() ? getUINode()->getChildByTag(data->getShou3LeftOrRight()) : nullptr;
    Node* nail = hand ? hand->getChildByTag(data->getShou3Type()) : nullptr;
    if (!snapshot || !nail) return;
    engine::RefPtr<RenderTexture> keep(snapshot);
    nail->removeAllChildren();
    snapshot->setVisible(true);
    pasteSnapshot(snapshot, nail, true);
}

void SaveFaceView::addSaveAllShouZhi() {
    QuibData* data = QuibData::getInstance();
    RenderTexture* snapshot = data->getSaveShouZhi();
    Node* hand = getUINode() ? getUINode()->getChildByTag(data->getShou3LeftOrRight()) : nullptr;
    if (!snapshot || !hand) return;

    // The read-back is already upright (top row first). One texture serves the five
    // nails: nothing draws into it, and each nail's sprite is its own.
    engine::RefPtr<engine::Image> image(snapshot->readPixels());
    if (!image || image->empty()) return;
    quantizeTo4444(*image);
    engine::RefPtr<engine::Texture2D> copy(engine::Texture2D::createWithImage(image.get()));
    if (!copy) return;
    const engine::Vec2 anchor = snapshot->getSprite()->getAnchorPoint();
    const engine::Size from = snapshot->getContentSize();

    for (Node* nail : std::vector<Node*>(hand->getChildren())) {
        if (nail->getName() != "zhijia") continue;
        nail->removeAllChildren();
        engine::Sprite* sprite = engine::Sprite::createWithTexture(copy.get());
        if (!sprite) continue;
        sprite->setAnchorPoint(anchor);
        const engine::Size size = nail->getContentSize();
        sprite->setPosition(size.width / 2, size.height / 2);
        const engine::Vec2 scale = fitScale(size, from);
        sprite->setScale(-scale.x, scale.y);
        nail->addChild(sprite);
    }
}

void SaveFaceView::addSaveLeftShou() {
    QuibData* data = QuibData::getInstance();
    if (!data->getisLevel3() || data->getisLevel5()) pasteIntoRingHand(1);
    else pasteIntoClearedTarget(data->getSaveShouLeft(), "shou_left", false);
}

void SaveFaceView::addSaveRightShou() {
    QuibData* data = QuibData::getInstance();
    // A showcase after rings on the left hand only puts this hand into "shou_right".
    if ((!data->getisLevel3() || data->getisLevel5()) && (!data->getisLevel6() || data->getisSaveYouShou()))
        pasteIntoRingHand(2);
    else
        pasteIntoClearedTarget(data->getSaveShouRight(), "shou_right", false);
}

void SaveFaceView::pasteIntoRingHand(int side) {
    QuibData* data = QuibData::getInstance();
    RenderTexture* snapshot = side == 1 ? data->getSaveShouLeft() : data->getSaveShouRight();
    Node* target = findLayoutNode(side == 1 ? "wuzhi_left/wuzhi" : "wuzhi_right/wuzhi");
    if (!snapshot || !target) return;
    // The pasted nails replace the hand's plain ones.
    removeChildrenNamed(target, {side == 1 ? "pn_shou2_30_7_31" : "pn_shou2_30_7", "zhijia5", "zhijia4", "zhijia3",
                                 "zhijia2", "zhijia1"});
    pasteSnapshot(snapshot, target, false);
}

void SaveFaceView::pasteIntoClearedTarget(QuibData::Texture snapshot, const std::string& targetPath, bool show) {
    Node* target = findLayoutNode(targetPath);
    if (!snapshot || !target) return;
    engine::RefPtr<RenderTexture> keep(snapshot);
    if (show) snapshot->setVisible(true);
    target->removeAllChildren();
    pasteSnapshot(snapshot, target, false);
}

void SaveFaceView::addSaveLeftJiao() {
    pasteIntoClearedTarget(QuibData::getInstance()->getSaveJiaoLeft(), "jiao_left/jiao", true);
}

void SaveFaceView::addSaveRightJiao() {
    pasteIntoClearedTarget(QuibData::getInstance()->getSaveJiaoRight(), "jiao_right/jiao", true);
}

void SaveFaceView::addSaveShowLeftShou() {
    pasteIntoClearedTarget(QuibData::getInstance()->getSaveShowLeftShou(), "shou_left", false);
}

void SaveFaceView::addSaveShowRightShou() {
    pasteIntoClearedTarget(QuibData::getInstance()->getSaveShowRightShou(), "shou_right", false);
}

void SaveFaceView::addSaveShowLeftJiao() {
    pasteIntoClearedTarget(QuibData::getInstance()->getSaveShowLeftJiao(), "jiao_left", false);
}

void SaveFaceView::addSaveShowRightJiao() {
    pasteIntoClearedTarget(QuibData::getInstance()->getSaveShowRightJiao(), "jiao_right", false);
}

void SaveFaceView::addSaveFace() { pasteIntoClearedTarget(QuibData::getInstance()->getSaveFace(), "girl/face", false); }

// --- decoration appliers ----------------------------------------------------------------

Node* SaveFaceView::childTagged(Node* parent, int tag) { return parent ? parent->getChildByTag(tag) : nullptr; }

void SaveFaceView::setProgressFlag(StepFlags* flags, size_t index) {
    if (flags) flags->set(index);
}

bool SaveFaceView::checkCompletion(const StepFlags* flags, Node* tick) {
    if (!flags || !flags->allSet()) return false;
    if (!tick || tick->getScale() >= 1) return false;
    return startTickPulse(tick);
}

bool SaveFaceView::startTickPulse(Node* tick) {
    if (!tick || tick->getActionByTag(kTickPulseTag)) return false;
    engine::Action* pulse = engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kTickPulseSeconds, 1.0f),
                                 engine::ScaleTo::create(kTickPulseSeconds, kTickPulseScale)));
    if (!pulse) return false;
    pulse->setTag(kTickPulseTag);
    tick->runAction(pulse);
    return true;
}

bool SaveFaceView::beginApplier(Node* target, QuibListIconView* icon, const engine::Vec2& from,
                                const std::string& kind) {
    if (!target) return false;
    if (icon) {
        addListIcon(target, icon, from, kind);
        return false;
    }
    return true;
}

void SaveFaceView::addListIcon(Node* target, QuibListIconView* icon, const engine::Vec2& from,
                               const std::string& kind) {
    if (!target || !icon) return;
    engine::Sprite* flyer = engine::Sprite::create(icon->getFileName());
    if (!flyer) return;
    QuibEffectLayer::getInstance()->addChild(flyer);
    flyer->setPosition(from);
    flyer->setScale(QuibScreenManager::getInstance()->getScreenSmallScale());

    flyer->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::RotateTo::create(kSpinHalfTurnSeconds, 180),
                                 engine::RotateTo::create(kSpinHalfTurnSeconds, 360),
                                 engine::CallFuncN::create([](Node* node) { node->setRotation(0); })),
        2));
    const engine::Vec2 to = target->getWorldPosition();
    // The scene switch may replace this screen while the picture is in the air.
    engine::WeakPtr<SaveFaceView> screen(this);
    flyer->runAction(engine::Sequence::create(engine::MoveTo::create(kFlightSeconds, to),
                                              engine::CallFunc::create([screen, kind] {
                                                  if (SaveFaceView* view = screen.get()) view->onListIconArrive(kind);
                                              }),
                                              engine::RemoveSelf::create()));
}

void SaveFaceView::onListIconArrive(const std::string& kind) {
    using Applier = void (SaveFaceView::*)(bool, QuibListIconView*, const engine::Vec2&);
    struct Entry {
        const char* kind;
        Applier applier;
    };
    static const Entry kEntries[] = {
        {"jiaozhijia_xingzhuang", &SaveFaceView::addJiao3XingZhuang},
        {"jiaozhijia_zhuangshi", &SaveFaceView::addJiao3ZhuangShi},
        {"shouzhijia_xingzhuang", &SaveFaceView::addShou3XingZhuang},
        {"shouzhijia_zhuangshi", &SaveFaceView::addShou3ZhuangShi},
        {"jiaolian", &SaveFaceView::addJiaoLian},
        {"lianjie", &SaveFaceView::addLianJie},
        {"zhuangshi", &SaveFaceView::addZhuangShi},
        {"shoulian", &SaveFaceView::addShouLian},
        {"mask_tongkong", &SaveFaceView::addMaskTongKong},
        {"mask_toufa", &SaveFaceView::addMaskTouFa},
        {"dressup_toufa", &SaveFaceView::addDressUpTouFa},
        {"dressup_toushi", &SaveFaceView::addDressUpTouShi},
        {"dressup_yifu", &SaveFaceView::addDressUpYiFu},
        {"dressup_xiezi", &SaveFaceView::addDressUpXieZi},
        {"dressup_xianglian", &SaveFaceView::addDressUpXiangLian},
        {"dressup_shouchi", &SaveFaceView::addDressUpShouChi},
        {"dressup_shangyi", &SaveFaceView::addDressUpShangYi},
        {"dressup_xiayi", &SaveFaceView::addDressUpXiaYi},
        {"select_faxing", &SaveFaceView::addSelectBoyTouFa},
        {"select_yanjing", &SaveFaceView::addSelectBoyYanJing},
        {"select_xiezi", &SaveFaceView::addSelectBoyXieZi},
        {"select_shouchiwu", &SaveFaceView::addSelectBoyShouChi},
        {"select_yifu", &SaveFaceView::addSelectBoyYiFu},
        {"select_xiayi", &SaveFaceView::addSelectBoXiaYi},
        {"xiayi", &SaveFaceView::addSelectBoXiaYi},
        {"shouchi", &SaveFaceView::addSelectBoyShouChi},
        {"select_biao", &SaveFaceView::addSelectBoyShouBiao},
        {"show_bg", &SaveFaceView::addShowScene},
        {"show_zhuozi", &SaveFaceView::addShowZhuoZhi},
        {"show_baozhen", &SaveFaceView::addShowBaoZhen},
    };
    for (const Entry& entry : kEntries)
        if (kind == entry.kind) (this->*entry.applier)(true, nullptr, engine::Vec2());
}

// --- hand nail art ---

void SaveFaceView::addShou3XingZhuang(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    Node* target = findLayoutNode("dashouzhi/zhijia/zhijia");
    if (!beginApplier(target, icon, from, "shouzhijia_xingzhuang")) return;

    const std::string dir = "pn_shou3/pn_shouzhi/pn_danshou/pn_zhuangban/";
    const std::string shape = std::to_string(QuibData::getInstance()->getShou3XingZhuang());
    for (Node* layer : std::vector<Node*>(target->getParent()->getChildren())) {
        const std::string& name = layer->getName();
        if (name == "zhijia") putPicture(layer, dir + "pn_zhijia" + shape + ".png");
        else if (name == "yanse") blankPaintedLayer(layer, dir + "pn_yanse0.png");
        else if (name == "liangfen") blankPaintedLayer(layer, dir + "pn_liangfen0.png");
        else if (name == "huawen") blankPaintedLayer(layer, dir + "pn_huawen0.png");
        else if (name == "gaoguang") putPicture(layer, dir + "pn_gaoguang" + shape + ".png");
        else if (name == "zhuangshi") layer->removeAllChildren();
    }
    if (!apply) return;
    sparkle(target);
    StepFlags* flags = flagsOf(Panel::ShouNailArt);
    setProgressFlag(flags, 0);
    checkCompletion(flags, findLayoutNode("anniu/duihao"));
}

void SaveFaceView::addShou3ZhuangShi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    Node* target = findLayoutNode("dashouzhi/zhijia/zhuangshi");
    if (!beginApplier(target, icon, from, "shouzhijia_zhuangshi")) return;

    target->removeAllChildren();
    const int decoration = QuibData::getInstance()->getShou3ZhuangShi();
    if (decoration == 0) return;
    putPicture(target, "pn_shou3/pn_shouzhi/pn_wuzhi/shou/pn_zhuangshi" + std::to_string(decoration) + ".png");
    if (!apply) return;
    sparkle(target);
    StepFlags* flags = flagsOf(Panel::ShouNailArt);
    setProgressFlag(flags, 4);
    if (checkCompletion(flags, findLayoutNode("anniu/duihao"))) {
        engine::WeakPtr<SaveFaceView> screen(this);
        runAction(engine::Sequence::create(engine::DelayTime::create(kNailSnapshotDelay),
                                           engine::CallFunc::create([screen] {
                                               if (SaveFaceView* view = screen.get()) view->onSaveShouZhi();
                                           })));
    }
}

// --- toenail art ---

namespace {
void saveCurrentFoot(SaveFaceView* view, void (SaveFaceView::*left)(), void (SaveFaceView::*right)()) {
    const int side = QuibData::getInstance()->getJiao3LeftOrRight();
    if (side == 2) (view->*right)();
    else if (side == 1) (view->*left)();
}
}  // namespace

void SaveFaceView::addJiao3XingZhuang(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    QuibData* data = QuibData::getInstance();
    Node* foot = childTagged(getUINode(), data->getJiao3LeftOrRight());
    Node* toe = childTagged(foot, 3);
    Node* target = toe ? toe->getChildByName("xingzhuang") : nullptr;
    if (!beginApplier(target, icon, from, "jiaozhijia_xingzhuang")) return;

    const std::string shape = std::to_string(data->getJiao3XingZhuang());
    for (Node* each : std::vector<Node*>(foot->getChildren())) {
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
    saveCurrentFoot(this, &SaveFaceView::onSaveLeftJiao, &SaveFaceView::onSaveRightJiao);
    checkCompletion(flags, findLayoutNode("duihao"));
}

void SaveFaceView::addJiao3ZhuangShi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    QuibData* data = QuibData::getInstance();
    const int decoration = data->getJiao3ZhuangShi();
    // The slot moves on at the tap, so the landing fills the toe the tap chose.
    int slot = data->getJiao3ZhuangShiCount();
    if (decoration >= 1) {
        if (icon && slot <= 5) ++slot;
        if (slot >= 6) slot = 1;
    } else if (slot == 0) {
        slot = 1;
    }
    data->setJiao3ZhuangShiCount(slot);

    Node* foot = childTagged(getUINode(), data->getJiao3LeftOrRight());
    Node* toe = childTagged(foot, slot);
    Node* target = toe ? toe->getChildByName("zhuangshi") : nullptr;
    if (!beginApplier(target, icon, from, "jiaozhijia_zhuangshi")) return;

    target->removeAllChildren();
    if (decoration == 0) {
        // "None" takes the decorations off every toe of this foot.
        for (Node* each : foot->getChildren())
            if (Node* layer = each->getChildByName("zhuangshi")) layer->removeAllChildren();
        return;
    }
    putPicture(target, "pn_jiao3/pn_jiao/jiao/pn_zhuangshi" + std::to_string(decoration) + ".png");
    if (!apply) return;
    sparkle(target);
    StepFlags* flags = flagsOf(Panel::JiaoNailArt);
    setProgressFlag(flags, 4);
    saveCurrentFoot(this, &SaveFaceView::onSaveLeftJiao, &SaveFaceView::onSaveRightJiao);
    checkCompletion(flags, findLayoutNode("duihao"));
}

// --- anklet ---

void SaveFaceView::addJiaoLian(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    QuibData* data = QuibData::getInstance();
    Node* foot = childTagged(getUINode(), data->getJiaolianLeftRight());
    Node* target = foot ? foot->getChildByName("pn_jiaolian") : nullptr;
    if (!beginApplier(target, icon, from, "jiaolian")) return;

    putPicture(target, "pn_jiao5/pn_jiaolian/pn_jiaolian" + std::to_string(data->getJiaoLian()) + ".png");
    if (!apply) return;
    sparkle(target);
    setProgressFlag(flagsOf(Panel::Anklet), 0);
    unlockTool(Panel::Anklet, "lianjie");
}

void SaveFaceView::addLianJie(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    QuibData* data = QuibData::getInstance();
    Node* foot = childTagged(getUINode(), data->getJiaolianLeftRight());
    Node* target = foot ? foot->getChildByName(data->getLianJieisLeft() != 0 ? "lianjie_left" : "lianjie_right")
                        : nullptr;
    if (!beginApplier(target, icon, from, "lianjie")) return;

    putPicture(target, "pn_jiao5/pn_jiaolian/pn_lianjie" + std::to_string(data->getLianJie()) + ".png");
    if (!apply) return;
    setProgressFlag(flagsOf(Panel::Anklet), 1);
    sparkle(target);
    unlockTool(Panel::Anklet, "zhuangshi");
}

void SaveFaceView::addZhuangShi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    QuibData* data = QuibData::getInstance();
    Node* foot = childTagged(getUINode(), data->getJiaolianLeftRight());
    Node* target =
        foot ? foot->getChildByName(data->getZhuangShiisLeft() != 0 ? "zhuangshi_left" : "zhuangshi_right") : nullptr;
    if (!beginApplier(target, icon, from, "zhuangshi")) return;

    target->removeAllChildren();
    const int decoration = data->getZhuangShi();
    if (decoration == 0) return;
    putPicture(target, "pn_jiao5/pn_jiaolian/pn_zhuangshi" + std::to_string(decoration) + ".png");
    if (!apply) return;
    setProgressFlag(flagsOf(Panel::Anklet), 2);
    sparkle(target);
    unlockTool(Panel::Anklet, "baoshi1");
    unlockTool(Panel::Anklet, "baoshi2");
}

// --- rings ---

void SaveFaceView::addShouLian(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    QuibData* data = QuibData::getInstance();
    Node* hand = childTagged(getUINode(), data->getShouLianLeftisRight());
    Node* target = childTagged(hand ? hand->getChildByName("jiezi") : nullptr, data->getShouZhi());
    if (!beginApplier(target, icon, from, "shoulian")) return;

    putPicture(target, "pn_shou5/pn_jiezhi/pn_jiezhi" + std::to_string(data->getShouZhi()) + "_" +
                           std::to_string(data->getShouLian()) + ".png");
    if (!apply) return;
    sparkle(target);
    unlockTool(Panel::Rings, "baoshi1");
    unlockTool(Panel::Rings, "baoshi2");
}

// --- showcase ---

void SaveFaceView::addShowScene(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    Node* target = getUIBgNode() ? getUIBgNode()->getChildByName("bg") : nullptr;
    if (!beginApplier(target, icon, from, "show_bg")) return;
    putTexture(target, "pn_shou6/pn_zhuangban/pn_beijing" + std::to_string(QuibData::getInstance()->getShowBG()) +
                           ".jpg");
    if (apply) sparkle(target);
}

void SaveFaceView::addShowZhuoZhi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    Node* target = findLayoutNode("zhuozi");
    if (!beginApplier(target, icon, from, "show_zhuozi")) return;
    putTexture(target, "pn_shou6/pn_zhuangban/pn_zhuozi" +
                           std::to_string(QuibData::getInstance()->getShowZhuoZhi()) + ".png");
    if (apply) sparkle(target);
}

void SaveFaceView::addShowBaoZhen(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    Node* target = findLayoutNode("dianzi");
    if (!beginApplier(target, icon, from, "show_baozhen")) return;
    putTexture(target, "pn_shou6/pn_zhuangban/pn_dianzi" +
                           std::to_string(QuibData::getInstance()->getShowBaoZhen()) + ".png");
    if (apply) sparkle(target);
}

// --- items of the make-up, the dress-up and the boy's outfit -----------------------------

Node* SaveFaceView::putItem(const ItemApplier& item, QuibListIconView* icon, const engine::Vec2& from) {
    Node* target = findLayoutNode(item.target);
    if (!beginApplier(target, icon, from, item.kind)) return nullptr;
    const int value = (QuibData::getInstance()->*item.field)();
    const std::string file = item.stem + std::to_string(value) + ".png";
    if (item.look != ItemLook::Texture) target->removeAllChildren();
    if (item.noneBelowOne && value < 1) return nullptr;
    switch (item.look) {
        case ItemLook::Centred: putPicture(target, file); break;
        case ItemLook::AtOrigin: putPictureAtOrigin(target, file); break;
        case ItemLook::Texture:
        case ItemLook::BareTexture: putTexture(target, file); break;
    }
    return target;
}

void SaveFaceView::applyItem(const ItemApplier& item, bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    Node* target = putItem(item, icon, from);
    if (target && apply) sparkle(target);
}

namespace {

// The hair styles that have a back part, drawn behind the head.
bool hasBackHair(int style) { return style == 2 || style == 4 || style == 7 || style == 8 || style == 9; }

// The back hair goes with the front: emptied, and the back picture of the style
// when it has one.
void putBackHair(Node* back, const std::string& stem, bool atOrigin) {
    if (!back) return;
    back->removeAllChildren();
    const int style = QuibData::getInstance()->getTouFa();
    if (!hasBackHair(style)) return;
    const std::string file = stem + std::to_string(style) + ".png";
    if (atOrigin) putPictureAtOrigin(back, file);
    else putPicture(back, file);
}

}  // namespace

void SaveFaceView::addMaskTongKong(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"face/tongkong", "mask_tongkong", &QuibData::getTongKong,
                                   "lk_1/lk_zhuangban/lk_tongkong", ItemLook::Centred, false};
    applyItem(kItem, apply, icon, from);
}

void SaveFaceView::addMaskTouFa(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"toufa", "mask_toufa", &QuibData::getTouFa, "lk_1/lk_zhuangban/lk_toufa",
                                   ItemLook::Centred, false};
    Node* hair = putItem(kItem, icon, from);
    if (!hair) return;
    putBackHair(findLayoutNode("toufa_hou"), "lk_1/lk_zhuangban/lk_toufahou", false);
    if (apply) sparkle(hair);
}

void SaveFaceView::addDressUpTouFa(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"girl/toufa", "dressup_toufa", &QuibData::getTouFa,
                                   "lk_2/lk_zhuangban/lk_toufa", ItemLook::AtOrigin, false};
    Node* hair = putItem(kItem, icon, from);
    if (!hair) return;
    putBackHair(findLayoutNode("girl/toufa_hou"), "lk_2/lk_zhuangban/lk_toufahou", true);
    if (apply) sparkle(hair);
}

void SaveFaceView::addDressUpTouShi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"girl/toushi", "dressup_toushi", &QuibData::getTouShi,
                                   "lk_2/lk_zhuangban/lk_toushi", ItemLook::Centred, false};
    applyItem(kItem, apply, icon, from);
}

void SaveFaceView::addDressUpYiFu(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"girl/lianyi", "dressup_yifu", &QuibData::getYiFu,
                                   "lk_2/lk_zhuangban/lk_lianyi", ItemLook::AtOrigin, true};
    Node* dress = putItem(kItem, icon, from);
    if (!dress) return;
    // A dress is worn alone. With the dress on, neither of these calls back here.
    QuibData* data = QuibData::getInstance();
    if (data->getShangYi() > 0) {
        data->setShangYi(0);
        addDressUpShangYi(true, nullptr, engine::Vec2());
    }
    if (data->getXiaYi() > 0) {
        data->setXiaYi(0);
        addDressUpXiaYi(true, nullptr, engine::Vec2());
    }
    if (apply) sparkle(dress);
}

void SaveFaceView::addDressUpShangYi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"girl/shangyi", "dressup_shangyi", &QuibData::getShangYi,
                                   "lk_2/lk_zhuangban/lk_shangyi", ItemLook::Centred, true};
    Node* top = putItem(kItem, icon, from);
    if (!top) return;
    // Over a dress: the dress comes off (its applier finds none and stops) and
    // bottom 1 goes on (its applier finds no dress and calls nothing).
    QuibData* data = QuibData::getInstance();
    if (data->getYiFu() > 0) {
        data->setYiFu(0);
        addDressUpYiFu(true, nullptr, engine::Vec2());
        data->setXiaYi(1);
        addDressUpXiaYi(true, nullptr, engine::Vec2());
    }
    if (apply) sparkle(top);
}

void SaveFaceView::addDressUpXiaYi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"girl/xiayi", "dressup_xiayi", &QuibData::getXiaYi, "lk_2/lk_zhuangban/lk_xiayi",
                                   ItemLook::Centred, true};
    Node* bottom = putItem(kItem, icon, from);
    if (!bottom) return;
    QuibData* data = QuibData::getInstance();
    if (data->getYiFu() > 0) {
        data->setYiFu(0);
        addDressUpYiFu(true, nullptr, engine::Vec2());
        data->setShangYi(1);
        addDressUpShangYi(true, nullptr, engine::Vec2());
    }
    if (apply) sparkle(bottom);
}

void SaveFaceView::addDressUpXieZi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"girl/xiezi", "dressup_xiezi", &QuibData::getShoe, "lk_2/lk_zhuangban/lk_xie",
                                   ItemLook::Centred, false};
    applyItem(kItem, apply, icon, from);
}

void SaveFaceView::addDressUpXiangLian(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"girl/xianglian", "dressup_xianglian", &QuibData::getXiangLian,
                                   "lk_2/lk_zhuangban/lk_xianglian", ItemLook::Centred, false};
    applyItem(kItem, apply, icon, from);
}

void SaveFaceView::addDressUpShouChi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"girl/shouchi", "dressup_shouchi", &QuibData::getShouChi,
                                   "lk_2/lk_zhuangban/lk_bao", ItemLook::Centred, false};
    applyItem(kItem, apply, icon, from);
}

void SaveFaceView::addSelectBoyTouFa(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"man/toufa", "select_faxing", &QuibData::getSelectBoyTouFa,
                                   "lk_3/lk_zhuangban/lk_toufa", ItemLook::AtOrigin, false};
    applyItem(kItem, apply, icon, from);
}

void SaveFaceView::addSelectBoyYanJing(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"man/yanjing", "select_yanjing", &QuibData::getSelectBoyYanJing,
                                   "lk_3/lk_zhuangban/lk_yanjing", ItemLook::AtOrigin, false};
    applyItem(kItem, apply, icon, from);
}

void SaveFaceView::addSelectBoyXieZi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"man/xiezi", "select_xiezi", &QuibData::getSelectBoyXieZi,
                                   "lk_3/lk_zhuangban/lk_xie", ItemLook::Texture, false};
    applyItem(kItem, apply, icon, from);
}

void SaveFaceView::addSelectBoyShouChi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"man/shouchi", "select_shouchiwu", &QuibData::getSelectBoyShouChi,
                                   "lk_3/lk_zhuangban/lk_liwu", ItemLook::AtOrigin, false};
    applyItem(kItem, apply, icon, from);
}

void SaveFaceView::addSelectBoyYiFu(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"man/shangyi", "select_yifu", &QuibData::getSelectBoyYiFu,
                                   "lk_3/lk_zhuangban/lk_shangyi", ItemLook::BareTexture, false};
    applyItem(kItem, apply, icon, from);
}

void SaveFaceView::addSelectBoXiaYi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"man/xiayi", "select_xiayi", &QuibData::getSelectBoyXiaYi,
                                   "lk_3/lk_zhuangban/lk_xiayi", ItemLook::BareTexture, false};
    applyItem(kItem, apply, icon, from);
}

void SaveFaceView::addSelectBoyShouBiao(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
    static const ItemApplier kItem{"man/biao", "select_biao", &QuibData::getSelectBoyShouBiao,
                                   "lk_3/lk_zhuangban/lk_biao", ItemLook::BareTexture, false};
    applyItem(kItem, apply, icon, from);
}
