/*
 * Checks how the language manager chooses a language, finds that language's table file and looks
 * texts up in it. The manager is a single instance that asks the platform for the device language
 * when it is first made, so a test sets the answer and the resource root before it fetches the
 * instance. From then on the language changes only through the setter, which also reads the
 * matching table. Some tests read the shipped tables, while others point the resource root at a
 * temporary folder with a table of their own. The instance, the installed platform and the
 * resource root are shared by the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "framework/LanguageManager.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"
#include "support/TempFolder.h"

using engine::FileUtils;

namespace {

// Puts back the process-wide state that these tests change, so that the order in which tests run
// does not matter.
class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An instance left by an earlier test would keep its language and table and would not ask
        // the platform installed below.
        LanguageManager::destroyInstance();
        platform = platform::FakePlatform::install();
        // The old root is read before it is replaced, because TearDown has to give it back to the
        // tests that follow.
        savedRoot = FileUtils::getInstance()->getResourceRoot();
        FileUtils::getInstance()->setResourceRoot(VARNELLE_RESOURCES);
    }
    void TearDown() override {
        LanguageManager::destroyInstance();
        platform::PlatformBridge::setPlatform(nullptr);
        FileUtils::getInstance()->setResourceRoot(savedRoot);
    }
    // The manager of a fresh run on a device that answers `answer`.
    LanguageManager* startOn(const std::string& answer) {
        // The order matters: the old instance goes first, then the answer is set, then the new
        // instance asks for it. Pointers from an earlier startOn are dangling after this call.
        LanguageManager::destroyInstance();
        platform->setAnswer("getLanguage", answer);
        return LanguageManager::getInstance();
    }
    // Serves the English table from a temporary root holding `contents`.
    void serveEnglish(const std::string& contents) {
        // The whole root moves to the temporary folder, so the other languages have no table
        // there. Call this before startOn, since the table is read when the manager starts.
        FileUtils::getInstance()->setResourceRoot(folder.path());
        folder.write("language/language_yingyu.xml", contents);
    }
    static std::string plist(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
    }
    // The texts are put into the XML as they are, without escaping, so an id or info must not
    // contain characters such as < or &.
    static std::string entry(const std::string& id, const std::string& info) {
        return "<dict><key>id</key><string>" + id + "</string><key>info</key><string>" + info + "</string></dict>";
    }

    std::shared_ptr<platform::FakePlatform> platform;
    testsupport::TempFolder folder;
    std::string savedRoot;
};

// The rule is a plain test for the prefix "zh", with 1 for Chinese and 2 for English. "zhx"
// therefore counts as Chinese, while " zh" with its leading space, the lone "z" and the upper-case
// "ZH-cn" do not.
TEST_F(LanguageManagerTest, OnlyChineseIsPickedFromTheDeviceEverythingElseIsEnglish) {
    struct Case {
        const char* answer;
        LANGUAGE_TYPE language;
    };
    const Case cases[] = {
        {"zh", 1},    {"zh-CN", 1}, {"zh_TW", 1}, {"zh-Hant-HK", 1}, {"zhx", 1},
        {"en-US", 2}, {"en", 2},    {"fr-FR", 2}, {"ja", 2},         {"ar", 2},
        {"ZH-cn", 2},  // the platform reports lower-case codes; nothing is folded
        {" zh", 2},   {"z", 2},     {"", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageManager::getDeviceLanguage(c.answer), c.language) << '"' << c.answer << '"';
        // The same answer is also sent through the platform, which shows that the manager started
        // on it uses the same rule.
        EXPECT_EQ(startOn(c.answer)->getCurrentLanguage(), c.language) << '"' << c.answer << '"';
    }
}

TEST_F(LanguageManagerTest, ADeviceThatCannotAnswerGivesEnglish) {
    // startOn is not used here because it would set an answer. SetUp has already removed the old
    // instance, so the getInstance below is the first of this run.
    platform->setMissing("getLanguage");
    LanguageManager* manager = LanguageManager::getInstance();
    EXPECT_EQ(manager->getCurrentLanguage(), 2);
    EXPECT_EQ(manager->getInfo("play"), "Play");
}

TEST_F(LanguageManagerTest, TheDeviceIsAskedOnceARunAndTheChoiceHoldsAfterIt) {
    LanguageManager* manager = startOn("zh-CN");
    // The answer changes only after the manager has started. A second question would show both in
    // the call count and as English instead of Chinese.
    platform->setAnswer("getLanguage", "en-US");
    EXPECT_EQ(LanguageManager::getInstance(), manager);
    EXPECT_EQ(platform->countCalls("getLanguage"), 1u);
    // Any language other than 0 is taken as given, without asking the device.
    manager->setCurrentLanguage(9);
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), 9);
    // 0 asks again and reads the new answer.
    manager->setCurrentLanguage(0);
    EXPECT_EQ(manager->getCurrentLanguage(), 2);
    EXPECT_EQ(platform->countCalls("getLanguage"), 2u);
}

TEST_F(LanguageManagerTest, TableFilesAreNamedByTheLanguagesWord) {
    // Languages count from 1 and the array from 0, hence the index language - 1: language 5 is
    // words[4], "xibanyayu". A number outside 1 to 13 gives a file name with an empty word, not an
    // error.
    const char* const words[] = {"zhongwen", "yingyu", "alaboyu", "putaoyayu", "xibanyayu", "yuenanyu", "yinniyu",
                                 "eyu",      "fayu",   "hanyu",   "riyu",      "taiyu",     "deyu"};
    for (int language = 1; language <= 13; ++language)
        EXPECT_EQ(LanguageManager::getLanguageFile(language),
                  std::string("language/language_") + words[language - 1] + ".xml");
    for (int outside : {-1, 0, 14, 100}) EXPECT_EQ(LanguageManager::getLanguageFile(outside), "language/language_.xml");
}

TEST_F(LanguageManagerTest, EveryShippedTableReadsWithTheSameIds) {
    // The English table is the reference. The others must have the same ids in the same order,
    // because they are compared by position.
    const std::vector<engine::PlistValue> english = LanguageManager::readTable(LanguageManager::getLanguageFile(2));
    ASSERT_FALSE(english.empty());
    std::vector<std::string> ids;
    for (const engine::PlistValue& e : english) ids.push_back(e["id"].asString());
    std::set<std::string> names;
    for (int language = 1; language <= 13; ++language) {
        const std::vector<engine::PlistValue> table =
            LanguageManager::readTable(LanguageManager::getLanguageFile(language));
        // This must be fatal: with a longer table the loop below would read past the end of ids.
        ASSERT_EQ(table.size(), ids.size()) << language;
        for (size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i]["id"].asString(), ids[i]) << language;
            EXPECT_FALSE(table[i]["info"].asString().empty()) << language << ' ' << ids[i];
        }
        // The first entry's text goes into a set, which drops duplicates. A table copied under a
        // second language's file name would leave fewer than 13 names.
        names.insert(table[0]["info"].asString());
    }
    EXPECT_EQ(names.size(), 13u);  // each table names its own language
}

// No test step calls readLanguage here; the setter alone has to replace the table. An unknown id
// gives an empty string, so a caller cannot tell it from a text that is empty.
TEST_F(LanguageManagerTest, SettingALanguageReadsItsTable) {
    LanguageManager* manager = startOn("en-US");
    EXPECT_EQ(manager->getInfo("next"), "Next");
    manager->setCurrentLanguage(1);
    EXPECT_EQ(manager->getInfo("next"), "下一步");
    manager->setCurrentLanguage(13);
    EXPECT_EQ(manager->getInfo("close"), "Schließen");
    EXPECT_EQ(manager->getInfo("no such id"), "");
    EXPECT_EQ(manager->getInfo(""), "");
    // No range check: the language is taken, its table is empty.
    manager->setCurrentLanguage(14);
    EXPECT_EQ(manager->getCurrentLanguage(), 14);
    EXPECT_TRUE(manager->getTable().empty());
    EXPECT_EQ(manager->getInfo("next"), "");
}

TEST_F(LanguageManagerTest, TheFirstEntryOfAnIdWins) {
    // The duplicate stays in the table, which is why the size is 3, but the lookup stops at the
    // first match from the front.
    serveEnglish(plist("<array>" + entry("a", "first") + entry("b", "other") + entry("a", "second") + "</array>"));
    LanguageManager* manager = startOn("en");
    EXPECT_EQ(manager->getTable().size(), 3u);
    EXPECT_EQ(manager->getInfo("a"), "first");
    EXPECT_EQ(manager->getInfo("b"), "other");
}

// A table is read whole or not at all: one bad entry also discards the good "play" entry before
// it. Callers then get empty texts, never a half-filled table.
TEST_F(LanguageManagerTest, ABrokenTableReadsAsEmpty) {
    const std::string good = entry("play", "Play");
    struct Case {
        const char* what;
        std::string contents;
    };
    // In the case that is cut short, the header, the plist tag and the array tag take 67
    // characters, so a cut at 80 ends inside the first entry, right after "<dict><key>id".
    const std::vector<Case> cases = {
        {"entry without id", plist("<array>" + good + "<dict><key>info</key><string>x</string></dict></array>")},
        {"entry without info", plist("<array>" + good + "<dict><key>id</key><string>x</string></dict></array>")},
        {"id of the wrong type",
         plist("<array>" + good + "<dict><key>id</key><integer>3</integer><key>info</key><string>x</string></dict>"
               "</array>")},
        {"info of the wrong type",
         plist("<array>" + good + "<dict><key>id</key><string>x</string><key>info</key><array/></dict></array>")},
        {"entry that is not a dictionary", plist("<array>" + good + "<string>play</string></array>")},
        {"root that is a dictionary", plist("<dict><key>id</key><string>play</string></dict>")},
        {"broken XML", plist("<array>" + good + "<dict><key>id</key><string>x</dict></array>")},
        {"key without a value", plist("<array><dict><key>id</key></dict></array>")},
        {"cut short", plist("<array>" + good).substr(0, 80)},
        {"not a property list", "id=play info=Play"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        serveEnglish(c.contents);
        // A new manager for each case makes sure that the empty table comes from this file and was
        // not left by the case before.
        LanguageManager* manager = startOn("en");
        EXPECT_TRUE(manager->getTable().empty()) << c.what;
        EXPECT_EQ(manager->getInfo("play"), "") << c.what;
    }
    // A missing file too; and a broken table replaces a good one rather than keeping it.
    serveEnglish(plist("<array>" + good + "</array>"));
    LanguageManager* manager = startOn("en");
    EXPECT_EQ(manager->getInfo("play"), "Play");
    // The file changes under a living manager, which keeps the texts it has read until
    // readLanguage runs again.
    folder.write("language/language_yingyu.xml", "<plist><array>");
    manager->readLanguage();
    EXPECT_TRUE(manager->getTable().empty());
    manager->setCurrentLanguage(1);  // no Chinese table in this root
    EXPECT_TRUE(manager->getTable().empty());
}

// An empty array is valid, yet it gives the same result as a failed read, so an empty table alone
// does not say which of the two happened.
TEST_F(LanguageManagerTest, AnEmptyArrayIsAnEmptyTable) {
    serveEnglish(plist("<array/>"));
    EXPECT_TRUE(startOn("en")->getTable().empty());
}

// The flag lives in the instance. startOn destroys that instance, so the last check uses the
// pointer it returns and not the old one.
TEST_F(LanguageManagerTest, TheChangedFlagIsPlainState) {
    LanguageManager* manager = startOn("en");
    EXPECT_FALSE(manager->getIsXiuGai());
    manager->setIsXiuGai(true);
    EXPECT_TRUE(manager->getIsXiuGai());
    // A new run forgets it.
    EXPECT_FALSE(startOn("en")->getIsXiuGai());
}

}  // namespace
