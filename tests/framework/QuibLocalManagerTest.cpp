// The stored state: what a fresh install reads, round trips (floats bit for bit),
// the rules for the map stops, the exact keys, and durability: a process killed
// between two saves keeps everything the first one wrote.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <limits>

#include "ads/KVADManager.h"
#include "engine/UserDefault.h"
#include "framework/CollectionManager.h"
#include "framework/MapManager.h"
#include "framework/QuibData.h"
#include "framework/QuibLocalManager.h"
#include "framework/QuibRunReset.h"
#include "framework/TrophyManager.h"
#include "support/TempFolder.h"
#include "tests/framework/GameFixture.h"

namespace {

using engine::UserDefault;

// The save without a running game: settings in a folder of the test's own.
class Storage : public ::testing::Test {
protected:
    // Both ends of a test clear memory because the managers are reached through getInstance() and
    // so shared by every test in the process; values left by one test would otherwise show up in
    // the next.
    void SetUp() override {
        resetMemory();
        UserDefault::setDataFolder(folder.path());
    }
    void TearDown() override {
        resetMemory();
        UserDefault::setDataFolder("");
    }
    static void resetMemory() { QuibRunReset::resetAll(); }
    // What a restart sees: memory forgotten, the file read again.
    void restart() {
        // Memory is cleared before the read, so whatever a test finds afterwards came from the
        // folder and not from values it set earlier.
        resetMemory();
        UserDefault::setDataFolder(folder.path());
        QuibLocalManager::getInstance()->onReadLocal();
    }
    static QuibLocalManager* save() { return QuibLocalManager::getInstance(); }
    testsupport::TempFolder folder;
};

TEST_F(Storage, AFreshInstallReadsZerosWithStopOneOpenAndEveryStopBought) {
    save()->onReadLocal();
    QuibData* data = QuibData::getInstance();
    EXPECT_EQ(data->getCoinNum(), 0);
    EXPECT_EQ(data->getMap(), 0);  // not its default 1
    EXPECT_EQ(data->getMapRoleX(), 0.0f);
    EXPECT_EQ(data->getMapRoleY(), 0.0f);
    EXPECT_EQ(data->getRewardVideoStepNum(), 0);
    for (const MAP_TYPE& stop : MapManager::getInstance()->getMapList()) {
        // One comparison covers both halves of the rule: it expects true for id 1 and false for
        // any other id.
        EXPECT_EQ(stop.open, stop.id == 1) << stop.id;
        EXPECT_TRUE(stop.buyOpen) << stop.id;
    }
    for (const COLLECTION_TYPE& card : CollectionManager::getInstance()->getCollectList()) EXPECT_FALSE(card.open);
    for (const TROPHY_TYPE& t : TrophyManager::getInstance()->getTrophyList())
        EXPECT_EQ(std::make_tuple(t.x, t.y, t.open), std::make_tuple(0, 0, false)) << t.id;
    EXPECT_EQ(KVADManager::getInstance()->getMac_Ip().size() > 0, true);  // made on first need ...
    // Relies on the getter call above, which creates the identity; this line then checks that the
    // same text was also stored under its key.
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("kvad_mac_ip"), KVADManager::getInstance()->getMac_Ip());
}

TEST_F(Storage, WrittenValuesComeBackUnchangedFloatsBitForBit) {
    // Values that a conversion through text easily damages: 0.1f has no exact binary form,
    // denorm_min is the smallest positive float, max the largest finite one, and -0.0f differs
    // from zero only in its sign bit.
    const float xs[] = {0.1f, -123.456f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                        -0.0f};
    for (float x : xs) {
        QuibData* data = QuibData::getInstance();
        data->setCoinNum(-42);
        data->setRewardVideoStepNum(9);
        data->setMap(6);
        data->setMapRoleX(x);
        data->setMapRoleY(1.0f / 3);
        // The lists are indexed from 0 and ids start at 1, so slot 2 is stop 3, slot 11 is card 12
        // and slot 1 is trophy 2, as the getters below confirm.
        MapManager::getInstance()->getMapList()[2].open = true;
        CollectionManager::getInstance()->getCollectList()[11].open = true;
        TrophyManager::getInstance()->getTrophyList()[1] = TROPHY_TYPE{2, 120, -300, true};
        ASSERT_TRUE(save()->onWriteLocal());

        restart();
        data = QuibData::getInstance();
        EXPECT_EQ(data->getCoinNum(), -42);
        EXPECT_EQ(data->getRewardVideoStepNum(), 9);
        EXPECT_EQ(data->getMap(), 6);
        float got = data->getMapRoleX();
        // Bytes are compared because -0.0f == 0.0f is true, so a lost sign would pass an ordinary
        // equality check.
        EXPECT_EQ(std::memcmp(&got, &x, sizeof x), 0) << x;
        EXPECT_EQ(data->getMapRoleY(), 1.0f / 3);
        EXPECT_TRUE(MapManager::getInstance()->getMap(3).open);
        // The neighbour was never opened, so an id shifted by one between writing and reading
        // would fail here.
        EXPECT_FALSE(MapManager::getInstance()->getMap(4).open);
        EXPECT_TRUE(CollectionManager::getInstance()->getCollect(12).open);
        const TROPHY_TYPE t = TrophyManager::getInstance()->getTrophy(2);
        EXPECT_EQ(std::make_tuple(t.x, t.y, t.open), std::make_tuple(120, -300, true));
    }
}

