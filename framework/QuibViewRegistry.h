#pragma once
// The popups the framework opens but the floors above it draw: the stage-end
// celebration, the collection cards, the photo screen and the trophy-won popup.
// The top floor registers a maker for each at start-up; a popup without one (or
// whose maker answers null) is simply not opened. Makers outlive a run's reset.

#include <functional>

namespace engine {
class Node;
}

enum class QuibPopup { StepEnd, Collection, PrintScreen, TrophyOpen };

class QuibViewRegistry {
public:
    using Maker = std::function<engine::Node*()>;
    // An empty maker removes the popup's maker.
    static void registerPopup(QuibPopup popup, Maker maker);
    // A new autoreleased popup, or null.
    static engine::Node* makePopup(QuibPopup popup);

    QuibViewRegistry() = delete;
};
