/*
 * Draws nodes into off-screen render textures and checks the pixels against the window or against
 * known colours. The usual path is capture(), which draws one node with its children at its world
 * place, then readPixels(), which returns an image to compare. pixelAt() counts y from the bottom
 * as the window does, while Image::getPixel() counts rows from the top. The file tests write
 * either at once with saveToFile() or in the next frame with printSaveToFile(), whose callback
 * reports the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/CanvasSceneTest.h"
#include "support/PixelProbe.h"
#include "support/TempFolder.h"
#include "support/TestTextures.h"

using namespace engine;
using testsupport::describe;
using testsupport::near;
using testsupport::pixelAt;
using testsupport::solidTexture;
using testsupport::textureFromPixels;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kClear(0, 0, 0, 0);

// 4 x 4, every texel its own colour, so a misplaced or mirrored copy shows.
Texture2D* gradientTexture() {
    std::vector<unsigned char> px(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            unsigned char* p = &px[size_t(y * 4 + x) * 4];
            // Red tells the column and green the row, in steps of 60 from 60 to 60 + 60 * 3 = 240.
            // This fits a byte, and no texel comes near the black background.
            p[0] = uint8_t(60 + 60 * x);
            p[1] = uint8_t(60 + 60 * y);
            p[2] = 90;
            p[3] = 255;
        }
    return textureFromPixels(px.data(), 4, 4);
}

class RenderTextureTest : public testsupport::CanvasSceneTest {
protected:
    RenderTextureTest() : CanvasSceneTest(kW, kH) {}
    // Counts pixels where the capture differs from the window: a captured pixel must
    // be opaque and equal to the window, an empty one must be background there.
    static int mismatches(const Image& capture, const Image& window, int* covered) {
        int bad = 0;
        *covered = 0;
        // The loops follow the window's size, so the capture must be at least as large; the
        // callers create it at kW x kH.
        for (int y = 0; y < window.getHeight(); ++y)
            for (int x = 0; x < window.getWidth(); ++x) {
                const Color4B c = capture.getPixel(x, y), w = window.getPixel(x, y);
                if (c.a == 0) {
                    bad += w != kBlack;
                } else {
                    // An empty capture would agree with a black window everywhere, so callers also
                    // check that this count is high enough.
                    ++*covered;
                    bad += c != w;
                }
            }
        return bad;
    }

    // Static constants, because the constructor hands them to the base class before any member of
    // this class exists.
    static constexpr int kW = 120, kH = 100;
};

TEST_F(RenderTextureTest, StartsTransparentAndClearsToAStraightColour) {
    RefPtr<RenderTexture> rt(RenderTexture::create(30, 20));
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->getContentSize(), Size(30, 20));
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(30, 20));
    // With this anchor the picture's bottom-left corner lies on the render texture's origin, so a
    // window-sized capture placed at (0, 0) lines up with the window.
    EXPECT_EQ(rt->getSprite()->getAnchorPoint(), Vec2(0, 0));
    RefPtr<Image> pixels(rt->readPixels());
    ASSERT_EQ(pixels->getWidth(), 30);
    ASSERT_EQ(pixels->getHeight(), 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(pixels->getPixel(x, y), kClear);
    rt->clear(Color4B(200, 100, 50, 128));
    pixels.reset(rt->readPixels());
    EXPECT_EQ(pixels->getPixel(0, 0), Color4B(200, 100, 50, 128));
    EXPECT_EQ(pixels->getPixel(29, 19), Color4B(200, 100, 50, 128));
    // Cleared while capturing: the same straight colour comes back.
    ASSERT_TRUE(rt->begin());
    rt->clear(Color4B(10, 200, 30, 64));
    rt->end();
    pixels.reset(rt->readPixels());
    // The tolerance leaves room for rounding at a low alpha: a red of 10 multiplied by 64/255 is
    // 2.5, and if that is kept as 3, dividing back gives 12.
    EXPECT_TRUE(near(pixels->getPixel(5, 5), Color4B(10, 200, 30, 64), 3)) << describe(pixels->getPixel(5, 5), {});
    // A side of zero gives null, not an empty texture.
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTextureTest, CaptureOfAnInSceneNodeEqualsTheWindowUpright) {
    Node* parent = Node::create();
    parent->setPosition(20, 10);
    parent->setScale(1.5f, 1.2f);
    parent->setRotation(10);
    scene->addChild(parent);
    // The parent's offset, uneven scale and rotation all act on this sprite, so a capture that
    // used only the node's own transform would land elsewhere.
    Sprite* captured = addSprite(gradientTexture(), {30, 40}, parent);
    captured->setScale(8);
    captured->setRotation(-25);
    // Children of the captured node come along; other nodes do not.
    addSprite(solidTexture(2, 2, Color4B(250, 250, 0, 255)), {4, 4}, captured);
    Sprite* other = addSprite(solidTexture(10, 10, Color4B(0, 0, 250, 255)), {110, 90});
    RefPtr<Image> window = frame();

    RefPtr<RenderTexture> rt(RenderTexture::create(kW, kH));
    ASSERT_TRUE(rt->capture(captured));
    RefPtr<Image> pixels(rt->readPixels());
    EXPECT_EQ(pixelAt(*pixels, 110, 90), kClear);
    ASSERT_EQ(pixelAt(*window, 110, 90), Color4B(0, 0, 250, 255));
    // Take the other node out of the comparison.
    other->setVisible(false);
    window = frame();
    int covered = 0;
    EXPECT_EQ(mismatches(*pixels, *window, &covered), 0);
    // The sprite covers about 32 x 32 x 1.5 x 1.2 = 1843 pixels, so 800 is passed with room to
    // spare but not by an empty or badly clipped capture.
    EXPECT_GT(covered, 800);
    // The top of the capture is the top of the window.
    const Vec2 top = captured->convertToWorldSpace(Vec2(2, 3.5f));
    // World y counts up from the bottom and image rows down from the top, hence kH - 1 - y: a y of
    // 70 is row 29.
    EXPECT_EQ(pixels->getPixel(int(top.x), kH - 1 - int(top.y)), window->getPixel(int(top.x), kH - 1 - int(top.y)));
    // The capture did not disturb the window's drawing.
    EXPECT_EQ(canvas.renderer().getCurrentTarget(), nullptr);
}

TEST_F(RenderTextureTest, CaptureOfAnOffSceneNodeUsesItsOwnParentChain) {
    // With no scene to own it, the RefPtr keeps the parent alive over the test, and the parent
    // keeps the captured sprite.
    RefPtr<Node> parent(Node::create());  // never added to the scene
    parent->setPosition(60, 50);
    parent->setScale(2);
    parent->setRotation(30);
    Sprite* captured = addSprite(gradientTexture(), {5, 5}, parent.get());
    captured->setScale(3, -3);

    RefPtr<RenderTexture> rt(RenderTexture::create(kW, kH));
    ASSERT_TRUE(rt->capture(captured));
    RefPtr<Image> pixels(rt->readPixels());

    // The same subtree drawn straight onto the black window.
    canvas.renderer().beginFrame(kBlack);
    // The scene is bypassed: starting at the root of the chain with an identity transform and full
    // opacity applies the same parent transforms that the capture had to find by itself.
    parent->visit(canvas.renderer(), AffineTransform::identity(), 1.0f);
    RefPtr<Image> window(canvas.readPixels());
    int covered = 0;
    EXPECT_EQ(mismatches(*pixels, *window, &covered), 0);
    EXPECT_GT(covered, 500);  // 24 x 24 on screen
}

TEST_F(RenderTextureTest, TranslucentCaptureKeepsStraightAlphaAndDrawsBackTheSame) {
    // Two overlapping translucent sprites and an additive one.
    Node* group = Node::create();
    scene->addChild(group);
    addSprite(solidTexture(40, 40, Color4B(200, 100, 50, 255)), {40, 50}, group)->setOpacity(128);
    Sprite* b = addSprite(solidTexture(40, 40, Color4B(20, 60, 220, 255)), {60, 50}, group);
    b->setOpacity(100);
    // Turned by 20 degrees, b reaches 20 x (0.94 + 0.34) = 25.6 from its centre, so it starts near
    // x = 34. The first sprite covers x 20 to 60, which leaves the probe at x = 25 to it alone.
    b->setRotation(20);
    RefPtr<Image> direct = frame();

    RefPtr<RenderTexture> rt(RenderTexture::create(kW, kH));
    ASSERT_TRUE(rt->capture(group));
    RefPtr<Image> pixels(rt->readPixels());
    // Where only `a` lies: its colour with its alpha, not darkened.
    EXPECT_TRUE(near(pixelAt(*pixels, 25, 50), Color4B(200, 100, 50, 128)))
        << describe(pixelAt(*pixels, 25, 50), Color4B(200, 100, 50, 128));
    EXPECT_EQ(pixelAt(*pixels, 5, 5), kClear);

    // Shown instead of the group, the capture looks like the group did.
    group->setVisible(false);
    // The group is hidden first, as otherwise both it and its picture would be blended onto the
    // window.
    scene->addChild(rt.get());
    RefPtr<Image> shown = frame();
    // Translucent pixels are blended once into the texture and once more onto the window, and each
    // pass may round, hence the tolerance.
    for (int y = 20; y < 80; y += 3)
        for (int x = 10; x < 100; x += 3)
            ASSERT_TRUE(near(pixelAt(*shown, x, y), pixelAt(*direct, x, y), 3))
                << x << "," << y << " " << describe(pixelAt(*shown, x, y), pixelAt(*direct, x, y));
}

TEST_F(RenderTextureTest, ImageAnchorPlacesTheCaptureAndOwnAnchorAndSizeDoNot) {
    // A 20 x 20 node standing at (30, 40) in the window.
    Sprite* node = addSprite(solidTexture(20, 20, Color4B(0, 220, 0, 255)), {30, 40});
    RefPtr<RenderTexture> rt(RenderTexture::create(kW, kH));
    ASSERT_TRUE(rt->capture(node));
    // The texture holds pixels, not the node, so the picture outlasts the removal.
    node->removeFromParent();

    // The point of the picture where the node stood becomes the render texture's origin.
    rt->getSprite()->setAnchorPoint(Vec2(30.0f / kW, 40.0f / kH));
    rt->setContentSize(Size(20, 20));
    // The render texture's own anchor stays at (0, 0) whatever is set, and the size set above must
    // not shift the picture. Only the anchor of the inner sprite places it.
    rt->setAnchorPoint(Vec2(0.5f, 0.5f));
    EXPECT_EQ(rt->getAnchorPoint(), Vec2(0, 0));
    rt->setPosition(80, 60);
    scene->addChild(rt.get());
    RefPtr<Image> shot = frame();
    // The node's centre now stands at (80, 60), so it covers x 70 to 90 and y 50 to 70. The next
    // two probes lie just inside opposite corners and the one at x = 92 just outside.
    EXPECT_EQ(pixelAt(*shot, 80, 60), Color4B(0, 220, 0, 255));
    EXPECT_EQ(pixelAt(*shot, 71, 51), Color4B(0, 220, 0, 255));
    EXPECT_EQ(pixelAt(*shot, 88, 68), Color4B(0, 220, 0, 255));
    EXPECT_EQ(pixelAt(*shot, 92, 60), kBlack);
    EXPECT_EQ(pixelAt(*shot, 30, 40), kBlack);

    // Pasted at a target's centre and scaled to it, mirrored: the node fills the target.
    Node* target = Node::create();
    target->setContentSize(Size(40, 30));
    target->setPosition(10, 10);
    scene->addChild(target);
    // It leaves the scene before it gets a new parent; the RefPtr keeps it alive in between.
    rt->removeFromParent();
    target->addChild(rt.get());
    rt->setPosition(20, 15);
    // Target size over node size: 40 / 20 = 2 and 30 / 20 = 1.5, so the node covers x 10 to 50 and
    // y 10 to 40 in the window. The minus sign mirrors about the anchored point, which is the
    // node's centre, so the covered area stays the same.
    rt->setScale(-40.0f / 20, 30.0f / 20);
    shot = frame();
    EXPECT_EQ(pixelAt(*shot, 12, 12), Color4B(0, 220, 0, 255));
    EXPECT_EQ(pixelAt(*shot, 48, 38), Color4B(0, 220, 0, 255));
    EXPECT_EQ(pixelAt(*shot, 52, 25), kBlack);
}

TEST_F(RenderTextureTest, SavesToTheExactPathAsPng) {
    Sprite* node = Sprite::createWithTexture(gradientTexture());
    node->setScale(5);
    node->setPosition(60, 50);
    // Translucent, so that the byte comparison below also covers alpha and the colours stored with
    // it.
    node->setOpacity(200);
    RefPtr<RenderTexture> rt(RenderTexture::create(kW, kH));
    ASSERT_TRUE(rt->capture(node));
    testsupport::TempFolder folder;
    const std::string path = folder.file("snap.png");
    ASSERT_TRUE(rt->saveToFile(path));
    RefPtr<Image> saved(Image::create());
    ASSERT_TRUE(saved->initWithImageFile(path));
    RefPtr<Image> pixels(rt->readPixels());
    ASSERT_EQ(saved->getDataLen(), pixels->getDataLen());
    EXPECT_TRUE(std::equal(saved->getData(), saved->getData() + saved->getDataLen(), pixels->getData()));
    // Exactly one entry: no helper file under another name may stay behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A translucent gradient captured into a window-sized texture.
RenderTexture* translucentCapture(int width, int height) {
    Sprite* node = Sprite::createWithTexture(gradientTexture());
    node->setScale(5);
    node->setPosition(60, 50);
    node->setOpacity(128);
    RenderTexture* rt = RenderTexture::create(width, height);
    // A null texture is passed on, so the caller's ASSERT_TRUE reports it before anything uses it.
    if (rt) rt->capture(node);
    // The result has no lasting owner yet. Callers take it into a RefPtr before the next frame()
    // would free it.
    return rt;
}

TEST_F(RenderTextureTest, APrintWriteLandsAfterTheFrameWithThePixelsOfWhenItWasAsked) {
    RefPtr<RenderTexture> rt(translucentCapture(kW, kH));
    ASSERT_TRUE(rt);
    RefPtr<Image> asked(rt->readPixels());
    testsupport::TempFolder folder;
    const std::string path = folder.file("shot.png");
    // A list and not a flag, so that a second report would show as well.
    std::vector<bool> reports;
    // True here only means that the request was taken; the outcome of the write comes through the
    // callback.
    EXPECT_TRUE(rt->printSaveToFile(path, Image::Encoding::Png, true, [&](bool ok) { reports.push_back(ok); }));
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written inside the call";
    EXPECT_TRUE(reports.empty());
    // The file must still show the old pixels, so the request has to take its copy of them inside
    // the call.
    rt->clear(Color4B(10, 200, 10, 255));  // drawn over before the frame
    frame();
    ASSERT_EQ(reports, std::vector<bool>{true});
    RefPtr<Image> saved(Image::create());
    ASSERT_TRUE(saved->initWithImageFile(path));
    ASSERT_EQ(saved->getDataLen(), asked->getDataLen());
    EXPECT_TRUE(std::equal(saved->getData(), saved->getData() + saved->getDataLen(), asked->getData()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(RenderTextureTest, ThePathsEndingPicksTheEncodingAndAnyOtherWritesNothing) {
    RefPtr<RenderTexture> rt(translucentCapture(kW, kH));
    ASSERT_TRUE(rt);
    testsupport::TempFolder folder;
    struct Case {
        const char* name;
        bool alpha;
        bool written;
        const char* type;  // what the header says
        bool opaque;       // every pixel of the file is opaque
    };
    // Png is passed for each case, so the JPG results prove that the ending decides. Case is
    // ignored, but .jpeg is refused, and only the last ending counts. JPEG has no alpha channel,
    // which makes d.jpg opaque although alpha was asked for.
    const Case cases[] = {
        {"a.png", true, true, "PNG", false},  {"b.PNG", true, true, "PNG", false},
        {"c.png", false, true, "PNG", true},  {"d.jpg", true, true, "JPG", true},
        {"e.JPG", false, true, "JPG", true},  {"f.jpeg", true, false, "", false},
        {"g.gif", true, false, "", false},    {"h", true, false, "", false},
        {"i.png.txt", true, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        // Starts at -1 so that a callback that never ran differs from a reported failure, which is
        // 0.
        int reported = -1;
        rt->printSaveToFile(path, Image::Encoding::Png, c.alpha, [&](bool ok) { reported = ok; });
        frame();
        EXPECT_EQ(reported, int(c.written));
        ASSERT_EQ(std::filesystem::exists(path), c.written);
        if (!c.written) continue;
        const std::string bytes = folder.read(c.name);
        int w = 0, h = 0;
        const char* type = nullptr;
        // The type is read from the file's bytes, so a PNG stored under a .jpg name would be
        // caught.
        ASSERT_TRUE(Image::readHeaderSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &w,
                                          &h, &type));
        EXPECT_STREQ(type, c.type);
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        RefPtr<Image> saved(Image::create());
        ASSERT_TRUE(saved->initWithImageFile(path));
        bool opaque = true;
        // Pixels are four bytes with alpha last, so the alphas sit at 3, 7, 11 and so on. The area
        // around the captured node is clear, so one file with alpha kept is enough to turn this
        // false.
        for (size_t i = 3; i < saved->getDataLen(); i += 4) opaque = opaque && saved->getData()[i] == 255;
        EXPECT_EQ(opaque, c.opaque);
    }
}

TEST_F(RenderTextureTest, AFailedPrintWriteReportsItAndLeavesNothing) {
    RefPtr<RenderTexture> rt(translucentCapture(kW, kH));
    ASSERT_TRUE(rt);
    testsupport::TempFolder folder;
    const std::string path = folder.file("gone/shot.png");
    int reported = -1;
    rt->printSaveToFile(path, Image::Encoding::Png, true, [&](bool ok) { reported = ok; });
    frame();
    EXPECT_EQ(reported, 0);
    // Neither the missing folder nor a partial file may have been created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
    // A file in the way of the folder: the same.
    folder.write("gone", "a file");
    rt->printSaveToFile(path, Image::Encoding::Png, true, [&](bool ok) { reported = ok; });
    frame();
    EXPECT_EQ(reported, 0);
    // The file that blocks the path must keep its contents.
    EXPECT_EQ(folder.read("gone"), "a file");
}

TEST_F(RenderTextureTest, NestedCapturesRestoreThePreviousTarget) {
    // Both sprites start without an owner, so no frame may run while their raw pointers are still
    // needed. The second one joins the scene just before the only frame() here.
    Sprite* first = Sprite::createWithTexture(solidTexture(10, 10, Color4B(250, 0, 0, 255)));
    first->setPosition(20, 20);
    Sprite* second = Sprite::createWithTexture(solidTexture(10, 10, Color4B(0, 0, 250, 255)));
    second->setPosition(60, 20);
    RefPtr<RenderTexture> outer(RenderTexture::create(kW, kH));
    RefPtr<RenderTexture> inner(RenderTexture::create(kW, kH));
    ASSERT_TRUE(outer->begin());
    // This starts and ends its own capture while outer is still capturing. If it went back to the
    // window instead of to outer, the second sprite below would be missing from outer.
    ASSERT_TRUE(inner->capture(first));
    outer->visitNode(second);
    outer->visitNode(outer.get());  // drawing itself into itself is skipped
    outer->end();
    EXPECT_FALSE(outer->isCapturing());
    RefPtr<Image> o(outer->readPixels()), i(inner->readPixels());
    EXPECT_EQ(pixelAt(*o, 60, 20), Color4B(0, 0, 250, 255));
    EXPECT_EQ(pixelAt(*o, 20, 20), kClear);
    EXPECT_EQ(pixelAt(*i, 20, 20), Color4B(250, 0, 0, 255));
    EXPECT_EQ(pixelAt(*i, 60, 20), kClear);
    // The window is drawn to again.
    scene->addChild(second);
    EXPECT_EQ(pixelAt(*frame(), 60, 20), Color4B(0, 0, 250, 255));
}

TEST_F(RenderTextureTest, WithoutARendererCapturingDoesNothing) {
    Director::getInstance()->setRenderer(nullptr);
    RefPtr<RenderTexture> rt(RenderTexture::create(20, 20));
    Sprite* node = Sprite::createWithTexture(solidTexture(10, 10, Color4B(250, 0, 0, 255)));
    node->setPosition(10, 10);
    EXPECT_FALSE(rt->capture(node));
    rt->visitNode(node);
    // An end() without a successful begin() must do no harm, and reading back still gives a clear
    // image.
    rt->end();
    RefPtr<Image> pixels(rt->readPixels());
    EXPECT_EQ(pixels->getPixel(10, 10), kClear);
}

}  // namespace
