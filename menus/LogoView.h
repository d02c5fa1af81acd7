#pragma once
// The logo screen (scene 1), the first screen of a run. It gives the platform's
// app-open ad 7 s to load: if the ad loads first it is shown and the logo waits for
// its end; otherwise, and once the ad has ended or failed, the banner is asked for
// and the home screen follows 1 s later. The progress bar comes with the menus' work.

#include "framework/QuibBaseView.h"

class LogoView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(LogoView)
    void onRun() override;

    // Starts the 7 s wait for the app-open ad.
    void addOpen();
    // The logo is done: 1 s later the banner and the switch to home.
    void addLogo();
    // Platform reports, passed on by the ad bridge while the logo is current.
    void addOpenSuccess();
    void addOpenFail();

    bool getLogoDone() const { return logoDone; }

    static constexpr float kOpenAdWaitSeconds = 7.0f;
    static constexpr float kHomeDelaySeconds = 1.0f;

    LogoView() { setName("LogoView"); }

private:
    // From here on, ad reports of success or failure change nothing.
    bool logoDone = false;
};
