#pragma once
// The base of every stage screen: a drag-and-drop view with the look snapshots
// (the decoration appliers join them here later).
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

#include <initializer_list>
#include <string>

#include "framework/QuibData.h"
#include "framework/QuibDropView.h"

class SaveFaceView : public QuibDropView {
public:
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
};
