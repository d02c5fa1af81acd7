// Batched settings writes: many setters, one file replacement at the end.

#include <gtest/gtest.h>

#include "engine/UserDefault.h"
#include "support/TempFolder.h"

using engine::UserDefault;
using testsupport::TempFolder;

namespace {

// The settings object is one shared instance, so each case must point it at its own folder before
// use. TearDown points it away again while the folder member still exists.
class SettingsBatch : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::setDataFolder(folder.path()); }
    void TearDown() override { UserDefault::setDataFolder(""); }
    UserDefault* settings() { return UserDefault::getInstance(); }
    std::string onDisk() const { return folder.read(UserDefault::kFileName); }
    TempFolder folder;
};

TEST_F(SettingsBatch, TheFileChangesOnlyWhenTheOutermostBatchEnds) {
    settings()->setIntegerForKey("coin", 1);
    const std::string before = onDisk();
    settings()->beginBatch();
    settings()->setIntegerForKey("coin", 2);
    // Batches nest. The endBatch for this inner one returns true without touching the file,
    // because the outer batch is still open.
    settings()->beginBatch();
    settings()->setFloatForKey("map_role_x", 0.5f);
    EXPECT_TRUE(settings()->endBatch());
    EXPECT_EQ(onDisk(), before);  // still inside the outer batch
    EXPECT_EQ(settings()->getIntegerForKey("coin"), 2);  // memory has the new values
    EXPECT_TRUE(settings()->endBatch());

    // Setting the folder again drops the values in memory, so the two reads below prove what the
    // outer endBatch wrote.
    UserDefault::setDataFolder(folder.path());
    EXPECT_EQ(settings()->getIntegerForKey("coin"), 2);
    EXPECT_EQ(settings()->getFloatForKey("map_role_x"), 0.5f);
}

TEST_F(SettingsBatch, AnEmptyOrUnbalancedEndWritesNothing) {
    settings()->beginBatch();
    EXPECT_TRUE(settings()->endBatch());
    EXPECT_FALSE(folder.exists(UserDefault::kFileName));
    EXPECT_TRUE(settings()->endBatch());
    // Outside a batch every setter writes at once again.
    settings()->setBoolForKey("map2_open", true);
    EXPECT_NE(onDisk().find("map2_open"), std::string::npos);
}

TEST_F(SettingsBatch, AFailedWriteAtTheEndIsReported) {
    // The data folder is now a regular file, so no settings file can be created below it.
    UserDefault::setDataFolder(folder.write("blocked", "x"));
    settings()->beginBatch();
    settings()->setIntegerForKey("coin", 3);
    // The failed save shows up in this result, while memory keeps the 3.
    EXPECT_FALSE(settings()->endBatch());
    EXPECT_EQ(settings()->getIntegerForKey("coin"), 3);
}

}  // namespace
