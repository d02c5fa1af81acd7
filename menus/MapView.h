#pragma once
// The stage map (scene 4): six stops, their numbers, a trophy button, two drifting
// clouds and the avatar "role", standing where the player last chose. One tap per
// visit picks a stop (its picture or its number) or the trophy button; the avatar
// walks the drawn path "lujing" to it, squashes, hops, the stop pops and the scene
// switches to its stage (stops 1 to 6: scenes 5, 7, 6, 8, 9, 16; the trophy
// button: 17). The stop reached and the avatar's place are stored in QuibData
// (Map, MapRoleX, MapRoleY) and written through the save before the pop.
//
// Layouts: "ditu_bj.csb" and "ditu.csb", both with looping timelines. Each path
// point is tagged with the stop that ends its leg; the last point of a leg is
// where that stop stands. The trophy button's tag counts as a stop number.

#include <vector>

#include "engine/Math.h"
#include "framework/CURRENTSCENE.h"
#include "framework/QuibBaseView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class MapView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(MapView)
    void onRun() override;
    // The clouds drift towards each other's start for ever.
    void addYunCaiAction();
    // Picks a stop, a stop number or the trophy button; refused once one is picked.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Starts the walk to the pick, wherever the finger is lifted.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // The pick's pop, then the scene switch.
    void onSeleteScene();
    // A sparkle on the newly opened stop (nothing calls it).
    void addNewOpenStep();
    // Shows only the open stops; unbought ones grey and pulsing (nothing calls it).
    void onShowHui();

    // The path points walked from stop `current` to stop `target`, in walking order.
    std::vector<engine::Node*> getWalkPath(int current, int target) const;
    // The scene a stop's tag opens; 0 for a tag that is no stop.
    static CURRENTSCENE getStopScene(int tag);

    engine::Node* getRole() const;
    engine::Node* getLayoutChild(const char* name) const;

    static constexpr float kStepSeconds = 0.2f;
    static constexpr float kRestSeconds = 1.0f;
    static constexpr float kCloudSeconds = 24.1f;
    static constexpr float kCloudRestSeconds = 1.5f;

    MapView() { setName("MapView"); }

private:
    void onWalkEnd(int target);

    engine::Vec2 yun1Start;
    engine::Vec2 yun2Start;
};
