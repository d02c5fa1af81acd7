#include "app/GameFactory.h"

#include "ads/KVHouseAds.h"
#include "finishing/DaMoZhuanShiView.h"
#include "finishing/ShowJiaoView.h"
#include "finishing/ShowView.h"
#include "framework/QuibData.h"
#include "framework/QuibPopup.h"
#include "framework/QuibScreenManager.h"
#include "menus/CollectionView.h"
#include "menus/HomeView.h"
#include "menus/LogoView.h"
#include "menus/MapView.h"
#include "menus/PrintScreenView.h"
#include "menus/StepEndView.h"
#include "menus/TrophyOpenView.h"
#include "menus/TrophyView.h"
#include "menus/XuanZeView.h"
#include "stages/foot/Jiao1View.h"
#include "stages/foot/Jiao2View.h"
#include "stages/foot/Jiao3View.h"
#include "stages/foot/JiaoLianView.h"
#include "stages/hand/Shou1View.h"
#include "stages/hand/Shou2View.h"
#include "stages/hand/Shou3View.h"
#include "stages/hand/ShouLianView.h"

namespace app {

namespace {

GameApplicationFactory& replacement() {
    static GameApplicationFactory factory;
    return factory;
}

template <class View>
engine::Node* make() {
    return View::create();
}

// The screen of a scene that has a hands and a feet version; none before the mode
// is chosen.
template <class Hands, class Feet>
engine::Node* byMode() {
    switch (QuibData::getInstance()->getXuanZeType()) {
        case 1: return Hands::create();
        case 2: return Feet::create();
        default: return nullptr;
    }
}

}  // namespace

void registerGame() {
    QuibScreenManager::registerScreen(kSceneLogo, make<LogoView>);
    QuibScreenManager::registerScreen(kSceneHome, make<HomeView>);
    QuibScreenManager::registerScreen(kSceneXuanZe, make<XuanZeView>);
    QuibScreenManager::registerScreen(kSceneMap, make<MapView>);
    QuibScreenManager::registerScreen(kSceneCare, byMode<Shou1View, Jiao1View>);
    QuibScreenManager::registerScreen(kSceneNailArt, byMode<Shou3View, Jiao3View>);
    QuibScreenManager::registerScreen(kSceneNailCare, byMode<Shou2View, Jiao2View>);
    QuibScreenManager::registerScreen(kSceneDaMo, make<DaMoZhuanShiView>);
    QuibScreenManager::registerScreen(kSceneJewellery, byMode<ShouLianView, JiaoLianView>);
    QuibScreenManager::registerScreen(kSceneShow, byMode<ShowView, ShowJiaoView>);
    QuibScreenManager::registerScreen(kSceneTrophy, make<TrophyView>);

    QuibPopupMakers::add(QuibPopup::StepEnd, make<StepEndView>);
    QuibPopupMakers::add(QuibPopup::Collection, make<CollectionView>);
    QuibPopupMakers::add(QuibPopup::PrintScreen, make<PrintScreenView>);
    QuibPopupMakers::add(QuibPopup::TrophyOpen, make<TrophyOpenView>);

    KVHouseAds::install();
}

void setGameApplicationFactory(GameApplicationFactory factory) { replacement() = std::move(factory); }

std::unique_ptr<engine::Application> makeGameApplication() {
    registerGame();
    return replacement() ? replacement()() : createGameApplication();
}

}  // namespace app
