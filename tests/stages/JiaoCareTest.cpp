// Foot care (scene 5, feet): the whole stage played tool by tool, and where it
// differs from the hand.

#include "StagesFixture.h"
#include "framework/StepOpacity.h"
#include "stages/foot/Jiao1ToolView.h"
#include "stages/foot/Jiao1View.h"
#include "support/Windows.h"

namespace stagestest {
namespace {

using engine::Node;

class JiaoCareTest : public StagesTest {
protected:
    Jiao1View* openFootCare(int w = 768, int h = 1024) { return open<Jiao1View>(5, 2, w, h); }
    std::vector<Node*> foot(const std::string& group) const { return children("girl/jiaoshang/" + group); }
    Node* footNode(const std::string& name) const { return node("girl/jiaoshang/" + name); }
    void washAndDry() {
        work("xishouye", foot("paopao"), 1);
        // The bubbles and a few drops only: the dirt does not hold the spray back.
        std::vector<Node*> spray = foot("paopao");
        work("huasa1", spray, 1);
        work("maojin", foot("shuizhu"), 1);
    }
};

class JiaoCarePlaythrough : public JiaoCareTest, public ::testing::WithParamInterface<testsupport::WindowCase> {};

TEST_P(JiaoCarePlaythrough, FromSoapToNext) {
    ASSERT_NE(openFootCare(GetParam().width, GetParam().height), nullptr);
    const std::string prefix = std::string("jiao1-") + GetParam().name + "-";
    shotPrefix = prefix;
    EXPECT_EQ(panel->getFlagCount(), 11u);
    shot(prefix + "00-start");
    washAndDry();
    EXPECT_GT(footNode("zang")->getOpacity(), kOpacityGone);
    shot(prefix + "03-dried");
    work("cuodao", foot("pao"), 51);
    work("xiaodushui", foot("hong"), 17);
    shot(prefix + "05-disinfected");
    work("yaogao", foot("yaogao"), 1);
    work("zhijin", foot("yaogao"), 14);
    shot(prefix + "07-gauze");
    // The cream is absorbed at every release; fifty strokes over two drags.
    work("meibai", {footNode("jiaoshi")}, 25);
    EXPECT_EQ(panel->getCurrentTool(), "meibai");
    work("meibai", {footNode("jiaoshi")}, 25);
    work("huasa2", foot("shuizhu"), 1);
    game->step(0.2);  // the peeling skin fades out as the spray leaves
    EXPECT_EQ(footNode("sipi")->getOpacity(), kOpacityPending);
    work("maojin2", foot("shuizhu"), 1);
    work("hufushuang", {footNode("hufushuang")}, 17);
    EXPECT_TRUE(stage->getTapReady());
    shot(prefix + "10-cream-full");
    tapTheFullCream(footNode("hufushuang"), "girl/kaixin");
    game->step(0.6);
    shot(prefix + "11-done");
}

INSTANTIATE_TEST_SUITE_P(Windows, JiaoCarePlaythrough, ::testing::ValuesIn(testsupport::kWindows), testsupport::windowName);

TEST_F(JiaoCareTest, ABlisterNeedsFiftyOneFileMoves) {
    ASSERT_NE(openFootCare(), nullptr);
    washAndDry();
    Node* blister = foot("pao")[0];
    ASSERT_TRUE(waitForTool("cuodao"));
    ASSERT_TRUE(pickUp("cuodao"));
    tipOver(blister, 50);
    EXPECT_EQ(blister->getOpacity(), 5);
    tipOver(blister, 1);
    EXPECT_EQ(blister->getOpacity(), kOpacityGone);
    release();
}

TEST_F(JiaoCareTest, TheWhiteningCreamIsAbsorbedAtEveryReleaseAndItsWorkingCopyClearedOnce) {
    ASSERT_NE(openFootCare(), nullptr);
    const char* const blank = "pn_jiao1/pn_shiyong/pn_jiaozhis0.png";
    const char* const cream = "pn_jiao1/pn_shiyong/pn_jiaozhis.png";
    for (Node* blob : foot("yaogao")) blob->setOpacity(kOpacityGone);  // the gauze has wiped them: the creams act
    footNode("zang")->setOpacity(kOpacityGone);
    ASSERT_TRUE(jumpTo("meibai"));
    auto* layer = dynamic_cast<engine::Sprite*>(footNode("jiaoshi"));
    ASSERT_NE(layer, nullptr);
    const engine::Vec2 middle = centre(layer);
    const float s = layer->getAccumulatedScaleX();
    const engine::Vec2 first = middle - engine::Vec2(0, 60 * s), second = middle + engine::Vec2(0, 60 * s);
    auto painted = [&](engine::Vec2 at) { return same(workingPixel(blank, layer, at), filePixel(cream, layer, at)); };

    ASSERT_TRUE(pickUp("meibai"));
    strokeAlong({first - engine::Vec2(20 * s, 0), first + engine::Vec2(20 * s, 0)}, 3);
    ASSERT_TRUE(painted(first));
    game->host().touchUp(finger_);
    game->stepFrames(1);
    // At the release: the working copy is the blank picture again and the cream fades.
    EXPECT_FALSE(painted(first));
    game->step(0.25);
    EXPECT_GT(layer->getOpacity(), kOpacityPending);
    EXPECT_LT(layer->getOpacity(), kOpacityShown);

    // A new stroke during the fade keeps its first moves when the fade ends.
    game->step(0.1);
    ASSERT_TRUE(pickUp("meibai"));
    strokeAlong({second - engine::Vec2(20 * s, 0), second}, 2);
    ASSERT_TRUE(painted(second));
    game->step(0.3);  // the absorbed cream's picture comes back, blank, at full opacity
    EXPECT_EQ(layer->getOpacity(), kOpacityShown);
    EXPECT_TRUE(same(shownPixel(layer, first), filePixel(blank, layer, first)));
    EXPECT_TRUE(painted(second)) << "the working copy was cleared again after the release";
    strokeAlong({second + engine::Vec2(20 * s, 0)}, 1);
    EXPECT_TRUE(same(shownPixel(layer, second), filePixel(cream, layer, second)));
    release();
}

}  // namespace
}  // namespace stagestest
