/*
 * Exercises file lookup and atomic writing against real files in a temporary folder. Lookup tries
 * the resource root, then the search paths in the order they were added, and gives an empty path
 * or no contents when nothing matches. The lookup object is shared by the whole process, so the
 * fixture saves its root and paths and restores them after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files->setResourceRoot(folder.path());
        files->clearSearchPaths();
    }
    void TearDown() override {
        files->setResourceRoot(savedRoot);
        // The test's own paths must go first; otherwise they would stay ahead of the saved ones.
        files->clearSearchPaths();
        for (const std::string& p : savedPaths) files->addSearchPath(p);
    }

    // Must stay declared above the two saved values, whose initialisers use it. They are read
    // during construction, before SetUp changes anything.
    FileUtils* files = FileUtils::getInstance();
    const std::string savedRoot = files->getResourceRoot();
    const std::vector<std::string> savedPaths = files->getSearchPaths();
    testsupport::TempFolder folder;
};

TEST_F(FileUtilsTest, RootFirstThenAppendedPathsInOrder) {
    folder.write("common/a.png", "common a");
    folder.write("sound/a.png", "sound a");
    folder.write("sound/b.png", "sound b");
    folder.write("c.png", "root c");
    folder.write("common/c.png", "common c");
    // Named relative to the resource root, which is the temporary folder.
    files->addSearchPath("common");
    files->addSearchPath("sound");
    // Appending later never shadows what an earlier path (or the root) already has.
    files->addSearchPath("late");
    folder.write("late/a.png", "late a");

    struct Case { const char* name; const char* contents; };
    // Each case picks out one rule: a.png is in both folders and the earlier path wins, b.png is
    // found by going on to the second, c.png shows the root beating a search path, and a name with
    // a folder in it resolves from the root.
    for (const Case& c : {Case{"a.png", "common a"}, Case{"b.png", "sound b"}, Case{"c.png", "root c"},
                          Case{"sound/a.png", "sound a"}}) {
        SCOPED_TRACE(c.name);
        const auto got = files->getContents(c.name);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.contents);
    }
    EXPECT_EQ(files->fullPathForFilename("b.png"), folder.file("sound/b.png"));
}

TEST_F(FileUtilsTest, MissingNamesFoldersAndAbsolutePaths) {
    files->addSearchPath("common");
    folder.write("common/dir/inner.png", "x");
    const std::string outside = folder.write("elsewhere/abs.png", "abs");

    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_EQ(files->fullPathForFilename("nothing.png"), "");
    EXPECT_FALSE(files->getContents("nothing.png").has_value());
    EXPECT_EQ(files->fullPathForFilename("dir"), "");  // a folder is not a file
    // Here the folder sits directly under the root, while the one above is reached through a
    // search path; neither counts as a file.
    EXPECT_FALSE(files->isFileExist("common"));
    EXPECT_TRUE(files->isFileExist("dir/inner.png"));
    // An absolute name is used as it stands, never joined to a search path.
    EXPECT_EQ(files->fullPathForFilename(outside), outside);
    EXPECT_EQ(files->fullPathForFilename(folder.file("elsewhere/none.png")), "");
}

TEST_F(FileUtilsTest, ANewRootIsSearchedAtOnce) {
    testsupport::TempFolder other;
    folder.write("pic.png", "first root");
    other.write("pic.png", "second root");
    // Looking the name up before the switch matters: a result remembered from the first root would
    // show up in the second lookup.
    EXPECT_EQ(files->getContents("pic.png").value_or(""), "first root");
    files->setResourceRoot(other.path());
    EXPECT_EQ(files->getContents("pic.png").value_or(""), "second root");
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string path = folder.file("save.json");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "a much longer first version"));
    // The second text is shorter on purpose: writing over the old file without cutting it would
    // leave the tail of the first version.
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "short"));
    EXPECT_EQ(folder.read("save.json"), "short");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) names.push_back(e.path().filename());
    // Comparing the whole listing catches a leftover temporary file whatever its name.
    EXPECT_EQ(names, std::vector<std::string>{"save.json"});
    // A file of someone else's with the name a temporary file might have is left alone.
    folder.write("save.json.tmp", "not ours");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "third"));
    EXPECT_EQ(folder.read("save.json"), "third");
    EXPECT_EQ(folder.read("save.json.tmp"), "not ours");
    std::filesystem::remove(folder.file("save.json.tmp"));
    // A folder that does not exist: the write fails and nothing is created.
    EXPECT_FALSE(FileUtils::writeFileAtomically(folder.file("no/such/dir/save.json"), "x"));
    EXPECT_FALSE(folder.exists("no"));
}

}  // namespace
