/*
 * Ties the screens and popups to the framework as functions that return a node, and then makes the
 * game. makeGameApplication runs registerGame first and afterwards calls either the factory kept
 * in replacement() or createGameApplication. Registration hands over the functions without calling
 * them, so a screen or popup is built only when its function is called.
 */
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

// The function-local static is built on first use, so a factory can be set at any point of
// start-up. Until then it is empty, which makeGameApplication reads as no replacement.
GameApplicationFactory& replacement() {
    static GameApplicationFactory factory;
    return factory;
}

// Each instance is a plain function returning the base type, so that views of different classes
// fit the same registration.
template <class View>
engine::Node* make() {
    return View::create();
}

// The screen of a scene that has a hands and a feet version; none before the mode
// is chosen.
template <class Hands, class Feet>
engine::Node* byMode() {
    // The mode is read on each call and not at registration, which happens before the application
    // is even made. The same entry can so give the hands screen now and the feet screen after a
    // new choice.
    switch (QuibData::getInstance()->getXuanZeType()) {
        case 1: return Hands::create();
        case 2: return Feet::create();
        default: return nullptr;
    }
}

}  // namespace

void registerGame() {
    // With each screen, the layouts its code loads, so that their pictures decode
    // while the curtain is up.
    QuibScreenManager::registerScreen(kSceneLogo, make<LogoView>);
    QuibScreenManager::registerScreen(kSceneHome, make<HomeView>, {"kaichang_bj.csb", "kaichang.csb"});
    QuibScreenManager::registerScreen(kSceneXuanZe, make<XuanZeView>, {"xuanze_bj.csb", "xuanze.csb"});
    QuibScreenManager::registerScreen(kSceneMap, make<MapView>, {"ditu_bj.csb", "ditu.csb"});
    // The two lists follow the order of the template arguments: the hands screen's layouts first,
    // the feet screen's second.
    QuibScreenManager::registerScreen(kSceneCare, byMode<Shou1View, Jiao1View>,
                                      {"shou1_bj.csb", "shou1.csb", "shou1_ui.csb"},
                                      {"jiao1_bj.csb", "jiao1.csb", "jiao1_ui.csb"});
    QuibScreenManager::registerScreen(kSceneNailArt, byMode<Shou3View, Jiao3View>,
                                      {"shou3_bj.csb", "shou3.csb", "jiao3_ui.csb"},
                                      {"jiao3_bj.csb", "jiao3.csb", "jiao3_ui.csb"});
    QuibScreenManager::registerScreen(kSceneNailCare, byMode<Shou2View, Jiao2View>,
                                      {"shou1_bj.csb", "shou2.csb", "shou2_ui.csb"},
                                      {"jiao2_bj.csb", "jiao2.csb", "jiao2_ui.csb"});
    // One screen class is registered for both modes, so there is a single list.
    QuibScreenManager::registerScreen(kSceneDaMo, make<DaMoZhuanShiView>, {"shoujiao4_bj.csb", "shoujiao4.csb"});
    QuibScreenManager::registerScreen(kSceneJewellery, byMode<ShouLianView, JiaoLianView>,
                                      {"shou5_bj.csb", "shou5.csb", "5_ui_0.csb"},
                                      {"jiao5_bj.csb", "jiao5.csb", "5_ui.csb"});
    // Both versions use the background shou6_bj.csb, so it stands in both lists.
    QuibScreenManager::registerScreen(kSceneShow, byMode<ShowView, ShowJiaoView>,
                                      {"shou6_bj.csb", "shou6.csb", "shou6_ui.csb"},
                                      {"shou6_bj.csb", "jiao6.csb", "jiao6_ui.csb"});
    QuibScreenManager::registerScreen(kSceneTrophy, make<TrophyView>, {"jiangbei_bj.csb", "jiangbei.csb"});

    QuibPopupMakers::add(QuibPopup::StepEnd, make<StepEndView>);
    QuibPopupMakers::add(QuibPopup::Collection, make<CollectionView>);
    QuibPopupMakers::add(QuibPopup::PrintScreen, make<PrintScreenView>);
    QuibPopupMakers::add(QuibPopup::TrophyOpen, make<TrophyOpenView>);

    KVHouseAds::install();
}

void setGameApplicationFactory(GameApplicationFactory factory) { replacement() = std::move(factory); }

std::unique_ptr<engine::Application> makeGameApplication() {
    registerGame();
    // The first pair of brackets fetches the stored factory, the second calls it. The test comes
    // first because calling an empty std::function throws std::bad_function_call.
    return replacement() ? replacement()() : createGameApplication();
}

}  // namespace app
