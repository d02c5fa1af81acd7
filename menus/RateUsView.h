#pragma once
// The home screen's rate-us button ("common" of "rateus/rateus.csb", at the
// window's right-bottom corner). Every press runs the platform's rate-us action,
// then reports the tap to the promotion server. Chinese and English have their own
// picture; other languages keep the layout's.

#include "framework/QuibBaseView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class RateUsView : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(RateUsView)
    void onRun() override;
    // Taken when it starts on the button.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Acts wherever the finger is lifted.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    engine::Node* getButton() const;

    static constexpr const char* kLayout = "rateus/rateus.csb";
    static constexpr const char* kPictureChinese = "rateus/pingjia_zhongwen.png";
    static constexpr const char* kPictureEnglish = "rateus/pingjia_yingwen.png";

    RateUsView() { setName("RateUsView"); }
};
