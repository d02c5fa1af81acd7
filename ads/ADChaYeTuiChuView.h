#pragma once
// The exit dialog of the back key, named "tuichu" by KVSDKManager and shown above
// every other popup (z 102). Under its title it offers a quit button, which ends
// the game at once, and a close button, which returns to it; it also shows the
// interstitial feed's ad with its landscape pictures, paged like the house
// interstitial, and a play button with a pulsing halo. Without a server the
// frame shows the game's own goodbye picture instead, with no play button or paging.
//
// Layout "adnew/shuping/ad_chaye_tuichu.csb"; the pictures show through
// "adnew/tuichu_1.png" in "zhuti/chatu".

#include "ads/ADChaYePopupView.h"

class ADChaYeTuiChuView : public ADChaYePopupView {
public:
    static ADChaYeTuiChuView* create(int page, int pageCount);

    void onRun() override;

    // Without a server: the girl waving goodbye, in the frame's window.
    static constexpr const char* kGoodbyePicture = "adnew/own_goodbye.png";

    ADChaYeTuiChuView() = default;

protected:
    void fillPictures(engine::Node* row) override;
    engine::Node* pickControl(const engine::Vec2& point) override;
    void onTap(const std::string& name, engine::Node* control) override;

    // Ends the game: transfers stop first, then the platform closes the app. The
    // store already holds every write, so nothing more is saved.
    static void onQuit();
};
