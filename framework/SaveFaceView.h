#pragma once
// The base of every stage screen: a drag-and-drop view with the look snapshots
// (LookSnapshots) and the decoration appliers (DecorationAppliers). The named
// operations below are the ones the stages, the showcases and the list icons
// call; each hands over to one of the two.

#include <string>

#include "engine/Math.h"
#include "framework/CURRENTSCENE.h"
#include "framework/DecorationAppliers.h"
#include "framework/LookSnapshots.h"
#include "framework/QuibDropView.h"

class QuibListIconView;

class SaveFaceView : public QuibDropView {
public:
    // The scene switch leaves the nail-art or jewellery scene (`scene`) while this
    // is the current screen: the stage takes the snapshots the later screens
    // paste. Nothing by default.
    virtual void onLeavingScene(CURRENTSCENE scene) {}

    // --- captures (see LookSnapshots::Shot for the nodes) ----------------------------
    void onSaveShouZhi() { snapshots().take(LookSnapshots::Shot::ShouZhi); }
    void onSaveLeftShou() { snapshots().take(LookSnapshots::Shot::ShouLeft); }
    void onSaveRightShou() { snapshots().take(LookSnapshots::Shot::ShouRight); }
    void onSaveLeftJiao() { snapshots().take(LookSnapshots::Shot::JiaoLeft); }
    void onSaveRightJiao() { snapshots().take(LookSnapshots::Shot::JiaoRight); }
    void onSaveShowLeftShou() { snapshots().take(LookSnapshots::Shot::ShowLeftShou); }
    void onSaveShowRightShou() { snapshots().take(LookSnapshots::Shot::ShowRightShou); }
    void onSaveShowLeftJiao() { snapshots().take(LookSnapshots::Shot::ShowLeftJiao); }
    void onSaveShowRightJiao() { snapshots().take(LookSnapshots::Shot::ShowRightJiao); }
    void onSaveFace() { snapshots().take(LookSnapshots::Shot::Face); }
    void onSaveJiao() { snapshots().take(LookSnapshots::Shot::Jiao); }

    // --- pastes ------------------------------------------------------------------------
    void addSaveShouZhi() { snapshots().paste(LookSnapshots::Shot::ShouZhi); }
    void addSaveAllShouZhi() { snapshots().pasteOnEveryNail(); }
    void addSaveLeftShou() { snapshots().paste(LookSnapshots::Shot::ShouLeft); }
    void addSaveRightShou() { snapshots().paste(LookSnapshots::Shot::ShouRight); }
    void addSaveLeftJiao() { snapshots().paste(LookSnapshots::Shot::JiaoLeft); }
    void addSaveRightJiao() { snapshots().paste(LookSnapshots::Shot::JiaoRight); }
    void addSaveShowLeftShou() { snapshots().paste(LookSnapshots::Shot::ShowLeftShou); }
    void addSaveShowRightShou() { snapshots().paste(LookSnapshots::Shot::ShowRightShou); }
    void addSaveShowLeftJiao() { snapshots().paste(LookSnapshots::Shot::ShowLeftJiao); }
    void addSaveShowRightJiao() { snapshots().paste(LookSnapshots::Shot::ShowRightJiao); }
    void addSaveFace() { snapshots().paste(LookSnapshots::Shot::Face); }

    // --- decoration appliers, by the kind their flight carries ----------------------------
    void addListIcon(engine::Node* target, QuibListIconView* icon, const engine::Vec2& from,
                     const std::string& kind) {
        decorations().flyIn(target, icon, from, kind);
    }
    void onListIconArrive(const std::string& kind) { decorations().arrive(kind); }

    // Hand nail art on the big finger, toenail art on the foot tagged
    // Jiao3LeftOrRight, the anklet, the ring, the showcase pieces.
    void addShou3XingZhuang(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("shouzhijia_xingzhuang", apply, icon, from);
    }
    void addShou3ZhuangShi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("shouzhijia_zhuangshi", apply, icon, from);
    }
    void addJiao3XingZhuang(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("jiaozhijia_xingzhuang", apply, icon, from);
    }
    void addJiao3ZhuangShi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("jiaozhijia_zhuangshi", apply, icon, from);
    }
    void addJiaoLian(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("jiaolian", apply, icon, from);
    }
    void addLianJie(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("lianjie", apply, icon, from);
    }
    void addZhuangShi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("zhuangshi", apply, icon, from);
    }
    void addShouLian(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("shoulian", apply, icon, from);
    }
    void addShowScene(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("show_bg", apply, icon, from);
    }
    void addShowZhuoZhi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("show_zhuozi", apply, icon, from);
    }
    void addShowBaoZhen(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("show_baozhen", apply, icon, from);
    }

    // Face make-up, dress-up and the boy's outfit (no stage of this game lists the
    // make-up or the boy's).
    void addMaskTongKong(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("mask_tongkong", apply, icon, from);
    }
    void addMaskTouFa(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("mask_toufa", apply, icon, from);
    }
    void addDressUpTouFa(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("dressup_toufa", apply, icon, from);
    }
    void addDressUpTouShi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("dressup_toushi", apply, icon, from);
    }
    void addDressUpYiFu(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("dressup_yifu", apply, icon, from);
    }
    void addDressUpShangYi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("dressup_shangyi", apply, icon, from);
    }
    void addDressUpXiaYi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("dressup_xiayi", apply, icon, from);
    }
    void addDressUpXieZi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("dressup_xiezi", apply, icon, from);
    }
    void addDressUpXiangLian(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("dressup_xianglian", apply, icon, from);
    }
    void addDressUpShouChi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("dressup_shouchi", apply, icon, from);
    }
    void addSelectBoyTouFa(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("select_faxing", apply, icon, from);
    }
    void addSelectBoyYanJing(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("select_yanjing", apply, icon, from);
    }
    void addSelectBoyXieZi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("select_xiezi", apply, icon, from);
    }
    void addSelectBoyShouChi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("select_shouchiwu", apply, icon, from);
    }
    void addSelectBoyYiFu(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("select_yifu", apply, icon, from);
    }
    void addSelectBoXiaYi(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("select_xiayi", apply, icon, from);
    }
    void addSelectBoyShouBiao(bool apply, QuibListIconView* icon, const engine::Vec2& from) {
        decorations().apply("select_biao", apply, icon, from);
    }

    // The tick's pulse the nail-art panels share with the appliers.
    static bool startTickPulse(engine::Node* tick) { return DecorationAppliers::startTickPulse(tick); }
    static constexpr float kTickPulseScale = DecorationAppliers::kTickPulseScale;
    static constexpr float kNailSnapshotDelay = DecorationAppliers::kNailSnapshotDelay;
    static constexpr int kTickPulseTag = DecorationAppliers::kTickPulseTag;

    // The node at a "a/b" path of child names under the layout root, or null. An
    // empty path is the layout root itself; a closing "/" is ignored.
    engine::Node* findLayoutNode(const std::string& path) const;
    // The child of `parent` whose tag is `tag`, or null (also for a null parent).
    static engine::Node* childTagged(engine::Node* parent, int tag);

protected:
    SaveFaceView() = default;
    ~SaveFaceView() override = default;

    void pasteIntoRingHand(int side) { snapshots().pasteIntoRingHand(side); }

private:
    LookSnapshots snapshots() { return LookSnapshots(*this); }
    DecorationAppliers decorations() { return DecorationAppliers(*this); }
};
