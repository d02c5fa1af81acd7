#pragma once
// The tool panel of the nail care stage: basin, petal cup, towel, hair scraper,
// polish remover, file, clipper, lotion and skin cream; ten step flags.

#include "stages/care/CareToolView.h"

class Shou2View;

class Shou2ToolView : public CareToolView {
public:
    QUIB_CREATE_FUNC(Shou2ToolView)
    void onRun() override;

    int getPetalsLanded() const { return petalsLanded; }

    static Shou2ToolView* Shou2ToolViewInstance;

    static constexpr int kPetals = 10;

    // The step flags, numbered apart from the soap-to-gauze steps of the other
    // care panels (these names hide those). The scraper, file and polish remover
    // come in the order scraper, remover, file, but their flags run scraper, file,
    // remover.
    enum Step : size_t {
        kStepBasin,   // the hand is in the basin
        kStepPetals,  // every poured petal has landed
        kStepTowel,
        kStepScraper,
        kStepFile,
        kStepRemover,
        kStepClipper,
        kStepLotion,
        kStepSkinCream,
        kStepFinalTap,
        kStepCount
    };

protected:
    ~Shou2ToolView() override;
    const char* getLayoutFile() const override { return "shou2_ui.csb"; }
    const std::vector<CareTool>& getTools() const override;
    size_t getStepCount() const override { return kStepCount; }
    std::vector<std::string> getPainterKeys() const override;
    void onPickUp(const CareTool& tool, engine::Touch* touch) override;
    void onToolMove(const CareTool& tool, const engine::Vec2& tip) override;
    bool onToolRelease(const CareTool& tool, engine::Touch* touch) override;

private:
    Shou2View* view() const;
    void onPour();
    void onPetalLanded();
    // The basin gate: the care tools work before the basin is placed or after the soak.
    bool basinGateOpen() const;

    int petalsLanded = 0;
    int petalsPoured_ = 0;
    bool poured_ = false;
};
