/*
 * Runs the launch, background and foreground steps of the game and keeps the one application
 * object they act on. The host's HostedGame stores nothing: each hook looks the kept object up
 * anew, so an object put in by a second native entry takes over at once. The launch resets the run
 * first, then registers the callbacks, sets up the director, builds the scene and last switches to
 * the logo.
 */
#include "framework/QuibApplication.h"

#include <cstdint>
#include <memory>

#include "engine/Director.h"
#include "framework/QuibData.h"
#include "framework/QuibLog.h"
#include "framework/QuibMain.h"
#include "framework/QuibRunReset.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibScreenManager.h"

namespace {

std::unique_ptr<QuibApplication>& current() {
    static std::unique_ptr<QuibApplication> application;
    return application;
}

// Changed by the constructor and destructor alone. When a second entry replaces an object it reads
// 2 until the old one is deleted, then 1 again.
int& liveCount() {
    static int count = 0;
    return count;
}

// Made once by the launch and kept for the run.
std::unique_ptr<QuibMain>& mainObject() {
    static std::unique_ptr<QuibMain> object;
    return object;
}


// What the host holds: passes the hooks on to the application object of the
// native entry and ends the run when the host lets go.
class HostedGame : public engine::Application {
public:
    void initSurfaceAttributes(engine::SurfaceAttributes& attributes) override {
        if (QuibApplication* app = QuibApplication::getInstance()) app->initSurfaceAttributes(attributes);
    }
    // Answers false when no object is kept; the other hooks then simply do nothing.
    bool applicationDidFinishLaunching() override {
        QuibApplication* app = QuibApplication::getInstance();
        return app && app->applicationDidFinishLaunching();
    }
    void applicationDidEnterBackground() override {
        if (QuibApplication* app = QuibApplication::getInstance()) app->applicationDidEnterBackground();
    }
    void applicationWillEnterForeground() override {
        if (QuibApplication* app = QuibApplication::getInstance()) app->applicationWillEnterForeground();
    }
    // The run is reset before the application object is freed. resetRun is static, so this also
    // works when no object is kept.
    ~HostedGame() override {
        QuibApplication::resetRun();
        QuibApplication::destroyInstance();
    }
};

}  // namespace

QuibApplication::QuibApplication() { ++liveCount(); }

QuibApplication::~QuibApplication() { --liveCount(); }

QuibApplication* QuibApplication::getInstance() { return current().get(); }

int QuibApplication::getLiveCount() { return liveCount(); }

void QuibApplication::destroyInstance() { current().reset(); }

void QuibApplication::initSurfaceAttributes(engine::SurfaceAttributes& attributes) {
    attributes = engine::SurfaceAttributes{};
    attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.multisampling = 0;
}

bool QuibApplication::applicationDidFinishLaunching() {
    resetRun();
    QuibSDKManager::registerCallbacks();

    // The hosts make the window ("Varnelle") and its renderer before the launch.
    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60);

    mainObject() = std::make_unique<QuibMain>();
    mainObject()->onRun();

    QuibScreenManager::getInstance()->changeScene(kSceneLogo, false);
    return true;
}

void QuibApplication::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    QuibData* data = QuibData::getInstance();
    data->setGuaQiShiJian(static_cast<int32_t>(director->now()));
    data->setIsGuaQi(1);
    director->stopAnimation();
}

void QuibApplication::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    QuibData* data = QuibData::getInstance();
    // The flag pairs the two hooks: a foreground call with no background call before it skips the
    // time check and only starts the frame loop.
    if (data->getIsGuaQi() != 0) {
        data->setIsGuaQi(0);
        const int32_t now = static_cast<int32_t>(director->now());
        // Subtracted in 64 bits, so two far apart 32-bit times cannot overflow. Left at 1000 and
        // back at 1119 gives 119 and no ad; back at 1120 gives 120 and the ad. A clock set back
        // gives a negative value and no ad.
        const int64_t away = int64_t(now) - int64_t(data->getGuaQiShiJian());
        if (away > kAwaySecondsForOpenAd && QuibScreenManager::getInstance()->getCurrentScene() != kSceneLogo)
            QuibSDKManager::showOpenBack();
    }
    director->startAnimation();
}

void QuibApplication::resetRun() {
    QuibRunReset::resetRun();
    mainObject().reset();
}

extern "C" void varnelle_android_app_init(void*) {
    QuibLog::debug("main", "varnelle_android_app_init");
    std::unique_ptr<QuibApplication> fresh = std::make_unique<QuibApplication>();
    // The new object is stored first; the old one goes when `fresh` leaves scope.
    current().swap(fresh);
}

std::unique_ptr<engine::Application> createGameApplication() {
    // The entry has to run first, so that the hooks of the returned object find an application to
    // pass to.
    varnelle_android_app_init(nullptr);
    return std::make_unique<HostedGame>();
}
