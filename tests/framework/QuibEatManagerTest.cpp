/*
 * Checks how the eat manager rubs holes into a picture: a click makes the pixels within a radius
 * transparent and gives the sprite a new texture. Each test loads a white 20 x 20 picture, clicks
 * at window points that fall on the same picture coordinates, then compares every pixel with a
 * formula. The manager is a single shared object, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "framework/QuibEatManager.h"
#include "support/PictureFolder.h"
#include "support/PixelProbe.h"

using namespace engine;
using testsupport::PictureFolder;

namespace {

const Color4B kWhite(255, 255, 255, 255);

// Turns a row counted upward into the image's own, counted from the top: y = 20 is row 0 and y = 1
// is row 19.
Color4B at(const Image* image, int x, int y) { return image->getPixel(x, image->getHeight() - y); }

class QuibEatManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eater()->resetToDefaults();
        ASSERT_TRUE(pictures.write("skin.png", 20, 20, kWhite));
    }
    void TearDown() override {
        eater()->resetToDefaults();
        AutoreleasePool::instance().drain();
    }
    static QuibEatManager* eater() { return QuibEatManager::getInstance(); }

    // The caller must hold the result, because the manager does not keep the sprite alive.
    // Anchoring it at its bottom-left corner makes window and picture coordinates agree.
    RefPtr<Sprite> load() {
        RefPtr<Sprite> s(Sprite::create("skin.png"));
        s->setAnchorPoint(Vec2(0, 0));
        eater()->addEatImage(s.get(), "skin.png");
        return s;
    }
    // Pixels (rows counted upward, y = 1..20) are transparent exactly where `want` says.
    static void expectEaten(const Image* image, const std::function<bool(int x, int y)>& want) {
        int wrong = 0;
        for (int y = 1; y <= 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const Color4B p = at(image, x, y);
                // Eaten pixels keep their white colour and lose only their alpha.
                const Color4B expected = want(x, y) ? Color4B(255, 255, 255, 0) : kWhite;
                // Reports the first five wrong pixels at most, while the total still counts them
                // all.
                if (p != expected && ++wrong <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        EXPECT_EQ(wrong, 0);
    }

    PictureFolder pictures;
};

TEST_F(QuibEatManagerTest, DoesNothingUntilItHasAPictureAndALiveSprite) {
    Touch touch(1, Vec2(5, 5));
    eater()->onClick(&touch, 4);
    eater()->onChangeRGB(5, 5);
    EXPECT_EQ(eater()->getImage(), nullptr);

    RefPtr<Sprite> s = load();
    eater()->onClick(nullptr, 4);
    s.reset();
    // The pool may still hold the sprite after the reset; draining it is what makes the sprite go.
    AutoreleasePool::instance().drain();
    eater()->onClick(&touch, 4);
    eater()->onChangeRGB(5, 5);
    expectEaten(eater()->getImage(), [](int, int) { return false; });
}

TEST_F(QuibEatManagerTest, ClickClearsAlphaStrictlyInsideTheRadius) {
    RefPtr<Sprite> s = load();
    Texture2D* before = s->getTexture();
    Touch touch(1, Vec2(10.5f, 10.5f));
    eater()->onClick(&touch, 3);
    expectEaten(eater()->getImage(), [](int x, int y) {
        // Distances run to whole pixel coordinates, not pixel centres: (8, 9) gives 6.25 + 2.25 =
        // 8.5 and is eaten, (8, 8) gives 12.5 and stays.
        const float dx = float(x) - 10.5f, dy = float(y) - 10.5f;
        return dx * dx + dy * dy < 9;
    });
    ASSERT_NE(s->getTexture(), before);
    // The alpha byte of the pixel at x = 10, y = 10: (10 * 20 + 10) * 4 + 3 = 843.
    EXPECT_EQ(s->getTexture()->getPixels()[(size_t(20 - 10) * 20 + 10) * 4 + 3], 0);
}

TEST_F(QuibEatManagerTest, EdgesClipInsteadOfWrapping) {
    RefPtr<Sprite> s = load();
    // Columns 20 and 21 would land in columns 0 and 1 of the next row; y = 0 has no row.
    Touch right(1, Vec2(19.5f, 10));
    eater()->onClick(&right, 3);
    Touch bottom(2, Vec2(5, 0.5f));
    eater()->onClick(&bottom, 3);
    expectEaten(eater()->getImage(), [](int x, int y) {
        const float rx = float(x) - 19.5f, ry = float(y) - 10;
        const float bx = float(x) - 5, by = float(y) - 0.5f;
        return rx * rx + ry * ry < 9 || bx * bx + by * by < 9;
    });

    eater()->onChangeRGB(3, 20);  // the top row
    eater()->onChangeRGB(3, 0);   // no row: ignored
    eater()->onChangeRGB(20, 9);  // no column: ignored
    EXPECT_EQ(at(eater()->getImage(), 3, 20).a, 0);
    EXPECT_EQ(at(eater()->getImage(), 0, 10), kWhite);
    // Where column 20 of y = 9 would land if it wrapped: (20 - 9) * 20 + 20 = 240, which is column
    // 0 of y = 8.
    EXPECT_EQ(at(eater()->getImage(), 0, 8), kWhite);
}

}  // namespace
