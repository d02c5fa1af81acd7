#pragma once
// The desktop's stand-in for a full-screen ad: a dark panel over the whole window
// that swallows every touch and the back key until it is closed. An interstitial or
// app-open ad closes on any click or on Escape (the back key); a rewarded video has
// a "finish" button (reward earned) and a "skip" button, and Escape skips.
//
// The owner learns the outcome exactly once: from a close, or when the overlay
// leaves the scene some other way (a scene switch counts as closed or skipped), so
// a shown ad always ends.

#include <functional>

#include "engine/EventListener.h"
#include "engine/Node.h"

namespace platform {

class SimulatedAdOverlay : public engine::Node {
public:
    enum class Kind { Interstitial, RewardedVideo, AppOpen };
    enum class Outcome { Closed, Finished, Skipped };
    using CloseHandler = std::function<void(Outcome)>;

    // Name of the overlay in the scene, and its z order (above everything the game adds).
    static constexpr const char* kNodeName = "simulated_ad";
    static constexpr int kZOrder = 1 << 24;
    static constexpr int kTouchPriority = -(1 << 24);

    static SimulatedAdOverlay* create(Kind kind, CloseHandler onClose);
    bool init(Kind kind, CloseHandler onClose);

    const char* getKind() const override { return "SimulatedAd"; }
    Kind getAdKind() const { return kind_; }
    bool isClosed() const { return closed_; }
    // Forgets the handler (the owner is going away).
    void detachHandler() { onClose_ = nullptr; }

    // Buttons of a rewarded video, in the overlay's own space (empty for the others).
    engine::Rect getFinishButtonRect() const;
    engine::Rect getSkipButtonRect() const;

    // Reports the outcome and removes the overlay. Later calls do nothing.
    void close(Outcome outcome);

    void onEnter() override;
    void onExit() override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, float alpha) override;

    SimulatedAdOverlay() = default;

private:
    void click(engine::Vec2 world);
    Outcome backOutcome() const { return kind_ == Kind::RewardedVideo ? Outcome::Skipped : Outcome::Closed; }
    void addCaptions();

    Kind kind_ = Kind::Interstitial;
    CloseHandler onClose_;
    bool closed_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touch_;
    engine::RefPtr<engine::EventListenerKeyboard> keys_;
};

}  // namespace platform
