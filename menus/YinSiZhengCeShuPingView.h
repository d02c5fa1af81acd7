#pragma once
// The privacy-policy link of the home screen, at the bottom centre: the layout's
// group "yinsizhengce" holds one caption per language, tagged with its language
// number, and only the current language's caption shows (none, and nothing to
// tap, when the layout has no caption for it). A tap that starts and ends on the
// caption plays "doudou.mp3" and asks the platform to show the privacy policy.

#include <string>

#include "framework/QuibBaseView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class YinSiZhengCeShuPingView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(YinSiZhengCeShuPingView)
    // "yinsizhengce/yinsizhengce_shuping.csb" at the bottom centre, then addAction().
    void onRun() override;
    // Shows the caption of the current language and hides the others.
    void addAction();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Lifting the finger off the caption cancels the link.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The caption group; null when the layout lacks it.
    engine::Node* getCaptions() const;

    static constexpr const char* kLayout = "yinsizhengce/yinsizhengce_shuping.csb";

    YinSiZhengCeShuPingView() { setName("YinSiZhengCeShuPingView"); }

protected:
    // Loads the link's layout with the given placement and shows its caption.
    void buildLink(const std::string& layout, int align);
};
