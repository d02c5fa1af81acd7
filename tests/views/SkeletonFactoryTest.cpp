#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SkeletonFactory.h"
#include "engine/SkeletonNode.h"
#include "support/ResourceFolder.h"

using namespace engine;

namespace {

const char* const kTwo = R"({"skeletons": [
  {"name": "cat", "bones": [{"name": "body"}], "attachments": [{"bone": "body", "picture": "cat.png"}],
   "animations": [{"name": "walk", "duration": 1}]},
  {"name": "dog", "bones": [{"name": "body"}, {"name": "tail", "parent": "body"}]}
]})";

class SkeletonFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("pets/pets.json", kTwo);
        folder.write("pets/atlas/index.txt", "cat.png\n");
    }
    void TearDown() override { Director::getInstance()->reset(); }
    testsupport::ResourceFolder folder;
};

TEST_F(SkeletonFactoryTest, KeepsDataAndAtlasesByName) {
    SkeletonFactory factory;
    EXPECT_EQ(factory.getSkeletonData(), nullptr);
    EXPECT_EQ(factory.buildDisplay(), nullptr);
    ASSERT_TRUE(factory.loadSkeletonData("pets/pets.json"));
    ASSERT_TRUE(factory.loadSkeletonData("pets/pets.json", "pets"));
    ASSERT_NE(factory.getSkeletonData("pets"), nullptr);
    EXPECT_EQ(factory.getSkeletonData("pets")->getSkeletons().size(), 2u);
    EXPECT_EQ(factory.getSkeletonData("other"), nullptr);

    // A file names its folder; a folder names itself; nothing found is still kept.
    EXPECT_TRUE(factory.loadTextureAtlas("pets/atlas/index.txt"));
    EXPECT_EQ(factory.getAtlasFolder(), "pets/atlas");
    EXPECT_TRUE(factory.loadTextureAtlas("pets/atlas/", "pets"));
    EXPECT_EQ(factory.getAtlasFolder("pets"), "pets/atlas");
    EXPECT_FALSE(factory.loadTextureAtlas("pets/nowhere", "lost"));
    EXPECT_EQ(factory.getAtlasFolder("lost"), "pets/nowhere");
    EXPECT_EQ(factory.getAtlasFolder("never"), "");

    factory.clear();
    EXPECT_EQ(factory.getSkeletonData(), nullptr);
    EXPECT_EQ(factory.getAtlasFolder(), "");
}

TEST_F(SkeletonFactoryTest, DataThatDoesNotReadKeepsWhatWasThere) {
    SkeletonFactory factory;
    ASSERT_TRUE(factory.loadSkeletonData("pets/pets.json"));
    folder.write("pets/bad.json", "{\"skeletons\": [");
    EXPECT_FALSE(factory.loadSkeletonData("pets/bad.json"));
    EXPECT_FALSE(factory.loadSkeletonData("pets/none.json"));
    ASSERT_NE(factory.getSkeletonData(), nullptr);
    EXPECT_EQ(factory.getSkeletonData()->getSkeletons()[0].name, "cat");
}

TEST_F(SkeletonFactoryTest, BuildsTheNamedOrFirstSkeletonNotPlaying) {
    SkeletonFactory factory;
    factory.loadSkeletonData("pets/pets.json");
    factory.loadTextureAtlas("pets/atlas");
    SkeletonNode* first = factory.buildDisplay();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getSkeleton().name, "cat");
    EXPECT_FALSE(first->isPlaying());
    SkeletonNode* dog = factory.buildDisplay("dog");
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->getBoneCount(), 2u);
    EXPECT_FALSE(dog->play(size_t(0), 1));  // it has no animation
    EXPECT_EQ(factory.buildDisplay("bird"), nullptr);
    EXPECT_EQ(factory.buildDisplay("", "other"), nullptr);
}

}  // namespace
