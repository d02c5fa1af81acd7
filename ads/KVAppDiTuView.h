#pragma once
// A more-apps button that shows one promoted app itself (no screen builds it): the
// first slot of its group "app" shows a random app of the list, another every
// 5 s, and rocks; a tap on it opens that app's store link.

#include "ads/KVAppBaseNoSUIView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class KVAppDiTuView : public KVAppBaseNoSUIView {
public:
    QUIB_CREATE_FUNC(KVAppDiTuView)

    // Loads "kvad/kvad_shuping/kvad_app_ditu.csb" at the left-bottom, unscaled,
    // fills its slots and sets "app" rocking.
    void onRun() override;
    // Fills "app" at random, then again 5 s later, for as long as the view lives.
    void addAction();
    // Takes a touch on "app" while its first slot shows an app; any other goes on below.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Click sound, then the store link of the app in the first slot.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kLayout = "kvad/kvad_shuping/kvad_app_ditu.csb";
    static constexpr const char* kGroup = "app";
    static constexpr float kChangeSeconds = 5.0f;
    static constexpr int kChangeActionTag = 0x4b564133;

    KVAppDiTuView() { setName("KVAppDiTuView"); }

private:
    engine::Node* getGroup() const;
};
