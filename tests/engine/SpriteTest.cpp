#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/CanvasSceneTest.h"
#include "support/PixelProbe.h"
#include "support/ResourceFolder.h"

using namespace engine;
using testsupport::pixelAt;

namespace {

// The colour a frame has wherever no sprite covers it.
const Color4B kBlack(0, 0, 0, 255);

// Pictures in a temporary resource root; the search paths are restored afterwards.
class SpriteTest : public testsupport::CanvasSceneTest {
protected:
    SpriteTest() : CanvasSceneTest(200, 200) {}
    // Writes a solid w x h PNG under the resource root.
    void writePicture(const std::string& relative, int w, int h, Color4B c) {
        // Four bytes per pixel in the order r, g, b, a, with no padding between rows: a 30 x 20
        // picture takes 2400 bytes. Widening w first keeps the product out of int arithmetic.
        std::vector<unsigned char> px(size_t(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r;
            px[i + 1] = c.g;
            px[i + 2] = c.b;
            px[i + 3] = c.a;
        }
        RefPtr<Image> image(Image::create());
        // A failed ASSERT leaves only this helper; the calling case is marked as failed but
        // carries on.
        ASSERT_TRUE(image->initWithRawData(px.data(), w, h));
        std::filesystem::create_directories(std::filesystem::path(folder.file(relative)).parent_path());
        ASSERT_TRUE(image->saveToFile(folder.file(relative)));
    }
    Sprite* place(Sprite* s, Vec2 p) {
        s->setPosition(p);
        scene->addChild(s);
        return s;
    }

    testsupport::ResourceFolder folder{true};
};

TEST_F(SpriteTest, PictureFileIsFoundThroughTheSearchPathsAndSizesTheSprite) {
    // The two files differ in size and colour, so both the content size and the drawn pixel tell
    // which one was found.
    writePicture("pics/later/ball.png", 30, 20, Color4B(0, 200, 0, 255));
    writePicture("pics/early/ball.png", 10, 10, Color4B(200, 0, 0, 255));
    FileUtils::getInstance()->addSearchPath("pics/early");
    FileUtils::getInstance()->addSearchPath("pics/later");
    Sprite* s = place(Sprite::create("ball.png"), {100, 100});
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_EQ(s->getContentSize(), Size(10, 10));  // the first search path wins
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getPictureFile(), "ball.png");
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 10, 10));
    RefPtr<Image> shot = frame();
    EXPECT_EQ(pixelAt(*shot, 100, 100), Color4B(200, 0, 0, 255));
    // Centred on 100, the 10 px picture covers 95 to 105, so 107 lies outside. The 30 px picture
    // would have reached 115.
    EXPECT_EQ(pixelAt(*shot, 107, 100), kBlack);

    // A sprite made from the cached texture knows the file too.
    Sprite* again = Sprite::createWithTexture(s->getTexture());
    EXPECT_EQ(again->getPictureFile(), "ball.png");
}

TEST_F(SpriteTest, CacheSharesOneTexturePerFile) {
    writePicture("a.png", 4, 4, Color4B(1, 2, 3, 255));
    // Same pixels as a.png on purpose: textures are shared by file, not by content.
    writePicture("b.png", 4, 4, Color4B(1, 2, 3, 255));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* a = cache->addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache->addImage("a.png"), a);
    EXPECT_EQ(cache->addImage(folder.file("a.png")), a);  // same file by its full path
    EXPECT_NE(cache->addImage("b.png"), a);
    EXPECT_EQ(Sprite::create("a.png")->getTexture(), a);
    EXPECT_EQ(cache->getTextureForKey("a.png"), a);
}

TEST_F(SpriteTest, PurgeFreesOnlyTexturesNobodyHolds) {
    writePicture("kept.png", 4, 4, Color4B(9, 9, 9, 255));
    writePicture("dropped.png", 4, 4, Color4B(9, 9, 9, 255));
    TextureCache* cache = TextureCache::getInstance();
    Sprite* holder = place(Sprite::create("kept.png"), {10, 10});
    Texture2D* kept = holder->getTexture();
    cache->addImage("dropped.png");
    // No such file exists, so this is a placeholder texture. It is cached under its name like a
    // real one, and the reference held here must protect it from the purge.
    RefPtr<Texture2D> mine(cache->addImage("missing-but-mine.png"));  // held by the test
    // References still waiting in the pool would count as holders and keep dropped.png alive
    // through the purge.
    AutoreleasePool::instance().drain();
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache->getTextureForKey("kept.png"), kept);
    EXPECT_EQ(cache->getTextureForKey("missing-but-mine.png"), mine.get());
    EXPECT_EQ(cache->getTextureForKey("dropped.png"), nullptr);
    // Once the holder goes, the next purge frees its texture as well.
    holder->removeFromParent();
    // The removed sprite may still be referenced by the pool; only after the drain does its hold
    // on the texture end.
    AutoreleasePool::instance().drain();
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache->getTextureForKey("kept.png"), nullptr);
}

