// The desktop host's window fit and its mapping of SDL events to the game's
// input, without opening a window.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace {

using app::DesktopHost;

// The height left after 48 points are taken off, the width and the design size each limit the
// scale, and the smallest wins. For 1280 x 800 that is 752 / 1024 = 0.734, giving 564 x 752. For
// 700 x 3000 it is 700 / 768 = 0.911, giving 700 x 933 with the fraction dropped.
TEST(DesktopHost, WindowFitsTheScreenKeepingTheDesignShape) {
    struct Case {
        int usableW, usableH, w, h;
    } cases[] = {
        {2560, 1440, 768, 1024},  // never larger than the design
        {1366, 768, 540, 720},    // (768 - 48) / 1024 of the design
        {1280, 800, 564, 752},
        {700, 3000, 700, 933},    // a narrow screen limits the width
        {0, 0, 768, 1024},         // no display bounds: the design size
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        DesktopHost::fitWindow(768, 1024, c.usableW, c.usableH, &w, &h);
        EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
    }
}

// Hand-made SDL events go straight into handleEvent, and two engine listeners write what arrives
// into one log. Tests compare the whole log, so an extra event fails them just like a missing one.
class DesktopInput : public ::testing::Test {
protected:
    void SetUp() override {
        auto* director = engine::Director::getInstance();
        // The director is shared by the whole process. It is reset before each test and again in
        // TearDown, because the listeners capture this fixture and must not outlive it.
        director->reset();
        director->runWithScene(engine::Scene::create());
        auto* touch = engine::EventListenerTouchOneByOne::create();
        // The true that note() returns claims the touch. A one-by-one listener that declines a
        // touch gets no moved, ended or cancelled call for it.
        touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return note("began", t); };
        touch->onTouchMoved = [this](engine::Touch* t, engine::Event*) { note("moved", t); };
        touch->onTouchEnded = [this](engine::Touch* t, engine::Event*) { note("ended", t); };
        touch->onTouchCancelled = [this](engine::Touch* t, engine::Event*) { note("cancelled", t); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(touch, -1);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](int code, engine::Event*) { log.push_back("pressed " + std::to_string(code)); };
        keys->onKeyReleased = [this](int code, engine::Event*) { log.push_back("released " + std::to_string(code)); };
        // The keyboard listener is tied to the running scene, so the scene has to be started
        // first.
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, director->getRunningScene());
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    bool note(const char* what, engine::Touch* t) {
        log.push_back(std::string(what) + " " + std::to_string(t->getId()) + " " +
                      std::to_string(int(t->getLocation().x * 2)) + " " + std::to_string(int(t->getLocation().y * 2)));
        return true;
    }
    // SDL_Event is a union, so motion and button events keep their points in different members.
    // Only the one that matches the type is filled in.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }

    DesktopHost host{app::HostOptions{}};
    std::vector<std::string> log;  // points doubled, so pixel centres stay whole
};

TEST_F(DesktopInput, LeftButtonIsFingerZeroWithYUp) {
    // True means "keep running", not "handled": an ignored event returns it too.
    EXPECT_TRUE(host.handleEvent(mouse(SDL_MOUSEMOTION, 5, 5)));  // not pressed: nothing
    host.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 0));
    host.handleEvent(mouse(SDL_MOUSEMOTION, 20, 1023));
    // The right button goes down and up while the left is held. It must neither start a second
    // touch nor end the first.
    host.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT));
    host.handleEvent(mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT));
    host.handleEvent(mouse(SDL_MOUSEBUTTONUP, 30, 500));
    host.handleEvent(mouse(SDL_MOUSEMOTION, 40, 40));
    // Points are pixel centres measured from the bottom of a 1024 high window, then doubled. A
    // press at (10, 0) is (10.5, 1023.5), logged as 21 2047, and a release at (30, 500) is (30.5,
    // 523.5), logged as 61 1047.
    const std::vector<std::string> want{"began 0 21 2047", "moved 0 41 1", "ended 0 61 1047"};
    EXPECT_EQ(log, want);
    EXPECT_FALSE(host.isFingerDown());
}

TEST_F(DesktopInput, FocusLossOrLeavingCancelsTheTouch) {
    for (Uint8 event : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_LEAVE)}) {
        log.clear();
        host.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
        host.handleEvent(window(event));
        host.handleEvent(mouse(SDL_MOUSEMOTION, 12, 12));
        host.handleEvent(mouse(SDL_MOUSEBUTTONUP, 12, 12));
        // The cancel repeats the last known point, since a window event has none: (10.5, 1013.5)
        // doubled is 21 2027. The later motion and release find no touch and log nothing.
        const std::vector<std::string> want{"began 0 21 2027", "cancelled 0 21 2027"};
        EXPECT_EQ(log, want) << int(event);
        EXPECT_FALSE(engine::Director::getInstance()->getEventDispatcher()->isTouchActive(0));
    }
}

TEST_F(DesktopInput, EscapeAndAcBackAreTheBackKey) {
    host.handleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE));
    host.handleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE, true));  // auto-repeat: not again
    host.handleEvent(key(SDL_KEYUP, SDLK_ESCAPE));
    host.handleEvent(key(SDL_KEYDOWN, SDLK_a));
    host.handleEvent(key(SDL_KEYUP, SDLK_a));
    host.handleEvent(key(SDL_KEYDOWN, SDLK_AC_BACK));
    host.handleEvent(key(SDL_KEYUP, SDLK_AC_BACK));
    // Both keys arrive in the game as the same code, 6. The letter key leaves no trace.
    const std::vector<std::string> want{"pressed 6", "released 6", "pressed 6", "released 6"};
    EXPECT_EQ(log, want);
}

TEST_F(DesktopInput, ClosingTheWindowQuits) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False tells the caller to leave its loop. Closing the window counts the same as a quit
    // event, while other window events such as a resize let the game go on.
    EXPECT_FALSE(host.handleEvent(quit));
    EXPECT_FALSE(host.handleEvent(window(SDL_WINDOWEVENT_CLOSE)));
    EXPECT_TRUE(host.handleEvent(window(SDL_WINDOWEVENT_RESIZED)));
}

}  // namespace
