/*
 * Checks how stored settings behave across a reload and when the file below them is damaged,
 * blocked or cut off mid-write. The cases share one settings object that holds its values in
 * memory and in a single file in the data folder; a setter changes memory and returns whether the
 * save worked. A typical case writes through that object, sets the folder again to drop its
 * memory, and compares what the file gives back. The second fixture starts with progress already
 * saved and checks that trouble with the file never costs that progress. Cases that need a kill,
 * fewer rights or a size limit run that part in a child process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <functional>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/UserDefault.h"
#include "support/ChildRun.h"
#include "support/TempFolder.h"

using engine::UserDefault;
using testsupport::TempFolder;

namespace {

// TearDown runs before the folder member is destroyed, so the shared settings object no longer
// points at the folder when it goes.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::setDataFolder(folder.path()); }
    void TearDown() override { UserDefault::setDataFolder(""); }

    UserDefault* settings() { return UserDefault::getInstance(); }
    // Drops memory and reads the file again, as a fresh start of the game would.
    UserDefault* reloaded() {
        // Setting the path that is already set still causes a reload; the restart cases depend on
        // this.
        UserDefault::setDataFolder(folder.path());
        return settings();
    }
    std::string file() const { return folder.file(UserDefault::kFileName); }

    TempFolder folder;
};

TEST_F(SettingsTest, KeysNeverWrittenReadZeroValues) {
    EXPECT_FALSE(folder.exists(UserDefault::kFileName));
    EXPECT_EQ(settings()->getIntegerForKey("coin"), 0);
    EXPECT_EQ(settings()->getFloatForKey("map_role_x"), 0.0f);
    EXPECT_FALSE(settings()->getBoolForKey("map3_open"));
    EXPECT_EQ(settings()->getStringForKey("kvad_mac_ip"), "");
    // The optional tells a missing key from a stored zero, which the plain getters above cannot
    // do.
    EXPECT_FALSE(settings()->getValueText("coin").has_value());
    // Reading never creates the file.
    EXPECT_FALSE(folder.exists(UserDefault::kFileName));
    // The overloads with a default give it back for a missing key only.
    EXPECT_EQ(settings()->getIntegerForKey("coin", 7), 7);
    // A stored 0 counts as present, so the default of 7 must no longer come back.
    settings()->setIntegerForKey("coin", 0);
    EXPECT_EQ(settings()->getIntegerForKey("coin", 7), 0);
}

TEST_F(SettingsTest, ValuesSurviveARestart) {
    struct Case {
        const char* key;
        int value;
    } ints[] = {{"coin", 120}, {"map", INT_MAX}, {"trophy2_y", INT_MIN}, {"rewardVideoStepNum", -1}};
    for (const Case& c : ints) ASSERT_TRUE(settings()->setIntegerForKey(c.key, c.value));
    // These need escaping or exact lengths in the file: quotes, a line break, UTF-8 bytes and an
    // embedded NUL. The explicit length of 10 (3 + 1 + 6) is needed because a plain C string would
    // end at the NUL.
    const std::string strings[] = {"", "plain", "quote \" and \\ backslash", "line\nbreak",
                                   "\xe4\xb8\xad\xe6\x96\x87", std::string("nul\0inside", 10)};
    for (size_t i = 0; i < std::size(strings); ++i)
        ASSERT_TRUE(settings()->setStringForKey("s" + std::to_string(i), strings[i]));
    settings()->setBoolForKey("map3_open", true);
    settings()->setBoolForKey("map4_open", false);

    UserDefault* again = reloaded();
    for (const Case& c : ints) EXPECT_EQ(again->getIntegerForKey(c.key), c.value) << c.key;
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(again->getStringForKey("s" + std::to_string(i)), strings[i]) << i;
    EXPECT_TRUE(again->getBoolForKey("map3_open"));
    EXPECT_FALSE(again->getBoolForKey("map4_open"));
    // A stored false must stay distinct from a key that was never written, though getBoolForKey
    // gives false for both.
    EXPECT_TRUE(again->hasKey("map4_open"));
}

TEST_F(SettingsTest, FloatsComeBackBitForBit) {
    const float values[] = {0.1f,
                            -0.0f,
                            1e-38f,
                            3.4e38f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            FLT_MAX,
                            -FLT_MIN,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (size_t i = 0; i < std::size(values); ++i)
        settings()->setFloatForKey("f" + std::to_string(i), values[i]);
    UserDefault* again = reloaded();
    for (size_t i = 0; i < std::size(values); ++i) {
        const float back = again->getFloatForKey("f" + std::to_string(i));
        // Bits are compared because == would reject the NaN, which never equals itself, and would
        // accept 0.0f in place of -0.0f.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(values[i])) << values[i];
    }
}

TEST_F(SettingsTest, EveryWriteReplacesTheFileByRename) {
    settings()->setIntegerForKey("coin", 1);
    struct stat before {};
    ASSERT_EQ(::stat(file().c_str(), &before), 0);
    settings()->setIntegerForKey("coin", 2);
    struct stat after {};
    ASSERT_EQ(::stat(file().c_str(), &after), 0);
    // A new inode: the file was renamed into place, not rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    // The rename consumes the temporary file, so a successful save leaves nothing under that name.
    EXPECT_FALSE(folder.exists(std::string(UserDefault::kFileName) + ".tmp"));
    // No flush needed: the value is on disk already.
    EXPECT_EQ(reloaded()->getIntegerForKey("coin"), 2);
    // Deleting saves at once too; otherwise the reload would bring the key back from the file.
    settings()->deleteValueForKey("coin");
    EXPECT_FALSE(reloaded()->hasKey("coin"));
}

TEST_F(SettingsTest, CrashBeforeRenameKeepsOldValuesAndSweepsTheTemporaryFile) {
    settings()->setIntegerForKey("coin", 55);
    settings()->setFloatForKey("map_role_x", 0.1f);
    // What a kill between write and rename leaves behind: a half-written temporary file.
    const std::string full = folder.read(UserDefault::kFileName);
    // The cut-off half sits beside a complete store, as the rename never happened. The reload must
    // take its values from the store and only remove this file.
    folder.write(std::string(UserDefault::kFileName) + ".tmp", full.substr(0, full.size() / 2));
    folder.write(std::string(UserDefault::kFileName) + ".tmp.old", "junk");

    UserDefault* again = reloaded();
    EXPECT_EQ(again->getIntegerForKey("coin"), 55);
    EXPECT_EQ(again->getFloatForKey("map_role_x"), 0.1f);
    EXPECT_FALSE(folder.exists(std::string(UserDefault::kFileName) + ".tmp"));
    EXPECT_FALSE(folder.exists(std::string(UserDefault::kFileName) + ".tmp.old"));
    // The half-written text was not mistaken for a damaged store, which would have been moved to
    // this name.
    EXPECT_FALSE(folder.exists(std::string(UserDefault::kFileName) + ".corrupt"));
}

TEST_F(SettingsTest, KillAtAnyMomentOfAWriteLeavesAValidFile) {
    // The child never writes this key, so it shows whether values from before the fork survive
    // each replacement of the file.
    settings()->setStringForKey("kvad_mac_ip", "device-7");
    int progress[2];
    // The child sends one byte after each finished setter, so the number of bytes read is a lower
    // bound for the value of coin on disk.
    ASSERT_EQ(::pipe(progress), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(progress[0]);
        // Byte number i is sent only after coin has been set to i. The loop has no end of its own;
        // the parent stops it with the kill.
        for (int i = 1;; ++i) {
            UserDefault::getInstance()->setIntegerForKey("coin", i);
            const char done = 1;
            // _exit leaves without running the exit handlers and stream buffers copied from the
            // parent, which would otherwise act twice.
            if (::write(progress[1], &done, 1) != 1) ::_exit(1);
        }
    }
    ::close(progress[1]);
    // Let a good number of writes complete, then kill in the middle of the next ones.
    int completed = 0;
    // The parent has closed its own write end, so read returns 0 if the child dies early and the
    // loop ends instead of blocking.
    char byte;
    while (completed < 25 && ::read(progress[0], &byte, 1) == 1) ++completed;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(progress[0]);
    // The child must have died from a signal. Had it left through _exit(1), no write would have
    // been interrupted and the checks below would mean little.
    ASSERT_TRUE(WIFSIGNALED(status));

    UserDefault* again = reloaded();
    EXPECT_FALSE(folder.exists(std::string(UserDefault::kFileName) + ".corrupt"));
    EXPECT_FALSE(folder.exists(std::string(UserDefault::kFileName) + ".tmp"));
    EXPECT_EQ(again->getStringForKey("kvad_mac_ip"), "device-7");
    // The child keeps writing until the kill arrives, so coin may be past the count: after 25
    // bytes read it can be 25 or, say, 31, but not 24.
    EXPECT_GE(again->getIntegerForKey("coin"), completed);
}

TEST_F(SettingsTest, CorruptFileReadsAsDefaultsAndIsMovedAside) {
    // Covers an empty file, cut-off or plain text, valid JSON of the wrong shape, and binary
    // bytes. The last one needs its length of 4, since it begins with a NUL.
    const std::string contents[] = {"", "{", "not json at all", "[1, 2]", "{\"values\": 3}",
                                    std::string("\x00\xff\xfe{", 4)};
    for (const std::string& text : contents) {
        folder.write(UserDefault::kFileName, text);
        // Taking the first name in advance forces the damaged store on to the numbered one,
        // .corrupt.2.
        folder.write(std::string(UserDefault::kFileName) + ".corrupt", "older");
        UserDefault* again = reloaded();
        EXPECT_EQ(again->getIntegerForKey("coin"), 0);
        EXPECT_FALSE(again->hasKey("coin"));
        // An older corrupt copy is kept too: this one goes beside it.
        EXPECT_EQ(folder.read(std::string(UserDefault::kFileName) + ".corrupt"), "older");
        EXPECT_EQ(folder.read(std::string(UserDefault::kFileName) + ".corrupt.2"), text);
        // The next write starts a good file again.
        again->setIntegerForKey("coin", 3);
        EXPECT_EQ(reloaded()->getIntegerForKey("coin"), 3);
        // Each round starts from a clean folder. A .corrupt.2 left from the round before would
        // occupy the name that this round expects.
        std::filesystem::remove(file());
        std::filesystem::remove(file() + ".corrupt");
        std::filesystem::remove(file() + ".corrupt.2");
    }
}

TEST_F(SettingsTest, MalformedEntriesAreSkippedOthersKept) {
    // A valid entry is an object with exactly one known type and a value of the matching form.
    // Floats are eight hex digits of their bit pattern: 3f800000 reads as 1.0, while 3dcc has only
    // four digits and is dropped. The good entries stand first and last, so a bad one in between
    // must not stop the reading.
    folder.write(UserDefault::kFileName, R"({"version":1,"values":{
        "coin": {"int": 12},
        "bad_float": {"float": "xyz"},
        "short_float": {"float": "3dcc"},
        "int_as_text": {"int": "12"},
        "two_types": {"int": 1, "bool": true},
        "not_an_object": 5,
        "unknown": {"double": 1.0},
        "map_role_y": {"float": "3f800000"}}})");
    UserDefault* again = reloaded();
    EXPECT_EQ(again->getIntegerForKey("coin"), 12);
    EXPECT_EQ(again->getFloatForKey("map_role_y"), 1.0f);
    for (const char* key : {"bad_float", "short_float", "int_as_text", "two_types", "not_an_object", "unknown"})
        EXPECT_FALSE(again->hasKey(key)) << key;
}

TEST_F(SettingsTest, ValueTextShowsTheStoredValue) {
    settings()->setIntegerForKey("coin", -42);
    settings()->setFloatForKey("map_role_x", 0.1f);
    settings()->setBoolForKey("map2_open", true);
    settings()->setStringForKey("kvad_mac_ip", "a b");
    EXPECT_EQ(settings()->getValueText("coin"), "-42");
    // The text is the short form of the float, not the longer decimal expansion of its exact
    // binary value.
    EXPECT_EQ(settings()->getValueText("map_role_x"), "0.1");
    EXPECT_EQ(settings()->getValueText("map2_open"), "true");
    EXPECT_EQ(settings()->getValueText("kvad_mac_ip"), "a b");
    // A value read with another type converts instead of reading as nothing.
    EXPECT_EQ(settings()->getIntegerForKey("map2_open"), 1);
    EXPECT_EQ(settings()->getStringForKey("coin"), "-42");
    EXPECT_FLOAT_EQ(settings()->getFloatForKey("coin"), -42.0f);
}

TEST_F(SettingsTest, UnwritableFolderKeepsValuesInMemory) {
    // A folder below a regular file can never be created, not even by root.
    folder.write("plain-file", "x");
    UserDefault::setDataFolder(folder.file("plain-file/settings"));
    // The result reports the save, not whether the value was accepted: it is false here, yet the
    // next line reads 9.
    EXPECT_FALSE(settings()->setIntegerForKey("coin", 9));
    EXPECT_EQ(settings()->getIntegerForKey("coin"), 9);
}

// --- a store that must not be thrown away -------------------------------------------

// The progress every case starts from, and the check that it is still there.
class KeptStore : public SettingsTest {
protected:
    // The base SetUp must run first, as it sets the folder that these two writes go to. The file's
    // exact bytes are then kept so that cases can check it was not touched, or put it back.
    void SetUp() override {
        SettingsTest::SetUp();
        settings()->setIntegerForKey("coin", 1234);
        settings()->setBoolForKey("map3_open", true);
        saved = folder.read(UserDefault::kFileName);
    }
    // Reads through a reload, so values that are merely still in memory cannot satisfy the checks.
    void expectOldProgress() {
        UserDefault* again = reloaded();
        EXPECT_EQ(again->getIntegerForKey("coin"), 1234);
        EXPECT_TRUE(again->getBoolForKey("map3_open"));
    }
    std::string saved;
};

// Runs `body` in a child as a user without rights (root reads every file), with
// stderr in `errFile`; true when it returned true.
bool asNobody(const std::function<bool()>& body, const std::string& errFile) {
    return testsupport::finishesInChild(
        [&] {
            // The group has to change before the user, because a process that has given up root
            // may no longer change its group. If either call fails the body is not run and the
            // child reports false, so the case fails rather than passing with root's rights.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return false;
            return body();
        },
        30, errFile);
}

// The folder is opened to everyone, so the refused saves come from the unreadable store and not
// from a lack of rights on the folder. A rename needs rights on the folder only, so without the
// refusal a save could replace a store that was never read.
TEST_F(KeptStore, AFileThatCannotBeReadIsNeverWrittenOverInThatRun) {
    ::chmod(folder.path().c_str(), 0777);
    ::chmod(file().c_str(), 0);
    const std::string errFile = folder.file("err.txt");
    EXPECT_TRUE(asNobody(
        [] {
            // The values were loaded before the rights were dropped. Setting the same folder again
            // makes the child read the file as the new user.
            UserDefault::setDataFolder(UserDefault::getInstance()->getDataFolder());
            UserDefault* s = UserDefault::getInstance();
            // Defaults for this run, and every save refused.
            const bool defaults = s->getIntegerForKey("coin") == 0 && !s->hasKey("map3_open");
            const bool refused = !s->setIntegerForKey("coin", 1) && !s->setIntegerForKey("coin", 2);
            // Refused saves still change memory: coin goes from the default 0 to 2 for the rest of
            // the run.
            return defaults && refused && s->getIntegerForKey("coin") == 2;
        },
        errFile));
    const std::string err = folder.read("err.txt");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;  // the read, then the first refused save
    EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot save"), std::string::npos) << err;
    ::chmod(file().c_str(), 0644);
    // Comparing the whole text also catches a rewrite that happened to keep both keys.
    EXPECT_EQ(folder.read(UserDefault::kFileName), saved);
    expectOldProgress();
}

TEST_F(KeptStore, SomethingOtherThanAFileAtTheStoreNameIsNeverReplaced) {
    // The real store is parked under another name so that a folder can take its place; it is put
    // back at the end.
    std::filesystem::rename(file(), folder.file("progress.json"));
    std::filesystem::create_directory(file());
    folder.write(std::string(UserDefault::kFileName) + "/inside", "x");
    ::testing::internal::CaptureStderr();
    UserDefault* again = reloaded();
    EXPECT_FALSE(again->setIntegerForKey("coin", 1));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_EQ(folder.read(std::string(UserDefault::kFileName) + "/inside"), "x");
    // The folder has to go first, since a regular file cannot be renamed onto a folder.
    std::filesystem::remove_all(file());
    std::filesystem::rename(folder.file("progress.json"), file());
    expectOldProgress();
}

TEST_F(KeptStore, AFolderAtTheTemporaryNameIsMovedOutOfTheWayOfTheSaves) {
    const std::string temp = file() + ".tmp";
    std::filesystem::create_directory(temp);
    // A file inside makes the folder non-empty, so a plain remove would not clear the name.
    folder.write(std::string(UserDefault::kFileName) + ".tmp/junk", "j");
    ::testing::internal::CaptureStderr();
    UserDefault* again = reloaded();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("in the way"), std::string::npos) << err;
    EXPECT_EQ(again->getIntegerForKey("coin"), 1234);
    // The save needs the temporary name, so success here shows that the reload has freed it.
    EXPECT_TRUE(again->setIntegerForKey("trophy1_x", 120));
    // The folder was moved with its contents, not deleted.
    EXPECT_EQ(folder.read(std::string(UserDefault::kFileName) + ".tmp.aside/junk"), "j");
    expectOldProgress();
    EXPECT_EQ(reloaded()->getIntegerForKey("trophy1_x"), 120);
}

TEST_F(KeptStore, ACorruptFileIsKeptWhateverStandsAtTheCorruptName) {
    // The coin entry is complete before the cut, but the text as a whole is not valid JSON, so
    // nothing is taken from it and coin reads as missing.
    const std::string corrupt = "{\"version\":1,\"values\":{\"coin\":{\"int\":1234},";  // cut short
    folder.write(UserDefault::kFileName, corrupt);
    // A folder can hold the first corrupt name as well as a file can; the damaged store must then
    // go to .corrupt.2 and leave the folder alone.
    std::filesystem::create_directory(file() + ".corrupt");
    folder.write(std::string(UserDefault::kFileName) + ".corrupt/older", "o");
    UserDefault* again = reloaded();
    EXPECT_FALSE(again->hasKey("coin"));
    EXPECT_EQ(folder.read(std::string(UserDefault::kFileName) + ".corrupt.2"), corrupt);
    EXPECT_EQ(folder.read(std::string(UserDefault::kFileName) + ".corrupt/older"), "o");
    // What was read before the cut is still on disk to be recovered; a good file
    // put back is read again.
    folder.write(UserDefault::kFileName, saved);
    expectOldProgress();
}

TEST_F(KeptStore, AWriteOverTheFileSizeLimitFailsLikeAFullDisk) {
    const std::string errFile = folder.file("err.txt");
    EXPECT_TRUE(testsupport::finishesInChild(
        [] {
            // As the hosts do; the limit is below the size of the new file.
            ::signal(SIGXFSZ, SIG_IGN);
            // The 400 characters of the new value alone exceed 256 bytes. With SIGXFSZ ignored,
            // the write returns an error instead of ending the process. Both settings apply to the
            // child only, so the parent can go on writing.
            const rlimit cap{256, 256};
            ::setrlimit(RLIMIT_FSIZE, &cap);
            return !UserDefault::getInstance()->setStringForKey("kvad_mac_ip", std::string(400, '7'));
        },
        30, errFile));
    EXPECT_NE(folder.read("err.txt").find("cannot save"), std::string::npos);
    // The scan covers any name that begins with the store name plus .tmp, whatever follows. rfind
    // with position 0 tests the start only: it gives 0 on a match and npos otherwise.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(std::string(UserDefault::kFileName) + ".tmp", 0),
                  std::string::npos)
            << "a temporary file was left: " << entry.path();
    EXPECT_EQ(folder.read(UserDefault::kFileName), saved);
    expectOldProgress();
}

}  // namespace