// A picture that went out of use is kept decoded within the budget: asked for
// again it is not decoded again, unless its file changed, it was painted into, or
// it is larger than the budget.
TEST_F(SpriteTest, APurgedPictureAskedForAgainIsNotDecodedAgain) {
    TextureCache* cache = TextureCache::getInstance();
    // Nothing kept from before: a budget of one byte keeps nothing.
    cache->setKeptBudget(1);
    Director::getInstance()->purgeCachedData();
    ASSERT_EQ(cache->keptBytes(), 0u);
    cache->setKeptBudget(64 * 64 * 4);
    writePicture("again.png", 8, 8, Color4B(10, 20, 30, 255));
    writePicture("changed.png", 8, 8, Color4B(10, 20, 30, 255));
    writePicture("painted.png", 8, 8, Color4B(10, 20, 30, 255));
    writePicture("large.png", 80, 80, Color4B(10, 20, 30, 255));  // over the budget
    for (const char* f : {"again.png", "changed.png", "painted.png", "large.png"}) cache->addImage(f);
    RefPtr<Image> paint(Image::create());
    const std::vector<unsigned char> red(8 * 8 * 4, 200);
    ASSERT_TRUE(paint->initWithRawData(red.data(), 8, 8));
    cache->getTextureForKey("painted.png")->updateRegion(paint.get(), PixelBox(0, 0, 2, 2));
    AutoreleasePool::instance().drain();
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache->getTextureForKey("again.png"), nullptr);  // out of use, as before
    EXPECT_EQ(cache->keptBytes(), 2u * 8 * 8 * 4);            // again and changed
    writePicture("changed.png", 8, 8, Color4B(90, 20, 30, 255));

    const size_t before = cache->decodeCount();
    Texture2D* again = cache->addImage("again.png");
    EXPECT_EQ(cache->decodeCount(), before);
    EXPECT_EQ(again->getPixels()[0], 10);
    Texture2D* changed = cache->addImage("changed.png");
    EXPECT_EQ(cache->decodeCount(), before + 1);
    EXPECT_EQ(changed->getPixels()[0], 90);
    Texture2D* painted = cache->addImage("painted.png");
    EXPECT_EQ(cache->decodeCount(), before + 2);
    EXPECT_EQ(painted->getPixels()[0], 10) << "the painting was kept";
    cache->addImage("large.png");
    EXPECT_EQ(cache->decodeCount(), before + 3);
    EXPECT_EQ(cache->keptBytes(), 0u);
    cache->setKeptBudget(0);  // by the window again
}

// Over the budget, the kept picture asked for least often goes first, and of
// those asked for as often, the one out of use longest: a picture every screen
// shows again outstays two that one screen showed after it.
TEST_F(SpriteTest, OverTheBudgetTheKeptPictureAskedForLeastOftenGoesFirst) {
    TextureCache* cache = TextureCache::getInstance();
    cache->setKeptBudget(1);
    Director::getInstance()->purgeCachedData();
    cache->setKeptBudget(2 * 8 * 8 * 4);  // two of them
    for (const char* f : {"often.png", "once.png", "later.png"}) writePicture(f, 8, 8, Color4B(10, 20, 30, 255));
    auto showAndPurge = [&](std::initializer_list<const char*> files) {
        for (const char* f : files) cache->addImage(f);
        AutoreleasePool::instance().drain();
        Director::getInstance()->purgeCachedData();
    };
    showAndPurge({"often.png"});
    showAndPurge({"often.png"});  // asked for twice, out of use longest
    showAndPurge({"once.png"});
    showAndPurge({"later.png"});  // three kept: the budget holds two
    EXPECT_EQ(cache->keptBytes(), 2u * 8 * 8 * 4);
    const size_t before = cache->decodeCount();
    cache->addImage("often.png");
    EXPECT_EQ(cache->decodeCount(), before) << "the picture asked for most went";
    cache->addImage("later.png");
    EXPECT_EQ(cache->decodeCount(), before) << "of two asked for once, the later one went";
    cache->addImage("once.png");
    EXPECT_EQ(cache->decodeCount(), before + 1);
    cache->setKeptBudget(0);
}

