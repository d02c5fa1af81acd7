#pragma once
// The base of every stage screen: a drag-and-drop view with the look snapshots
// and the decoration appliers.
//
// A look snapshot is a window-sized render texture of a decorated node (a finger
// nail, the hands, the feet), kept in one of QuibData's Save... fields so that a
// later screen can paste the finished look instead of rebuilding it.
//
// Capture (onSave...): the node is drawn into a new texture where it stands in the
// window; the texture's picture is anchored at the node's world position (so that
// point of the picture sits at the texture's origin) and its content size is the
// node's drawn size. QuibData holds one reference; the capturing screen also holds
// it as a child. A capture that replaces an older snapshot drops QuibData's
// reference to it and, when the older one still hangs on this screen, removes it,
// so repeated captures do not pile up window-sized textures; one already pasted
// into a finger or a target stays there.
//
// Paste (addSave...): the texture moves from wherever it is into the target node,
// centred and scaled to the target's size (mirrored for the finger nails). Nothing
// happens when the field is empty or the layout lacks the target.
//
// A capture whose node the layout lacks is not taken; the field keeps what it had.
// All paths are child names under the layout root (getUINode()).
//
// Decoration appliers (add<Kind>(apply, icon, from)): each rebuilds one kind of
// decoration from the number a list icon stored in QuibData. Three forms:
//   (true, icon, from)  a tap: the icon's picture flies from `from` (world space)
//                       to the target and nothing else happens yet;
//   (true, null, any)   its arrival: the decoration goes on with a sparkle, the
//                       stage panel's progress flag and the follow-ups (the tick
//                       pulses when every flag is set, the next jewellery tool
//                       opens);
//   (false, null, any)  a quiet rebuild, without sparkle, flag or follow-ups.
// The stage panel is the one of its kind that has published itself
// (QuibStagePanel); without one the flags and follow-ups are skipped.
// An applier whose target the layout lacks does nothing, not even the flight.
// A flight holds only a weak reference to its screen: if the screen is gone when
// the picture lands, the picture just goes.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/CURRENTSCENE.h"
#include "framework/QuibData.h"
#include "framework/QuibDropView.h"

class QuibListIconView;
class StepFlags;

class SaveFaceView : public QuibDropView {
public:
    // The scene switch leaves the nail-art or jewellery scene (`scene`) while this
    // is the current screen: the stage takes the snapshots the later screens
    // paste. Nothing by default.
    virtual void onLeavingScene(CURRENTSCENE scene) {}
    // --- captures ------------------------------------------------------------------
    // The big nail ("dashouzhi"/"zhijia") without the decoration frame; hidden.
    void onSaveShouZhi();
    // The hands as the nail-art stage leaves them ("shou_left", "shou_right").
    void onSaveLeftShou();
    void onSaveRightShou();
    // The feet of the toenail stage ("jiao_left", "jiao_right"); hidden.
    void onSaveLeftJiao();
    void onSaveRightJiao();
    // The hands with their rings ("wuzhi_left", "wuzhi_right").
    void onSaveShowLeftShou();
    void onSaveShowRightShou();
    // The feet with their anklet ("jiao_left", "jiao_right").
    void onSaveShowLeftJiao();
    void onSaveShowRightJiao();
    // "face" into SaveFace and into SaveJiao (no screen takes these).
    void onSaveFace();
    void onSaveJiao();

    // --- pastes --------------------------------------------------------------------
    // The big nail onto the finger tagged Shou3Type of the hand tagged
    // Shou3LeftOrRight, mirrored.
    void addSaveShouZhi();
    // A copy of the big nail (16-bit colour) onto each "zhijia" of that hand, mirrored.
    void addSaveAllShouZhi();
    // The nail-art hands, into the ring stage's hand ("wuzhi_…"/"wuzhi", whose plain
    // nails go) or the showcase's ("shou_…"), by the progress flags.
    void addSaveLeftShou();
    void addSaveRightShou();
    // The toenail-art feet into "jiao_…"/"jiao".
    void addSaveLeftJiao();
    void addSaveRightJiao();
    // Ringed hands into "shou_…", anklet feet into "jiao_…".
    void addSaveShowLeftShou();
    void addSaveShowRightShou();
    void addSaveShowLeftJiao();
    void addSaveShowRightJiao();
    // SaveFace into "girl"/"face".
    void addSaveFace();

    // --- decoration appliers ---------------------------------------------------------
    // The icon's picture spins twice (0.3 s a turn) while it flies in 0.6 s on the
    // effect layer from `from` to the target's world position; on landing the
    // applier named by `kind` runs in its arrival form and the picture goes.
    void addListIcon(engine::Node* target, QuibListIconView* icon, const engine::Vec2& from,
                     const std::string& kind);
    // Runs the arrival form of the applier named `kind` (every applier whose name it
    // is); an unknown kind does nothing.
    void onListIconArrive(const std::string& kind);

