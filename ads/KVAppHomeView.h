#pragma once
// The more-apps button of the home screen, at the window's left-bottom corner. The
// button rises in and then wobbles for ever, a carousel beside it shows one of its
// four pictures at a time (the second first), and a tap on "app_btn" (started
// there, lifted anywhere, also when the system cancels it) plays the click sound
// and opens the house more-apps panel. A touch elsewhere goes on below. Its picture
// follows the promotion language tag: the Chinese art exactly when
// KVAppManager::getCountry() is "zh-CN", fixed when the button is built.

#include "ads/KVAppBaseNoSUIView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class KVAppHomeView : public KVAppBaseNoSUIView {
public:
    QUIB_CREATE_FUNC(KVAppHomeView)

    // Loads "kvad/kvad_shuping/kvad_app_home.csb" at the left-bottom, fitted to
    // the window, picks the art, folds "app" away, brings the button and the
    // carousel pictures in and starts the carousel.
    void onRun() override;
    // Takes a touch that starts on "app_btn"; any other goes on below.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Click sound, then the more-apps panel, wherever the finger is lifted.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // From two button heights below its place, up past it and back in 2.2 s after
    // a 0.3 s wait, then a wobble of +-10 degrees for ever.
    void addComeAction(engine::Node* node);
    // One carousel step: the next picture of "gundong" (1, 2, 3, 0, ...) for 0.5 s;
    // indexes that "gundong" lacks are skipped.
    void addGunDongAction();
    // A wobble of a random child of "app", again and again (nothing starts it).
    void addAction();

    int getGunDongIndex() const { return gunDongIndex; }

    static constexpr const char* kLayout = "kvad/kvad_shuping/kvad_app_home.csb";
    static constexpr const char* kPictureChinese = "kvad/kvad_shuping/app_home1_z.png";
    static constexpr const char* kPictureOther = "kvad/kvad_shuping/app_home1.png";
    static constexpr const char* kButton = "app_btn";
    static constexpr const char* kCarousel = "gundong";
    static constexpr const char* kGroup = "app";
    static constexpr int kCarouselPictures = 4;
    static constexpr float kCarouselSeconds = 0.5f;

    KVAppHomeView() { setName("KVAppHomeView"); }

protected:
    // A child of the UI node, null before the layout is built.
    engine::Node* getLayoutChild(const char* name) const;

    int gunDongIndex = 0;
};
