/*
 * Writes small JSON layouts into a temporary folder, loads them through LayoutReader and checks
 * the node trees and timelines that come out. The first part covers file names, properties,
 * defaults and bad input; there the reader has to return something usable instead of failing. The
 * second part plays timelines: a layout is added to the running scene, its timeline runs as an
 * action on the root, and the director is stepped by hand. One step of 1/60 s moves a timeline by
 * one frame, so the tests can count in timeline frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LabelBMFont.h"
#include "engine/LayoutReader.h"
#include "engine/LoadingBar.h"
#include "engine/LayoutTimeline.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/TempFolder.h"

using namespace engine;
using testsupport::TempFolder;

namespace {

constexpr float kFrame = 1.0f / 60;

// Swaps the process-wide resource root and search paths for an empty temporary folder, and runs a
// scene so that actions are stepped by the main loop.
class LayoutReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        files->setResourceRoot(folder.path());
        // Paths left from elsewhere could find a file that a test expects to be missing.
        files->clearSearchPaths();
        // Layers without a size take the window's, so the size has to be known.
        Director::getInstance()->setWinSize(Size(768, 1024));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene.get());
    }
    void TearDown() override {
        // Timeline and scene are let go before the director is reset, and the file settings come
        // back last.
        timeline.reset();
        scene.reset();
        Director::getInstance()->reset();
        files->setResourceRoot(oldRoot);
        files->clearSearchPaths();
        // Added back in the saved order, since the paths are searched as a list.
        for (const auto& p : oldPaths) files->addSearchPath(p);
    }

    // Writes a picture of the given size into the resources.
    void writePicture(const std::string& name, int w, int h) {
        // Four bytes per pixel. The cast comes first so that the product is not computed as an
        // int.
        std::vector<unsigned char> px(size_t(w) * h * 4, 200);
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithRawData(px.data(), w, h));
        folder.write(name, "");  // makes the folders
        ASSERT_TRUE(image->saveToFile(folder.file(name)));
    }

    // Loads a layout, adds it to the running scene, and starts its timeline.
    // The timeline is kept in `timeline` (held: a finished one leaves the action manager).
    Node* play(const std::string& json, bool loop) {
        // Written as .json and loaded as .csb: the reader maps the name the game uses to the file
        // that exists. Each call replaces the same file, so a test plays one layout at a time.
        folder.write("anim/a.json", json);
        Node* root = LayoutReader::createNode("anim/a.csb");
        scene->addChild(root);
        timeline = LayoutReader::createTimeline("anim/a.csb");
        // The timeline gets its target before it is told to play, so the start frame is applied at
        // once, without a step of the main loop. TimelineStartedBeforeItRunsShowsTheStartFrame
        // does it the other way round.
        root->runAction(timeline.get());
        timeline->gotoFrameAndPlay(0, loop);
        return root;
    }
    // Steps the whole director, so other actions in the scene move along with the timeline.
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(kFrame);
    }

    // Has to stay above oldRoot and oldPaths, whose initialisers use it. They run when the fixture
    // is built, before SetUp changes the settings.
    FileUtils* files = FileUtils::getInstance();
    const std::string oldRoot = files->getResourceRoot();
    const std::vector<std::string> oldPaths = files->getSearchPaths();
    TempFolder folder;
    RefPtr<Scene> scene;
    // Filled by play() or by the test itself; it lets a test ask isDone() after the action has
    // ended.
    RefPtr<LayoutTimeline> timeline;
};

TEST_F(LayoutReaderTest, GameNamesMapToJsonFiles) {
    // Only an ending of exactly .csb is exchanged: the folder odd.csb keeps its name, and x.csbx
    // gets .json added. A name that already ends in .json stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"home/home.csb", "home/home.json"},
        {"home/home.json", "home/home.json"},
        {"home/home", "home/home.json"},
        {"odd.csb/x.csb", "odd.csb/x.json"},
        {"x.csbx", "x.csbx.json"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(LayoutReader::layoutFileName(in), out) << in;

    folder.write("home/home.json", R"({"root": {"name": "home"}})");
    folder.write("extra/panel.json", R"({"root": {"name": "panel"}})");
    EXPECT_EQ(LayoutReader::createNode("home/home.csb")->getName(), "home");
    // From here on the bare name is found in extra, although the root folder has no panel.json.
    files->addSearchPath("extra");
    EXPECT_EQ(LayoutReader::createNode("panel.csb")->getName(), "panel");
}

TEST_F(LayoutReaderTest, TreeCarriesEveryProperty) {
    folder.write("ui/tree.json", R"({
        "version": 1,
        // comments and trailing commas are allowed
        "root": {
            "name": "root", "size": [768, 1024],
            "children": [
                {"kind": "Sprite", "name": "bg", "tag": 4, "picture": "none/bg.png",
                 "position": [384, 512], "size": [700, 900], "anchor": [0, 1],
                 "scale": [2, -1.5], "rotation": 30, "opacity": 128, "visible": false, "z": -1,
                 "color": [10, 20, 30], "flipX": true, "flipY": true},
                {"kind": "Layer", "name": "layer", "z": 3},
                {"kind": "Node", "name": "group", "scale": 0.5,
                 "children": [{"name": "leaf", "tag": 9}, {"name": "leaf2"},]},
                {"kind": "Label", "name": "title", "text": "Hello", "fontSize": 30,
                 "textColor": [1, 2, 3, 4], "textArea": [200, 0], "textAlign": "center"},
            ],
        }
    })");
    // Held here because the tree is not added to a scene.
    RefPtr<Node> root(LayoutReader::createNode("ui/tree.csb"));
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(768, 1024));
    ASSERT_EQ(root->getChildrenCount(), 4u);
    // Draw order: z -1 first, then the z 0 children in file order, then z 3.
    const auto& kids = root->getChildren();
    EXPECT_EQ(kids[0]->getName(), "bg");
    EXPECT_EQ(kids[1]->getName(), "group");
    EXPECT_EQ(kids[2]->getName(), "title");
    EXPECT_EQ(kids[3]->getName(), "layer");

    auto* bg = dynamic_cast<Sprite*>(root->getChildByName("bg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getTag(), 4);
    EXPECT_EQ(bg->getPictureFile(), "none/bg.png");
    EXPECT_EQ(bg->getPosition(), Vec2(384, 512));
    EXPECT_EQ(bg->getContentSize(), Size(700, 900));  // missing picture: the layout's size
    EXPECT_EQ(bg->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(bg->getScaleX(), 2.0f);
    // A pair sets x and y apart, and negative values are kept. The single number of "group" below
    // goes to both.
    EXPECT_EQ(bg->getScaleY(), -1.5f);
    EXPECT_EQ(bg->getRotation(), 30.0f);
    EXPECT_EQ(bg->getOpacity(), 128);
    EXPECT_FALSE(bg->isVisible());
    EXPECT_EQ(bg->getLocalZOrder(), -1);
    EXPECT_EQ(bg->getColor(), Color3B(10, 20, 30));
    EXPECT_TRUE(bg->isFlippedX());
    EXPECT_TRUE(bg->isFlippedY());

    // Defaults of what the layout leaves out.
    Node* layer = root->getChildByName("layer");
    EXPECT_STREQ(layer->getKind(), "Layer");
    // The layout gives no size, so this is the window size from SetUp.
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    Node* group = root->getChildByName("group");
    EXPECT_STREQ(group->getKind(), "Node");
    EXPECT_EQ(group->getScaleX(), 0.5f);
    EXPECT_EQ(group->getScaleY(), 0.5f);
    Node* leaf2 = group->getChildByName("leaf2");
    // -1 stands for no tag, also where the layout's tag cannot be used.
    EXPECT_EQ(leaf2->getTag(), -1);
    EXPECT_EQ(leaf2->getOpacity(), 255);
    EXPECT_TRUE(leaf2->isVisible());
    // Plain nodes and layers have their anchor in the corner, while labels and sprites start with
    // it in the middle, as the title below shows.
    EXPECT_EQ(leaf2->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(leaf2->getContentSize(), Size(0, 0));
    EXPECT_EQ(group->getChildByTag(9)->getName(), "leaf");

    auto* title = dynamic_cast<Label*>(root->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Hello");
    EXPECT_EQ(title->getFontSize(), 30.0f);
    EXPECT_EQ(title->getTextColor(), Color4B(1, 2, 3, 4));
    // Only the width is fixed; the 0 in the layout leaves the height to the text.
    EXPECT_EQ(title->getDimensions().width, 200.0f);
    EXPECT_EQ(title->getHorizontalAlignment(), Label::HAlign::Center);
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LayoutReaderTest, SpriteSizeComesFromThePictureWhenItExists) {
    writePicture("pic/real.png", 10, 20);
    folder.write("s.json", R"({"root": {"children": [
        {"kind": "Sprite", "name": "real", "picture": "pic/real.png", "size": [300, 300]},
        {"kind": "Sprite", "name": "missing", "picture": "pic/none.png", "size": [300, 200]},
        {"kind": "Sprite", "name": "unsized", "picture": "pic/none2.png"},
        {"kind": "Sprite", "name": "blank", "size": [5, 6]}]}})");
    RefPtr<Node> root(LayoutReader::createNode("s.csb"));
    auto* real = dynamic_cast<Sprite*>(root->getChildByName("real"));
    auto* missing = dynamic_cast<Sprite*>(root->getChildByName("missing"));
    ASSERT_TRUE(real && missing);
    EXPECT_FALSE(real->isPlaceholder());
    // The picture's own 10 x 20 wins over the 300 x 300 in the layout.
    EXPECT_EQ(real->getContentSize(), Size(10, 20));
    EXPECT_TRUE(missing->isPlaceholder());
    EXPECT_EQ(missing->getContentSize(), Size(300, 200));
    EXPECT_EQ(missing->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // With neither a picture nor a size, the placeholder falls back to 64 x 64.
    EXPECT_EQ(root->getChildByName("unsized")->getContentSize(), Size(64, 64));
    // A sprite that names no picture at all still takes the size from the layout.
    EXPECT_EQ(root->getChildByName("blank")->getContentSize(), Size(5, 6));
}

TEST_F(LayoutReaderTest, MissingOrBrokenLayoutGivesAnEmptyNode) {
    // The cases go from no text over broken JSON to valid JSON of the wrong shape. The last one
    // has a zero byte inside, so its length is given by sizeof minus the closing zero; a plain
    // literal would end at that byte.
    const std::string broken[] = {
        "", "{", "[]", "{}", "null", R"({"root": 5})", R"({"root": []})", R"({"root": {"name": "x"})",
        std::string("{\"root\": {\0}}", sizeof("{\"root\": {\0}}") - 1),
    };
    for (const std::string& text : broken) {
        folder.write("bad.json", text);
        Node* node = LayoutReader::createNode("bad.csb");
        ASSERT_NE(node, nullptr) << text;
        EXPECT_STREQ(node->getKind(), "Node");
        EXPECT_EQ(node->getChildrenCount(), 0u);
        // One case names its root "x" but lacks the last brace. The empty name shows that nothing
        // is taken from a text that fails to parse.
        EXPECT_EQ(node->getName(), "");
        // The timeline follows the same rule: never null, just without length.
        LayoutTimeline* empty = LayoutReader::createTimeline("bad.csb");
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->getDuration(), 0);
    }
    Node* missing = LayoutReader::createNode("nowhere/none.csb");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    // The caller uses it as usual, timeline included.
    scene->addChild(missing);
    timeline = LayoutReader::createTimeline("nowhere/none.csb");
    missing->runAction(timeline.get());
    timeline->gotoFrameAndPlay(0, false);
    frames(2);
    // A timeline of length 0 that does not loop ends as soon as it runs, so code waiting for the
    // end goes on.
    EXPECT_TRUE(timeline->isDone());
}

TEST_F(LayoutReaderTest, BadPartsAreSkippedAndTheRestLoads) {
    // Values of the wrong type or length are dropped one by one and the property keeps its
    // default; the node around them still loads.
    folder.write("partial.json", R"({"root": {"tag": "seven", "children": [
        5,
        {"name": "ok", "position": "left", "tag": 2.5, "opacity": 999, "scale": [1, 2, 3],
         "visible": 1, "unknownKey": true, "children": {"not": "a list"}},
        {"kind": "Gadget", "name": "odd"},
        {"kind": "Label", "name": "t", "text": 12, "fontSize": -3}]}})");
    RefPtr<Node> root(LayoutReader::createNode("partial.csb"));
    EXPECT_EQ(root->getTag(), -1);
    // The bare 5 is no node and is left out; the other three entries count.
    ASSERT_EQ(root->getChildrenCount(), 3u);
    Node* ok = root->getChildByName("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getPosition(), Vec2(0, 0));
    // 2.5 is no whole number, so it is dropped rather than rounded to 2 or 3.
    EXPECT_EQ(ok->getTag(), -1);
    EXPECT_EQ(ok->getOpacity(), 255);  // clamped
    // Three numbers fit neither form of scale, so not even the first is used.
    EXPECT_EQ(ok->getScaleX(), 1.0f);
    EXPECT_TRUE(ok->isVisible());
    // An unknown kind becomes a plain node, so its name can still be found.
    EXPECT_STREQ(root->getChildByName("odd")->getKind(), "Node");
    auto* label = dynamic_cast<Label*>(root->getChildByName("t"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "");
    // The negative size is not taken over; the label keeps one it can draw with.
    EXPECT_GT(label->getFontSize(), 0.0f);
}

TEST_F(LayoutReaderTest, DeepNestingIsCutNotFatal) {
    std::string json = R"({"root": )";
    // 50 levels past the limit, so a reader that did not stop would be caught by the count below.
    const int levels = LayoutReader::kMaxDepth + 50;
    for (int i = 0; i < levels; ++i) json += R"({"name": "n", "children": [)";
    // The innermost node, with no children of its own. The loop after it closes one list and one
    // object for each level opened above.
    json += "{}";
    for (int i = 0; i < levels; ++i) json += "]}";
    json += "}";
    RefPtr<Node> root(LayoutReader::createNodeFromText(json));
    int depth = 0;
    // Follows the first child down and counts steps, not nodes, so the root is depth 0. Uncut, the
    // count would be kMaxDepth + 50.
    for (Node* n = root.get(); n->getChildrenCount() > 0; n = n->getChildren()[0]) ++depth;
    EXPECT_EQ(depth, LayoutReader::kMaxDepth);
}

TEST_F(LayoutReaderTest, LoadingBarsAndBitmapLabelsAreKindsOfTheirOwn) {
    RefPtr<Node> root(LayoutReader::createNodeFromText(R"({"root": {"children": [
        {"kind": "LoadingBar", "name": "bar", "picture": "ui/bar.png", "percent": 40},
        {"kind": "LabelBMFont", "name": "jindu", "text": "40%", "font": "fonts/missing.fnt"}]}})"));
    // The cast gives null for any other kind, so this checks the type as well as the name.
    auto* bar = dynamic_cast<LoadingBar*>(root->getChildByName("bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    // A font that cannot be read still gives a label node to find and update.
    auto* label = dynamic_cast<LabelBMFont*>(root->getChildByName("jindu"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "40%");
}

// One second of animation on one sprite. The key frames leave out properties on purpose: rotation
// has no key at 30, and the picture and visibility have none at 60, so each property has to run
// between its own keys.
const char* const kStarLayout = R"({
    "root": {"name": "root", "children": [
        {"kind": "Sprite", "name": "star", "picture": "fx/star1.png", "size": [40, 40]}]},
    "timeline": {"duration": 60, "tracks": [
        {"name": "star", "frames": [
            {"frame": 0, "position": [0, 0], "opacity": 0, "scale": 1, "rotation": 0, "visible": true,
             "picture": "fx/star1.png"},
            {"frame": 30, "position": [30, 60], "opacity": 240, "scale": [2, 3], "visible": false,
             "picture": "fx/star2.png"},
            {"frame": 60, "position": [60, 0], "opacity": 100, "scale": 1, "rotation": 90}]}]}
})";

TEST_F(LayoutReaderTest, TimelineBlendsKeyFramesAndStopsOnTheLast) {
    Node* root = play(kStarLayout, false);
    Node* star = root->getChildByName("star");
    EXPECT_EQ(timeline->getDuration(), 60);
    // Frame 0 shows at once.
    EXPECT_EQ(star->getOpacity(), 0);
    EXPECT_TRUE(star->isVisible());

    // Halfway from frame 0 to 30, so x is 15 of 30, y is 30 of 60 and the opacity 120 of 240. The
    // scale has gone from (1, 1) halfway to (2, 3). Rotation is a quarter of the way to 90.
    frames(15);
    EXPECT_NEAR(star->getPositionX(), 15, 1e-3);
    EXPECT_NEAR(star->getPositionY(), 30, 1e-3);
    EXPECT_EQ(star->getOpacity(), 120);
    EXPECT_NEAR(star->getScaleX(), 1.5, 1e-4);
    EXPECT_NEAR(star->getScaleY(), 2.0, 1e-4);
    EXPECT_NEAR(star->getRotation(), 22.5, 1e-3);  // rotation has keys at 0 and 60 only
    // Visibility and picture cannot be blended; they hold the value of frame 0 until the next key
    // is reached.
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(star->getPictureFile(), "fx/star1.png");

    frames(15);  // frame 30: steps happen on the key frame
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(star->getPictureFile(), "fx/star2.png");
    EXPECT_EQ(star->getOpacity(), 240);

    frames(30);  // frame 60: exactly the last key frame, and done
    // Compared exactly: the last frame has to be the key's own values, not a blend that comes
    // close.
    EXPECT_EQ(star->getPosition(), Vec2(60, 0));
    EXPECT_EQ(star->getOpacity(), 100);
    EXPECT_EQ(star->getScaleX(), 1.0f);
    EXPECT_EQ(star->getRotation(), 90.0f);
    EXPECT_TRUE(timeline->isDone());
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);

    // A value the timeline never sets; if the timeline still wrote to the node, the opacity would
    // go back to 100.
    star->setOpacity(7);
    frames(10);
    EXPECT_EQ(star->getOpacity(), 7);  // a finished timeline leaves the node alone
}

TEST_F(LayoutReaderTest, LoopingTimelineWrapsToTheStart) {
    Node* root = play(kStarLayout, true);
    Node* star = root->getChildByName("star");
    // 615 frames are ten full rounds and 15 more, so the values match frame 15 of the first round.
    // The tolerance is wider than above because the rounding of that many time steps adds up.
    frames(60 * 10 + 15);
    EXPECT_FALSE(timeline->isDone());
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(timeline->getCurrentFrame(), 15, 0.01);
    EXPECT_NEAR(star->getPositionX(), 15, 0.01);
    // Frame 30 hid the star and changed its picture. Going back to the start has to undo both, as
    // the next keys would not.
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(star->getPictureFile(), "fx/star1.png");  // the picture came back too
}

TEST_F(LayoutReaderTest, OneShotNodeRemovedAfterDurationShowsItsLastFrame) {
    // How the game plays a one-shot layout: the timeline once, and beside it a
    // delay of duration / 60 s and a removal.
    RefPtr<Node> root(play(kStarLayout, false));
    // The RefPtr above keeps the tree alive after RemoveSelf has taken it off the scene, so the
    // star can still be read at the end.
    Node* star = root->getChildByName("star");
    // 60 / 60 gives a delay of one second, so the removal falls in the same frame as the
    // timeline's end. The timeline has to make its last step before it, or the star would stop
    // short of (60, 0).
    root->runAction(Sequence::create(DelayTime::create(float(timeline->getDuration()) / 60), RemoveSelf::create()));
    frames(59);
    EXPECT_EQ(root->getParent(), scene.get());
    EXPECT_FALSE(timeline->isDone());
    frames(1);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(star->getPosition(), Vec2(60, 0));
}

TEST_F(LayoutReaderTest, TracksFindNodesByNameTagOrRoot) {
    // A track with both name and tag needs both to match, which picks the second "lang". A tag
    // alone finds the first, and a track with neither moves the root. "ghost" matches nothing and
    // is ignored.
    Node* root = play(R"({
        "root": {"children": [
            {"name": "lang", "tag": 1}, {"name": "lang", "tag": 2}, {"name": "other", "tag": 2}]},
        "timeline": {"tracks": [
            {"name": "lang", "tag": 2, "frames": [{"frame": 0, "opacity": 10}, {"frame": 20, "opacity": 20}]},
            {"tag": 1, "frames": [{"frame": 0, "rotation": 5}]},
            {"frames": [{"frame": 0, "position": [7, 8]}]},
            {"name": "ghost", "frames": [{"frame": 0, "opacity": 1}]}]}
    })",
                       false);
    EXPECT_EQ(timeline->getDuration(), 20);  // no duration given: the last key frame
    const auto& kids = root->getChildren();
    EXPECT_EQ(kids[0]->getRotation(), 5.0f);
    EXPECT_EQ(kids[0]->getOpacity(), 255);
    EXPECT_EQ(kids[1]->getOpacity(), 10);
    // Shares tag 2 with the first track but not its name, so it stays as it was.
    EXPECT_EQ(kids[2]->getOpacity(), 255);
    EXPECT_EQ(root->getPosition(), Vec2(7, 8));
    frames(20);
    EXPECT_EQ(kids[1]->getOpacity(), 20);
    EXPECT_TRUE(timeline->isDone());
}

TEST_F(LayoutReaderTest, TweenFalseHoldsUntilTheNextKeyFrame) {
    // The key frames are listed out of order, 10 before 0, and the hold applies from frame 10 on.
    Node* root = play(R"({
        "root": {"children": [{"name": "n"}]},
        "timeline": {"duration": 20, "tracks": [{"name": "n", "frames": [
            {"frame": 10, "position": [100, 0], "tween": false},
            {"frame": 0, "position": [0, 0]},
            {"frame": 20, "position": [200, 0]}]}]}
    })",
                      false);
    Node* n = root->getChildByName("n");
    frames(5);
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3);  // key frames sorted by frame
    // Now at frame 14. A blend towards 200 would give 140 here.
    frames(9);
    EXPECT_EQ(n->getPositionX(), 100.0f);  // held, not blended
    // Frame 20: the value jumps from 100 to 200 on the key.
    frames(6);
    EXPECT_EQ(n->getPositionX(), 200.0f);
}

TEST_F(LayoutReaderTest, AnimatedNodeRemovedMidwayIsSkipped) {
    Node* root = play(kStarLayout, true);
    frames(10);
    root->getChildByName("star")->removeFromParent();
    // 110 frames in all, so the timeline also passes its end at 60 and starts over with the star
    // gone.
    frames(100);  // the star is freed; the timeline goes on without it
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(LayoutReaderTest, TimelineStartedBeforeItRunsShowsTheStartFrame) {
    folder.write("anim/b.json", kStarLayout);
    Node* root = LayoutReader::createNode("anim/b.csb");
    scene->addChild(root);
    timeline = LayoutReader::createTimeline("anim/b.csb");
    // There is no target yet, so frame 30 has to be remembered and applied when runAction supplies
    // one. The check after it runs no frame in between.
    timeline->gotoFrameAndPlay(30, false);
    root->runAction(timeline.get());
    EXPECT_EQ(root->getChildByName("star")->getPosition(), Vec2(30, 60));
    // From frame 30 it takes only 30 more to reach the end at 60.
    frames(30);
    EXPECT_TRUE(timeline->isDone());
    EXPECT_EQ(root->getChildByName("star")->getPosition(), Vec2(60, 0));
}

}  // namespace
