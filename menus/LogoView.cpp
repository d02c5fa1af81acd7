#include "menus/LogoView.h"

#include <cmath>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/LoadingBar.h"
#include "engine/Sprite.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibScreenManager.h"

namespace {
// The 7 s wait and the delayed switch, so that each can be found again.
constexpr int kWaitTag = 0x1060;
constexpr int kSwitchTag = 0x1061;

engine::LoadingBar* barOf(engine::Node* progress) {
    return progress ? dynamic_cast<engine::LoadingBar*>(progress->findDescendant("bar")) : nullptr;
}
engine::LabelBMFont* textOf(engine::Node* progress) {
    return progress ? dynamic_cast<engine::LabelBMFont*>(progress->findDescendant("jindu")) : nullptr;
}
}  // namespace

void LogoView::onRun() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* logo = engine::Sprite::create("logo.png")) {
        logo->setName("logo");
        logo->setScale(QuibScreenManager::getInstance()->getScreenBigScale());
        logo->setPosition(win.width / 2, win.height / 2);
        addChild(logo);
    }
    engine::Node* progress = QuibReaderManager::getNodeFromStudio(kProgressLayout, ALIGN_BOTTOM_CENTER, SCALE_SMALL,
                                                                  680, 1024);
    progress->setName("loading_open");
    addChild(progress);
    progressNode = progress;
    setProgress(0);
    QuibSDKManager::hideBanner(true);
    addOpen();
}

float LogoView::getPercent() const {
    engine::LoadingBar* bar = barOf(getProgressNode());
    return bar ? bar->getPercent() : 0;
}

void LogoView::setProgress(float percent) {
    engine::Node* progress = getProgressNode();
    if (engine::LoadingBar* bar = barOf(progress)) bar->setPercent(percent);
    if (engine::LabelBMFont* text = textOf(progress))
        text->setString(std::to_string(int(std::lround(percent))) + "%");
}

void LogoView::onCountStep() {
    // The text follows the count even where the layout has no bar.
    engine::LoadingBar* bar = barOf(getProgressNode());
    engine::LabelBMFont* text = textOf(getProgressNode());
    float next = 1;
    if (bar) next = bar->getPercent() + 1;
    else if (text) next = float(std::atoi(text->getString().c_str()) + 1);
    setProgress(next);
}

void LogoView::addOpen() {
    runAction(engine::Repeat::create(
        engine::Sequence::create(engine::DelayTime::create(kCountStepSeconds),
                                 engine::CallFunc::create([this] { onCountStep(); })),
        kCountSteps));
    engine::Action* wait = engine::Sequence::create(engine::DelayTime::create(kOpenAdWaitSeconds),
                                                    engine::CallFunc::create([this] { addLogo(); }));
    wait->setTag(kWaitTag);
    runAction(wait);
}

void LogoView::addLogo() {
    logoDone = true;
    if (engine::Node* progress = getProgressNode()) progress->setVisible(false);
    // The wait has nothing left to do, and a late report (or the wait itself, after
    // a failure) must not start a second switch.
    stopActionByTag(kWaitTag);
    if (getActionByTag(kSwitchTag)) return;
    engine::Action* toHome = engine::Sequence::create(engine::DelayTime::create(kHomeDelaySeconds),
                                                      engine::CallFunc::create([] {
                                                          QuibSDKManager::showBanner();
                                                          QuibScreenManager::getInstance()->changeScene(kSceneHome, true);
                                                      }));
    toHome->setTag(kSwitchTag);
    runAction(toHome);
}

void LogoView::addOpenSuccess() {
    if (logoDone) return;
    stopAllActions();
    if (engine::Node* progress = getProgressNode()) progress->setVisible(false);
    // The ad shows now and the logo waits for its end report; a platform without
    // the method never sends one, so the logo goes on at once instead.
    if (!QuibSDKManager::showOpen()) addLogo();
}

void LogoView::addOpenFail() {
    if (!logoDone) addLogo();
}
