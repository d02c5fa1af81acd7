#pragma once
// Keeps at most one decoration frame (SelectOperateView) on screen. The nail-art
// stage opens a frame on a decoration the child touches; opening another removes
// the first, and the nail snapshot removes it before capturing.
//
// The current frame is not owned: its decoration holds it, and the frame tells the
// manager when it leaves the scene. The pointer is weak as well, so a frame that
// died without leaving a running scene never dangles here.

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}
class SelectOperateView;

class SelectOperateManager {
public:
    // Made on first use with no frame; lives for the whole run.
    static SelectOperateManager* getInstance();

    // Removes the current frame, then puts a new one on `decoration`: centred on it,
    // scaled so its picture is 30 px wider than the decoration's larger side. The
    // corners bound the decoration's position in its parent's space. Returns the
    // frame (null when it could not be made or there is no decoration).
    SelectOperateView* addSelectOperate(engine::Node* decoration, const engine::Vec2& leftBottom,
                                        const engine::Vec2& rightTop);
    // Removes the current frame from its decoration; nothing when there is none.
    void removeSelectOperate();
    // Forgets the current frame (the frame calls it when it leaves the scene).
    void clearSelectOperate();
    SelectOperateView* getCurrent() const { return current.get(); }

    // The frame's margin around the decoration, in the decoration's own units.
    static constexpr float kFrameMargin = 30;

private:
    SelectOperateManager() = default;
    engine::WeakPtr<SelectOperateView> current;
};
