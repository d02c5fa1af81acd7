#pragma once
// TrueType text. Default anchor (0.5, 0.5). With a text area (width > 0) the text
// wraps (Latin at spaces, CJK between characters); the content size is the
// rendered size. Invalid UTF-8 is replaced, very long texts are capped.

#include <string>

#include "engine/Sprite.h"

namespace engine {

class Label : public Sprite {
public:
    // fontFile "" picks the default font (with a CJK fallback).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(0, 0));
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions);
    const char* getKind() const override { return "Label"; }
    std::string getPictureFile() const override { return {}; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& c);
    void setDimensions(float width, float height);
    float getRenderedHeight() const { return getContentSize().height; }

    static constexpr size_t kMaxLength = 4096;

    Label();

private:
    void rebuild();
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 24;
    Size dimensions_;
    Color4B textColor_{255, 255, 255, 255};
};

}  // namespace engine
