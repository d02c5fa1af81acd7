// Foot care (scene 5, feet): the whole stage played tool by tool, and where it
// differs from the hand.

#include "StagesFixture.h"
#include "stages/foot/Jiao1ToolView.h"
#include "stages/foot/Jiao1View.h"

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

struct WindowCase {
    const char* name;
    int width, height;
};

class JiaoCarePlaythrough : public JiaoCareTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(JiaoCarePlaythrough, FromSoapToNext) {
    ASSERT_NE(openFootCare(GetParam().width, GetParam().height), nullptr);
    const std::string prefix = std::string("jiao1-") + GetParam().name + "-";
    shotPrefix = prefix;
    EXPECT_EQ(panel->getFlagCount(), 11u);
    shot(prefix + "00-start");
    washAndDry();
    EXPECT_GT(footNode("zang")->getOpacity(), 0);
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
    EXPECT_EQ(footNode("sipi")->getOpacity(), 1);
    work("maojin2", foot("shuizhu"), 1);
    work("hufushuang", {footNode("hufushuang")}, 17);
    EXPECT_TRUE(stage->getTapReady());
    shot(prefix + "10-cream-full");
    game->tapAt(centre(footNode("hufushuang")));
    game->step(2.1);
    for (size_t i = 0; i < panel->getFlagCount(); ++i) EXPECT_TRUE(panel->getStepFlag(i)) << "flag " << i;
    EXPECT_TRUE(CareStageView::isNextShown());
    EXPECT_TRUE(node("girl/kaixin")->isVisible());
    game->step(0.6);
    shot(prefix + "11-done");
}

INSTANTIATE_TEST_SUITE_P(Windows, JiaoCarePlaythrough,
                         ::testing::Values(WindowCase{"768x1024", 768, 1024}, WindowCase{"1080x1920", 1080, 1920}),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 4) == "768x" ? "Tablet" : "Phone"; });

TEST_F(JiaoCareTest, ABlisterNeedsFiftyOneFileMoves) {
    ASSERT_NE(openFootCare(), nullptr);
    washAndDry();
    Node* blister = foot("pao")[0];
    ASSERT_TRUE(waitForTool("cuodao"));
    ASSERT_TRUE(pickUp("cuodao"));
    tipOver(blister, 50);
    EXPECT_EQ(blister->getOpacity(), 5);
    tipOver(blister, 1);
    EXPECT_EQ(blister->getOpacity(), 0);
    release();
}

TEST_F(JiaoCareTest, TheGirlKeepsBlinkingAfterNext) {
    ASSERT_NE(openFootCare(), nullptr);
    QuibButtonLayer::getInstance()->onNextVisible(true);
    int shut = 0;
    for (int i = 0; i < 60 * 5; ++i) {
        game->stepFrames(1);
        shut += node("girl/biyan")->isVisible();
    }
    EXPECT_GT(shut, 0);
}

}  // namespace
}  // namespace stagestest
