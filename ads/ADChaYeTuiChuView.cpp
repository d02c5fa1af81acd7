/*
 * Builds one of two faces of the exit dialog: a still picture of the game's own, or a paged
 * landscape row from the interstitial feed. The choice is made once at the start of the build, and
 * the hit rules follow it. Taps go to the shared paging code first, and only names it does not
 * take are handled here.
 */
#include "ads/ADChaYeTuiChuView.h"

#include "ads/ADChaYeManager.h"
#include "engine/HttpClient.h"
#include "engine/Node.h"
#include "framework/QuibReaderManager.h"
#include "platform/PlatformBridge.h"

ADChaYeTuiChuView* ADChaYeTuiChuView::create(int page, int pageCount) {
    return createWithPages<ADChaYeTuiChuView>(page, pageCount);
}

void ADChaYeTuiChuView::onRun() {
    // Comes first because setAdControls() and the branch below read the flag it sets.
    decideOwnPicture();
    built = addLayout("adnew/shuping/ad_chaye_tuichu.csb", ALIGN_CENTER, SCALE_FULL_WIDTH);
    if (!built) return;
    addLanguageArt({"zhuti/wan", "zhuti/tuichu", "zhuti/biaoti"});
    setAdControls({"zhuti/wan", "zhuti/zuo", "zhuti/you", "zhuti/ye1", "zhuti/ye2"});
    if (getIsOwnPicture()) {
        // Without the play button and the dots below it the picture stands midway
        // between the title and the quit button.
        engine::Node* frame = getLayoutNode(kFrame);
        engine::Node* title = getLayoutNode("zhuti/biaoti");
        engine::Node* quit = getLayoutNode("zhuti/tuichu");
        // All three are children of "zhuti", so their heights compare directly: a title at 900 and
        // a quit button at 300 put the frame at 600.
        if (frame && title && quit) frame->setPositionY((title->getPositionY() + quit->getPositionY()) / 2);
        addOwnPicture(kGoodbyePicture, {0, 0});
        addComeAction(200);
        // Leaving here keeps the picture row null and starts neither the spinners nor the poll.
        return;
    }
    pictureRow = addMaskTo("zhuti/chatu", "adnew/tuichu_1.png", {0, 0}, "adnew/shuping/ad_chaye_tuichu_tu.csb");
    addFanYe(false);
    addComeAction(200);
    addWanAction();
    addPngLoading();
    addPng();
}

void ADChaYeTuiChuView::fillPictures(engine::Node* row) { ADChaYeManager::getInstance()->addAdvertPng(row, false); }

// Both language pictures of a button arm the button itself, so onTap() sees "wan" or "tuichu". The
// frame comes last because its square of 200 reaches 100 to each side of the finger and could take
// touches meant for the controls before it.
engine::Node* ADChaYeTuiChuView::pickControl(const engine::Vec2& point) {
    return firstHit({{"zhuti/zuo", "zhuti/zuo"},
                     {"zhuti/you", "zhuti/you"},
                     {"zhuti/close", "zhuti/close"},
                     {"zhuti/wan/en", "zhuti/wan"},
                     {"zhuti/wan/cn", "zhuti/wan"},
                     {"zhuti/tuichu/en", "zhuti/tuichu"},
                     {"zhuti/tuichu/cn", "zhuti/tuichu"},
                     {"zhuti/chatu/kuang", "zhuti/chatu", 200}},
                    point);
}

void ADChaYeTuiChuView::onTap(const std::string& name, engine::Node* control) {
    if (onPagingTap(name, control)) return;
    if (name == "wan") {
        squash(control, 0.8f, 0.8f);
        ADChaYeManager::getInstance()->clickKVAD();
    } else if (name == "chatu") {
        ADChaYeManager::getInstance()->clickKVAD();
    } else if (name == "tuichu") {
        onQuit();
    }
}

void ADChaYeTuiChuView::onQuit() {
    // No reply may reach a game that is going.
    engine::HttpClient::getInstance()->shutdown();
    platform::PlatformBridge::endApplication();
}
