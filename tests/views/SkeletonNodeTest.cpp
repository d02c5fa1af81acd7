#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SkeletonData.h"
#include "engine/SkeletonNode.h"
#include "engine/Sprite.h"
#include "support/ResourceFolder.h"
#include "support/SceneTest.h"

using namespace engine;

namespace {

// An arm: root -> upper (10 right) -> hand (20 further along the upper arm).
const char* const kArm = R"({
  "skeletons": [{
    "name": "arm",
    "bones": [
      {"name": "root"},
      {"name": "upper", "parent": "root", "x": 10},
      {"name": "hand", "parent": "upper", "x": 20, "scaleX": 0.5, "scaleY": 0.5}
    ],
    "attachments": [
      {"bone": "upper", "picture": "upper.png", "x": 10, "z": -1},
      {"bone": "hand", "picture": "missing.png"}
    ],
    "animations": [
      {"name": "wave", "duration": 1.0, "bones": {
        "upper": {"rotation": [{"time": 1.0, "value": 90}, {"time": 0, "value": 0}]},
        "hand": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 2, "y": 2}]}
      }},
      {"name": "rest", "duration": 0.5}
    ]
  }, {"name": "second", "bones": [{"name": "only"}]}]
})";

class SkeletonNodeTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        folder.write("skel/arm.json", kArm);
        std::vector<unsigned char> px(4 * 4 * 4, 255);
        RefPtr<Image> image(Image::create());
        image->initWithRawData(px.data(), 4, 4);
        std::filesystem::create_directories(folder.file("skel/atlas"));
        image->saveToFile(folder.file("skel/atlas/upper.png"));
        SceneTest::SetUp();
    }

    testsupport::ResourceFolder folder;
};

TEST_F(SkeletonNodeTest, BuildsTheFirstSkeletonWithBonesAndAttachments) {
    SkeletonNode* node = SkeletonNode::createFromFiles("skel/arm.json", "skel/atlas", 1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getSkeleton().name, "arm");
    EXPECT_EQ(node->getBoneCount(), 3u);
    Node* upper = node->getBone("upper");
    Node* hand = node->getBone("hand");
    ASSERT_TRUE(upper && hand);
    EXPECT_EQ(hand->getParent(), upper);
    EXPECT_EQ(upper->getParent(), node->getBone("root"));
    EXPECT_EQ(hand->getScaleX(), 1.0f);  // the animation's first key, not the setup 0.5
    Sprite* picture = nullptr;
    for (Node* c : upper->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(c)) picture = s;
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->isPlaceholder());
    EXPECT_EQ(picture->getLocalZOrder(), -1);
    EXPECT_EQ(node->getAnimationName(), "wave");
    EXPECT_TRUE(node->isPlaying());
}

TEST_F(SkeletonNodeTest, PlaysTheAnimationTheGivenNumberOfTimesThenHolds) {
    SkeletonNode* node = SkeletonNode::createFromFiles("skel/arm.json", "skel/atlas/upper.png", 2);
    ASSERT_NE(node, nullptr);
    int completions = 0;
    node->setCompletionCallback([&] { ++completions; });
    scene->addChild(node);
    Node* upper = node->getBone("upper");
    Node* hand = node->getBone("hand");
    seconds(0.5f);
    EXPECT_NEAR(upper->getRotation(), 45, 0.5f);
    EXPECT_NEAR(hand->getScaleX(), 2, 0.01f);
    // The hand hangs off the turned upper arm: 20 along it, 45 degrees clockwise.
    const Vec2 handWorld = hand->convertToWorldSpace({0, 0});
    EXPECT_NEAR(handWorld.x, 10 + 20 * std::cos(45 * 3.14159265f / 180), 0.5f);
    seconds(1.0f);
    EXPECT_EQ(node->getCompletedLoops(), 1);
    EXPECT_NEAR(upper->getRotation(), 45, 0.5f);
    seconds(0.5f);
    EXPECT_FALSE(node->isPlaying());
    EXPECT_EQ(node->getCompletedLoops(), 2);
    EXPECT_FLOAT_EQ(upper->getRotation(), 90);  // the last pose holds
    seconds(1.0f);
    EXPECT_FLOAT_EQ(upper->getRotation(), 90);
    EXPECT_EQ(completions, 1);

    // Zero times: for ever.
    ASSERT_TRUE(node->play("wave", 0));
    seconds(5.25f);
    EXPECT_TRUE(node->isPlaying());
    EXPECT_EQ(node->getCompletedLoops(), 5);
    EXPECT_NEAR(upper->getRotation(), 22.5f, 0.5f);
    EXPECT_FALSE(node->play("dance", 1));
}

TEST_F(SkeletonNodeTest, DataThatDoesNotLoadGivesNoDisplay) {
    const std::string bones = R"("bones": [{"name": "a"}])";
    const std::string anim = R"("animations": [{"name": "x", "duration": 1}])";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not json", "{ skeletons: "},
        {"not an object", "[1, 2]"},
        {"no skeletons", "{}"},
        {"no skeleton in the list", R"({"skeletons": []})"},
        {"skeleton without animation", "{\"skeletons\": [{" + bones + "}]}"},
        {"skeleton without bones", "{\"skeletons\": [{" + anim + "}]}"},
        {"unknown parent", R"({"skeletons": [{"bones": [{"name": "a", "parent": "b"}], )" + anim + "}]}"},
        {"repeated bone", R"({"skeletons": [{"bones": [{"name": "a"}, {"name": "a"}], )" + anim + "}]}"},
        {"number as text", R"({"skeletons": [{"bones": [{"name": "a", "x": "1"}], )" + anim + "}]}"},
        {"attachment on no bone",
         "{\"skeletons\": [{" + bones + R"(, "attachments": [{"bone": "z", "picture": "p.png"}], )" + anim + "}]}"},
        {"timeline of an unknown bone",
         "{\"skeletons\": [{" + bones +
             R"(, "animations": [{"duration": 1, "bones": {"z": {"rotation": [{"time": 0, "value": 1}]}}}]}]})"},
        {"key without time",
         "{\"skeletons\": [{" + bones +
             R"(, "animations": [{"duration": 1, "bones": {"a": {"rotation": [{"value": 1}]}}}]}]})"},
        {"negative duration", "{\"skeletons\": [{" + bones + R"(, "animations": [{"duration": -1}]}]})"},
        {"deep nesting", std::string(100000, '[')},
    };
    for (const auto& [what, text] : cases) {
        folder.write("skel/bad.json", text);
        EXPECT_EQ(SkeletonNode::createFromFiles("skel/bad.json", "skel/atlas", 1), nullptr) << what;
    }
    EXPECT_EQ(SkeletonNode::createFromFiles("skel/none.json", "skel/atlas", 1), nullptr);
    // The second skeleton of the good file has no animation but can still be built by index.
    std::optional<SkeletonData> data = SkeletonData::load("skel/arm.json");
    ASSERT_TRUE(data);
    SkeletonNode* second = SkeletonNode::create(*data, 1, "skel/atlas");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->play(size_t(0), 1));
    EXPECT_EQ(SkeletonNode::create(*data, 2, "skel/atlas"), nullptr);
}

}  // namespace
