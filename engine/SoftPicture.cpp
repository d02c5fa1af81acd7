/*
 * Keeps a pixman image of one texture in step with it by comparing generation numbers.
 * prepareSource() and prepareTarget() do nothing when the numbers match; otherwise they fill from
 * the pending uniform colour, patch the changed box or rebuild, and settle() records the outcome.
 * Drawing runs prepareTarget(), then drawn(), and writeBack() later hands the stale box to the
 * texture. The flags and the content box describe the pixels held, so code that alters pixels must
 * update them too. The live list, frame counter and budget are shared by all copies without
 * locking.
 */
#include "engine/SoftPicture.h"

#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/PixelMath.h"
#include "engine/PixmanFormats.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// Allocated once and never freed, so a copy destroyed during program exit still finds a list to
// remove itself from.
std::vector<SoftPicture*>& liveCopies() {
    static auto* list = new std::vector<SoftPicture*>();
    return *list;
}

uint64_t& frameCounter() {
    static uint64_t frame = 1;
    return frame;
}

size_t& budgetBytes() {
    static size_t bytes = size_t(32) << 20;
    return bytes;
}

// Packs r into the lowest byte, which comes first in memory on little-endian machines. Straight
// (200, 100, 0, 128) becomes about (100, 50, 0, 128).
inline uint32_t premultiply(const uint8_t* p) {
    const uint32_t a = p[3];
    if (a == 255) return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | 0xff000000u;
    if (a == 0) return 0;
    return mul255(p[0], a) | mul255(p[1], a) << 8 | mul255(p[2], a) << 16 | a << 24;
}

}  // namespace

SoftPicture::SoftPicture(Texture2D& owner) : owner_(owner) {
    index_ = liveCopies().size();
    liveCopies().push_back(this);
    lastUse_ = currentFrame();
}

SoftPicture::~SoftPicture() {
    releaseImage();
    dropVariants();
    std::free(bits_);
    auto& live = liveCopies();
    // Removal in constant time: the last copy moves into the freed slot and learns its new index.
    // With four copies, destroying number 1 puts number 3 there; the last one is merely assigned
    // to itself.
    live[index_] = live.back();
    live[index_]->index_ = index_;
    live.pop_back();
}

uint64_t SoftPicture::currentFrame() { return frameCounter(); }
size_t SoftPicture::count() { return liveCopies().size(); }
void SoftPicture::setBudget(size_t bytes) { budgetBytes() = bytes; }
size_t SoftPicture::budget() { return budgetBytes(); }

size_t SoftPicture::bytes() const {
    size_t n = bits_ ? size_t(bitsWidth_) * size_t(bitsHeight_) * 4 : 0;
    for (const Variant& v : variants_) n += size_t(v.box.area()) * 4;
    return n;
}

size_t SoftPicture::totalBytes() {
    size_t n = 0;
    for (const SoftPicture* p : liveCopies()) n += p->bytes();
    return n;
}

void SoftPicture::endFrame() {
    const uint64_t now = frameCounter()++;
    auto& live = liveCopies();
    // Variants first: a tint not drawn lately goes, the picture may stay.
    for (SoftPicture* p : live)
        std::erase_if(p->variants_, [&](Variant& v) {
            // A variant last used in frame 70 survives the end of frame 100 and goes at 101.
            // Adding on the left avoids unsigned wrap-around in the first 30 frames.
            if (v.lastUse + kKeepFrames >= now) return false;
            std::free(v.bits);
            return true;
        });
    // Gathered before dropping, because the destructor reorders the live list and would upset a
    // loop running over it.
    std::vector<SoftPicture*> old;
    for (SoftPicture* p : live)
        if (p->lastUse_ + kKeepFrames < now && p->bytes() > 0) old.push_back(p);
    for (SoftPicture* p : old) p->owner_.dropSoftPicture();
    size_t total = totalBytes();
    if (total <= budgetBytes()) return;
    std::vector<SoftPicture*> byAge;
    for (SoftPicture* p : live)
        if (p->lastUse_ < now && p->bytes() > 0) byAge.push_back(p);
    std::sort(byAge.begin(), byAge.end(), [](const SoftPicture* a, const SoftPicture* b) {
        return a->lastUse_ < b->lastUse_;
    });
    for (SoftPicture* p : byAge) {
        if (total <= budgetBytes()) break;
        // Must come before the drop, after which p may no longer exist.
        total -= p->bytes();
        p->owner_.dropSoftPicture();
    }
}

// Frees only the pixman image: pixman does not own pixels passed in by the caller, so bits_ stays
// valid and is freed separately.
void SoftPicture::releaseImage() {
    if (image_) pixman_image_unref(image_);
    image_ = nullptr;
    wrapped_ = false;
    wrappedData_ = nullptr;
}

