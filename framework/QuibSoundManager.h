#pragma once
// The one way the game plays sound: background music, one-shot and looped
// effects, and the sound switch of the music buttons. The switch lives in memory
// only: sound is on at every start.
//
// While sound is off nothing new starts (effects, loops, the music's resume);
// stopping always works. Looped effects are remembered by name, oldest first, so
// two starts of the same loop need two stops.

#include <string>
#include <vector>

// One running looped effect. The name is a copy of what the caller passed.
struct LOOPEFFECT {
    std::string name;
    unsigned int id = 0;
};

class QuibSoundManager {
public:
    static QuibSoundManager* getInstance();

    // Sound off: stops every effect, forgets the loops, pauses the music.
    virtual void onStopSound();
    // Sound on: resumes the music (effects and loops are not restarted).
    virtual void onPlaySound();
    virtual void onPlayEffect(const std::string& file);
    // The tap sound of the house-ad views.
    virtual void playClickToolDouDou();
    virtual void onPlayLoopEffect(const std::string& file);
    // Stops the oldest loop of that name; nothing when there is none.
    virtual void onStopLoopEffect(const std::string& file);
    virtual void onStopAllLoopEffect();
    // Looping music; with sound off it is started and stopped at once.
    virtual void onPlayBgSound(const std::string& file);
    virtual void onPreloaderBgSound(const std::string& file);
    // Music pause and resume around rewarded videos (only while sound is on).
    virtual void onStopBgSoundAD();
    virtual void onPlayBgSoundAD();
    virtual void onPreloadEffect(const std::string& file);
    // Stops every playing effect; the loop list keeps its entries.
    virtual void onStopAllEffect();

    // The switch the music buttons show.
    bool getIsSoundOn() const { return soundOn_; }
    const std::vector<LOOPEFFECT>& getLoopEffects() const { return loops_; }

    // Sound on and no loops, without touching the audio service (tests start
    // each run fresh).
    void resetToDefaults() {
        soundOn_ = true;
        loops_.clear();
    }

private:
    QuibSoundManager() = default;
    virtual ~QuibSoundManager() = default;

    bool soundOn_ = true;
    std::vector<LOOPEFFECT> loops_;
};
