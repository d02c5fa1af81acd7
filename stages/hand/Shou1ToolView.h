#pragma once
// The tool panel of the hand care stage: twelve tools in a fixed order, thirteen
// step flags (the last set by the final tap).

#include "stages/care/CareToolView.h"

class Shou1View;

class Shou1ToolView : public CareToolView {
public:
    QUIB_CREATE_FUNC(Shou1ToolView)
    void onRun() override;

    int getCreamStrokes() const { return creamStrokes; }
    int getRinseDrops() const { return rinseDrops; }
    bool getClockDone() const { return clockDone; }

    // The panel of the running stage (null once it is gone).
    static Shou1ToolView* Shou1ToolViewInstance;

    // The step flags after the gauze's, one for each tool in the order they come,
    // and the final tap.
    enum Step : size_t {
        kStepWhitening = kSoapToGauzeSteps,
        kStepSecondSpray,
        kStepSecondTowel,
        kStepHandCream,
        kStepSkinCream,
        kStepFinalTap,
        kStepCount
    };

    // Blobs that the layout holds: the cream gate opens when all are wiped.
    static constexpr int kOintments = 5;
    static constexpr int kCreamStrokes = 50;
    static constexpr int kRinseDrops = 20;

protected:
    ~Shou1ToolView() override;
    const char* getLayoutFile() const override { return "shou1_ui.csb"; }
    const std::vector<CareTool>& getTools() const override;
    size_t getStepCount() const override { return kStepCount; }
    std::vector<std::string> getPainterKeys() const override;
    void onPickUp(const CareTool& tool, engine::Touch* touch) override;
    void onToolMove(const CareTool& tool, const engine::Vec2& tip) override;
    bool onToolRelease(const CareTool& tool, engine::Touch* touch) override;

private:
    Shou1View* view() const;
    void onOintmentClock();
    void onHandCreamFinish();

    int creamStrokes = 0;
    int rinseDrops = 0;
    bool clockDone = false;
};
