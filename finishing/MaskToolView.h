#pragma once
// The brush panel of the make-up stage: three pages of tools (the mode's
// "…1_ui.csb"). Dragged upwards off the panel, a brush paints its face layer of
// the parent MaskView at its tip:
//
//   brush          layer      canvas (start)         paint                   tip (w, h, s of the copy)       flag
//   "meibi"        "meimao"   lk_meimao1.png         lk_meimao<MeiMao1>       (-k w s, +k w s), k = 0.55 atan(pi/4)  1
//   "saihong_shua" "saihong"  lk_saihong0.png        lk_saihong<SaiHong>      (-1.15 w s, +1.29 h s), held at (1, 0)  2
//   "jiemao_shua"  "jiemao"   lk_jiemao0.png         lk_jiemao<JieMao1>       (-0.5 w s, +0.5 h s)             3
//   "konghong"     "kouhong"  lk_kouhong1.png        lk_kouhong<KouHong>      (-0.5 w s, +0.5 h s)             4
//
// (pictures under "lk_1/lk_zhuangban/"). The pencil's copy is turned to 45° and
// picking it up is step 0; the lipstick drags "lk_1/lk_gj/lk_kouhongsy.png". A
// stroke at a tip on its layer plays the brush's sound (at most twice a second)
// and sets its step; a tip off the layer still paints (the painter clips it) but
// counts for nothing. The comb "shuzi" is step 5, picked up or tapped. With all
// six steps done, the end of a drag or a tap shows Next (once, while hidden).
// Leaving the panel blanks the four layers' working pictures again.

#include <cstddef>
#include <vector>

#include "engine/Math.h"
#include "framework/MoveToolView.h"
#include "framework/StepFlags.h"

class MaskView;

class MaskToolView : public MoveToolView {
public:
    QUIB_CREATE_FUNC(MaskToolView)
    MaskToolView() { setName("MaskToolView"); }

    void onRun() override;
    void onExit() override;
    bool onToolDropBegan(engine::Touch* touch) override;
    void onToolDropMoved(engine::Touch* touch) override;
    void onToolDropEnded(engine::Touch* touch) override;
    void onToolClick(engine::Touch* touch) override;
    void onDecodePage() override {}

    // The panel of page k (1 to 3) slides down out of sight, or back up (nothing calls them).
    void addToolMoveDown(int page);
    void addToolMoveUp(int page);

    const std::vector<bool>& getStepFlags() const { return stepFlags.bits(); }
    bool allStepsDone() const { return stepFlags.allSet(); }
    MaskView* getStage() const;
    // Where a finger at `finger` paints with the brush being dragged (the finger
    // itself when none is).
    engine::Vec2 getTip(const engine::Vec2& finger) const;

    struct Brush {
        const char* tool;
        const char* layer;
        const char* canvas;
        const char* paintStem;
        int (*paintNumber)();
        const char* sound;
        size_t flag;
    };
    // Null for a tool that is not a brush.
    static const Brush* getBrush(const std::string& tool);

    static constexpr size_t kStepCount = 6;
    static constexpr size_t kPencilPickedUp = 0;
    static constexpr size_t kCombUsed = 5;
    static constexpr int kBrushRadius = 30;
    static constexpr float kPencilTurn = 45.0f;
    static constexpr const char* kLipstickPicture = "lk_1/lk_gj/lk_kouhongsy.png";

    static MaskToolView* MaskToolViewInstance;

protected:
    ~MaskToolView() override;

private:
    void setStep(size_t index) { stepFlags.set(index); }
    void showNextWhenDone();
    void blankLayers();

    StepFlags stepFlags;
};
