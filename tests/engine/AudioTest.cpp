/*
 * Tests sound at three levels: the shared AudioEngine over a recording backend, SdlAudio playing
 * short MP3 files on SDL's dummy driver, and MixerLibrary finding SDL_mixer's functions at run
 * time. Calls go in through the engine or straight to a player, and the results are read back from
 * the recorder's log, the player's state or the captured warnings. The engine, the resource root
 * and the environment are shared by the whole process, so set-up and clean-up have to happen in
 * the order shown. One rule runs through the tests: an effect that cannot play gets id 0, and
 * later calls still have to be accepted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/MixerLibrary.h"
#include "engine/RecordingAudio.h"
#include "engine/SdlAudio.h"
#include "support/LogCapture.h"
#include "support/Subprocess.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// A quarter second of a 660 Hz tone, MPEG 2.5 layer III at 8 kbps.
const char kBeepMp3[] =
    "\xff\xe3\x18\xc4\x00\x0c\xf8\xd6\xcd\xb9\x48\x00\x00\xaa\xa0\x18\xb7\x70\x1d\xdd\xdd\xdf\xfd\x11"
    "\x12\xbf\xdd\xdd\xef\xfd\x11\x12\xbf\xf9\xbe\x08\x14\x06\xe0\x2e\x02\xe0\x2e\x0d\xc3\xf3\xef\x10"
    "\x3b\xff\x39\xd3\xee\xfe\x90\xc7\x4f\xbb\x10\x00\xc1\xfc\x98\x21\xd2\x38\x6c\x36\x1d\xff\x1a\x88"
    "\xff\xe3\x18\xc4\x07\x0d\xc0\xf2\xc0\x01\x87\xd0\x00\xa3\xc3\x6f\xf0\x7c\x3a\x0f\x40\x17\xfe\x24"
    "\xef\x17\x08\x10\x94\x3a\x72\xee\xf9\x2c\xb0\xc1\x1c\x1e\x85\x45\xf8\xbe\x42\x2a\x0b\xba\xec\xa6"
    "\x33\x19\xad\x4d\x4c\x0a\xff\x84\x81\xa1\x28\x48\x1a\xff\xff\xff\xff\xfa\xcb\xb1\x6a\x00\x10\x00"
    "\xff\xe3\x18\xc4\x0b\x0c\xd0\xe6\x6c\x01\xd6\x30\x00\x06\x00\xc3\x00\x18\x1b\x08\x80\x61\x1c\x06"
    "\x01\x82\xf1\x2c\x06\x39\xc6\xf0\x1d\x49\x59\x60\x64\xb8\x6f\x81\x86\x20\x16\x31\x00\x04\x03\x07"
    "\x8c\x66\x40\x40\x63\x6a\xff\xff\xff\xff\xf4\xdc\xb8\x60\x5a\x0b\x27\x02\x01\x64\x0c\x01\x83\x70"
    "\xff\xe3\x18\xc4\x12\x0c\xf8\xea\x6c\x01\x56\x10\x00\x30\xa6\x0f\x40\xc3\x50\xa4\x03\x17\x81\xe8"
    "\x0e\x91\x0f\x80\x32\x16\x1f\x40\xa8\x16\x03\x01\x00\x08\x0c\x04\x00\x01\xc9\x32\x61\x40\x0d\x09"
    "\x16\x92\x1b\x31\x11\xb0\xe8\xef\xf5\x1a\x03\xf2\x42\x4f\xbb\xb4\x46\x08\x82\x30\x04\xe8\x99\x40"
    "\xff\xe3\x18\xc4\x19\x13\x71\x76\xc4\xc9\x87\xa0\x00\x6f\x01\x16\xc0\x58\xa1\x7c\xaa\x2e\x61\xf2"
    "\x1a\x88\x03\x05\x16\x62\x96\x8a\x2c\xe9\xa9\x9b\x69\x50\x77\x13\xa4\x54\xb0\x66\x99\xe4\xaa\xff"
    "\xfe\x7c\xbc\x62\x60\xa3\x40\xb3\x7f\xf5\x99\x06\x45\x0d\x0c\x6f\xff\xad\x6a\xaf\x33\x3e\xa6\x67"
    "\xff\xe3\x18\xc4\x06\x0d\x08\xfd\xd4\x01\xc6\x18\x01\xd5\x6b\xcf\x99\xca\xaa\xf2\x71\x24\xb4\xd2"
    "\x32\xc4\xb2\xab\xcc\xcc\xb1\xa0\x10\x98\x06\x01\x12\x72\x20\x40\x42\x8c\x28\x08\x98\x04\x48\xe8"
    "\xae\x82\x0b\x90\xd8\xaf\xff\xfe\x0d\xe9\xb9\x2a\x4c\x41\x4d\x45\x33\x2e\x31\x30\x30\xaa\xaa\xaa";

// The length is given because the data contains zero bytes; a string made from the pointer alone
// would end after the first four bytes. The minus one leaves out the zero that ends the literal.
std::string beepBytes() { return std::string(kBeepMp3, sizeof kBeepMp3 - 1); }

// --- the engine and the recording fake -------------------------------------------

class AudioEngineTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the recorder installed here starts with an
    // empty log although the engine itself lives on.
    void SetUp() override { AudioEngine::getInstance()->setBackend(recorder); }
    // A null backend sends the engine back to its own silent recorder, so later tests do not write
    // into this fixture's one.
    void TearDown() override { AudioEngine::getInstance()->setBackend(nullptr); }
    std::shared_ptr<RecordingAudio> recorder = std::make_shared<RecordingAudio>();
    AudioEngine* audio = AudioEngine::getInstance();
};

TEST_F(AudioEngineTest, DefaultBackendIsASilentRecorder) {
    // Takes out the recorder that SetUp installed, so what answers next is the engine's own
    // choice.
    audio->setBackend(nullptr);
    auto* fallback = dynamic_cast<RecordingAudio*>(audio->getBackend());
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(audio->playEffect("x.mp3"), 0u);
    // Exactly one entry also shows that the fallback began with an empty log. The fixture's
    // recorder must stay empty, since it is no longer connected.
    EXPECT_EQ(fallback->calls().size(), 1u);
    EXPECT_TRUE(recorder->calls().empty());
}

TEST_F(AudioEngineTest, RecordsEveryCallWithItsArguments) {
    audio->preloadBackgroundMusic("sound/bg.mp3");
    audio->playBackgroundMusic("sound/bg.mp3", true);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->preloadEffect("click_btn.mp3");
    // The ids are kept because the backend picks them at run time; the expected log is built from
    // them instead of from fixed numbers. This call leaves out the optional arguments, so its log
    // line shows their defaults.
    const unsigned a = audio->playEffect("click_btn.mp3");
    const unsigned b = audio->playEffect("pentou.mp3", true, 1.5f, -0.25f, 0.5f);
    audio->stopEffect(b);
    audio->stopAllEffects();
    audio->unloadEffect("click_btn.mp3");
    audio->stopBackgroundMusic(true);
    // Comparing the whole log catches a missing, extra or reordered call as well as a wrong
    // argument. The fractions used, such as 1.5 and -0.25, are exact in binary, so they print
    // without rounding digits.
    EXPECT_EQ(recorder->log(), (std::vector<std::string>{
                                   "preloadMusic sound/bg.mp3",
                                   "playMusic sound/bg.mp3 loop=1",
                                   "pauseMusic",
                                   "resumeMusic",
                                   "preloadEffect click_btn.mp3",
                                   "playEffect click_btn.mp3 loop=0 pitch=1 pan=0 gain=1 -> " + std::to_string(a),
                                   "playEffect pentou.mp3 loop=1 pitch=1.5 pan=-0.25 gain=0.5 -> " + std::to_string(b),
                                   "stopEffect " + std::to_string(b),
                                   "stopAllEffects",
                                   "unloadEffect click_btn.mp3",
                                   "stopMusic release",
                               }));
    // The same calls are also kept as structures; the size is asserted first because the next
    // checks index the second entry.
    const auto plays = recorder->callsTo("playEffect");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[1].loop);
    EXPECT_FLOAT_EQ(plays[1].pan, -0.25f);
}

TEST_F(AudioEngineTest, FakeTracksMusicAndActiveEffects) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("bg.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Paused music counts as not playing, so this separate query is what tells a pause from a
    // stop.
    EXPECT_TRUE(recorder->isMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->currentMusic(), "");

    const unsigned loop1 = audio->playEffect("shizhong.mp3", true);
    const unsigned loop2 = audio->playEffect("shizhong.mp3", true);
    const unsigned other = audio->playEffect("pentou.mp3", true);
    // The set keeps equal ids once, so a size of 3 proves that all differ, even the two plays of
    // the same file.
    EXPECT_EQ(std::set<unsigned>({loop1, loop2, other}).size(), 3u);
    EXPECT_EQ(recorder->activeEffectCount(), 3u);
    audio->stopEffect(loop1);
    EXPECT_FALSE(recorder->isEffectActive(loop1));
    EXPECT_TRUE(recorder->isEffectActive(loop2));
    // Unloading goes by file name: it ends the remaining play of that file, whose id was never
    // passed to stopEffect, and leaves the other file's effect active.
    audio->unloadEffect("shizhong.mp3");
    EXPECT_FALSE(recorder->isEffectActive(loop2));
    EXPECT_TRUE(recorder->isEffectActive(other));
    audio->stopAllEffects();
    EXPECT_EQ(recorder->activeEffectCount(), 0u);
}

TEST_F(AudioEngineTest, RecorderLogIsBounded) {
    // Goes ten calls past the limit, so the recorder has to drop entries. The lower bound of half
    // the limit lets it drop them in blocks but not empty the log.
    for (size_t i = 0; i < RecordingAudio::kMaxCalls + 10; ++i) audio->pauseBackgroundMusic();
    EXPECT_LE(recorder->calls().size(), RecordingAudio::kMaxCalls);
    EXPECT_GT(recorder->calls().size(), RecordingAudio::kMaxCalls / 2);
}

// --- SDL_mixer on the dummy driver ------------------------------------------------

class SdlAudioTest : public ::testing::Test {
protected:
    // The driver name must be in the environment before SdlAudio opens the device. The final 0
    // keeps a driver that whoever runs the tests has already chosen.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Read before the root is replaced below, since TearDown puts this value back.
        root = FileUtils::getInstance()->getResourceRoot();
        folder.write("sound/beep.mp3", beepBytes());
        // The same bytes under a second name, so that tests can use two separate files that both
        // decode.
        folder.write("sound/other.mp3", beepBytes());
        folder.write("sound/broken.mp3", "ID3 this is not audio at all");
        folder.write("sound/empty.mp3", "");
        FileUtils::getInstance()->setResourceRoot(folder.path());
        audio = std::make_unique<SdlAudio>();
        // A skip here leaves out the test body, but TearDown still runs, so everything it uses has
        // been set by this point.
        if (!audio->isOpen()) GTEST_SKIP() << "the dummy audio driver did not open";
    }
    // The player goes first, while its files still exist; the temporary folder is removed only
    // when the fixture itself is destroyed.
    void TearDown() override {
        audio.reset();
        FileUtils::getInstance()->setResourceRoot(root);
    }
    testsupport::TempFolder folder;
    std::string root;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, PlaysAndStopsMp3Effects) {
    const unsigned once = audio->playEffect("sound/beep.mp3", false, 1, 0, 1);
    const unsigned loop = audio->playEffect("sound/beep.mp3", true, 1, 0.5f, 0.3f);
    ASSERT_NE(once, 0u);
    ASSERT_NE(loop, 0u);
    EXPECT_NE(once, loop);
    // Only the loop is checked for playing: the other effect lasts a quarter of a second and could
    // end by itself before the check.
    EXPECT_TRUE(audio->isEffectPlaying(loop));
    audio->stopEffect(loop);
    EXPECT_FALSE(audio->isEffectPlaying(loop));
    audio->stopEffect(loop);  // twice is harmless
    audio->stopEffect(0);
}

TEST_F(SdlAudioTest, MissingOrUndecodableFilesPlayNothing) {
    // Documented: a file that cannot play gets id 0, which every call accepts.
    for (const char* file : {"sound/none.mp3", "sound/broken.mp3", "sound/empty.mp3", ""}) {
        SCOPED_TRACE(file);
        audio->preloadEffect(file);
        // Asks for a loop, so a file wrongly accepted would get an id and keep sounding. The
        // preload before it reports nothing, so this is where its failure shows.
        EXPECT_EQ(audio->playEffect(file, true, 1, 0, 1), 0u);
        audio->unloadEffect(file);
        audio->playMusic(file, true);
        EXPECT_FALSE(audio->isMusicPlaying());
        audio->pauseMusic();
        // Resuming after a failed start must not make the player report music that was never
        // loaded.
        audio->resumeMusic();
        EXPECT_FALSE(audio->isMusicPlaying());
    }
    audio->stopEffect(0);
    audio->stopMusic(true);
    // A good file still plays afterwards.
    EXPECT_NE(audio->playEffect("sound/beep.mp3", false, 1, 0, 1), 0u);
}

// An undecodable sound is one warning a run, as music or as an effect; a missing
// one never reaches a player's stderr.
TEST_F(SdlAudioTest, ADamagedSoundIsOneWarningAndAMissingOneNone) {
    // Created after SetUp, so only warnings from this point on are counted.
    testsupport::LogCapture log;
    // Two rounds, each loading an effect and music, make four tries at the damaged file and four
    // at the absent one. Only the first try at the damaged one may warn.
    for (int i = 0; i < 2; ++i) {
        audio->preloadEffect("sound/broken.mp3");
        audio->playMusic("sound/broken.mp3", false);
        audio->preloadEffect("sound/none.mp3");
        audio->playMusic("sound/none.mp3", false);
    }
    const std::vector<std::string> lines = log.warnings();
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the decoder's message is left open.
    EXPECT_EQ(lines[0].rfind("audio: " + folder.file("sound/broken.mp3") + ": cannot decode", 0), 0u) << lines[0];
}

TEST_F(SdlAudioTest, MusicPausesResumesAndStops) {
    audio->preloadMusic("sound/beep.mp3");
    // Looped, because a quarter-second track could end by itself and look like a pause or a stop.
    audio->playMusic("sound/beep.mp3", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->playMusic("sound/other.mp3", true);  // replaces it
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic(true);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("sound/other.mp3", true);  // reloads after release
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->playMusic("sound/none.mp3", true);   // a missing track silences the old one
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(SdlAudioTest, StaleIdNeverStopsANewerEffect) {
    const unsigned first = audio->playEffect("sound/beep.mp3", true, 1, 0, 1);
    audio->stopEffect(first);
    // The freed channel is taken again by the next effect.
    const unsigned second = audio->playEffect("sound/other.mp3", true, 1, 0, 1);
    ASSERT_NE(second, 0u);
    // The first id is stale by now. If ids were bare channel numbers, it would equal the second
    // one and this call would silence the wrong sound.
    audio->stopEffect(first);
    EXPECT_TRUE(audio->isEffectPlaying(second));
}

TEST_F(SdlAudioTest, ManyLoopsGetChannelsAndStopAllSilencesThem) {
    std::set<unsigned> ids;
    // SDL_mixer starts with 8 channels by default, so 40 loops sounding together need more to be
    // allocated.
    for (int i = 0; i < 40; ++i) ids.insert(audio->playEffect("sound/beep.mp3", true, 1, 0, 1));
    EXPECT_EQ(ids.size(), 40u);
    // The size check alone would let a single failed play through, because one 0 among 39 other
    // ids still makes 40 different values.
    EXPECT_EQ(ids.count(0), 0u);
    audio->stopAllEffects();
    for (unsigned id : ids) EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(SdlAudioTest, UnloadStopsTheEffectAndAllowsReloading) {
    const unsigned id = audio->playEffect("sound/beep.mp3", true, 1, 0, 1);
    const unsigned other = audio->playEffect("sound/other.mp3", true, 1, 0, 1);
    audio->unloadEffect("sound/beep.mp3");
    EXPECT_FALSE(audio->isEffectPlaying(id));
    EXPECT_TRUE(audio->isEffectPlaying(other));
    EXPECT_NE(audio->playEffect("sound/beep.mp3", false, 1, 0, 1), 0u);
}

TEST(SdlAudioQuietTest, NoDeviceMeansSilenceNotFailure) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable. Afterwards the pointer only tells whether the variable was set, so an unset one is
    // removed again and not left empty.
    const std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlAudio quiet;
        EXPECT_FALSE(quiet.isOpen());
        quiet.preloadMusic("sound/bg.mp3");
        quiet.playMusic("sound/bg.mp3", true);
        EXPECT_FALSE(quiet.isMusicPlaying());
        quiet.pauseMusic();
        quiet.resumeMusic();
        quiet.stopMusic(true);
        quiet.preloadEffect("a.mp3");
        EXPECT_EQ(quiet.playEffect("a.mp3", true, 1, 0, 1), 0u);
        // No effect was ever started here, so 1 is an id this player never gave out.
        quiet.stopEffect(1);
        quiet.stopAllEffects();
        quiet.unloadEffect("a.mp3");

        // Behind the engine the game sees the same calls succeed.
        auto shared = std::make_shared<SdlAudio>();
        // There is no fixture in this test, so it installs the backend itself and calls end()
        // while the driver variable still names the absent driver.
        AudioEngine::getInstance()->setBackend(shared);
        AudioEngine::getInstance()->playBackgroundMusic("sound/bg.mp3", true);
        EXPECT_EQ(AudioEngine::getInstance()->playEffect("a.mp3"), 0u);
        AudioEngine::getInstance()->end();
    }
    if (old) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
}

// --- loading SDL_mixer ----------------------------------------------------------

TEST(MixerLibraryTest, TheSystemLibraryLoadsWithEveryFunction) {
    std::string why;
    const MixerLibrary* mixer = MixerLibrary::get(&why);
    ASSERT_NE(mixer, nullptr) << why;
    EXPECT_EQ(why, "");
// The function list applies this macro to each of its entries, so a function added to the list is
// checked here without a change to the test.
#define VARNELLE_EXPECT_RESOLVED(member, name) EXPECT_NE(mixer->member, nullptr) << #name;
    VARNELLE_MIXER_FUNCTIONS(VARNELLE_EXPECT_RESOLVED)
#undef VARNELLE_EXPECT_RESOLVED
    // Loaded once for the run.
    EXPECT_EQ(MixerLibrary::get(), mixer);
}

// A library that is not there, or is there without one of the functions, means
// no sound and one warning that says why; every call is still accepted.
TEST(MixerLibraryTest, AMissingOrIncompleteLibraryMeansQuietAudio) {
    // Each row pairs a library path with text the failure message must contain. A file that cannot
    // be opened is reported by its path, an incomplete one by the function it lacks.
    const struct {
        std::string file, reason;
    } cases[] = {
        {"/no/such/folder/libSDL2_mixer-2.0.so.0", "/no/such/folder/libSDL2_mixer-2.0.so.0"},
        {VARNELLE_FAKE_MIXER, std::string(VARNELLE_FAKE_MIXER) + " has no Mix_GetChunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string why;
        // Uses load and not get, because get hands out one library for the whole run and could not
        // try these paths.
        const std::unique_ptr<MixerLibrary> mixer = MixerLibrary::load(c.file, why);
        ASSERT_EQ(mixer, nullptr);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;

        // Starts after the load, so the warnings counted below come from the player and the engine
        // calls alone.
        testsupport::LogCapture log;
        {
            // The library pointer is null here; the reason is passed along with it so that the
            // player's warning can include it.
            auto quiet = std::make_shared<SdlAudio>(mixer.get(), why);
            EXPECT_FALSE(quiet->isOpen());
            quiet->preloadMusic("sound/bg.mp3");
            quiet->playMusic("sound/bg.mp3", true);
            EXPECT_FALSE(quiet->isMusicPlaying());
            quiet->pauseMusic();
            quiet->resumeMusic();
            quiet->stopMusic(true);
            quiet->preloadEffect("a.mp3");
            EXPECT_EQ(quiet->playEffect("a.mp3", true, 1, 0, 1), 0u);
            EXPECT_FALSE(quiet->isEffectPlaying(1));
            quiet->stopEffect(1);
            quiet->stopAllEffects();
            quiet->unloadEffect("a.mp3");
            AudioEngine::getInstance()->setBackend(quiet);
            AudioEngine::getInstance()->playBackgroundMusic("sound/bg.mp3", true);
            EXPECT_EQ(AudioEngine::getInstance()->playEffect("a.mp3"), 0u);
            AudioEngine::getInstance()->end();
        }
        // Read after the player's scope has closed, so a repeated warning from any call above
        // would raise the count.
        const std::vector<std::string> lines = log.warnings();
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind("audio: no sound", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
}

// The game's binary starts without SDL_mixer (and without libcurl): neither it
// nor any library it needs asks for them at load time.
TEST(MixerLibraryTest, TheGameDoesNotLoadTheMixerAtStartUp) {
    // With this variable set, the dynamic loader prints the libraries it would load and exits
    // without running the program, so the game itself does not start.
    const testsupport::Subprocess::Result listing =
        testsupport::Subprocess::run({VARNELLE_BINARY}, {"LD_TRACE_LOADED_OBJECTS=1"});
    ASSERT_EQ(listing.code, 0) << listing.err;
    // The listing is the loader's: SDL itself is in it.
    ASSERT_NE(listing.out.find("libSDL2-2.0.so.0"), std::string::npos) << listing.out;
    // The names carry no version suffix, so any version of either library is found.
    for (const char* lazy : {"libSDL2_mixer", "libcurl"})
        EXPECT_EQ(listing.out.find(lazy), std::string::npos) << lazy << " in\n" << listing.out;
}

}  // namespace
