#pragma once
// The decoration appliers of a stage screen, in one table keyed by the kind name
// that a tapped icon's flight carries. Each applier rebuilds one kind of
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
//
// A DecorationAppliers is a short-lived view of one screen: it keeps nothing of
// its own, so an applier reads QuibData as it stands when it runs.

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Node;
}
class QuibListIconView;
class SaveFaceView;

class DecorationAppliers {
public:
    explicit DecorationAppliers(SaveFaceView& screen) : screen_(screen) {}

    // Runs the applier of `kind` in the form the arguments give; an unknown kind
    // does nothing.
    void apply(std::string_view kind, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    // The landing of a flight: the arrival form of the applier of `kind`.
    void arrive(std::string_view kind) { apply(kind, true, nullptr, engine::Vec2()); }

    // The icon's picture spins twice (0.3 s a turn) while it flies in 0.6 s on the
    // effect layer from `from` to the target's world position; on landing the
    // applier of `kind` runs in its arrival form and the picture goes.
    void flyIn(engine::Node* target, QuibListIconView* icon, const engine::Vec2& from, const std::string& kind);

    // The tick's pulse (scale to 1 and to 0.9, 0.5 s each, for ever), unless it
    // pulses already: one more would only fight the first. Answers whether it started.
    static bool startTickPulse(engine::Node* tick);

    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kSpinHalfTurnSeconds = 0.15f;
    static constexpr float kTickPulseSeconds = 0.5f;
    static constexpr float kTickPulseScale = 0.9f;
    static constexpr float kNailSnapshotDelay = 0.2f;
    static constexpr int kTickPulseTag = 0x71c;

    struct Entry;

private:
    // The entry of `kind` (its own name or its alias), or null.
    static const Entry* find(std::string_view kind);
    // The common start of an applier: false (stop) when the target is missing or
    // when an icon was given, which then flies to the target carrying `kind`.
    bool begin(engine::Node* target, const Entry& entry, QuibListIconView* icon, const engine::Vec2& from);

    // The live appliers of the stages and the showcase.
    void nailShape(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void nailDecoration(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void toeShape(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void toeDecoration(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void ankletChain(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void ankletLink(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void ankletDecoration(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void ring(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void showBackground(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void showTexture(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);

    // The items of the make-up, the dress-up and the boy's outfit: a picture of
    // stem + field + ".png" on the target, as the entry says.
    void item(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    // An item with a back part: the hair, whose back goes with the front.
    void hair(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    // The outfit stays whole: a dress takes off the top and the bottom; a top or a
    // bottom put on over a dress takes the dress off and puts on bottom 1 or top 1.
    // Each of those calls ends, because a dress applier that finds no dress, and a
    // top or bottom applier that finds none, stop before calling anything.
    void dress(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    void topOrBottom(const Entry& e, bool apply, QuibListIconView* icon, const engine::Vec2& from);
    // The common part of the items: with an icon the flight; else the target shows
    // the picture of the field. Answers the target when the item went on (null for
    // a flight, a missing target or "none").
    engine::Node* putItem(const Entry& e, QuibListIconView* icon, const engine::Vec2& from);

    // The foot of the toenail stage just decorated is taken again.
    void saveCurrentFoot();

    SaveFaceView& screen_;
};
