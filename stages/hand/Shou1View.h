#pragma once
// The hand care stage (scene 5, hands): soap, spray, towel, file, disinfectant,
// ointment with its clock, gauze, whitening cream, a second spray and towel, hand
// cream and skin cream, then a tap on the full cream.

#include "stages/care/CareStageView.h"

class Shou1View : public CareStageView {
public:
    QUIB_CREATE_FUNC(Shou1View)
    void onRun() override;
    void onInitJiao() override;
    CareToolView* getPanel() const override;
    const Look& getLook() const override;

    int getWipedOintments() const { return wipedOintments; }
    void setWipedOintments(int n) { wipedOintments = n; }

    // The view of the running stage (null once it is gone).
    static Shou1View* Shou1ViewInstance;

    Shou1View() { setName("Shou1View"); }

protected:
    ~Shou1View() override;
    void onPlacementFix() override;
    CareToolView* createPanel() override;

private:
    int wipedOintments = 0;
};
