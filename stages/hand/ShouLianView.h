#pragma once
// The ring stage (scene 9, hands). Both finished hands of the nail-art stage come
// in, the left one active and the right one hidden; arrows hop over the fingers.
// A tapped finger opens the ring tool; a ring from its list goes on that finger
// and opens the two gem tools; a gem goes on the finger's ring and offers the
// tick ("duihao", which lets another finger be chosen) and, on the left hand,
// "you" (the right hand), on the right hand "shuangshou" (both hands side by
// side, then Next). The scene switch captures both hands when the stage is left.
//
// Touches: the screen never claims one; it acts on touch began, while Next does
// not show: first the finger areas of the active hand ("zhijia_left" or
// "zhijia_right", while a finger may be chosen), then in the same touch the first
// of "duihao", "you", "shuangshou" under the finger.
//
// The nail-art hands are pasted into this stage's own hands ("wuzhi_left"/"wuzhi",
// "wuzhi_right"/"wuzhi") on every visit, also after a showcase visit.

#include <vector>

#include "engine/Math.h"
#include "stages/jewellery/JewelleryStageView.h"

class ShouLianListView;
class ShouLianToolView;

// The one list of the ring stage.
using SHOULIAN_LIST = int;
inline constexpr SHOULIAN_LIST SHOULIAN_RINGS = 1;

class ShouLianView : public JewelleryStageView {
public:
    QUIB_CREATE_FUNC(ShouLianView)
    void onRun() override;
    // Leaving the jewellery scene in hand mode: both hands with their rings.
    void onLeavingScene(CURRENTSCENE scene) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void onAddBaoShi1() override;
    void onAddBaoShi2() override;

    // The hand node of side 1 (left) or 2 (right), or null.
    engine::Node* getHand(int side) const { return getSide(side); }
    bool getCanChooseFinger() const { return canChooseFinger; }
    const std::vector<engine::Vec2>& getArrowHomes() const { return arrowHomes; }
    ShouLianListView* getRingList() const;
    ShouLianToolView* getRingPanel() const;

    // Where "shuangshou" puts the hands (the left one drawn mirrored).
    static constexpr engine::Vec2 kBothLeft{218.38f, 461.17f};
    static constexpr engine::Vec2 kBothRight{577.38f, 461.17f};
    static constexpr float kBothScale = 0.8f;
    static constexpr float kBothSeconds = 0.5f;

    ShouLianView() { setName("ShouLianView"); }

protected:
    ~ShouLianView() override = default;

private:
    void onChooseFinger(const engine::Vec2& point);
    void onTick();
    void onRightHand();
    void onBothHands();
    // The arrows ("jiantou" children) and gem slots ("baoshi") of a hand.
    std::vector<engine::Node*> arrowsOf(int side) const;
    void onSetGem(int tool);

    bool canChooseFinger = true;
    // The right hand's arrows where they stood when the stage opened, in child order.
    std::vector<engine::Vec2> arrowHomes;
    // The same for the left hand, where its arrows hop from.
    std::vector<engine::Vec2> leftArrowHomes;
};
