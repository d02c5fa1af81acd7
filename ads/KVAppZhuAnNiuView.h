#pragma once
// The rotating more-apps button of the button layer, made once for the whole run.
// Every scene switch slides it in again from the left and sets it wobbling; the
// carousel of four pictures turns beside it; a tap on "app_btn" opens the house
// more-apps panel, as on the home button. Its picture follows the promotion
// language tag and changes at once when the player picks another language.

#include "ads/KVAppHomeView.h"
#include "framework/QuibAppButton.h"

class KVAppZhuAnNiuView : public KVAppHomeView, public QuibAppButton {
public:
    QUIB_CREATE_FUNC(KVAppZhuAnNiuView)

    // Loads "kvad/kvad_shuping/kvad_app_zhuanniu.csb" at the origin, fitted to the
    // window and shrunk to 0.8, starts the carousel and picks the art. No rise-in.
    void onRun() override;
    // The touch handlers are the home button's.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override {
        return KVAppHomeView::onTouchBegan(touch, event);
    }
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override {
        KVAppHomeView::onTouchEnded(touch, event);
    }

    // "app_btn" shows "kvad/kvad_shuping/app_home1_z.png" or ".../app_home1.png".
    void changeLanguage() override;
    // Restarts the entrance: rotation 0, two button widths left of the window,
    // 1 s later a 0.8 s slide home, then a wobble for ever. The carousel goes on.
    void changeScene() override;

    static constexpr const char* kLayout = "kvad/kvad_shuping/kvad_app_zhuanniu.csb";

    KVAppZhuAnNiuView() { setName("KVAppZhuAnNiuView"); }
};
