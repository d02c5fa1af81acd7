/*
 * Checks the scale and visibility helpers of QuibScreenManager. The window factors divide the
 * current window by a design size given by the caller, while the node queries walk up the parents.
 * Nothing is expected to be cached, so the tests change the window or the tree and simply ask
 * again.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/QuibData.h"
#include "framework/QuibScreenManager.h"

using namespace engine;

namespace {

class QuibScreenManagerScaleTest : public ::testing::Test {
protected:
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setWinSize(Size(768, 1024));
        QuibData::getInstance()->resetToDefaults();
    }
    QuibScreenManager* screen = QuibScreenManager::getInstance();
};

// For 1000 x 1500 the ratios are 1000 / 768 = 1.302 and 1500 / 1024 = 1.465, giving small and big.
// The tall flag includes its limit of 1.5; 1536 x 2048, at 1.33, stays below it.
TEST_F(QuibScreenManagerScaleTest, WindowFactorsReadTheWindowAtEachCall) {
    struct Case {
        Size win;
        float big, small, fullX, fullY;
        bool tall;
    };
    const Case cases[] = {
        {{768, 1024}, 1, 1, 1, 1, false},
        {{1080, 1920}, 1.875f, 1.40625f, 1.40625f, 1.875f, true},
        {{1536, 2048}, 2, 2, 2, 2, false},  // a tie: big and small agree
        {{1000, 1500}, 1.46484375f, 1.30208333f, 1.30208333f, 1.46484375f, true},  // H / W exactly 1.5
        {{2048, 1024}, 2.6666667f, 1, 2.6666667f, 1, false},
    };
    for (const Case& c : cases) {
        Director::getInstance()->setWinSize(c.win);
        EXPECT_FLOAT_EQ(screen->getScreenBigScale(768, 1024), c.big) << c.win.width;
        EXPECT_FLOAT_EQ(screen->getScreenSmallScale(768, 1024), c.small) << c.win.width;
        EXPECT_FLOAT_EQ(screen->getScreenFullScaleX(768), c.fullX) << c.win.width;
        EXPECT_FLOAT_EQ(screen->getScreenFullScaleY(1024), c.fullY) << c.win.width;
        EXPECT_EQ(screen->getOffsetMoveUp(), c.tall) << c.win.width;
    }
    // Popup designs are 680 wide.
    Director::getInstance()->setWinSize(Size(1080, 1920));
    // The width ratio, 1.588, is still under the height ratio of 1.875, so it is the small one.
    EXPECT_FLOAT_EQ(screen->getScreenSmallScale(680, 1024), 1080.0f / 680);
}

// X is 2 * 0.5 = 1 and Y is 3 * 2 = 6. A negative ancestor scale keeps its sign, and null gives
// the neutral factor 1.
TEST_F(QuibScreenManagerScaleTest, NodeScaleIsTheProductUpTheTree) {
    RefPtr<Node> grand(Node::create());
    Node* parent = Node::create();
    Node* node = Node::create();
    grand->addChild(parent);
    parent->addChild(node);
    node->setScale(2, 3);
    parent->setScale(0.5f, 2);
    EXPECT_FLOAT_EQ(screen->getScreenNodeScaleX(node), 1);
    EXPECT_FLOAT_EQ(screen->getScreenNodeScaleY(node), 6);
    grand->setScale(-1.5f);
    EXPECT_FLOAT_EQ(screen->getScreenNodeScaleX(node), -1.5f);
    EXPECT_FLOAT_EQ(screen->getScreenNodeScaleX(nullptr), 1);
}

// The node's own flag is ignored, so a hidden node under visible parents still reports true, while
// one hidden ancestor at any height makes it false.
TEST_F(QuibScreenManagerScaleTest, NodeVisibleLooksOnlyAtTheAncestors) {
    RefPtr<Node> grand(Node::create());
    Node* parent = Node::create();
    Node* node = Node::create();
    grand->addChild(parent);
    parent->addChild(node);
    node->setVisible(false);
    EXPECT_TRUE(screen->getScreenNodeVisible(node));
    node->setVisible(true);
    grand->setVisible(false);
    EXPECT_FALSE(screen->getScreenNodeVisible(node));
    EXPECT_TRUE(screen->getScreenNodeVisible(grand.get()));  // no ancestors
    EXPECT_FALSE(screen->getScreenNodeVisible(nullptr));
}

}  // namespace
