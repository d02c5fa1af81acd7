#pragma once
// The logo screen (scene 1), the first screen of a run. It counts a progress bar
// from 0 % to 100 % in 7 s and gives the platform's app-open ad that time to load:
// if the ad loads first the count stops and the ad is shown, and the logo waits for
// its end; otherwise, and once the ad has ended or failed, the progress goes, and
// 1 s later the banner is asked for and the switch to home starts.
//
// The ad bridge calls the three report handlers only while this is the current
// screen of scene 1.

#include <string>

#include "engine/Ref.h"
#include "framework/QuibBaseView.h"
#include "framework/QuibOpenAdListener.h"

class LogoView : public QuibBaseView, public QuibOpenAdListener {
public:
    QUIB_CREATE_FUNC(LogoView)
    // The logo picture, the progress layout at 0 %, the banner hidden, the count.
    void onRun() override;

    // Starts the count (1 % every 0.07 s) and the 7 s wait for the app-open ad.
    void addOpen();
    // The logo is done: progress hidden, then 1 s later the banner and the switch
    // to home. The switch is scheduled once, however often this is called.
    void addLogo() override;
    // The app-open ad has loaded: count and wait stopped, progress hidden, the ad
    // shown. A platform that cannot show it is treated as a failure.
    void addOpenSuccess() override;
    // The app-open ad failed to load.
    void addOpenFail() override;

    bool getLogoDone() const override { return logoDone; }
    // The progress layout ("bar" and "jindu"); null once it has gone.
    engine::Node* getProgressNode() const { return progressNode.get(); }
    // What the bar shows now (0 without a bar).
    float getPercent() const;

    static constexpr float kOpenAdWaitSeconds = 7.0f;
    static constexpr float kHomeDelaySeconds = 1.0f;
    static constexpr int kCountSteps = 100;
    static constexpr float kCountStepSeconds = 0.07f;
    static constexpr const char* kProgressLayout = "loader/loading_open.csb";

    LogoView() { setName("LogoView"); }

private:
    void setProgress(float percent);
    void onCountStep();

    // From here on, ad reports of success or failure change nothing.
    bool logoDone = false;
    engine::WeakPtr<engine::Node> progressNode;
};
