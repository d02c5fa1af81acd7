#pragma once
// The foot care stage (scene 5, feet), twin of the hand care stage: soap, spray,
// towel, file for the blisters, disinfectant, ointment with its clock, gauze,
// whitening cream, a second spray and towel and the skin cream, then the tap.

#include "stages/care/CareStageView.h"

class Jiao1View : public CareStageView {
public:
    QUIB_CREATE_FUNC(Jiao1View)
    void onRun() override;
    void onInitJiao() override;
    CareToolView* getPanel() const override;
    const Look& getLook() const override;

    int getWipedOintments() const { return wipedOintments; }
    void setWipedOintments(int n) { wipedOintments = n; }

    static Jiao1View* Jiao1ViewInstance;

    Jiao1View() { setName("Jiao1View"); }

protected:
    ~Jiao1View() override;
    CareToolView* createPanel() override;

private:
    int wipedOintments = 0;
};
