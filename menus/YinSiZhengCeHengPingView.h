#pragma once
// The landscape twin of the privacy link: the same captions and taps, from
// "yinsizhengce/yinsizhengce_hengping.csb" at the window's right-bottom corner.
// No screen of the game shows it.

#include "menus/YinSiZhengCeShuPingView.h"

class YinSiZhengCeHengPingView : public YinSiZhengCeShuPingView {
public:
    QUIB_CREATE_FUNC(YinSiZhengCeHengPingView)
    void onRun() override;

    static constexpr const char* kLayout = "yinsizhengce/yinsizhengce_hengping.csb";

    YinSiZhengCeHengPingView() { setName("YinSiZhengCeHengPingView"); }
};
