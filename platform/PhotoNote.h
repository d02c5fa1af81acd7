#pragma once
// The desktop's answer to a photo: a short note over the lower half of the window, as
// a phone shows when a picture lands in its gallery ("Saved in Pictures/Varnelle"),
// or a red one when the picture could not be saved. It takes no touch, stays
// kShowSeconds, fades over kFadeSeconds and removes itself. A newer note replaces
// the one on screen.

#include <string>

#include "engine/Node.h"

namespace engine {
class Label;
}

namespace platform {

class PhotoNote : public engine::Node {
public:
    enum class Kind { Saved, Failed };

    static constexpr const char* kNodeName = "photo_note";
    // Above the game and below a simulated ad.
    static constexpr int kZOrder = (1 << 24) - 1;
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.5f;

    // Puts a note with `text` on the running scene (replacing one already there);
    // null when no scene runs.
    static PhotoNote* show(Kind kind, const std::string& text);
    static PhotoNote* create(Kind kind, const std::string& text);
    bool init(Kind kind, const std::string& text);

    const char* getKind() const override { return "PhotoNote"; }
    Kind getNoteKind() const { return kind_; }
    // The note's words ("" when no font could draw them: the colour still tells).
    std::string getText() const;

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, float alpha) override;

    PhotoNote() = default;

private:
    Kind kind_ = Kind::Saved;
    engine::Label* label_ = nullptr;  // a child
};

}  // namespace platform
