#pragma once
// The own house ad's more-apps panel (nothing in the game creates it): a strip at
// the bottom of the window with a few of the maker's apps chosen at random. A tap
// on an app opens its store link; a touch beside the apps goes on below.

#include "ads/KVAppBaseView.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class KVADAppView : public KVAppBaseView {
public:
    QUIB_CREATE_FUNC(KVADAppView)

    // "kvad/kvad_shuping/kvad_chaye_app.csb" at the bottom centre, fitted, with the
    // Chinese strip for the "zh-CN" tag, its slots filled at random.
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The strip from its own height below up into place in 0.3 s (nothing calls it).
    void addComeAction();
    // The strip down by its own height in 0.3 s; it stays there, taking no taps
    // (nothing calls it).
    void addExitAction();

    static constexpr const char* kLayout = "kvad/kvad_shuping/kvad_chaye_app.csb";
    static constexpr const char* kStripChinese = "kvad/kvad_shuping/gengduo_z.png";

    KVADAppView() { setName("KVADAppView"); }

private:
    engine::Node* getStrip() const;
};
