#pragma once
// The look snapshots of a stage screen: window-placed render textures of a
// decorated node (a finger nail, the hands, the feet), kept in one of QuibData's
// Save... fields so that a later screen can paste the finished look instead of
// rebuilding it.
//
// Capture (take): the node is drawn into a new texture where it stands in the
// window; the texture's picture is anchored at the node's world position (so that
// point of the picture sits at the texture's origin) and its content size is the
// node's drawn size. QuibData holds one reference (a RefPtr: the next capture of
// the same field drops it); the capturing screen also holds it as a child. A
// capture that replaces an older snapshot still hanging on this screen removes
// it, so repeated captures do not pile up textures; one already pasted into a
// finger or a target stays there. A capture whose node the layout lacks is not
// taken; the field keeps what it had.
//
// Paste: the texture moves from wherever it is into the target node, centred and
// scaled to the target's size (mirrored for the finger nails). Nothing happens
// when the field is empty or the layout lacks the target.
//
// All paths are child names under the screen's layout root. A LookSnapshots is a
// short-lived view of one screen: it keeps nothing of its own.

class SaveFaceView;

class LookSnapshots {
public:
    // One per snapshot field of QuibData (SaveShouZhi, SaveShouLeft, ...).
    enum class Shot {
        ShouZhi,        // the big nail "dashouzhi"/"zhijia", without the decoration frame; hidden
        ShouLeft,       // the nail-art hands "shou_left", "shou_right"
        ShouRight,
        JiaoLeft,       // the toenail-art feet "jiao_left", "jiao_right"; hidden
        JiaoRight,
        ShowLeftShou,   // the hands with their rings "wuzhi_left", "wuzhi_right"
        ShowRightShou,
        ShowLeftJiao,   // the feet with their anklet "jiao_left", "jiao_right"
        ShowRightJiao,
        Face,           // "face" (no screen takes these two)
        Jiao,           // "face" again, into SaveJiao
    };

    explicit LookSnapshots(SaveFaceView& screen) : screen_(screen) {}

    void take(Shot shot);
    // Into the shot's target: the big nail onto the finger tagged Shou3Type of the
    // hand tagged Shou3LeftOrRight (mirrored); the nail-art hands into the ring
    // stage's hand or the showcase's by the progress flags (see pasteIntoRingHand);
    // the others into their emptied target. SaveJiao has no target.
    void paste(Shot shot);
    // A copy of the big nail (16-bit colour) onto each "zhijia" of the hand tagged
    // Shou3LeftOrRight, mirrored; the snapshot itself stays where it is.
    void pasteOnEveryNail();
    // A nail-art hand (side 1 left, 2 right) into the ring stage's own hand
    // ("wuzhi_left"/"wuzhi", "wuzhi_right"/"wuzhi"), whose plain nails go; nothing
    // without the snapshot or the hand.
    void pasteIntoRingHand(int side);

private:
    struct Spec;
    static const Spec& spec(Shot shot);
    void pasteIntoClearedTarget(const Spec& spec);

    SaveFaceView& screen_;
};
