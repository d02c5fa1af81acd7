#pragma once
// The nail-art stage (scene 6, hands). Both hands stand side by side; a tapped
// hand moves to the work spot and finger hints jump over its nails; a tapped nail
// sends the hand down and brings the big finger ("dashouzhi") up, on which the
// panel and its list dress one enlarged nail. The tick pastes it onto the tapped
// nail, "all" onto every nail of the hand, "clear" wipes it. Then the player may
// switch hands ("zuo_shou", "you_shou") or show both ("shuangshou"), which brings
// the Next button.
//
// Touches: the screen never claims one; it acts on touch began, in this order:
// a hand, a nail of the current hand, a decoration on the big nail (the frame
// opens on it), tick, all, clear, the hand buttons. Each sequence of moves turns
// touches off at its start and on at its end.
//
// handsReady tells the scene switch that both hands may be captured when the
// stage is left: true at first and 0.5 s after the both-hands layout, false from
// the start of any hand or nail move.

#include "engine/Math.h"
#include "stages/nailart/NailArtStageView.h"

namespace engine {
class FiniteTimeAction;
}
class Shou3ListView;

class Shou3View : public NailArtStageView {
public:
    QUIB_CREATE_FUNC(Shou3View)
    void onRun() override;
    // Leaving the nail-art scene in hand mode: both hands, once they are laid out.
    void onLeavingScene(CURRENTSCENE scene) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Never delivered (touches are never claimed): a late nail capture.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Start states: hints, big finger, buttons at scale 0; the hands' homes.
    void onInitShou();
    // The finger hints of the current hand jump over its nails.
    void onAddTiShi();
    // The big nail's colour, glitter or pattern layer starts again from blank.
    void onYanSe() override;
    void onLiangFen() override;
    void onHuaWen() override;
    engine::Node* getTick() const override { return getStageNode("anniu/duihao"); }

    Shou3ListView* getNailArtList() const;
    engine::Node* getBigFinger() const { return getStageNode("dashouzhi"); }
    bool getHandsReady() const { return handsReady; }
    void setHandsReady(bool ready) { handsReady = ready; }
    bool getTouchEnabled() const { return touchEnabled; }
    bool getNailTapEnabled() const { return nailTapEnabled; }
    bool getLeftSelectable() const { return leftSelectable; }
    bool getRightSelectable() const { return rightSelectable; }

    // Set by onRun; cleared when that screen goes.
    static Shou3View* Shou3ViewInstance;

    static constexpr engine::Vec2 kWorkSpot{421.17f, 459.8f};
    static constexpr engine::Vec2 kUnderWorkSpot{421.17f, -459.8f};
    static constexpr engine::Vec2 kBigFingerSpot{409.47f, -31.54f};
    static constexpr engine::Vec2 kBigFingerExit{409.47f, -331.54f};
    static constexpr float kRightExitX = 1200.0f;
    static constexpr float kLeftExitX = -500.0f;
    static constexpr float kHomeScale = 0.8f;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kHintScale = 0.5f;
    static constexpr float kHintJump = 20.0f;
    static constexpr float kTickReturnSeconds = 0.6f;
    static constexpr float kAllSeconds = 0.4f;
    static constexpr float kDecorationReach = 50.0f;
    static constexpr engine::Vec2 kFrameLeftBottom{-57.36f, -103.96f};
    static constexpr engine::Vec2 kFrameRightTop{68.11f, 76.17f};

    Shou3View() { setName("Shou3View"); }

protected:
    ~Shou3View() override;

private:
    // The layout child tagged Shou3LeftOrRight.
    engine::Node* currentHand() const;
    // Runs `move` on the node, then `then` (after the same time on the screen when
    // the node is missing, so the touches come back).
    void moveThen(engine::Node* node, engine::FiniteTimeAction* move, float seconds, void (Shou3View::*then)());

    // The big finger gone at once; the hand buttons folding away.
    void onPutBigFingerAway();
    void onFoldHandButtons();
    void onChooseHand(int side);
    void onHandArrived();
    void onTapNail(engine::Node* nail);
    void onBigFingerArrived();
    void onSaveFinger();
    void onCopyToAll();
    void onBackToHand(bool afterAll);
    void onButtonsShown();
    void onClearFinger();
    void onSwitchHand(int side);
    void onBothHands();
    void onBothHandsDone();
    void resetLayer(const char* layer);

    bool touchEnabled = true;
    bool nailTapEnabled = false;
    bool leftSelectable = true;
    bool rightSelectable = true;
    bool handsReady = true;
};
