#pragma once
// The toenail-art stage (scene 6, feet). Both feet stand at home; a tapped foot
// comes to the work spot at full size, the other leaves, and the panel shows: the
// toes of that foot are dressed all at once (the brushes paint every toe under
// their tip). The tick, which grows once every step is done, sends both feet
// home and counts a finished foot; the second one brings Next. The feet are
// captured when the stage opens and after every stroke, shape and decoration, so
// the later stages always find both.
//
// Touches: never claimed; every touch is handled (a foot at home, the tick).
// A tick counts once for each foot chosen, so a second tap while it shrinks
// counts nothing.
//
// A painted toe layer keeps its own foot's picture: both feet share the painter's
// working pictures (one per toe), so choosing a foot takes that foot's pictures
// up into them before any brush touches it.

#include "engine/Math.h"
#include "stages/nailart/NailArtStageView.h"

class Jiao3ListView;

class Jiao3View : public NailArtStageView {
public:
    QUIB_CREATE_FUNC(Jiao3View)
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Clears the click node (never delivered: touches are never claimed).
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Start states: the tick and the two unused hint nodes at scale 0; the homes.
    void onInitJiao();
    // One painted layer of every toe of the current foot starts again from blank.
    void onYanSe() override;
    void onLiangFen() override;
    void onHuaWen() override;
    void onClear() {}
    engine::Node* getTick() const override { return getStageNode("duihao"); }

    Jiao3ListView* getToeArtList() const;
    int getFeetDone() const { return feetDone; }
    // Whether the next tap on the tick counts a foot.
    bool getTickCounts() const { return tickCounts; }

    // Set by onRun; cleared when that screen goes.
    static Jiao3View* Jiao3ViewInstance;

    static constexpr engine::Vec2 kLeftWorkSpot{350.86f, -800.28f};
    static constexpr engine::Vec2 kRightWorkSpot{251.86f, -800.28f};
    static constexpr engine::Vec2 kRightExit{1200.0f, 181.14f};
    static constexpr engine::Vec2 kLeftExit{-500.0f, 181.14f};
    static constexpr engine::Vec2 kTickLeft{164.8f, 639.07f};
    static constexpr engine::Vec2 kTickRight{500.19f, 640.54f};
    static constexpr float kHomeScale = 0.45f;
    static constexpr float kMoveSeconds = 0.5f;

    Jiao3View() { setName("Jiao3View"); }

protected:
    ~Jiao3View() override;

private:
    void onChooseFoot(int side);
    void onFootDone();
    void resetLayer(const char* layer);
    // The painter's working pictures of the toes become this foot's own.
    void takeUpPainting(engine::Node* foot);

    int feetDone = 0;
    bool tickCounts = false;
};
