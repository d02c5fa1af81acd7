/*
 * Checks that what a stage shows of a hand, nail or foot can be captured into a render texture and
 * pasted onto the same or a later screen, looking at rendered pixels as well as at the node tree.
 * Each test builds a small layout by name and tag below a StageView's root, calls an onSave
 * method, reads the snapshot back from QuibData, and mostly goes on to call an addSave method.
 * QuibData carries the snapshot from one screen to the next, so much of the checking is about who
 * still holds it and which node is its parent. The snapshots, the progress flags and the
 * decoration frame live in singletons, so the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibData.h"
#include "framework/SaveFaceView.h"
#include "framework/SelectOperateManager.h"
#include "framework/SelectOperateView.h"
#include "support/PixelProbe.h"

using namespace engine;
using testsupport::describe;
using testsupport::near;
using testsupport::pixelAt;

namespace {

// The canvas and the director's window share this size, so a node's place on the screen can be
// used unchanged as the pixel to probe.
constexpr int kW = 768, kH = 1024;
const Color4B kRed(220, 30, 30, 255);
const Color4B kBlue(30, 30, 220, 255);
const Color4B kBlack(0, 0, 0, 255);

// A stage whose layout the test builds by hand.
class StageView : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(StageView)
    StageView() = default;
    // Runs before newStage() hands the view out, since the tests fill root() straight away. The
    // root has no size, scale or offset of its own, so a child's position is its screen position
    // until a test scales the root.
    void onRun() override {
        Node* root = Node::create();
        setUINode(root);
        addChild(root);
    }
    Node* root() const { return getUINode(); }
};

// Left half red, right half blue: a misplaced or mirrored copy shows.
Texture2D* twoColourTexture(int w, int h) {
    // The cast comes first so that the whole product is worked out in size_t; 120 x 80 pixels of 4
    // bytes make 38400.
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer halving: with a width of 120, columns 0 to 59 are red and 60 to 119 blue. An
            // odd width would give blue the extra column.
            const Color4B c = x < w / 2 ? kRed : kBlue;
            // Rows follow one another without padding, so pixel (60, 1) of a 120 wide picture
            // starts at byte (120 + 60) * 4 = 720.
            unsigned char* p = &px[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    RefPtr<Image> image(Image::create());
    image->initWithRawData(px.data(), w, h);
    return Texture2D::createWithImage(image.get());
}


// Looks at direct children only. A snapshot pasted onto a finger or a hand deeper in the layout is
// not counted, which is what the pile-up tests need.
int renderTexturesOn(Node* node) {
    int n = 0;
    for (Node* child : node->getChildren()) n += dynamic_cast<RenderTexture*>(child) != nullptr;
    return n;
}

// Gives each test a software canvas behind the director, a running scene and one empty stage. The
// director and the managers are process-wide, so whatever SetUp or a test puts into them has to be
// taken out in TearDown.
class SaveFaceViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs, so TearDown has to
        // cope with a scene and a picture that were never made.
        ASSERT_TRUE(canvas.ok());
        Director::getInstance()->setWinSize(Size(kW, kH));
        Director::getInstance()->setRenderer(&canvas.renderer());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        stage = newStage();
        picture = twoColourTexture(120, 80);
    }
    void TearDown() override {
        // The snapshots are dropped first, while the scene and the renderer are still in place.
        // Left in QuibData they would reach the next test, and the one that expects every field to
        // be empty relies on this.
        QuibData::getInstance()->releaseSnapshots();
        QuibData::getInstance()->resetToDefaults();
        SelectOperateManager::getInstance()->removeSelectOperate();
        picture.reset();
        Director::getInstance()->reset();
        // The canvas dies with the fixture right after TearDown, so the director must not keep a
        // pointer to its renderer.
        Director::getInstance()->setRenderer(nullptr);
        // Drained last, so that objects the steps above let go of, but the pool still holds, are
        // freed while the canvas exists.
        AutoreleasePool::instance().drain();
    }
    // The scene keeps the view alive, which is why a raw pointer is enough. Earlier stages stay on
    // the scene beside the new one until a test removes them.
    StageView* newStage() {
        StageView* view = StageView::create();
        scene->addChild(view);
        return view;
    }
    // A named, sized node that draws nothing. Its anchor is its middle, so the position given is
    // its centre. Many callers pass a size of 0 x 0 for a parent: the anchor then shifts nothing,
    // and a child at (0, 0) stands exactly on the parent's own point.
    static Node* box(Node* parent, const std::string& name, Vec2 at, Size size, int tag = -1) {
        Node* n = Node::create();
        n->setName(name);
        n->setTag(tag);
        n->setContentSize(size);
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(at);
        parent->addChild(n);
        return n;
    }
    // Unlike box(), this draws: the sprite takes the picture's 120 x 80 and is centred on the
    // given point.
    Sprite* paint(Node* parent, const std::string& name, Vec2 at, int tag = -1) {
        Sprite* s = Sprite::createWithTexture(picture.get());
        s->setName(name);
        s->setTag(tag);
        s->setPosition(at);
        parent->addChild(s);
        return s;
    }
    // The pixels are read only after one turn of the main loop has drawn the scene, so changes
    // made to the tree just before the call are in the image.
    RefPtr<Image> frame() {
        Director::getInstance()->mainLoop(1.0f / 60);
        return RefPtr<Image>(canvas.readPixels());
    }

    // Declared first and therefore destroyed last: members go in reverse order, so the picture's
    // reference is released before the canvas.
    SoftwareCanvas canvas{kW, kH};
    Scene* scene = nullptr;
    StageView* stage = nullptr;
    RefPtr<Texture2D> picture;
};

// --- capture and paste, in pixels --------------------------------------------------------

TEST_F(SaveFaceViewTest, APastedHandLandsWhereItStoodOnTheNextScreen) {
    // The nail-art stage: the hand drawn at (300, 450), 1.5 times its 120 x 80.
    stage->root()->setScale(1.5f);
    // The root scales about the origin, so (200, 300) becomes (300, 450), and the drawn hand
    // covers x 210 to 390 and y 390 to 510. The pixel checks further down probe just inside and
    // just outside these edges.
    paint(stage->root(), "shou_left", {200, 300});
    stage->onSaveLeftShou();
    RenderTexture* snapshot = QuibData::getInstance()->getSaveShouLeft();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_FLOAT_EQ(snapshot->getContentSize().width, 180);
    EXPECT_FLOAT_EQ(snapshot->getContentSize().height, 120);
    // It holds the hand's pixels only, not the window's; the anchor is the point
    // where the hand stood.
    EXPECT_EQ(snapshot->getPixelsWide(), 180);
    EXPECT_EQ(snapshot->getPixelsHigh(), 120);
    // The anchor is a fraction of the captured box, so the origin plus anchor times size must give
    // back the hand's point. With an origin of 210 and an anchor of 0.5 that is 210 + 0.5 * 180 =
    // 300.
    const Vec2 anchor = snapshot->getSprite()->getAnchorPoint();
    EXPECT_FLOAT_EQ(snapshot->getCaptureOrigin().x + anchor.x * 180, 300);
    EXPECT_FLOAT_EQ(snapshot->getCaptureOrigin().y + anchor.y * 120, 450);

    // The ring stage replaces it; its hand stands in the same place, its plain nails go.
    stage->removeFromParent();
    // The first stage is off the scene by now. The snapshot pointer stays usable because QuibData
    // holds a reference of its own.
    StageView* rings = newStage();
    rings->root()->setScale(1.5f);
    Node* hand = box(rings->root(), "wuzhi_left", {200, 300}, {0, 0});
    // The target sits at (0, 0) in a parent without size, so its centre is the parent's point,
    // (300, 450) on the screen, where the first stage drew the hand.
    Node* target = box(hand, "wuzhi", {0, 0}, {120, 80});
    box(target, "zhijia1", {10, 10}, {5, 5});
    box(target, "pn_shou2_30_7_31", {10, 10}, {5, 5});
    // On the ring hand the paste removes the plain nails by name and leaves other children alone.
    // A showcase hand, by contrast, is emptied, as the progress flag test shows.
    Node* kept = box(target, "gaoguang", {10, 10}, {5, 5});
    rings->addSaveLeftShou();
    EXPECT_EQ(snapshot->getParent(), target);
    EXPECT_EQ(target->getChildByName("zhijia1"), nullptr);
    EXPECT_EQ(target->getChildByName("pn_shou2_30_7_31"), nullptr);
    EXPECT_EQ(kept->getParent(), target);

    // The snapshot is already 180 wide and now hangs under a root scaled by 1.5, so the paste has
    // to undo that scale. Otherwise it would be 270 wide, reach from 165 to 435, and colour the
    // probe at x 205 that must stay black.
    RefPtr<Image> image = frame();
    EXPECT_TRUE(near(pixelAt(*image, 300 - 60, 450), kRed)) << describe(pixelAt(*image, 240, 450), kRed);
    EXPECT_TRUE(near(pixelAt(*image, 300 + 60, 450), kBlue)) << describe(pixelAt(*image, 360, 450), kBlue);
    EXPECT_TRUE(near(pixelAt(*image, 300 - 85, 450 + 55), kRed));
    EXPECT_TRUE(near(pixelAt(*image, 300 + 85, 450 - 55), kBlue));
    EXPECT_TRUE(near(pixelAt(*image, 300 - 95, 450), kBlack)) << "nothing outside the hand";
    EXPECT_TRUE(near(pixelAt(*image, 300, 450 + 65), kBlack));
}

// The side in QuibData picks the hand by tag and the type picks the finger by tag, here hand 2 and
// finger 3. The finger with tag 1 is there to catch a paste that goes to the wrong one.
TEST_F(SaveFaceViewTest, TheBigNailIsPastedMirroredOntoTheChosenFinger) {
    QuibData::getInstance()->setShou3LeftOrRight(2);
    QuibData::getInstance()->setShou3Type(3);
    Node* big = box(stage->root(), "dashouzhi", {200, 700}, {0, 0});
    paint(big, "zhijia", {0, 0});
    Node* hand = box(stage->root(), "hand", {0, 0}, {kW, kH}, 2);
    // With the anchor in the corner, positions inside the hand are screen positions. With box()'s
    // centre anchor the hand's corner would lie at (-384, -512), and the finger at (500, 300)
    // would be drawn off the screen, at (116, -212).
    hand->setAnchorPoint({0, 0});
    box(hand, "finger", {100, 100}, {60, 40}, 1);
    Node* finger = box(hand, "finger", {500, 300}, {60, 40}, 3);
    box(finger, "old_nail", {0, 0}, {10, 10});

    stage->onSaveShouZhi();
    RenderTexture* snapshot = QuibData::getInstance()->getSaveShouZhi();
    ASSERT_NE(snapshot, nullptr);
    // This capture leaves its snapshot hidden on the stage, so the paste has to make it visible
    // again.
    EXPECT_FALSE(snapshot->isVisible());
    stage->addSaveShouZhi();
    EXPECT_EQ(snapshot->getParent(), finger);
    EXPECT_EQ(finger->getChildrenCount(), 1u);
    EXPECT_TRUE(snapshot->isVisible());
    EXPECT_FLOAT_EQ(snapshot->getScaleX(), -0.5f);
    EXPECT_FLOAT_EQ(snapshot->getScaleY(), 0.5f);

    // At half size the 120 wide nail covers x 470 to 530 around the finger. The negative x scale
    // flips it about its anchor, so the red left half ends up on the right, and x 535 is already
    // outside.
    RefPtr<Image> image = frame();
    // Half size and mirrored: blue on the left of the finger, red on its right.
    EXPECT_TRUE(near(pixelAt(*image, 500 - 15, 300), kBlue)) << describe(pixelAt(*image, 485, 300), kBlue);
    EXPECT_TRUE(near(pixelAt(*image, 500 + 15, 300), kRed)) << describe(pixelAt(*image, 515, 300), kRed);
    EXPECT_TRUE(near(pixelAt(*image, 500 + 35, 300), kBlack));
    // The big nail itself is still drawn as it is.
    EXPECT_TRUE(near(pixelAt(*image, 200 - 30, 700), kRed));
}

TEST_F(SaveFaceViewTest, CopyToEveryFingerGivesEachNailItsOwnMirroredSixteenBitSprite) {
    QuibData::getInstance()->setShou3LeftOrRight(1);
    Node* big = box(stage->root(), "dashouzhi", {200, 700}, {0, 0});
    paint(big, "zhijia", {0, 0});
    Node* hand = box(stage->root(), "hand", {0, 0}, {kW, kH}, 1);
    hand->setAnchorPoint({0, 0});
    std::vector<Node*> nails;
    // Five nails with tags 1 to 5 at x 100, 220, 340, 460 and 580. Each starts with a child of its
    // own, which the copy has to replace.
    for (int i = 0; i < 5; ++i) {
        nails.push_back(box(hand, "zhijia", {100.0f + 120 * i, 300}, {60, 40}, i + 1));
        box(nails.back(), "plain", {0, 0}, {10, 10});
    }
    // Lies in the same hand but has another name and the default tag of -1, so it must receive no
    // copy.
    Node* notANail = box(hand, "gaoguang", {400, 500}, {60, 40});

    stage->onSaveShouZhi();
    RenderTexture* snapshot = QuibData::getInstance()->getSaveShouZhi();
    Node* snapshotParent = snapshot->getParent();
    stage->addSaveAllShouZhi();
    EXPECT_EQ(snapshot->getParent(), snapshotParent) << "the snapshot itself stays where it is";
    EXPECT_EQ(notANail->getChildrenCount(), 0u);
    for (Node* nail : nails) {
        ASSERT_EQ(nail->getChildrenCount(), 1u);
        // A node can have only one parent, so the one snapshot cannot hang on five nails. Each
        // nail gets a sprite instead, with a texture other than the snapshot's.
        auto* copy = dynamic_cast<Sprite*>(nail->getChildren()[0]);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy->getTexture(), snapshot->getTexture());
        // The copy must turn and scale about the same point as the snapshot. With another anchor
        // the mirrored nail would be shifted sideways off the finger.
        EXPECT_EQ(copy->getAnchorPoint(), snapshot->getSprite()->getAnchorPoint());
        EXPECT_FLOAT_EQ(copy->getScaleX(), -0.5f);
        EXPECT_FLOAT_EQ(copy->getScaleY(), 0.5f);
    }

    // The expected colours keep the top four bits of a channel and spread them over 0 to 255
    // again: 220 >> 4 is 13 and 13 * 17 is 221, while 30 >> 4 is 1 and gives 17.
    RefPtr<Image> image = frame();
    // 4 bits a channel: 220 -> 221, 30 -> 17.
    const Color4B red4(221, 17, 17, 255), blue4(17, 17, 221, 255);
    // The first and the last nail, at x 100 and 580, stand for the row. Each is 60 wide after
    // halving, so 15 to either side lies inside it.
    for (int i : {0, 4}) {
        const int x = 100 + 120 * i;
        EXPECT_TRUE(near(pixelAt(*image, x - 15, 300), blue4)) << describe(pixelAt(*image, x - 15, 300), blue4);
        EXPECT_TRUE(near(pixelAt(*image, x + 15, 300), red4)) << describe(pixelAt(*image, x + 15, 300), red4);
    }
}

TEST_F(SaveFaceViewTest, TheFootIsCapturedHiddenAndShownWhenPasted) {
    Node* foot = box(stage->root(), "jiao_left", {300, 400}, {120, 80});
    paint(foot, "toe", {60, 40});
    // The paste goes into this child of the foot, not into the foot itself. Toe and target share
    // the foot's centre, (60, 40) in its 120 x 80 box, which is also where the snapshot must end
    // up.
    Node* target = box(foot, "jiao", {60, 40}, {120, 80});
    box(target, "old", {0, 0}, {1, 1});
    stage->onSaveLeftJiao();
    RenderTexture* snapshot = QuibData::getInstance()->getSaveJiaoLeft();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_FALSE(snapshot->isVisible());
    stage->addSaveLeftJiao();
    EXPECT_TRUE(snapshot->isVisible());
    ASSERT_EQ(target->getChildrenCount(), 1u);
    EXPECT_EQ(target->getChildren()[0], snapshot);
    EXPECT_FLOAT_EQ(snapshot->getScaleX(), 1);
    EXPECT_EQ(snapshot->getPosition(), Vec2(60, 40));
}

// --- which node each capture takes --------------------------------------------------------

TEST_F(SaveFaceViewTest, EachCaptureTakesItsNodeHidesItsExtrasAndFillsItsField) {
    using Capture = void (SaveFaceView::*)();
    using Field = RenderTexture* (QuibData::*)() const;
    // One row for each capture: the path of the node it takes below the root, the nodes it must
    // hide, the QuibData field it fills, and whether the snapshot itself is left hidden on the
    // stage.
    struct Case {
        const char* name;
        Capture capture;
        const char* node;
        std::vector<const char*> extras;
        Field field;
        bool hiddenAfter;
    };
    // The foot nodes appear twice: jiao_left fills one field with a hidden snapshot and, for the
    // Show capture, another field with a visible one. The last two rows likewise take the same
    // face node into different fields.
    const std::vector<Case> cases = {
        {"ShouZhi", &SaveFaceView::onSaveShouZhi, "dashouzhi/zhijia", {}, &QuibData::getSaveShouZhi, true},
        {"LeftShou", &SaveFaceView::onSaveLeftShou, "shou_left",
         {"shou_left/pn_yz1_31_40", "shou_left/pn_shou1_29_42"}, &QuibData::getSaveShouLeft, false},
        {"RightShou", &SaveFaceView::onSaveRightShou, "shou_right",
         {"shou_right/pn_shou1_29_42_187", "shou_right/pn_yz1_31_40_185"}, &QuibData::getSaveShouRight, false},
        {"LeftJiao", &SaveFaceView::onSaveLeftJiao, "jiao_left", {}, &QuibData::getSaveJiaoLeft, true},
        {"RightJiao", &SaveFaceView::onSaveRightJiao, "jiao_right", {}, &QuibData::getSaveJiaoRight, true},
        {"ShowLeftShou", &SaveFaceView::onSaveShowLeftShou, "wuzhi_left",
         {"wuzhi_left/wuzhi/yingzi_27", "wuzhi_left/wuzhi/pn_shou1_29_5_29", "wuzhi_left/jiantou"},
         &QuibData::getSaveShowLeftShou, false},
        {"ShowRightShou", &SaveFaceView::onSaveShowRightShou, "wuzhi_right",
         {"wuzhi_right/wuzhi/yingzi", "wuzhi_right/wuzhi/pn_shou1_29_5", "wuzhi_right/jiantou"},
         &QuibData::getSaveShowRightShou, false},
        {"ShowLeftJiao", &SaveFaceView::onSaveShowLeftJiao, "jiao_left", {}, &QuibData::getSaveShowLeftJiao, false},
        {"ShowRightJiao", &SaveFaceView::onSaveShowRightJiao, "jiao_right", {}, &QuibData::getSaveShowRightJiao,
         false},
        {"Face", &SaveFaceView::onSaveFace, "face", {}, &QuibData::getSaveFace, false},
        {"Jiao", &SaveFaceView::onSaveJiao, "face", {}, &QuibData::getSaveJiao, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageView* view = newStage();
        view->root()->setScale(2);
        // The node, under a parent of its own, with its extras below it.
        const std::string path = c.node;
        Node* parent = view->root();
        if (const size_t slash = path.find('/'); slash != std::string::npos)
            parent = box(parent, path.substr(0, slash), {100, 100}, {0, 0});
        // Without a slash, find() returns npos, and npos + 1 wraps to 0, so the whole path is the
        // name. For "dashouzhi/zhijia" the part after the slash is left.
        Node* node = box(parent, path.substr(path.find('/') + 1), {50, 60}, {30, 20});
        node->setScale(1.5f, 0.5f);
        for (const char* extra : c.extras) {
            Node* at = view->root();
            std::string rest = extra;
            // Walks the path one name at a time and makes a node only where none exists. For the
            // two extras below "wuzhi_left/wuzhi" the second reuses the first one's parents; a
            // second node of the same name would hide one extra from a lookup by name.
            for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
                const std::string name = rest.substr(0, slash);
                at = at->getChildByName(name) ? at->getChildByName(name) : box(at, name, {0, 0}, {1, 1});
            }
            box(at, rest, {0, 0}, {1, 1});
        }

        (view->*c.capture)();
        RenderTexture* snapshot = (QuibData::getInstance()->*c.field)();
        ASSERT_NE(snapshot, nullptr);
        // The snapshot hangs on the view and not on the scaled root, so the root's scale of 2,
        // already part of the captured size, is not applied again.
        EXPECT_EQ(snapshot->getParent(), view);
        // These layouts are boxes that draw nothing, and the texture has the window's size. The
        // painted hand of the first test gave a texture of only its own 180 x 120.
        EXPECT_EQ(snapshot->getPixelsWide(), kW);
        EXPECT_EQ(snapshot->getPixelsHigh(), kH);
        EXPECT_EQ(snapshot->isVisible(), !c.hiddenAfter);
        // Drawn size: 30 x 20, scaled 1.5 x 0.5 under a root scaled 2.
        EXPECT_FLOAT_EQ(snapshot->getContentSize().width, 90);
        EXPECT_FLOAT_EQ(snapshot->getContentSize().height, 20);
        // For a node right below the root, (50, 60) doubles to (100, 120), an anchor of 100 / 768
        // and 120 / 1024. For the nail, whose parent stands at (200, 200), the point is (300,
        // 320).
        const Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
        EXPECT_FLOAT_EQ(snapshot->getSprite()->getAnchorPoint().x, world.x / kW);
        EXPECT_FLOAT_EQ(snapshot->getSprite()->getAnchorPoint().y, world.y / kH);
        for (const char* extra : c.extras) {
            Node* at = view->root();
            std::string rest = extra;
            for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1))
                at = at->getChildByName(rest.substr(0, slash));
            // The extras are still hidden after the capture has returned: it does not show them
            // again.
            EXPECT_FALSE(at->getChildByName(rest)->isVisible()) << extra;
        }
        view->removeFromParent();
    }
}

TEST_F(SaveFaceViewTest, TheNailSnapshotLeavesTheDecorationFrameOut) {
    Node* big = box(stage->root(), "dashouzhi", {200, 700}, {0, 0});
    Sprite* nail = paint(big, "zhijia", {0, 0});
    Node* decoration = box(nail, "zhuangshi", {60, 40}, {20, 20});
    SelectOperateView* frameView =
        SelectOperateManager::getInstance()->addSelectOperate(decoration, {-50, -50}, {50, 50});
    ASSERT_NE(frameView, nullptr);
    // The capture takes the frame off the scene. This extra reference keeps the object alive so
    // that its parent can still be asked for afterwards.
    RefPtr<SelectOperateView> watch(frameView);
    stage->onSaveShouZhi();
    EXPECT_EQ(frameView->getParent(), nullptr);
    EXPECT_EQ(SelectOperateManager::getInstance()->getCurrent(), nullptr);
    EXPECT_EQ(decoration->getParent(), nail);
}

TEST_F(SaveFaceViewTest, ACaptureOfANodeTheLayoutLacksKeepsTheOldSnapshot) {
    paint(stage->root(), "jiao_left", {300, 400});
    stage->onSaveShowLeftJiao();
    RenderTexture* first = QuibData::getInstance()->getSaveShowLeftJiao();
    ASSERT_NE(first, nullptr);
    // The first stage and its foot are still on the scene, so this also shows that a capture
    // searches its own view only. Finding nothing, it must neither clear the field nor leave an
    // empty texture on the view.
    StageView* bare = newStage();
    bare->onSaveShowLeftJiao();
    EXPECT_EQ(QuibData::getInstance()->getSaveShowLeftJiao(), first);
    EXPECT_EQ(renderTexturesOn(bare), 0);
}

// --- no pile-up ---------------------------------------------------------------------------

TEST_F(SaveFaceViewTest, RepeatedCapturesKeepOneTextureOnTheScreen) {
    Node* big = box(stage->root(), "dashouzhi", {200, 700}, {0, 0});
    paint(big, "zhijia", {0, 0});
    stage->onSaveShouZhi();
    // A weak pointer, since a strong one would itself keep the first snapshot alive and defeat the
    // check below.
    WeakPtr<RenderTexture> first(QuibData::getInstance()->getSaveShouZhi());
    for (int stroke = 0; stroke < 20; ++stroke) stage->onSaveShouZhi();
    // Replaced snapshots may still be held by the autorelease pool. Only after the drain does
    // expired() tell whether anything else holds them.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(renderTexturesOn(stage), 1);
    EXPECT_TRUE(first.expired()) << "a replaced snapshot hanging on its screen is freed";
    EXPECT_EQ(stage->getChildren().back(), QuibData::getInstance()->getSaveShouZhi());
}

TEST_F(SaveFaceViewTest, ASnapshotOutlivesItsScreenUntilTheNextCaptureReplacesIt) {
    paint(stage->root(), "jiao_left", {300, 400});
    stage->onSaveShowLeftJiao();
    WeakPtr<RenderTexture> first(QuibData::getInstance()->getSaveShowLeftJiao());
    WeakPtr<StageView> gone(stage);
    stage->removeFromParent();
    AutoreleasePool::instance().drain();
    ASSERT_TRUE(gone.expired());
    ASSERT_FALSE(first.expired()) << "the record keeps the look of a screen that is gone";
    EXPECT_EQ(first->getParent(), nullptr);
    // The screen's reference went with the screen, so the one left is QuibData's.
    EXPECT_EQ(first->getReferenceCount(), 1);

    StageView* next = newStage();
    paint(next->root(), "jiao_left", {300, 400});
    next->onSaveShowLeftJiao();
    AutoreleasePool::instance().drain();
    EXPECT_TRUE(first.expired()) << "replaced, nothing holds it any more";
    RenderTexture* second = QuibData::getInstance()->getSaveShowLeftJiao();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getParent(), next);
}

TEST_F(SaveFaceViewTest, ACaptureLeavesAnOlderSnapshotThatWasPastedOntoAFinger) {
    QuibData::getInstance()->setShou3LeftOrRight(1);
    Node* big = box(stage->root(), "dashouzhi", {200, 700}, {0, 0});
    paint(big, "zhijia", {0, 0});
    // The hand keeps its centre anchor here, as in the next test: no pixels are read, only parents
    // and children.
    Node* hand = box(stage->root(), "hand", {0, 0}, {kW, kH}, 1);
    Node* first = box(hand, "finger", {100, 300}, {60, 40}, 1);
    Node* second = box(hand, "finger", {300, 300}, {60, 40}, 2);

    QuibData::getInstance()->setShou3Type(1);
    stage->onSaveShouZhi();
    RenderTexture* a = QuibData::getInstance()->getSaveShouZhi();
    stage->addSaveShouZhi();
    // The first snapshot now hangs on a finger and not on the stage, so this capture must not
    // remove it when it takes over the field. The finger's reference is what keeps it alive from
    // here on.
    stage->onSaveShouZhi();  // the usual capture 0.2 s after the tap
    RenderTexture* b = QuibData::getInstance()->getSaveShouZhi();
    ASSERT_NE(a, b);
    EXPECT_EQ(a->getParent(), first);
    EXPECT_GE(a->getReferenceCount(), 1);
    QuibData::getInstance()->setShou3Type(2);
    stage->addSaveShouZhi();
    EXPECT_EQ(a->getParent(), first) << "each finger keeps its own";
    EXPECT_EQ(b->getParent(), second);
}

TEST_F(SaveFaceViewTest, PastingTwiceWithoutACaptureMovesTheSameSnapshot) {
    QuibData::getInstance()->setShou3LeftOrRight(1);
    Node* big = box(stage->root(), "dashouzhi", {200, 700}, {0, 0});
    paint(big, "zhijia", {0, 0});
    Node* hand = box(stage->root(), "hand", {0, 0}, {kW, kH}, 1);
    Node* first = box(hand, "finger", {100, 300}, {60, 40}, 1);
    Node* second = box(hand, "finger", {300, 300}, {60, 40}, 2);
    stage->onSaveShouZhi();
    RenderTexture* snapshot = QuibData::getInstance()->getSaveShouZhi();
    QuibData::getInstance()->setShou3Type(1);
    stage->addSaveShouZhi();
    QuibData::getInstance()->setShou3Type(2);
    stage->addSaveShouZhi();
    EXPECT_EQ(snapshot->getParent(), second);
    // With no capture in between, QuibData still holds the same snapshot, and the second paste has
    // to take it off the first finger before hanging it on the second.
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(second->getChildrenCount(), 1u);
}

// --- target rules and faults --------------------------------------------------------------

TEST_F(SaveFaceViewTest, TheNailArtHandsGoToTheRingHandOrTheShowcaseByTheProgressFlags) {
    // The four flags and the kind of node each hand must land in. In these rows the left hand goes
    // to the showcase hand only when level3 is set alone. The right one goes there in that row
    // too, and whenever level6 is set without youShou.
    struct Case {
        bool level3, level5, level6, youShou;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {false, false, false, false, "wuzhi", "wuzhi"},  // straight from nail art to the rings
        {true, false, false, false, "shou", "shou"},     // showcase without rings
        {true, true, false, false, "wuzhi", "wuzhi"},    // the rings opened again
        {true, true, true, false, "wuzhi", "shou"},      // showcase after rings on the left only
        {true, true, true, true, "wuzhi", "wuzhi"},
        {false, false, true, false, "wuzhi", "shou"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level3) + std::to_string(c.level5) + std::to_string(c.level6) +
                     std::to_string(c.youShou));
        // Snapshots from a nail-art screen.
        StageView* nailArt = newStage();
        paint(nailArt->root(), "shou_left", {200, 300});
        paint(nailArt->root(), "shou_right", {500, 300});
        nailArt->onSaveLeftShou();
        nailArt->onSaveRightShou();

        QuibData* data = QuibData::getInstance();
        // All four flags are written in every round, because QuibData outlives the round and would
        // otherwise carry over those of the row before.
        data->setisLevel3(c.level3);
        data->setisLevel5(c.level5);
        data->setisLevel6(c.level6);
        data->setisSaveYouShou(c.youShou);
        StageView* view = newStage();
        std::map<std::string, Node*> targets;
        for (const char* side : {"left", "right"}) {
            Node* ring = box(view->root(), std::string("wuzhi_") + side, {0, 0}, {0, 0});
            // For the ring hand the map holds the inner "wuzhi" node, for the showcase hand the
            // "shou" node itself: the nodes that become the snapshot's parent.
            targets[std::string("wuzhi_") + side] = box(ring, "wuzhi", {0, 0}, {100, 100});
            targets[std::string("shou_") + side] = box(view->root(), std::string("shou_") + side, {0, 0}, {100, 100});
            box(targets[std::string("shou_") + side], "plain", {0, 0}, {1, 1});
        }
        view->addSaveLeftShou();
        view->addSaveRightShou();
        EXPECT_EQ(data->getSaveShouLeft()->getParent(), targets[std::string(c.left) + "_left"]);
        EXPECT_EQ(data->getSaveShouRight()->getParent(), targets[std::string(c.right) + "_right"]);
        // A showcase hand is emptied first; one not pasted into keeps its children.
        for (const auto& [side, expected] : {std::pair{"_left", c.left}, std::pair{"_right", c.right}}) {
            Node* shou = targets[std::string("shou") + side];
            const bool pasted = std::string(expected) == "shou";
            EXPECT_EQ(shou->getChildByName("plain") == nullptr, pasted) << side;
            // The count is 1 either way, the snapshot in place of "plain" or "plain" alone, so it
            // takes the check above to tell the two apart. A count of 2 would mean the hand was
            // not emptied before the paste.
            EXPECT_EQ(shou->getChildrenCount(), 1u) << side;
        }
        view->removeFromParent();
        nailArt->removeFromParent();
    }
}

TEST_F(SaveFaceViewTest, PastesWithoutASnapshotOrWithoutTheirTargetDoNothing) {
    using Paste = void (SaveFaceView::*)();
    const std::vector<std::pair<const char*, Paste>> pastes = {
        {"ShouZhi", &SaveFaceView::addSaveShouZhi},         {"AllShouZhi", &SaveFaceView::addSaveAllShouZhi},
        {"LeftShou", &SaveFaceView::addSaveLeftShou},       {"RightShou", &SaveFaceView::addSaveRightShou},
        {"LeftJiao", &SaveFaceView::addSaveLeftJiao},       {"RightJiao", &SaveFaceView::addSaveRightJiao},
        {"ShowLeftShou", &SaveFaceView::addSaveShowLeftShou}, {"ShowRightShou", &SaveFaceView::addSaveShowRightShou},
        {"ShowLeftJiao", &SaveFaceView::addSaveShowLeftJiao}, {"ShowRightJiao", &SaveFaceView::addSaveShowRightJiao},
        {"Face", &SaveFaceView::addSaveFace},
    };
    // A layout with every target, each holding one child that a paste would remove.
    auto fullLayout = [&](StageView* view) {
        Node* root = view->root();
        std::vector<Node*> targets;
        // Returns the node so that calls can be nested: the inner call makes the parent, the outer
        // one its child, and both are recorded as targets. The "zhijia" child is the marker that a
        // paste clearing its target would take away.
        auto target = [&](Node* parent, const std::string& name, int tag = -1) {
            Node* n = box(parent, name, {0, 0}, {50, 50}, tag);
            box(n, "zhijia", {0, 0}, {1, 1});
            targets.push_back(n);
            return n;
        };
        Node* hand = target(root, "hand", 1);
        target(hand, "nail", 0);
        for (const char* side : {"left", "right"}) {
            target(target(root, std::string("wuzhi_") + side), "wuzhi");
            target(root, std::string("shou_") + side);
            target(target(root, std::string("jiao_") + side), "jiao");
        }
        target(target(root, "girl"), "face");
        return targets;
    };

    // Every field empty: no target is touched.
    std::vector<Node*> targets = fullLayout(stage);
    StageView* full = stage;
    // All pastes run on the same layout before anything is checked, so a single one that clears
    // its target before looking for a snapshot is enough to fail.
    for (const auto& paste : pastes) (full->*paste.second)();
    for (Node* t : targets) EXPECT_EQ(t->getChildByName("zhijia") != nullptr, true) << t->getName();

    // Every field set, on a screen without the targets: the snapshots stay where they are.
    QuibData* data = QuibData::getInstance();
    std::vector<RenderTexture*> held;
    // Ten fields serve the eleven pastes, as the paste onto one finger and the copy to all fingers
    // read the same one.
    for (auto set : {&QuibData::setSaveShouZhi, &QuibData::setSaveShouLeft, &QuibData::setSaveShouRight,
                     &QuibData::setSaveJiaoLeft, &QuibData::setSaveJiaoRight, &QuibData::setSaveShowLeftShou,
                     &QuibData::setSaveShowRightShou, &QuibData::setSaveShowLeftJiao,
                     &QuibData::setSaveShowRightJiao, &QuibData::setSaveFace}) {
        RenderTexture* t = RenderTexture::create(kW, kH);
        (data->*set)(t);
        stage->addChild(t);
        held.push_back(t);
    }
    StageView* bare = newStage();
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.first);
        (bare->*paste.second)();
    }
    // A paste that took the snapshot off its old parent before finding the new one would leave it
    // with no parent here.
    for (RenderTexture* t : held) EXPECT_EQ(t->getParent(), stage);
}

}  // namespace
