#pragma once
// The toenail care stage (scene 7, feet): soap, shower, towel, hair scraper,
// polish remover, clipper, file, lotion and skin cream, then the tap. No basin.

#include "stages/care/CareStageView.h"

class Jiao2View : public CareStageView {
public:
    QUIB_CREATE_FUNC(Jiao2View)
    void onRun() override;
    void onInitJiao() override;
    CareToolView* getPanel() const override;
    const Look& getLook() const override;

    static Jiao2View* Jiao2ViewInstance;

    Jiao2View() { setName("Jiao2View"); }

protected:
    ~Jiao2View() override;
    CareToolView* createPanel() override;
};
