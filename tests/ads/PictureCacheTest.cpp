/*
 * Checks the store of downloaded pictures, which is keyed by URL and shared by the whole process,
 * so it is emptied before and after each test. The tests pin down its limit of fourteen, that the
 * first picture under a URL wins, that URLs are matched without any normalising, and that the
 * store holds its own reference to a picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ADIamgeManager.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace {

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { cache->resetToDefaults(); }
    void TearDown() override {
        cache->resetToDefaults();
        // No frame loop runs here to let go of the pictures made.
        engine::AutoreleasePool::instance().drain();
    }

    // The side length doubles as a mark to tell pictures apart. The buffer has four bytes per
    // pixel.
    static engine::RefPtr<engine::Image> picture(int side) {
        std::vector<unsigned char> px(size_t(side) * side * 4, 200);
        engine::RefPtr<engine::Image> image(engine::Image::create());
        image->initWithRawData(px.data(), side, side);
        return image;
    }

    ADIamgeManager* cache = ADIamgeManager::getInstance();
};

TEST_F(PictureCacheTest, KeepsFourteenAndNotTheFifteenth) {
    EXPECT_EQ(cache->getImage("http://p/1.png"), nullptr);
    std::vector<engine::RefPtr<engine::Image>> kept;
    for (int i = 1; i <= 15; ++i) {
        kept.push_back(picture(i));
        cache->addImage("http://p/" + std::to_string(i) + ".png", kept.back().get());
    }
    EXPECT_EQ(cache->getCount(), 14u);
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(cache->getImage("http://p/" + std::to_string(i) + ".png"), kept[i - 1].get());
    EXPECT_EQ(cache->getImage("http://p/15.png"), nullptr);
}

TEST_F(PictureCacheTest, TheFirstPictureOfAUrlStays) {
    auto first = picture(2), second = picture(3);
    cache->addImage("http://p/a.png", first.get());
    cache->addImage("http://p/a.png", second.get());
    // A null picture is not stored, so the count below stays at 1.
    cache->addImage("http://p/b.png", nullptr);
    EXPECT_EQ(cache->getCount(), 1u);
    EXPECT_EQ(cache->getImage("http://p/a.png"), first.get());
}

TEST_F(PictureCacheTest, UrlsAreComparedByteForByte) {
    auto a = picture(2);
    cache->addImage("http://p/a.png", a.get());
    for (const char* other : {"http://p/A.png", "HTTP://p/a.png", "http://p/a.png/", "http://p/a.png?v=1",
                              " http://p/a.png", "http://p/a.png#x", "http://p//a.png"})
        EXPECT_EQ(cache->getImage(other), nullptr) << other;
}

TEST_F(PictureCacheTest, APictureOutlivesTheRecordThatBroughtIt) {
    engine::Image* raw = nullptr;
    {
        engine::RefPtr<engine::Image> record = picture(5);
        raw = record.get();
        cache->addImage("http://p/a.png", raw);
    }
    // The record's reference ended with its block and the drain drops the pool's. The count of 1
    // checked below is therefore the store's own.
    engine::AutoreleasePool::instance().drain();
    ASSERT_EQ(cache->getImage("http://p/a.png"), raw);
    EXPECT_EQ(raw->getWidth(), 5);
    EXPECT_EQ(raw->getReferenceCount(), 1);
}

}  // namespace
