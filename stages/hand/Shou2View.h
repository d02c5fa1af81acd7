#pragma once
// The nail care stage (scene 7, hands): a basin placed at the hand, a cup of
// petals poured into it, a soak clock, then towel, hair scraper, polish remover,
// file, clipper, lotion and skin cream, and a tap on the full cream.

#include <vector>

#include "engine/Math.h"
#include "stages/care/CareStageView.h"

class Shou2View : public CareStageView {
public:
    QUIB_CREATE_FUNC(Shou2View)
    void onRun() override;
    void onInitJiao() override;
    CareToolView* getPanel() const override;
    const Look& getLook() const override;

    // Starts the soak clock (the tenth petal has landed); once per visit.
    void onAddShiZhong();
    // Ends the soak: the basin goes, the drops trickle and the towel comes.
    void onRemovePen();

    // The layout places of the petals, in child order.
    const std::vector<engine::Vec2>& getPetalSpots() const { return petalSpots; }

    static Shou2View* Shou2ViewInstance;

    Shou2View() { setName("Shou2View"); }

protected:
    ~Shou2View() override;
    void onPlacementFix() override;
    CareToolView* createPanel() override;

private:
    std::vector<engine::Vec2> petalSpots;
    bool soakStarted_ = false;
    bool soakEnded_ = false;
};
