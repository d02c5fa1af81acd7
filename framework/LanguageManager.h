#pragma once
// The game's language and the language-changed flag that the scene switch
// consumes. The language comes from the device at first use (Chinese for "zh…",
// English for everything else) and is not stored. The text tables come with the
// chooser's work.

// 1 Chinese, 2 English, 3 to 13 the others of the chooser; 0 follows the device
// (only as an argument).
using LANGUAGE_TYPE = int;

class LanguageManager {
public:
    static LanguageManager* getInstance();
    // Forgets the run's language and flag (the next getInstance asks the device again).
    static void destroyInstance();

    // 0 asks the device; any other value is taken as it is.
    void setCurrentLanguage(LANGUAGE_TYPE language);
    LANGUAGE_TYPE getCurrentLanguage() const { return current_; }

    virtual bool getIsXiuGai() const { return changed_; }
    virtual void setIsXiuGai(bool changed) { changed_ = changed; }

private:
    LanguageManager() = default;
    virtual ~LanguageManager() = default;

    LANGUAGE_TYPE current_ = 1;
    bool changed_ = false;
};
