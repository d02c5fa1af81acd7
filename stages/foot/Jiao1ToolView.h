#pragma once
// The tool panel of the foot care stage: eleven tools, eleven step flags (the
// gauze and the whitening cream share one; the last is set by the final tap).

#include "stages/care/CareToolView.h"

class Jiao1View;

class Jiao1ToolView : public CareToolView {
public:
    QUIB_CREATE_FUNC(Jiao1ToolView)
    void onRun() override;

    int getCreamStrokes() const { return creamStrokes; }
    int getRinseDrops() const { return rinseDrops; }
    bool getClockDone() const { return clockDone; }

    static Jiao1ToolView* Jiao1ToolViewInstance;

    static constexpr int kOintments = 5;
    static constexpr int kCreamStrokes = 50;
    static constexpr int kRinseDrops = 6;

    // The step flags after the gauze's, one for each tool in the order they come,
    // and the final tap.
    enum Step : size_t {
        kStepWhitening = kStepGauze,  // the two share one flag
        kStepSecondSpray = kSoapToGauzeSteps,
        kStepSecondTowel,
        kStepSkinCream,
        kStepFinalTap,
        kStepCount
    };

protected:
    ~Jiao1ToolView() override;
    const char* getLayoutFile() const override { return "jiao1_ui.csb"; }
    const std::vector<CareTool>& getTools() const override;
    size_t getStepCount() const override { return kStepCount; }
    std::vector<std::string> getPainterKeys() const override;
    void onPickUp(const CareTool& tool, engine::Touch* touch) override;
    void onToolMove(const CareTool& tool, const engine::Vec2& tip) override;
    bool onToolRelease(const CareTool& tool, engine::Touch* touch) override;

private:
    Jiao1View* view() const;
    void onOintmentClock();

    int creamStrokes = 0;
    bool clockDone = false;
    int rinseDrops = 0;
};
