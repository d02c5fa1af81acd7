#pragma once
// The rotating more-apps button of the button layer, made once for the whole run.
// Every scene switch slides it in again from the left and sets it wobbling; a
// carousel of four pictures turns beside it; a tap on "app_btn" opens the house
// more-apps panel. Its picture follows the promotion language tag: the Chinese art
// exactly when KVAppManager::getCountry() is "zh-CN".

#include "ads/KVAppButtonView.h"

class KVAppZhuAnNiuView : public KVAppButtonView {
public:
    QUIB_CREATE_FUNC(KVAppZhuAnNiuView)

    // Loads "kvad/kvad_shuping/kvad_app_zhuanniu.csb" at the origin, fitted to the
    // window and shrunk to 0.8, starts the carousel and picks the art.
    void onRun() override;

    // "app_btn" shows "kvad/kvad_shuping/app_home1_z.png" or ".../app_home1.png".
    void changeLanguage();
    // Restarts the entrance: rotation 0, two button widths left of the window,
    // 1 s later a 0.8 s slide home, then a wobble for ever.
    void changeScene();
    // One carousel step: the next of the four "gundong" pictures for 0.5 s.
    void addGunDongAction();

    int getGunDongIndex() const { return gunDongIndex; }

    static constexpr const char* kLayout = "kvad/kvad_shuping/kvad_app_zhuanniu.csb";
    static constexpr const char* kPictureChinese = "kvad/kvad_shuping/app_home1_z.png";
    static constexpr const char* kPictureOther = "kvad/kvad_shuping/app_home1.png";

    KVAppZhuAnNiuView() = default;

private:
    int gunDongIndex = 0;
};