void SoftPicture::dropVariants() {
    for (Variant& v : variants_) std::free(v.bits);
    variants_.clear();
}

// On success image_ covers bits_ at the texture's current size. An existing buffer of that size
// keeps its pixels and content_, even when `zeroed` is set, so callers must overwrite or clear it
// themselves.
bool SoftPicture::ownBuffer(bool zeroed) {
    const int w = owner_.width_, h = owner_.height_;
    if (bits_ && (bitsWidth_ != w || bitsHeight_ != h)) {
        // The texture changed its size: a buffer of the new one.
        releaseImage();
        dropVariants();
        std::free(bits_);
        bits_ = nullptr;
    }
    if (bits_ && image_ && !wrapped_) return true;
    releaseImage();
    if (w <= 0 || h <= 0) return false;
    if (!bits_) {
        bitsWidth_ = w;
        bitsHeight_ = h;
        // A fresh zeroed allocation costs nothing until it is touched.
        bits_ = static_cast<uint32_t*>(zeroed ? std::calloc(size_t(w) * size_t(h), 4)
                                              : std::malloc(size_t(w) * size_t(h) * 4));
        if (!bits_) return false;
        // Fresh malloc memory holds arbitrary values, so its whole area counts as content; a later
        // transparent clear then zeroes all of it.
        content_ = zeroed ? PixelBox() : PixelBox::sized(w, h);
    }
    image_ = pixman_image_create_bits(kPixmanPremultiplied, w, h, bits_, w * 4);
    return image_ != nullptr;
}

SoftPicture::Plane SoftPicture::plane() const {
    Plane p;
    if (wrapped_) {
        p.bits = reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(owner_.pixels_.data()));
        p.opaque = true;
    } else {
        p.bits = bits_;
    }
    p.stride = owner_.width_ * 4;
    p.box = PixelBox::sized(owner_.width_, owner_.height_);
    return p;
}

bool SoftPicture::fromUniform() {
    const Color4B c = owner_.uniform_;
    const PixelBox all = PixelBox::sized(owner_.width_, owner_.height_);
    if (c.a == 0) {
        if (!ownBuffer(true)) return false;
        // Outside content_ the buffer is already zero, so clearing that box is enough: a 100 x 50
        // box in a 1024 x 1024 target costs 50 rows of 400 bytes.
        const PixelBox z = content_;
        for (int y = z.y0; y < z.y1; ++y)
            std::memset(bits_ + size_t(y) * size_t(owner_.width_) + size_t(z.x0), 0, size_t(z.width()) * 4);
        content_ = PixelBox();
    } else {
        if (!ownBuffer(false)) return false;
        // pixman_fill() takes its stride in 32-bit units, hence the plain width, while
        // pixman_image_create_bits() takes bytes.
        pixman_fill(bits_, owner_.width_, 32, 0, 0, owner_.width_, owner_.height_, packed(Texture2D::premultiplied(c)));
        content_ = all;
    }
    opaque_ = c.a == 255;
    white_ = c.r == 255 && c.g == 255 && c.b == 255;
    uniform_ = c.a != 0;
    uniformColour_ = packed(Texture2D::premultiplied(c));
    stale_ = PixelBox();
    return true;
}

// Refreshes one box of the own buffer. Flags can only turn false here and content_ only grows, so
// a partial refresh stays correct but may be pessimistic; rebuild() resets them before passing the
// whole picture.
void SoftPicture::premultiplyBox(const PixelBox& box) {
    const int w = owner_.width_;
    const uint8_t* src = owner_.pixels_.data();
    bool opaque = true, white = true;
    const uint32_t colour = uniformColour_;
    uint32_t differs = 0;
    // The bounds start inverted, so a box without a visible texel leaves content_ alone. Visible
    // texels at x 12 to 15 and y 11 to 13 add the half-open box (12, 11)-(16, 14).
    int minX = box.x1, minY = box.y1, maxX = box.x0 - 1, maxY = box.y0 - 1;
    for (int y = box.y0; y < box.y1; ++y) {
        const uint8_t* p = src + (size_t(y) * size_t(w) + size_t(box.x0)) * 4;
        uint32_t* out = bits_ + size_t(y) * size_t(w) + size_t(box.x0);
        int rowMin = box.x1, rowMax = box.x0 - 1;
        for (int x = box.x0; x < box.x1; ++x, p += 4, ++out) {
            const uint8_t a = p[3];
            opaque &= a == 255;
            if (a) {
                white &= (p[0] & p[1] & p[2]) == 255;
                rowMin = std::min(rowMin, x);
                rowMax = x;
            }
            *out = premultiply(p);
            differs |= *out ^ colour;
        }
        if (rowMax >= rowMin) {
            minX = std::min(minX, rowMin);
            maxX = std::max(maxX, rowMax);
            minY = std::min(minY, y);
            maxY = y;
        }
    }
    opaque_ = opaque_ && opaque;
    white_ = white_ && white;
    uniform_ = uniform_ && differs == 0;
    if (maxX >= minX) content_ = content_.unite(PixelBox(minX, minY, maxX + 1, maxY + 1));
}

