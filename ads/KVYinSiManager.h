#pragma once
// Holds the privacy text of the promotion server for the run. The scene switch
// empties it after a language change so that it is fetched again in the new
// language. Fetching and converting the text come with the privacy popup.

#include <string>
#include <utility>

class KVYinSiManager {
public:
    static KVYinSiManager* getInstance();

    const std::string& getText() const { return text; }
    void setText(std::string value) { text = std::move(value); }
    // False while a privacy request is out.
    bool getIsReady() const { return ready; }

    void resetToDefaults() {
        ready = true;
        text.clear();
    }

private:
    KVYinSiManager() = default;

    bool ready = true;
    std::string text;
};