    // Hand nail art, on the big finger "dashouzhi"/"zhijia": the shape (which also
    // blanks the painted colour, glitter and pattern) and the decoration.
    void addShou3XingZhuang(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addShou3ZhuangShi(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    // Toenail art on the foot tagged Jiao3LeftOrRight: the shape of every toe, and
    // a decoration on the toe of the decoration slot (toes 1 to 5 in turn).
    void addJiao3XingZhuang(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addJiao3ZhuangShi(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    // The anklet on the foot tagged JiaolianLeftRight: chain, link, decoration.
    void addJiaoLian(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addLianJie(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addZhuangShi(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    // A ring on finger ShouZhi of the hand tagged ShouLianLeftisRight.
    void addShouLian(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    // Showcase: background (on the background layout), table and cushion.
    void addShowScene(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addShowZhuoZhi(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addShowBaoZhen(bool apply, QuibListIconView* icon, const engine::Vec2& from);

    // Face make-up (no stage of this game lists them): the eyes' irises
    // ("face"/"tongkong") and the hair ("toufa", with the back hair "toufa_hou"
    // for the styles that have one).
    void addMaskTongKong(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addMaskTouFa(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    // Dress-up, on the children of "girl". The outfit stays whole: a dress takes
    // off the top and the bottom; a top or a bottom put on over a dress takes the
    // dress off and puts on bottom 1 or top 1. Each of those calls ends, because a
    // dress applier that finds no dress, and a top or bottom applier that finds
    // none, stop before calling anything.
    void addDressUpTouFa(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addDressUpTouShi(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addDressUpYiFu(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addDressUpShangYi(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addDressUpXiaYi(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addDressUpXieZi(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addDressUpXiangLian(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addDressUpShouChi(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    // The boy's outfit, on the children of "man" (no screen of this game has it).
    void addSelectBoyTouFa(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addSelectBoyYanJing(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addSelectBoyXieZi(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addSelectBoyShouChi(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addSelectBoyYiFu(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addSelectBoXiaYi(bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void addSelectBoyShouBiao(bool apply, QuibListIconView* icon, const engine::Vec2& from);

    // The tick's pulse (scale to 1 and to 0.9, 0.5 s each, for ever), unless it
    // pulses already: one more would only fight the first. Answers whether it started.
    static bool startTickPulse(engine::Node* tick);

    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kSpinHalfTurnSeconds = 0.15f;
    static constexpr float kTickPulseSeconds = 0.5f;
    static constexpr float kTickPulseScale = 0.9f;
    static constexpr float kNailSnapshotDelay = 0.2f;
    static constexpr int kTickPulseTag = 0x71c;

protected:
    SaveFaceView() = default;
    ~SaveFaceView() override = default;

    using TextureGetter = QuibData::Texture (QuibData::*)() const;
    using TextureSetter = void (QuibData::*)(QuibData::Texture);
    // Renders `nodePath` into a new window-sized texture stored through the setter,
    // after hiding the listed nodes (paths from the layout root). See the top.
    void captureSnapshot(const std::string& nodePath, std::initializer_list<const char*> hideFirst,
                         TextureGetter get, TextureSetter set, bool hideAfter);
    // Moves the snapshot into `target`: centred, x scale target width / snapshot
    // width (negated when mirrored), y scale likewise. Nothing for a null snapshot
    // or target.
    void pasteSnapshot(QuibData::Texture snapshot, engine::Node* target, bool mirrored);
    // Empties the target at `targetPath` and pastes into it, not mirrored; `show`
    // makes a snapshot captured hidden visible first.
    void pasteIntoClearedTarget(QuibData::Texture snapshot, const std::string& targetPath, bool show);
    // The node at a "a/b" path of child names under the layout root, or null.
    engine::Node* findLayoutNode(const std::string& path) const;
    // A nail-art hand (side 1 left, 2 right) into the ring stage's own hand
    // ("wuzhi_left"/"wuzhi", "wuzhi_right"/"wuzhi"), whose plain nails go; nothing
    // without the snapshot or the hand.
    void pasteIntoRingHand(int side);

    // The common start of an applier: false (stop) when the target is missing or
    // when an icon was given, which then flies to the target carrying `kind`.
    bool beginApplier(engine::Node* target, QuibListIconView* icon, const engine::Vec2& from,
                      const std::string& kind);
    // Sets flags[index] when the panel's flags reach that far. Null: nothing.
    static void setProgressFlag(StepFlags* flags, size_t index);
    // With every flag set, a tick whose scale is below 1 starts pulsing between 1
    // and 0.9 (unless it pulses already). Answers whether it started one.
    static bool checkCompletion(const StepFlags* flags, engine::Node* tick);
    // The child of `parent` whose tag is `tag`, or null (also for a null parent).
    static engine::Node* childTagged(engine::Node* parent, int tag);

    // How an item applier shows its picture: centred in the target, at the
    // target's origin, or as the target's own texture (its children kept, or
    // removed first).
    enum class ItemLook { Centred, AtOrigin, Texture, BareTexture };
    struct ItemApplier {
        const char* target;  // path under the layout root
        const char* kind;    // carried by the flight
        int (QuibData::*field)() const;
        const char* stem;    // picture = stem + field + ".png"
        ItemLook look;
        bool noneBelowOne;   // a value below 1 is "none": the target is only emptied
    };
    // The common start of an item applier: with an icon the flight; else the target
    // shows the picture of the field. Answers the target when the item went on
    // (null for a flight, a missing target or "none"); the caller keeps the outfit
    // consistent and then sparkles it when applying.
    engine::Node* putItem(const ItemApplier& item, QuibListIconView* icon, const engine::Vec2& from);
    // putItem, then the sparkle when applying.
    void applyItem(const ItemApplier& item, bool apply, QuibListIconView* icon, const engine::Vec2& from);
};
