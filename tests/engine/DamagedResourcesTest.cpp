// A resource file that is there but cannot be read or parsed says so once a run,
// naming the file and what is wrong, however often it is loaded; a file that is
// only missing stays off a player's stderr. What could be read still loads.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/BitmapFont.h"
#include "engine/Image.h"
#include "engine/LabelBMFont.h"
#include "engine/LayoutReader.h"
#include "engine/LayoutTimeline.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Plist.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/LogCapture.h"
#include "support/ResourceFolder.h"

using namespace engine;

namespace {

class DamagedResources : public ::testing::Test {
protected:
    ~DamagedResources() override { TextureCache::getInstance()->removeAllTextures(); }
    // What the loads made is autoreleased, as in a frame.
    void TearDown() override { AutoreleasePool::instance().drain(); }
    testsupport::ResourceFolder folder{true};
    testsupport::LogCapture log;
};

struct Damage {
    const char* kind;
    const char* file;
    std::string contents;
    const char* why;                               // in the one line
    std::function<void(const std::string&)> load;  // by the name the game uses
};

TEST_F(DamagedResources, EachDamagedFileIsOneWarningNamingItAndWhatIsWrong) {
    const Damage cases[] = {
        {"layout broken", "ui/broken.json", "{\"root\": {\"name\": \"r\",", "broken JSON at offset",
         [](const std::string&) {
             LayoutReader::createNode("ui/broken.csb");
             LayoutReader::createTimeline("ui/broken.csb");
         }},
        {"layout without root", "ui/rootless.json", "{\"tree\": {}}", "no \"root\" node",
         [](const std::string&) { LayoutReader::createNode("ui/rootless.csb"); }},
        {"plist", "p/broken.plist", "<plist><dict><key>a</key>", "bad XML",
         [](const std::string& f) { Plist::readFile(f); }},
        {"particles", "p/list.plist", "<plist><array><true/></array></plist>", "not a property list of a particle",
         [](const std::string& f) { ParticleSystem::create(f); }},
        {"font", "f/broken.fnt", "info face=x\ncommon lineHeight=abc\n", "line 2 is malformed",
         [](const std::string& f) { LabelBMFont::create("A", f); }},
        {"picture", "pic/broken.png", "\x89PNG\r\n\x1a\n not really", "header is cut",
         [](const std::string& f) {
             // As a texture, and as pixels that a painting screen reads.
             EXPECT_FALSE(RefPtr<Image>(Image::create())->initWithImageFile(f));
             EXPECT_TRUE(TextureCache::getInstance()->addImage(f)->isPlaceholder());
             // Cached pictures are dropped at every scene switch; it is still damaged.
             TextureCache::getInstance()->removeAllTextures();
         }},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.kind);
        log.clear();
        const std::string path = folder.write(c.file, c.contents);
        for (int i = 0; i < 3; ++i) c.load(c.file);
        const std::vector<std::string> lines = log.warnings();
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_NE(lines[0].find(path + ": "), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    }
}

// The game probes for files that may well be absent (search paths, optional
// pictures): a missing one is a debug line at most, once.
TEST_F(DamagedResources, AMissingFileIsNoWarningAndAtMostOneDebugLine) {
    const std::function<void()> probes[] = {
        [] { LayoutReader::createNode("ui/none.csb"); },
        [] { Plist::readFile("none.plist"); },
        [] { ParticleSystem::create("none.plist"); },
        [] { LabelBMFont::create("A", "none.fnt"); },
        [] { RefPtr<Image>(Image::create())->initWithImageFile("none.png"); },
        [] {
            TextureCache::getInstance()->addImage("none.png");
            TextureCache::getInstance()->removeAllTextures();
        },
    };
    for (int i = 0; i < 2; ++i)
        for (const auto& probe : probes) probe();
    EXPECT_TRUE(log.warnings().empty()) << ::testing::PrintToString(log.warnings());
    EXPECT_EQ(log.lines().size(), 5u);  // the two pictures are one name
}

// A layout with one bad node still opens with the rest, and says so once by its
// first problem.
TEST_F(DamagedResources, ALayoutWithABadPartOpensWithTheRestAndNamesTheFirstProblem) {
    const std::string path = folder.write(
        "ui/part.json",
        R"({"root": {"name": "r", "children": [{"name": "good"}, {"name": "odd", "kind": "Wobble"},
                                               {"name": "late", "position": "far"}]}})");
    for (int i = 0; i < 2; ++i) {
        Node* root = LayoutReader::createNode("ui/part.csb");
        EXPECT_NE(root->getChildByName("good"), nullptr);
        EXPECT_NE(root->getChildByName("odd"), nullptr);
    }
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_EQ(log.warnings()[0], "layout: " + path + ": root/odd: unknown kind 'Wobble', made a plain node (and 1 more)");
    // A layout read from text has no file to name: only its debug lines.
    log.clear();
    LayoutReader::createNodeFromText(R"({"root": {"kind": "Wobble"}})");
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
