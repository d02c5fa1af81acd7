#pragma once
// Counts the popups (SUIView and SUIADView) opened since the last scene switch,
// so that each new popup listens above the ones before it. Only the scene switch
// lowers the count, back to 0.

class SUIManager {
public:
    static SUIManager* getInstance();

    virtual int getSUIView_index() const { return popupIndex_; }
    virtual void setSUIView_index(int index) { popupIndex_ = index; }

private:
    SUIManager() = default;
    virtual ~SUIManager() = default;
    int popupIndex_ = 0;
};
