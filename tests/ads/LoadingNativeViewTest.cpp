// The second loading curtain, which counts its bar to 100 % in 4 s, and the ad flag.

#include <gtest/gtest.h>

#include "ads/ADManager.h"
#include "ads/LoadingNativeView.h"
#include "engine/EventDispatcher.h"
#include "engine/LabelBMFont.h"
#include "engine/LoadingBar.h"
#include "tests/ads/AdsFixture.h"

using namespace adstest;

namespace {

class NativeCurtain : public AdsTest {
protected:
    engine::Node* progress(LoadingNativeView* view) {
        for (engine::Node* child : view->getChildren())
            if (child->getChildByName("bar")) return child;
        return nullptr;
    }
};

TEST_F(NativeCurtain, TheBarCountsAPercentEveryFortyMillisecondsToAHundred) {
    const size_t listeners = engine::Director::getInstance()->getEventDispatcher()->listenerCount();
    LoadingNativeView* view = LoadingNativeView::create();
    scene->addChild(view);
    engine::Node* layout = progress(view);
    ASSERT_NE(layout, nullptr);
    auto* bar = dynamic_cast<engine::LoadingBar*>(layout->getChildByName("bar"));
    auto* text = dynamic_cast<engine::LabelBMFont*>(layout->getChildByName("jindu"));
    ASSERT_TRUE(bar && text);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
    EXPECT_EQ(text->getString(), "0%");
    struct Mark {
        double seconds;
        int percent;
    };
    // Frames of 1/60 s: the counts a frame sees are the 0.04 s steps already over.
    for (const Mark m : {Mark{0.5, 12}, Mark{1.0, 25}, Mark{2.0, 50}, Mark{3.9, 97}, Mark{4.0, 100}, Mark{6.0, 100}}) {
        step(m.seconds - engine::Director::getInstance()->getTotalTime() + 1e-6);
        EXPECT_FLOAT_EQ(bar->getPercent(), float(m.percent)) << m.seconds;
        EXPECT_EQ(text->getString(), std::to_string(m.percent) + "%") << m.seconds;
    }
    // It takes no touch and removes nothing by itself.
    EXPECT_EQ(countOnScene<LoadingNativeView>(), 1);
    EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->listenerCount(), listeners);
    // Entering again builds nothing twice.
    view->retain();
    view->removeFromParentAndCleanup(false);
    scene->addChild(view);
    view->release();
    EXPECT_EQ(view->getChildrenCount(), 3u);
}

TEST(ADManagerFlag, IsOpenUntilSetOtherwise) {
    ADManager* ads = ADManager::getInstance();
    EXPECT_EQ(ads, ADManager::getInstance());
    EXPECT_TRUE(ads->getAdOpen());
    ads->showInterstial();
    EXPECT_TRUE(ads->getAdOpen());
    ads->setAdOpen(false);
    EXPECT_FALSE(ads->getAdOpen());
    ads->setAdOpen(true);
}

}  // namespace
