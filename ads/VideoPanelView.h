#pragma once
// What the yes/no and fail views of the rewarded-video gate share: a grey
// backdrop with their layout over it (centred, fitted to a 680 x 1024 design),
// and a press that counts for the button where it began, wherever it ends.

#include <initializer_list>

#include "framework/QuibUIView.h"

namespace engine {
class Touch;
}

class VideoPanelView : public QuibUIView {
public:
    void onRun() override;

protected:
    explicit VideoPanelView(const char* layoutFile) : layoutFile(layoutFile) {}
    // The first of the named buttons of the layout under the touch becomes the
    // click node (none when the touch is on none of them).
    void pickButton(engine::Touch* touch, std::initializer_list<const char*> names);

private:
    const char* layoutFile;
};
