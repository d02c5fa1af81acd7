#pragma once
// The base of every stage screen. For now it carries the look snapshots that the
// scene switch takes when a stage is left: the hands after nail art, and the hands
// or feet with their rings or anklet. Each snapshot is a window-sized render
// texture kept in QuibData (which holds one reference to it) and added to this
// screen as a child; the pastes, the other snapshots and the decoration appliers
// come with the stage base's own work.
//
// A snapshot whose node the layout lacks is not taken; the field keeps what it had.

#include <initializer_list>
#include <string>

#include "framework/QuibBaseView.h"
#include "framework/QuibData.h"

class SaveFaceView : public QuibBaseView {
public:
    // The hands as the nail-art stage leaves them ("shou_left", "shou_right").
    void onSaveLeftShou();
    void onSaveRightShou();
    // The hands with their rings ("wuzhi_left", "wuzhi_right").
    void onSaveShowLeftShou();
    void onSaveShowRightShou();
    // The feet with their anklet ("jiao_left", "jiao_right").
    void onSaveShowLeftJiao();
    void onSaveShowRightJiao();

protected:
    SaveFaceView() = default;

    using TextureGetter = QuibData::Texture (QuibData::*)() const;
    using TextureSetter = void (QuibData::*)(QuibData::Texture);
    // Renders `nodeName` (a child of the layout root) into a new window-sized texture
    // stored through the setter, after hiding the listed nodes (paths from the layout
    // root, "a/b"). The texture's picture is anchored where the node stands, its
    // content size is the node's drawn size, and it is added to this screen.
    void captureSnapshot(const std::string& nodeName, std::initializer_list<const char*> hideFirst,
                         TextureGetter get, TextureSetter set, bool hideAfter);
    // The node at a "a/b" path of child names under the layout root, or null.
    engine::Node* findLayoutNode(const std::string& path) const;
};