// Between purges a file's picture that nothing but the cache held over two sweeps
// goes as a purge lets it go (kept decoded within the budget); a held one, one
// cached under a key of its own, a painted one and one that only just went out of
// use stay.
TEST_F(SpriteTest, APictureNothingHoldsGoesBetweenPurgesOnceItIdled) {
    TextureCache* cache = TextureCache::getInstance();
    cache->setKeptBudget(64 * 64 * 4);
    writePicture("shown.png", 8, 8, Color4B(10, 20, 30, 255));
    writePicture("swapped.png", 8, 8, Color4B(40, 20, 30, 255));
    writePicture("late.png", 8, 8, Color4B(70, 20, 30, 255));
    writePicture("painted.png", 8, 8, Color4B(100, 20, 30, 255));
    Sprite* sprite = place(Sprite::create("swapped.png"), {10, 10});
    RefPtr<Image> paint(Image::create());
    const std::vector<unsigned char> red(8 * 8 * 4, 200);
    ASSERT_TRUE(paint->initWithRawData(red.data(), 8, 8));
    cache->addImage("painted.png")->updateRegion(paint.get(), PixelBox(0, 0, 2, 2));
    RefPtr<Image> own(Image::create());
    const std::vector<unsigned char> grey(4 * 4 * 4, 128);
    ASSERT_TRUE(own->initWithRawData(grey.data(), 4, 4));
    cache->addImage(own.get(), "own-key");
    auto frames = [](unsigned n) {
        for (unsigned i = 0; i < n; ++i) Director::getInstance()->mainLoop(1.0f / 60);
    };
    frames(TextureCache::kIdleFrames);
    sprite->setTexture("shown.png");  // swapped.png: now held by the cache alone
    frames(TextureCache::kIdleFrames);
    EXPECT_NE(cache->getTextureForKey("swapped.png"), nullptr) << "one sweep idle is not enough";
    cache->addImage("late.png");
    frames(TextureCache::kIdleFrames);
    EXPECT_EQ(cache->getTextureForKey("swapped.png"), nullptr) << "idle over two sweeps";
    EXPECT_NE(cache->getTextureForKey("late.png"), nullptr) << "idle over one sweep only";
    EXPECT_NE(cache->getTextureForKey("shown.png"), nullptr) << "held by the sprite";
    EXPECT_NE(cache->getTextureForKey("own-key"), nullptr) << "a key of its own has no file to come back from";
    ASSERT_NE(cache->getTextureForKey("painted.png"), nullptr) << "painted: it waits for the purge";
    EXPECT_EQ(cache->getTextureForKey("painted.png")->getPixels()[0], 200);
    // Asked for again, it comes back decoded as it was.
    const size_t before = cache->decodeCount();
    Texture2D* back = cache->addImage("swapped.png");
    EXPECT_EQ(cache->decodeCount(), before);
    EXPECT_EQ(back->getPixels()[0], 40);
    cache->removeTextureForKey("own-key");
    cache->setKeptBudget(0);
}

// A texture made from a decoded picture takes its pixels over instead of copying them.
TEST_F(SpriteTest, ATextureTakingAPicturesPixelsShowsThemAndLeavesThePictureEmpty) {
    RefPtr<Image> image(Image::create());
    std::vector<unsigned char> px(3 * 2 * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 7);
    ASSERT_TRUE(image->initWithRawData(px.data(), 3, 2));
    RefPtr<Texture2D> texture(Texture2D::createTakingPixels(image.get()));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getPixels(), px);
    EXPECT_TRUE(image->empty());
    EXPECT_EQ(Texture2D::createTakingPixels(image.get()), nullptr) << "an empty picture makes no texture";
}

