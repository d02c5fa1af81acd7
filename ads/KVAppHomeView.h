#pragma once
// The more-apps button of the home screen, at the window's left-bottom corner: a
// tap on "app_btn" (started there, lifted anywhere) opens the house more-apps
// panel. Its picture follows the promotion language tag (the Chinese art exactly
// when KVAppManager::getCountry() is "zh-CN").
//
// For now the button stands still: its rise-in, wobble and picture carousel come
// with the cross-promotion work, which keeps create(), onRun() and the touch
// handlers that the home screen relies on.

#include "ads/KVAppButtonView.h"

class KVAppHomeView : public KVAppButtonView {
public:
    QUIB_CREATE_FUNC(KVAppHomeView)

    // Loads "kvad/kvad_shuping/kvad_app_home.csb" at the left-bottom, fitted to
    // the window, and picks the button's art.
    void onRun() override;

    static constexpr const char* kLayout = "kvad/kvad_shuping/kvad_app_home.csb";
    static constexpr const char* kPictureChinese = "kvad/kvad_shuping/app_home1_z.png";

    KVAppHomeView() { setName("KVAppHomeView"); }
};
