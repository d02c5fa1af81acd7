/*
 * Drives the sound manager through a recording audio backend and compares the backend calls, the
 * on/off flag and the list of running loops with what is expected. The fixture resets the manager
 * and installs the recorder, a test calls the manager, and the recorder's log or state shows what
 * got through. Manager and engine are shared instances that outlive a test, so both setup and
 * teardown put the manager back to its defaults.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/RecordingAudio.h"
#include "framework/QuibSoundManager.h"

using namespace engine;

namespace {

class QuibSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the recorder is installed, so backend calls it might make can't
        // turn up in the log a test compares.
        sound->resetToDefaults();
        audio = std::make_shared<RecordingAudio>();
        AudioEngine::getInstance()->setBackend(audio);
    }
    void TearDown() override {
        sound->resetToDefaults();
        AudioEngine::getInstance()->end();
    }
    // The backend's calls since the last take, one line each.
    std::vector<std::string> take() {
        std::vector<std::string> out = audio->log();
        audio->clear();
        return out;
    }
    std::vector<std::string> loopNames() const {
        std::vector<std::string> names;
        for (const LOOPEFFECT& e : sound->getLoopEffects()) names.push_back(e.name);
        return names;
    }

    QuibSoundManager* sound = QuibSoundManager::getInstance();
    // Also held by the engine. A test that installs another recorder must store it here too, since
    // take reads this one.
    std::shared_ptr<RecordingAudio> audio;
};

TEST_F(QuibSoundManagerTest, SoundIsOnAtStart) { EXPECT_TRUE(sound->getIsSoundOn()); }

TEST_F(QuibSoundManagerTest, OnOffTable) {
    struct Row {
        const char* op;
        std::function<void(QuibSoundManager*)> call;
        // Log lines expected with the sound on and off. An empty list means the call must not
        // reach the backend at all.
        std::vector<std::string> whileOn, whileOff;
    };
    const std::string fx = " pitch=1 pan=0 gain=1";
    // The number after the arrow is the effect id from the recorder; it is 1 in these rows because
    // every run gets a new recorder. With sound off, onPlayBgSound still starts the music and then
    // stops it, while effects are not started.
    const std::vector<Row> rows = {
        {"onPlayEffect", [](QuibSoundManager* s) { s->onPlayEffect("a.mp3"); },
         {"playEffect a.mp3 loop=0" + fx + " -> 1"}, {}},
        {"playClickToolDouDou", [](QuibSoundManager* s) { s->playClickToolDouDou(); },
         {"playEffect doudou.mp3 loop=0" + fx + " -> 1"}, {}},
        {"onPlayLoopEffect", [](QuibSoundManager* s) { s->onPlayLoopEffect("pentou.mp3"); },
         {"playEffect pentou.mp3 loop=1" + fx + " -> 1"}, {}},
        {"onPlayBgSound", [](QuibSoundManager* s) { s->onPlayBgSound("sound/bg.mp3"); },
         {"playMusic sound/bg.mp3 loop=1"}, {"playMusic sound/bg.mp3 loop=1", "stopMusic"}},
        {"onPreloaderBgSound", [](QuibSoundManager* s) { s->onPreloaderBgSound("sound/bg.mp3"); },
         {"preloadMusic sound/bg.mp3"}, {"preloadMusic sound/bg.mp3"}},
        {"onStopBgSoundAD", [](QuibSoundManager* s) { s->onStopBgSoundAD(); }, {"pauseMusic"}, {}},
        {"onPlayBgSoundAD", [](QuibSoundManager* s) { s->onPlayBgSoundAD(); }, {"resumeMusic"}, {}},
        {"onPreloadEffect", [](QuibSoundManager* s) { s->onPreloadEffect("b.mp3"); },
         {"preloadEffect b.mp3"}, {"preloadEffect b.mp3"}},
        {"onStopAllEffect", [](QuibSoundManager* s) { s->onStopAllEffect(); },
         {"stopAllEffects"}, {"stopAllEffects"}},
        {"onStopSound", [](QuibSoundManager* s) { s->onStopSound(); },
         {"stopAllEffects", "pauseMusic"}, {"stopAllEffects", "pauseMusic"}},
        {"onPlaySound", [](QuibSoundManager* s) { s->onPlaySound(); }, {"resumeMusic"}, {"resumeMusic"}},
    };
    for (const Row& row : rows) {
        for (bool on : {true, false}) {
            sound->resetToDefaults();
            // Switching off happens on the old recorder. Done after the swap below, its
            // stopAllEffects and pauseMusic would head the log of every off run.
            if (!on) sound->onStopSound();
            audio = std::make_shared<RecordingAudio>();
            AudioEngine::getInstance()->setBackend(audio);
            row.call(sound);
            EXPECT_EQ(take(), on ? row.whileOn : row.whileOff) << row.op << (on ? " while on" : " while off");
        }
    }
}

TEST_F(QuibSoundManagerTest, OnlyTheTwoSwitchesChangeTheFlag) {
    sound->onStopSound();
    EXPECT_FALSE(sound->getIsSoundOn());
    sound->onPlayBgSoundAD();
    sound->onStopAllEffect();
    EXPECT_FALSE(sound->getIsSoundOn());
    sound->onPlaySound();
    EXPECT_TRUE(sound->getIsSoundOn());
}

TEST_F(QuibSoundManagerTest, LoopsAreStoppedByNameOldestFirst) {
    sound->onPlayLoopEffect("pentou.mp3");   // id 1
    sound->onPlayLoopEffect("shizhong.mp3"); // id 2
    sound->onPlayLoopEffect("pentou.mp3");   // id 3
    take();
    // The list holds ids 1, 2 and 3 here. The first entry with this name is id 1; stopping it
    // leaves 2 and 3 in their old order.
    sound->onStopLoopEffect("pentou.mp3");
    EXPECT_EQ(take(), (std::vector<std::string>{"stopEffect 1"}));
    EXPECT_EQ(loopNames(), (std::vector<std::string>{"shizhong.mp3", "pentou.mp3"}));
    sound->onStopLoopEffect("pentou.mp3");
    EXPECT_EQ(take(), (std::vector<std::string>{"stopEffect 3"}));
    sound->onStopLoopEffect("pentou.mp3");  // none left
    sound->onStopLoopEffect("never.mp3");
    EXPECT_TRUE(take().empty());
    sound->onStopAllLoopEffect();
    EXPECT_EQ(take(), (std::vector<std::string>{"stopEffect 2"}));
    EXPECT_TRUE(sound->getLoopEffects().empty());
}

TEST_F(QuibSoundManagerTest, TheLoopListKeepsItsOwnCopyOfTheName) {
    {
        std::string name = "pentou.mp3";
        sound->onPlayLoopEffect(name);
        // An entry that merely pointed at the caller's text would now read differently or, after
        // the block, refer to a destroyed string.
        name.assign("overwritten-by-the-caller");
    }
    EXPECT_EQ(loopNames(), (std::vector<std::string>{"pentou.mp3"}));
    sound->onStopLoopEffect(std::string("pentou") + ".mp3");
    EXPECT_TRUE(sound->getLoopEffects().empty());
}

TEST_F(QuibSoundManagerTest, ALoopStartedWhileOffLeavesNoEntry) {
    sound->onPlayLoopEffect("pentou.mp3");  // id 1, while on
    sound->onStopSound();                   // forgets it
    sound->onPlayLoopEffect("pentou.mp3");
    EXPECT_TRUE(sound->getLoopEffects().empty());
    sound->onPlaySound();
    take();
    sound->onStopLoopEffect("pentou.mp3");
    EXPECT_TRUE(take().empty());
    // Id 1 was stopped by onStopSound, and neither the refused start nor switching on brought it
    // back.
    EXPECT_FALSE(audio->isEffectActive(1));
}

TEST_F(QuibSoundManagerTest, SoundOffSilencesALoopForGoodAndOnDoesNotRestartIt) {
    sound->onPlayBgSound("sound/bg.mp3");
    sound->onPlayLoopEffect("shizhong.mp3");
    sound->onStopSound();
    EXPECT_EQ(audio->activeEffectCount(), 0u);
    // Music is paused, not stopped, which is why onPlaySound can bring it back while the stopped
    // loop stays gone.
    EXPECT_TRUE(audio->isMusicPaused());
    sound->onPlaySound();
    EXPECT_EQ(audio->activeEffectCount(), 0u);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_TRUE(sound->getLoopEffects().empty());
}

TEST_F(QuibSoundManagerTest, StopAllEffectsSilencesALoopButKeepsItsEntry) {
    sound->onPlayLoopEffect("pentou.mp3");
    sound->onStopAllEffect();
    EXPECT_EQ(audio->activeEffectCount(), 0u);
    EXPECT_EQ(loopNames(), (std::vector<std::string>{"pentou.mp3"}));
    // The entry outlives its silenced effect, so a stop by name is still needed to take it off the
    // list.
    sound->onStopLoopEffect("pentou.mp3");
    EXPECT_TRUE(sound->getLoopEffects().empty());
}

TEST_F(QuibSoundManagerTest, RewardedVideoResumeDoesNotWakeMusicWhileOff) {
    sound->onPlayBgSound("sound/bg.mp3");
    sound->onStopSound();
    // With the flag off the ad pair does nothing, so the pause made by onStopSound stays until
    // onPlaySound lifts it.
    sound->onStopBgSoundAD();
    sound->onPlayBgSoundAD();
    EXPECT_TRUE(audio->isMusicPaused());
    sound->onPlaySound();
    sound->onStopBgSoundAD();
    EXPECT_TRUE(audio->isMusicPaused());
    sound->onPlayBgSoundAD();
    EXPECT_TRUE(audio->isMusicPlaying());
}

}  // namespace