TEST_F(SpriteTest, MissingPictureIsAStablePlaceholderInTheNamesColour) {
    Sprite* s = place(Sprite::create("no/such/picture.png"), {50, 50});
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaceholder());
    EXPECT_EQ(s->getContentSize(), Size(64, 64));
    EXPECT_EQ(s->getPictureFile(), "no/such/picture.png");
    EXPECT_EQ(Sprite::create("no/such/picture.png")->getTexture(), s->getTexture());
    const Color3B colour = TextureCache::placeholderColor("no/such/picture.png");
    RefPtr<Image> shot = frame();
    EXPECT_EQ(pixelAt(*shot, 50, 50), Color4B(colour, 255));
    // The 64 px box around 50 runs from 18 to 82, so this probe is inside the box but in its
    // rounded corner.
    EXPECT_EQ(pixelAt(*shot, 18, 18), kBlack);  // the very corner is rounded off
    EXPECT_EQ(pixelAt(*shot, 83, 50), kBlack);  // outside the 64 px box

    // Different names, different colours; the same name, the same colour.
    std::set<std::tuple<int, int, int>> seen;
    for (const char* name : {"a.png", "b.png", "hand/left.png", "foot/right.png", "pn_shou3/x.png"}) {
        const Color3B c = TextureCache::placeholderColor(name);
        EXPECT_EQ(c, TextureCache::placeholderColor(name));
        seen.insert({c.r, c.g, c.b});
    }
    // The set drops duplicates, so two names with the same colour would leave fewer than 5.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(SpriteTest, UndecodablePictureAlsoGetsAPlaceholder) {
    // The file is found and starts like a PNG, so it is the decoding that fails, not the search.
    folder.write("broken.png", "\x89PNG but not really");
    Sprite* s = Sprite::create("broken.png");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaceholder());
    EXPECT_EQ(s->getContentSize(), Size(64, 64));
}

TEST_F(SpriteTest, PlaceholderDrawsAtTheContentSizeALayoutGives) {
    Sprite* s = place(Sprite::create("missing-banner.png"), {100, 100});
    s->setContentSize(Size(180, 40));
    const Color4B colour(TextureCache::placeholderColor("missing-banner.png"), 255);
    RefPtr<Image> shot = frame();
    EXPECT_EQ(pixelAt(*shot, 100, 100), colour);
    // The box is now 180 x 40 around (100, 100): x from 10 to 190 and y from 80 to 120. At 64 px
    // wide it would have begun at 68.
    EXPECT_EQ(pixelAt(*shot, 30, 100), colour);  // far beyond 64 px, inside 180
    EXPECT_EQ(pixelAt(*shot, 170, 100), colour);
    EXPECT_EQ(pixelAt(*shot, 100, 125), kBlack);
    EXPECT_EQ(s->getBoundingBox(), Rect(10, 80, 180, 40));
}

TEST_F(SpriteTest, RealPictureIsStretchedOverALargerContentSize) {
    writePicture("dot.png", 10, 10, Color4B(0, 0, 200, 255));
    Sprite* s = place(Sprite::create("dot.png"), {100, 100});
    s->setContentSize(Size(40, 40));
    RefPtr<Image> shot = frame();
    // Stretched to 40 px, the picture covers 80 to 120. Unstretched it would cover only 95 to 105
    // and leave this pixel black.
    EXPECT_EQ(pixelAt(*shot, 82, 82), Color4B(0, 0, 200, 255));
    EXPECT_EQ(pixelAt(*shot, 78, 100), kBlack);
}

TEST_F(SpriteTest, SwappingTheTextureResetsRectangleAndSize) {
    writePicture("small.png", 8, 6, Color4B(10, 10, 10, 255));
    writePicture("large.png", 40, 30, Color4B(20, 20, 20, 255));
    Sprite* s = Sprite::create("small.png");
    // Narrows the sprite to part of the old picture, so a rectangle carried over to the new
    // texture would be noticed.
    s->setTextureRect(Rect(2, 2, 4, 2));
    s->setTexture("large.png");
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 40, 30));
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    EXPECT_EQ(s->getPictureFile(), "large.png");

    // The same swap with a texture instead of a name; the sprite then takes its file name from the
    // texture.
    Texture2D* small = TextureCache::getInstance()->addImage("small.png");
    s->setTexture(small);
    EXPECT_EQ(s->getTexture(), small);
    EXPECT_EQ(s->getContentSize(), Size(8, 6));
    EXPECT_EQ(s->getPictureFile(), "small.png");

    // A missing frame keeps the size the sprite has; a real one brings its own.
    s->setTexture("missing-frame.png");
    EXPECT_TRUE(s->isPlaceholder());
    // Unlike a sprite created from a missing picture, which is 64 x 64.
    EXPECT_EQ(s->getContentSize(), Size(8, 6));
    EXPECT_EQ(s->getPictureFile(), "missing-frame.png");
    s->setTexture("large.png");
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
}

TEST_F(SpriteTest, SpriteWithoutTextureDrawsNothing) {
    Sprite* s = place(Sprite::create(), {100, 100});
    // With this size the box covers 75 to 125, so the black pixel at 100 is due to the missing
    // texture and not to an empty box.
    s->setContentSize(Size(50, 50));
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getPictureFile(), "");
    EXPECT_EQ(pixelAt(*frame(), 100, 100), kBlack);
}

}  // namespace