TEST_F(Storage, StopOneStaysOpenAndStopsStayBoughtWhateverIsStored) {
    UserDefault* settings = UserDefault::getInstance();
    // The values go straight into the settings, past the managers, to contradict the rules. Stop 2
    // shows the difference: its stored open flag is honoured, while its stored false for bought is
    // overridden on reading.
    settings->setBoolForKey("map1_open", false);
    settings->setBoolForKey("map2_open", true);
    settings->setBoolForKey("map2_buy_open", false);
    save()->onReadLocal();
    EXPECT_TRUE(MapManager::getInstance()->getMap(1).open);
    EXPECT_TRUE(MapManager::getInstance()->getMap(2).open);
    EXPECT_TRUE(MapManager::getInstance()->getMap(2).buyOpen);
}

TEST_F(Storage, KeysAreTheGamesOwnWithDecimalIds) {
    save()->onReadLocal();
    // Slot 1 holds trophy 2, so finding 77 under trophy2_y below proves that keys carry the id and
    // not the list index.
    TrophyManager::getInstance()->getTrophyList()[1].y = 77;
    ASSERT_TRUE(save()->onWriteLocal());
    UserDefault* settings = UserDefault::getInstance();
    for (const char* key : {"coin", "rewardVideoStepNum", "map_role_x", "map_role_y", "map", "map1_open",
                            "map6_buy_open", "collection12_open", "trophy1_x", "trophy6_open"})
        EXPECT_TRUE(settings->hasKey(key)) << key;
    EXPECT_EQ(settings->getIntegerForKey("trophy2_y"), 77);
    EXPECT_TRUE(settings->getBoolForKey("map3_buy_open"));
    EXPECT_FALSE(settings->hasKey("map7_open"));
    EXPECT_FALSE(settings->hasKey("collection01_open"));
}

TEST_F(Storage, TheIdentityIsStoredApartAndReadBack) {
    KVADManager::getInstance()->setMac_Ip("1800000000123");
    ASSERT_TRUE(save()->writeLocal_KVAD());
    // The ordinary save runs after the identity is written, so the test also fails if that save
    // wipes or replaces the identity.
    ASSERT_TRUE(save()->onWriteLocal());
    restart();
    EXPECT_EQ(KVADManager::getInstance()->getMac_Ip(), "1800000000123");
}

TEST_F(Storage, AnUnwritableFolderKeepsTheValuesInMemoryAndSaysSo) {
    // A plain file where the folder should be: nothing can be written there.
    const std::string blocked = folder.write("blocked", "x");
    // A path through a plain file fails even for root, whom permission bits would not stop.
    UserDefault::setDataFolder(blocked);
    QuibData::getInstance()->setCoinNum(5);
    EXPECT_FALSE(save()->onWriteLocal());
    // The save hands its values to the settings even though writing them out fails, so 5 can still
    // be read in this process.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("coin"), 5);
}

// A child process saves, then dies by SIGKILL in the middle of the next save's
// work; the parent reads what reached the disk.
TEST_F(Storage, AKillBetweenTwoSavesLosesNothingOfTheFirst) {
    save()->onReadLocal();
    // After the fork the child works on its own copy of memory. Nothing it sets reaches the parent
    // except through the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QuibData* data = QuibData::getInstance();
        data->setCoinNum(31);
        data->setMapRoleX(17.25f);
        data->setMap(4);
        MapManager::getInstance()->getMapList()[4].open = true;
        TrophyManager::getInstance()->getTrophyList()[5] = TROPHY_TYPE{6, 300, 400, true};
        // A failed expectation here would be recorded only in the child's memory, so the parent
        // judges this save by what it reads back.
        QuibLocalManager::getInstance()->onWriteLocal();
        // The second save is under way, its values half set, when the kill comes.
        data->setCoinNum(99);
        UserDefault::getInstance()->beginBatch();
        UserDefault::getInstance()->setIntegerForKey("coin", 99);
        // SIGKILL can't be caught: no destructor, exit handler or buffer flush runs, so the 99 set
        // inside the open batch gets no orderly chance to be written.
        raise(SIGKILL);
        // Reached only if the signal could not be raised. It keeps the child from running on into
        // the parent's checks, and the normal exit then fails WIFSIGNALED.
        _exit(3);
    }
    int status = 0;
    // Waiting first ensures that the child is dead before the file is read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    restart();
    QuibData* data = QuibData::getInstance();
    // 31 comes from the completed save; 99 would mean that the unfinished batch had leaked to
    // disk.
    EXPECT_EQ(data->getCoinNum(), 31);
    EXPECT_EQ(data->getMapRoleX(), 17.25f);
    EXPECT_EQ(data->getMap(), 4);
    EXPECT_TRUE(MapManager::getInstance()->getMap(5).open);
    const TROPHY_TYPE t = TrophyManager::getInstance()->getTrophy(6);
    EXPECT_EQ(std::make_tuple(t.x, t.y, t.open), std::make_tuple(300, 400, true));
}

// In the running game: what the map and the trophies change lasts across switches
// only once written.
class StoredAcrossSwitches : public fwtest::GameTest {};

TEST_F(StoredAcrossSwitches, OnlyWrittenChangesSurviveTheNextSwitch) {
    boot();
    QuibData* data = QuibData::getInstance();
    data->setCoinNum(8);
    switcher()->changeScene(2, false);
    // The switch reloads the stored state: 8 was set only in memory and no coin was saved, so it
    // falls back to 0.
    EXPECT_EQ(data->getCoinNum(), 0);

    data->setCoinNum(8);
    QuibLocalManager::getInstance()->onWriteLocal();
    // This comes after the explicit save and no other follows before the switch, so the new
    // position survives only through the write made by the call itself.
    TrophyManager::getInstance()->changeTrophyPosition(3, 10, 20);  // writes by itself
    switcher()->changeScene(4, false);
    EXPECT_EQ(data->getCoinNum(), 8);
    EXPECT_EQ(TrophyManager::getInstance()->getTrophy(3).x, 10);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("trophy3_y"), 20);
}

}  // namespace
