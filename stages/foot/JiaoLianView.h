#pragma once
// The anklet stage (scene 9, feet). The finished left foot of the toenail-art
// stage comes in (the right one hidden); its panel opens one step after another
// by colour: the anklet, then a chain link, then a decoration, then one of the
// two gems. Once the four are done the tick ("duihao") pulses; it greys the
// tools and offers "you" (the right foot, which the same steps follow); the tick
// on the right foot offers "shuang": both feet side by side and Next. The scene
// switch captures both feet when the stage is left.
//
// Buttons are never hidden: one not offered stands at scale 0, where no touch can
// hit it, and is offered by starting its pulse, which brings it up from 0.
//
// Touches: the screen never claims one; it acts on touch began while the stage is
// open (until "shuang"): "duihao", then in the same touch "you" and, only if that
// missed, "shuang".

#include "engine/Math.h"
#include "stages/jewellery/JewelleryStageView.h"

class JiaoLianListView;
class JiaoLianToolView;

// The lists of the anklet stage (and the style of their icons).
using JIAOLIAN_LIST = int;
inline constexpr JIAOLIAN_LIST JIAOLIAN_ANKLETS = 1;
inline constexpr JIAOLIAN_LIST JIAOLIAN_CHAINS = 2;
inline constexpr JIAOLIAN_LIST JIAOLIAN_DECORATIONS = 3;

class JiaoLianView : public JewelleryStageView {
public:
    QUIB_CREATE_FUNC(JiaoLianView)
    void onRun() override;
    // Leaving the jewellery scene in foot mode: both feet with their anklets.
    void onLeavingScene(CURRENTSCENE scene) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void onAddBaoShi1() override;
    void onAddBaoShi2() override;

    // The foot node of side 1 (left) or 2 (right), or null.
    engine::Node* getFoot(int side) const { return getSide(side); }
    bool getStageOpen() const { return stageOpen; }
    int getTickCount() const { return tickCount; }
    JiaoLianListView* getAnkletList() const;
    JiaoLianToolView* getAnkletPanel() const;

    // Where "shuang" puts the feet (at their scale, without a move).
    static constexpr engine::Vec2 kBothLeft{280.0f, 347.28f};
    static constexpr engine::Vec2 kBothRight{520.59f, 347.28f};

    JiaoLianView() { setName("JiaoLianView"); }

protected:
    ~JiaoLianView() override = default;

private:
    void onTick();
    void onRightFoot();
    void onBothFeet();
    void onSetGem(int tool);

    bool stageOpen = true;
    int tickCount = 0;
};
