#include "platform/PhotoNote.h"

#include <algorithm>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace platform {

using engine::AffineTransform;
using engine::Color4B;
using engine::Size;

PhotoNote* PhotoNote::show(Kind kind, const std::string& text) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    if (engine::Node* old = scene->getChildByName(kNodeName)) old->removeFromParent();
    PhotoNote* note = create(kind, text);
    if (note) scene->addChild(note, kZOrder);
    return note;
}

PhotoNote* PhotoNote::create(Kind kind, const std::string& text) { return engine::createObject<PhotoNote>(kind, text); }

bool PhotoNote::init(Kind kind, const std::string& text) {
    kind_ = kind;
    setName(kNodeName);
    const Size win = engine::Director::getInstance()->getWinSize();
    // Sized by the window's short side, so it reads alike on a tablet and a phone.
    const float unit = std::min(win.width, win.height) / 768.0f;
    const float fontSize = 30 * unit;
    const float padding = 22 * unit;
    const float maxWidth = win.width * 0.86f;
    // A tick or a cross before the words: the meaning also without reading.
    const std::string mark = kind == Kind::Saved ? "\u2713  " : "\u2717  ";
    label_ = engine::Label::createWithTTF(mark + text, "", fontSize, Size(maxWidth - 2 * padding, 0),
                                          engine::Label::HAlign::Center);
    Size box(maxWidth, fontSize + 2 * padding);
    if (label_) {
        label_->setTextColor(Color4B(255, 255, 255, 255));
        box.height = std::max(label_->getRenderedHeight(), fontSize) + 2 * padding;
        addChild(label_);
    }
    setContentSize(box);
    setAnchorPoint({0.5f, 0.5f});
    // Over the lower part of the photo: clear of the photo screen's close button at
    // the top, of its buttons along the bottom and of a banner.
    setPosition(win.width * 0.5f, win.height * 0.32f);
    if (label_) label_->setPosition(box.width * 0.5f, box.height * 0.5f);
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds), engine::FadeOut::create(kFadeSeconds),
                                       engine::RemoveSelf::create()));
    return true;
}

std::string PhotoNote::getText() const {
    if (!label_) return {};
    std::string text = label_->getString();
    // Without the mark and the two spaces after it.
    const size_t start = text.find("  ");
    return start == std::string::npos ? text : text.substr(start + 2);
}

void PhotoNote::draw(engine::Renderer& renderer, const AffineTransform& transform, float alpha) {
    auto shade = [alpha](Color4B c) {
        c.a = uint8_t(float(c.a) * alpha);
        return c;
    };
    const Size s = getContentSize();
    const Color4B fill = kind_ == Kind::Saved ? Color4B(46, 125, 82, 235) : Color4B(196, 48, 56, 240);
    // A thin light rim, so the note reads on a dark photo as on a light one.
    const float rim = std::max(2.0f, s.height * 0.04f);
    renderer.drawRect(s, transform, shade(Color4B(255, 255, 255, 220)));
    renderer.drawRect(Size(s.width - 2 * rim, s.height - 2 * rim), transform * AffineTransform::translation(rim, rim),
                      shade(fill));
}

}  // namespace platform
