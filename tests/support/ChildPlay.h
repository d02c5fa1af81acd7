#pragma once
// What a child does on any screen, for screen tests and playthroughs: closes the
// house-ad popups a scene switch lays over the game (Screens), waits for a
// screen, scrolls an icon list either way until an icon is in sight and taps it
// (ListDriving scrolls only towards the last icons), drags with one finger frame
// by frame.
//
//   testsupport::ChildPlay child(*game);
//   child.closeAdPopups();
//   ASSERT_TRUE(child.tapIcon(list, 3, 0.8));

#include "engine/Math.h"

namespace engine {
class Node;
}
class QuibListIconView;
class QuibListView;

namespace testsupport {

class GameHarness;

class ChildPlay {
public:
    explicit ChildPlay(GameHarness& game) : game_(game) {}
    GameHarness& harness() const { return game_; }

    // The house-ad popups on the running scene.
    static int adPopups();
    // Lets a popup the last switch asked for come (up to half a second), then taps
    // it away; false (and a failure) when one stays.
    bool closeAdPopups();

    // The current screen (the main layer's), and its name.
    static engine::Node* screen();
    // Steps frame by frame until `done` answers true, at most `seconds`.
    template <class Done>
    bool waitUntil(double seconds, Done done) {
        for (long frame = 0; frame < long(seconds * 60); ++frame) {
            if (done()) return true;
            stepFrame();
        }
        return done();
    }
    // Marks the current screen as seen, so that waitForScreen passes it over (a
    // new screen may take the old one's address).
    static void markScreen();
    // Waits for a screen of class T that was not marked, at most `seconds`.
    template <class T>
    T* waitForScreen(double seconds) {
        T* found = nullptr;
        waitUntil(seconds, [&] {
            auto* view = dynamic_cast<T*>(screen());
            if (view && !isMarked(view)) found = view;
            return found != nullptr;
        });
        return found;
    }
    static bool isMarked(const engine::Node* view);

    // A tap on the node's centre, then `settle` seconds; false (and a failure)
    // for a missing node.
    bool tap(const engine::Node* node, double settle = 0);
    // One finger down on `from`, moved once a frame over `frames` frames along
    // the straight line to `to`, and up there.
    void drag(engine::Vec2 from, engine::Vec2 to, int frames = 20);

    // --- icon lists ---
    static QuibListIconView* icon(const QuibListView* list, int number);
    // Whether the icon's cell stands inside the list's table, clear of its ends.
    static bool inView(const QuibListView* list, const QuibListIconView* icon);
    // Scrolls the list (finger strokes up or down its table) until the icon is in view.
    bool scrollTo(QuibListView* list, int number);
    // Scrolls to the icon, taps it and waits `settle` seconds.
    bool tapIcon(QuibListView* list, int number, double settle = 0.8);

private:
    void stepFrame();
    GameHarness& game_;
};

}  // namespace testsupport