// Starts from the texture's pixels alone; drawing not yet written back is discarded with stale_. A
// pixel vector too short for the size fails before anything is changed here.
bool SoftPicture::rebuild(bool forTarget) {
    const int w = owner_.width_, h = owner_.height_;
    const std::vector<uint8_t>& px = owner_.pixels_;
    if (w <= 0 || h <= 0 || px.size() < size_t(w) * size_t(h) * 4) return false;
    bool opaque = true;
    for (size_t i = 3; i < px.size() && opaque; i += 4) opaque = px[i] == 255;
    stale_ = PixelBox();
    if (opaque && !forTarget) {
        // Wrapped as it is: no copy, and pixman copies it instead of blending.
        releaseImage();
        std::free(bits_);
        bits_ = nullptr;
        image_ = pixman_image_create_bits(kPixmanOpaque, w, h,
                                          reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(px.data())), w * 4);
        if (!image_) return false;
        wrapped_ = true;
        // Remembered so that prepareSource() can tell when the vector has moved its storage, which
        // would leave the image pointing at freed memory.
        wrappedData_ = px.data();
        opaque_ = true;
        white_ = true;
        for (size_t i = 0; i < px.size() && white_; i += 4) white_ = (px[i] & px[i + 1] & px[i + 2]) == 255;
        content_ = PixelBox::sized(w, h);
        const uint32_t* all = reinterpret_cast<const uint32_t*>(px.data());
        uniformColour_ = all[0];
        uint32_t differs = 0;
        for (size_t i = 0; i < size_t(w) * size_t(h); ++i) differs |= all[i] ^ uniformColour_;
        uniform_ = differs == 0;
        return true;
    }
    if (!ownBuffer(false)) return false;
    opaque_ = true;
    white_ = true;
    content_ = PixelBox();
    uniformColour_ = premultiply(px.data());
    uniform_ = uniformColour_ >> 24 != 0;
    premultiplyBox(PixelBox::sized(w, h));
    return true;
}

// Generation 0 after a failure makes the next prepare call start again from the whole picture.
bool SoftPicture::settle(bool ok) {
    if (!ok) {
        releaseImage();
        generation_ = 0;
        return false;
    }
    generation_ = owner_.generation_;
    return true;
}

bool SoftPicture::prepareSource() {
    touch();
    if (image_ && generation_ == owner_.generation_) return true;
    bool ok = false;
    if (owner_.uniformPending_) {
        ok = fromUniform();
    } else {
        const PixelBox changed = image_ && generation_ ? owner_.changedSince(generation_)
                                                       : PixelBox::sized(owner_.width_, owner_.height_);
        const bool whole = changed == PixelBox::sized(owner_.width_, owner_.height_);
        if (!whole && wrapped_ && wrappedData_ == owner_.pixels_.data()) {
            // Still opaque where it changed: the wrapped pixels show the change already.
            bool opaque = true;
            const int w = owner_.width_;
            for (int y = changed.y0; y < changed.y1 && opaque; ++y) {
                const uint8_t* p = owner_.pixels_.data() + (size_t(y) * size_t(w) + size_t(changed.x0)) * 4;
                const uint32_t* q = reinterpret_cast<const uint32_t*>(p);
                for (int x = changed.x0; x < changed.x1 && opaque; ++x, p += 4, ++q) {
                    opaque = p[3] == 255;
                    white_ = white_ && (p[0] & p[1] & p[2]) == 255;
                    uniform_ = uniform_ && *q == uniformColour_;
                }
            }
            ok = opaque || rebuild(false);
        } else if (!whole && !wrapped_ && bits_) {
            premultiplyBox(changed);
            ok = true;
        } else {
            ok = rebuild(false);
        }
    }
    return settle(ok);
}

bool SoftPicture::prepareTarget() {
    touch();
    if (image_ && !wrapped_ && generation_ == owner_.generation_) return true;
    bool ok = false;
    if (owner_.uniformPending_) {
        ok = fromUniform();
    } else if (wrapped_ && generation_ == owner_.generation_) {
        // An opaque picture drawn into: it needs a buffer of its own now.
        const std::vector<uint8_t>& px = owner_.pixels_;
        releaseImage();
        ok = ownBuffer(false);
        // Opaque texels are the same straight or premultiplied, so a plain copy will do and the
        // flags remain true.
        if (ok) std::memcpy(bits_, px.data(), px.size());
    } else {
        ok = rebuild(true);
    }
    return settle(ok);
}

