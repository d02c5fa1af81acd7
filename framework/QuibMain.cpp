#include "framework/QuibMain.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "framework/QuibBgLayer.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibHouseAds.h"
#include "framework/QuibLocalManager.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibUiLayer.h"

void QuibMain::onRun() {
    engine::Director* director = engine::Director::getInstance();

    // After whatever the engine already searches.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath("common");
    files->addSearchPath("sound");
    files->addSearchPath("particle");

    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);

    QuibLocalManager::getInstance()->onReadLocal();
    QuibHouseAds::getInstance()->startFeeds();

    // Equal z: each layer draws above the one added before it.
    scene->addChild(QuibBgLayer::getInstance());
    scene->addChild(QuibMainLayer::getInstance());
    scene->addChild(QuibButtonLayer::getInstance());
    scene->addChild(QuibUiLayer::getInstance());
    scene->addChild(QuibEffectLayer::getInstance());

    // The banner backdrop: its top edge stands `height` above the bottom of the
    // window, over the strip where the platform draws its banner. Hidden until a
    // banner shows.
    const engine::Size win = director->getWinSize();
    const float height = float(QuibSDKManager::getBannerHeight());
    engine::Sprite* backdrop = engine::Sprite::create("ad.png");
    if (!backdrop) return;
    backdrop->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    backdrop->setPosition(win.width * 0.5f, height);
    backdrop->setName("banner_bg");
    scene->addChild(backdrop);
    backdrop->setVisible(false);

    engine::Sprite* strip = engine::Sprite::create("hei.png");
    if (!strip) return;
    backdrop->addChild(strip, -1);
    strip->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    const engine::Size backdropSize = backdrop->getContentSize();
    strip->setPosition(backdropSize.width * 0.5f, backdropSize.height);
    const engine::Size stripSize = strip->getContentSize();
    if (stripSize.width > 0 && stripSize.height > 0)
        strip->setScale(win.width / stripSize.width, height / stripSize.height);
}
