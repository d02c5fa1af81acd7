#pragma once
// The face make-up stage: four brushes paint eyebrows, blush, lashes and lipstick
// onto a face and a comb ends the set; when all six steps are done Next shows. No
// scene of the game opens it; it is built and played on its own.
//
//   mode 1 (hands) "shou1_bj.csb", "shou1.csb", panel "shou1_ui.csb"
//   mode 2 (feet)  "jiao1_bj.csb", "jiao1.csb", panel "jiao1_ui.csb"
//
// The play layout holds "face" with the painted layers "meimao", "saihong",
// "jiemao" and "kouhong" (sprites). With another mode no layout is loaded and the
// screen is empty. The screen takes no touch: its brush panel (MaskToolView) does.

#include "framework/SaveFaceView.h"

class MaskToolView;

class MaskView : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(MaskView)
    MaskView() { setName("MaskView"); }

    void onRun() override;
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return false; }
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    void onTouchEnded(engine::Touch*, engine::Event*) override {}

    virtual int getCurrentList() const { return currentList; }
    virtual void setCurrentList(int list) { currentList = list; }
    // Preloads the stage's sounds.
    void onInitSound();

    MaskToolView* getPanel() const { return panel.get(); }
    engine::Node* getStageNode(const std::string& path) const { return findLayoutNode(path); }

    // The layouts of a mode (1 hands, 2 feet); null for any other mode.
    struct Layouts {
        const char* background;
        const char* play;
        const char* panel;
    };
    static const Layouts* getLayouts(int mode);

    static MaskView* MaskViewInstance;

protected:
    ~MaskView() override;

private:
    int currentList = 0;
    engine::WeakPtr<MaskToolView> panel;
};
