#pragma once
// The base of the cross-promotion views: a promotion popup (SUIADView) that fills
// groups of app slots from KVAppManager's list. A slot is a node of the group
// with a label "name" and a sprite "icon"; while its icon has not arrived it
// shows a spinner "loader_view" and asks for the icon every 0.1 s. A filled
// slot carries the app's id as its tag.
//
// Each group has at most one pending retry and each slot at most one icon poll,
// however often it is filled again; both end with their nodes.

#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "framework/SUIADView.h"

class KVAppBaseView : public SUIADView {
public:
    // Fills the slots (the children) of `group`: with `random` distinct apps drawn
    // from the whole list, else the apps from index `start` on in list order;
    // slots beyond the apps are hidden. While the list is not usable or empty the
    // slots stay hidden and the group tries again (random, from 0) 1 s later.
    void addApp(engine::Node* group, bool random, int start);
    // The icon of app `id` in `slot`, scaled to 80 units (times the icon's layout
    // scale), or the spinner, a download request and another look 0.1 s later.
    void addAppPng(engine::Node* slot, int id);

    static constexpr float kRetrySeconds = 1.0f;
    static constexpr float kIconPollSeconds = 0.1f;
    static constexpr float kIconWidth = 80.0f;
    static constexpr float kNameFontSize = 19.0f;
    static constexpr const char* kSpinnerName = "loader_view";
    static constexpr int kRetryActionTag = 0x4b564131;
    static constexpr int kIconActionTag = 0x4b564132;

protected:
    KVAppBaseView() = default;

    // The slot of `group` with one of its parts (name, icon) under `point`; null
    // when none is hit or there is no group.
    engine::Node* getHitSlot(engine::Node* group, const engine::Vec2& point);

private:
    // The scale the layout gave an icon sprite, remembered before its first
    // picture, so that filling a slot again does not shrink its icon.
    float layoutScaleOf(engine::Node* icon);

    std::vector<std::pair<engine::WeakPtr<engine::Node>, float>> iconScales_;
};
