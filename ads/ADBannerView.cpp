/*
 * Builds the banner strip and moves it in and out by actions on the "zhuti" node. The distance
 * moved is measured from the picture row, so the mask has to be in place before the rise starts.
 * Closing runs a chain: the strip sinks, the banner area is given up and the view hidden, and a
 * timer on the UI node then asks for a banner again.
 */
#include "ads/ADBannerView.h"

#include "ads/ADBannerManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSDKManager.h"

void ADBannerView::onRun() {
    // A layout with "zhuti/close" surely has "zhuti", which the rise and the sink rely on.
    built = addLayout("adnew/shuping/ad_banner.csb", ALIGN_BOTTOM_CENTER, SCALE_SMALL) &&
            getLayoutNode("zhuti/kuang") != nullptr;
    setName(kName);
    if (!built) return;
    pictureRow = addMaskTo("zhuti", "adnew/banner_bai.png", {0, 0}, "adnew/shuping/ad_banner_tu.csb");
    addComeAction();
    addPngLoading();
    addPng();
}

ADFeedManager* ADBannerView::getFeed() const { return ADBannerManager::getInstance(); }

bool ADBannerView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Close is tested first, so it wins where it overlaps the strip.
    return armFirstHit(touch, {{"zhuti/close", "zhuti/close"}, {"zhuti/kuang", "zhuti/icon/ad"}});
}

void ADBannerView::onTap(const std::string& name, engine::Node* control) {
    if (name == "close") {
        squash(control, 0.6f, 0.6f);
        addExitAction();
    } else if (name == "ad") {
        getFeed()->clickKVAD();
    }
}

// A picture 100 high at scale 0.8 gives 1.5 * 100 * 0.8 = 120. Without a row, a slot or a picture
// it gives 0, and the strip stays in place.
float ADBannerView::getDropHeight() const {
    engine::Node* row = getPictureRow();
    if (!row || row->getChildrenCount() == 0 || row->getChildren()[0]->getChildrenCount() == 0) return 0;
    engine::Node* picture = row->getChildren()[0]->getChildren()[0];
    return 1.5f * picture->getContentSize().height * picture->getScaleY();
}

void ADBannerView::addComeAction() {
    engine::Node* strip = getLayoutNode("zhuti");
    const engine::Vec2 rest = strip->getPosition();
    strip->setPosition(rest.x, rest.y - getDropHeight());
    strip->runAction(engine::MoveTo::create(kMoveSeconds, rest));
}

void ADBannerView::addExitAction() {
    engine::Node* strip = getLayoutNode("zhuti");
    const engine::Vec2 from = strip->getPosition();
    // A second close while it sinks starts the sink again from where it is.
    strip->stopAllActions();
    strip->runAction(engine::Sequence::create(
        engine::MoveTo::create(kMoveSeconds, engine::Vec2(from.x, from.y - getDropHeight())),
        engine::CallFunc::create([this] {
            QuibSDKManager::hideBanner(false);
            setVisible(false);
            addAgain();
        })));
}

void ADBannerView::addAgain() {
    // On the banner's own node: removing the banner cancels the return.
    getUINode()->runAction(engine::Sequence::create(engine::DelayTime::create(kAgainSeconds),
                                                    engine::CallFunc::create([] { QuibSDKManager::showBanner(); })));
}
