#pragma once
// The popup of the own house ad (KVADManager::showKVAD puts it on the running
// scene): the ad's picture in a frame with a rocking play badge and a close
// button, sliding in from the left. A tap on the picture opens the advertised app
// and the popup stays; close slides it out and loads the next ad. It takes every
// touch; taps count only while it stands in place. The banner is hidden while it
// is up and asked back when it goes.

#include "ads/KVPromoPopupView.h"

class KVADView : public KVADPopupView {
public:
    QUIB_CREATE_FUNC(KVADView)

    // Builds the popup; false (create gives null) without its close button.
    bool init() override { return KVADPopupView::init() && getCloseButton(); }
    // Grey backdrop, "kvad/kvad_shuping/kvad_chaye.csb" (centred, fitted), the
    // Chinese play badge for the "zh-CN" tag, the ad's picture in place of the
    // frame's "icon", then the slide in.
    void onRun() override;

    // From half a window to the left back into place in 0.3 s.
    void addComeAction();
    // A window width to the left in 0.3 s, then the popup leaves its parent.
    void addExitAction() override;

    static constexpr const char* kLayout = "kvad/kvad_shuping/kvad_chaye.csb";
    static constexpr const char* kPlayChinese = "kvad/kvad_shuping/play_z.png";

    KVADView() { setName("KVADView"); }

protected:
    engine::Node* getCloseButton() const override { return getLayoutChild("close"); }
    engine::Node* getAdNode() const override { return getLayoutChild("chaye"); }

private:
    engine::Node* getLayoutChild(const char* name) const;
};
