// A particle system laid out in a layout file, and a picture swapped in later.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Image.h"
#include "engine/LayoutReader.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/TextureCache.h"
#include "support/ResourceFolder.h"

using namespace engine;

namespace {

// Gives each test a resource folder of its own to put plists and pictures in.
class LayoutParticleTest : public ::testing::Test {
protected:
    // Nothing runs a frame here: let go of what was autoreleased.
    void TearDown() override { AutoreleasePool::instance().drain(); }
    // Saves an 8 x 8 picture with all bytes 220. The empty file is written first so that the
    // folders in the name exist when saveToFile replaces it. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void writePicture(const std::string& name) {
        std::vector<unsigned char> px(8 * 8 * 4, 220);
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithRawData(px.data(), 8, 8));
        folder.write(name, "");
        ASSERT_TRUE(image->saveToFile(folder.file(name)));
    }

    testsupport::ResourceFolder folder{true};
};

// Names its picture without a folder, while the tests write it as fx/a.png beside the plist. The
// second test gets a texture only if the name is looked up from there.
const char* const kDust =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
    "<key>maxParticles</key><integer>5</integer><key>particleLifespan</key><real>1</real>"
    "<key>textureFileName</key><string>a.png</string></dict></plist>";

TEST_F(LayoutParticleTest, ALaidOutSystemReadsItsPlistAndKeepsTheNodeProperties) {
    writePicture("fx/a.png");
    folder.write("fx/dust.plist", kDust);
    // The RefPtr keeps the tree, since no scene holds it.
    RefPtr<Node> root(LayoutReader::createNodeFromText(
        R"({"root": {"children": [
             {"kind": "ParticleSystem", "name": "lizhi", "plist": "fx/dust.plist", "position": [40, 50],
              "visible": false},
             {"kind": "ParticleSystem", "name": "none", "plist": "fx/missing.plist"}]}})"));
    auto* dust = dynamic_cast<ParticleSystem*>(root->getChildByName("lizhi"));
    ASSERT_NE(dust, nullptr);
    EXPECT_TRUE(dust->isLoaded());
    // The 5 stands only in the plist, so it shows that the file was read and not just named.
    EXPECT_EQ(dust->getTotalParticles(), 5);
    EXPECT_EQ(dust->getPosition(), Vec2(40, 50));
    EXPECT_FALSE(dust->isVisible());
    // A missing file still gives a (silent) system in its place.
    auto* none = dynamic_cast<ParticleSystem*>(root->getChildByName("none"));
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->isLoaded());
}

TEST_F(LayoutParticleTest, ASwappedPictureIsDrawnFromNowOnAndNullKeepsTheOld) {
    writePicture("fx/a.png");
    writePicture("fx/b.png");
    folder.write("fx/dust.plist", kDust);
    RefPtr<ParticleSystem> dust(ParticleSystem::create("fx/dust.plist"));
    // The picture is there right after create, before any frame has run.
    Texture2D* a = dust->getTexture();
    ASSERT_NE(a, nullptr);
    Texture2D* b = TextureCache::getInstance()->addImage("fx/b.png");
    ASSERT_NE(b, nullptr);
    dust->setTexture(b);
    EXPECT_EQ(dust->getTexture(), b);
    // Null is ignored rather than clearing the picture, so b stays.
    dust->setTexture(nullptr);
    EXPECT_EQ(dust->getTexture(), b);
}

}  // namespace
