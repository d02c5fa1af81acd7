#pragma once
// The tool panel of a decorating stage as the stage base's appliers see it: its
// step flags and the tools it greys out until their step is open. A panel
// publishes itself from its onRun and withdraws when it goes (a newer panel of the
// same kind takes the place; an older one going then leaves it alone).

namespace engine {
class Node;
}
class StepFlags;

class QuibStagePanel {
public:
    enum class Kind { ShouNailArt, JiaoNailArt, Rings, Anklet, Count };

    virtual ~QuibStagePanel() = default;

    // The panel of that kind now published, or null.
    static QuibStagePanel* getPanel(Kind kind);

    // The panel's step flags, or null for a panel without any.
    virtual StepFlags* getStageFlags() { return nullptr; }
    // The root of the panel's layout; null before it is built.
    virtual engine::Node* getStageLayout() const = 0;
    // A grey tool of the panel's first page ("tool"/"tool1"/name) turns white with
    // a sparkle; a white or missing one is left alone.
    void unlockTool(const char* name) const;

protected:
    void publish(Kind kind);
    void withdraw(Kind kind);
};