void SoftPicture::clearTo(Color4B c) {
    owner_.uniformPending_ = true;
    owner_.uniform_ = c;
    // Comes before settle(), which copies the owner's generation; the other way round this copy
    // would look outdated at once.
    owner_.changed(PixelBox::sized(owner_.width_, owner_.height_));
    settle(fromUniform());
}

void SoftPicture::drawn(const PixelBox& area) {
    const PixelBox box = area.intersect(PixelBox::sized(owner_.width_, owner_.height_));
    if (box.empty()) return;
    stale_ = stale_.unite(box);
    content_ = content_.unite(box);
    opaque_ = false;
    white_ = false;
    uniform_ = false;
    owner_.changed(box);
    generation_ = owner_.generation_;
}

void SoftPicture::writeBack(std::vector<uint8_t>& pixels) {
    if (stale_.empty() || !bits_) {
        stale_ = PixelBox();
        return;
    }
    const int w = owner_.width_;
    // stale_ is kept here, so the drawn pixels can still be written back once the vector is large
    // enough.
    if (pixels.size() < size_t(w) * size_t(owner_.height_) * 4) return;
    for (int y = stale_.y0; y < stale_.y1; ++y) {
        uint8_t* row = pixels.data() + (size_t(y) * size_t(w) + size_t(stale_.x0)) * 4;
        // Only the stale box is converted, because going back loses precision: 200 at alpha 3 is
        // stored as 2 and returns as about 170.
        std::memcpy(row, bits_ + size_t(y) * size_t(w) + size_t(stale_.x0), size_t(stale_.width()) * 4);
        Texture2D::unpremultiplyRow(row, size_t(stale_.width()));
    }
    stale_ = PixelBox();
}

bool SoftPicture::isReady() const { return image_ && generation_ == owner_.generation_; }

// Leaves lastUse alone, so a variant looked up only here still ages out in endFrame().
SoftPicture::Plane SoftPicture::tintedIfMade(Color3B tint) const {
    for (const Variant& v : variants_)
        if (v.tint == tint && v.generation == generation_ && v.box == content_)
            return {v.bits, v.box.width() * 4, v.box, false};
    return {};
}

SoftPicture::Plane SoftPicture::tinted(Color3B tint) {
    const uint64_t now = currentFrame();
    for (Variant& v : variants_) {
        if (!(v.tint == tint)) continue;
        if (v.generation == generation_ && v.box == content_) {
            v.lastUse = now;
            return {v.bits, v.box.width() * 4, v.box, false};
        }
        std::free(v.bits);
        // The last variant fills the gap, so at most one stays per tint. The pop may leave v
        // dangling, so the loop must end here.
        v = variants_.back();
        variants_.pop_back();
        break;
    }
    if (content_.empty() || !image_) return {};
    Variant v;
    v.tint = tint;
    v.generation = generation_;
    v.box = content_;
    v.lastUse = now;
    // A content box of (10, 4)-(30, 20) takes 20 * 16 * 4 = 1280 bytes, and texel (10, 4) lands in
    // bits[0].
    v.bits = static_cast<uint32_t*>(std::malloc(size_t(content_.area()) * 4));
    if (!v.bits) return {};
    pixman_image_t* out = pixman_image_create_bits(kPixmanPremultiplied, content_.width(), content_.height(), v.bits,
                                                   content_.width() * 4);
    // Each channel times the tint's: a component-alpha mask does exactly that.
    const pixman_color_t c = pixmanColor(tint.r, tint.g, tint.b, 255);
    pixman_image_t* mask = pixman_image_create_solid_fill(&c);
    if (!out || !mask) {
        if (out) pixman_image_unref(out);
        if (mask) pixman_image_unref(mask);
        std::free(v.bits);
        return {};
    }
    // Without this pixman would use only the mask's alpha, here 255, and the tint would have no
    // effect. With it, tint (255, 128, 0) turns (200, 200, 200, 255) into about (200, 100, 0,
    // 255).
    pixman_image_set_component_alpha(mask, 1);
    pixman_image_composite32(PIXMAN_OP_SRC, image_, mask, out, content_.x0, content_.y0, 0, 0, 0, 0, content_.width(),
                             content_.height());
    pixman_image_unref(mask);
    pixman_image_unref(out);
    variants_.push_back(v);
    return {v.bits, v.box.width() * 4, v.box, false};
}

}  // namespace engine
