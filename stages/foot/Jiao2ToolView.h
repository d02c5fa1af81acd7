#pragma once
// The tool panel of the toenail care stage: nine tools, ten step flags.

#include "stages/care/CareToolView.h"

class Jiao2ToolView : public CareToolView {
public:
    QUIB_CREATE_FUNC(Jiao2ToolView)
    void onRun() override;

    static Jiao2ToolView* Jiao2ToolViewInstance;

    // The step flags after the towel's, one for each tool in the order they come,
    // and the final tap.
    enum Step : size_t {
        kStepScraper = kStepTowel + 1,
        kStepRemover,
        kStepClipper,
        kStepFile,
        kStepLotion,
        kStepSkinCream,
        kStepFinalTap,
        kStepCount
    };

protected:
    ~Jiao2ToolView() override;
    const char* getLayoutFile() const override { return "jiao2_ui.csb"; }
    const std::vector<CareTool>& getTools() const override;
    size_t getStepCount() const override { return kStepCount; }
    std::vector<std::string> getPainterKeys() const override;
    void onPickUp(const CareTool& tool, engine::Touch* touch) override;
    void onToolMove(const CareTool& tool, const engine::Vec2& tip) override;
    bool onToolRelease(const CareTool& tool, engine::Touch* touch) override;
};
