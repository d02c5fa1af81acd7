/*
 * Reads a particle effect's settings from a property list, then emits, moves and draws its
 * particles. initWithFile hands a usable list to initWithDictionary, which fills the settings,
 * settles on a texture and calls resetSystem; without a dictionary loaded_ stays false and update
 * returns at once. onEnter schedules update, which adds particles through addParticle while
 * active_ is set, then ages and moves the living ones and drops the dead. draw only reads what
 * update left in particles_.
 */
#include "engine/ParticleSystem.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/PlistValue.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// More than any effect needs; keeps a silly file from allocating without end.
constexpr int kMaxParticles = 10000;
constexpr float kPi = 3.14159265358979323846f;
const char* const kDotKey = "__particle_dot";

void warn(const std::string& file, const char* message) {
    log(LogLevel::Debug, "particles", file + ": " + message);
}

// A number under `key`, or `fallback` when it is missing, not a number or not finite.
float number(const PlistValue& d, const char* key, float fallback) {
    const PlistValue* v = d.find(key);
    if (!v) return fallback;
    if (!v->isNumber() && !v->isString() && !v->isBool()) return fallback;
    // An empty string counts as missing, so the caller's default applies.
    if (v->isString() && v->asString().empty()) return fallback;
    const float f = v->asFloat();
    // A NaN or infinity let in here would spread through every particle computed from it.
    return std::isfinite(f) ? f : fallback;
}

// A soft white dot, for systems without a usable picture.
Texture2D* dotTexture() {
    TextureCache* cache = TextureCache::getInstance();
    // The dot is built once and then shared through the cache under its own key.
    if (Texture2D* t = cache->getTextureForKey(kDotKey)) return t;
    constexpr int n = 32;
    std::vector<unsigned char> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Offsets are taken from pixel centres and scaled so that the edge lies at 1: x = 0
            // gives (0.5 - 16) / 16, about -0.97. Corner pixels lie further out than 1 and are
            // clamped to zero alpha.
            const float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f), dy = (y + 0.5f - n / 2.0f) / (n / 2.0f);
            const float f = clampf(1 - std::sqrt(dx * dx + dy * dy), 0, 1);
            // Only alpha is written, so the colour stays white and takes on a particle's tint
            // unchanged. Squaring softens the rim: halfway out f is 0.5 and alpha is 64.
            px[size_t(y * n + x) * 4 + 3] = static_cast<unsigned char>(std::lround(f * f * 255));
        }
    RefPtr<Image> image(Image::create());
    if (!image || !image->initWithRawData(px.data(), n, n)) return nullptr;
    return cache->addImage(image.get(), kDotKey);
}

std::string folderOf(const std::string& path) {
    // "fx/fire.plist" gives "fx". A bare name gives "", which makes initWithDictionary skip the
    // lookup beside the plist.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Clamping comes first because colours may drift past 0 or 1 and would not fit a byte; 0.5 becomes
// 128.
uint8_t toByte(float v) { return uint8_t(std::lround(clampf(v, 0, 1) * 255)); }

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new (std::nothrow) ParticleSystem();
    if (!p) return nullptr;
    // The result can be ignored, since each path of initWithFile returns true and a failed load
    // still leaves a valid, empty node.
    p->initWithFile(plistFile);
    p->autorelease();
    return p;
}

ParticleSystem* ParticleSystem::createWithDictionary(const PlistValue& dictionary, const std::string& folder) {
    auto* p = new (std::nothrow) ParticleSystem();
    if (!p) return nullptr;
    p->initWithDictionary(dictionary, folder);
    p->autorelease();
    return p;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    // Stored before anything can fail, so that warnings and getPictureFile have the name even for
    // an empty system.
    file_ = plistFile;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    if (path.empty()) {
        Log::reportMissing("particles", plistFile);
        return true;
    }
    const PlistValue root = Plist::readFile(path);
    if (!root.isDictionary()) {
        // A file that is no property list at all has been reported by the reader.
        if (!root.isNull()) Log::reportDamaged("particles", path, "not a property list of a particle system; empty system");
        return true;
    }
    return initWithDictionary(root, folderOf(path));
}

bool ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& folder) {
    // The old state goes first, so an argument that is no dictionary leaves an empty, inactive
    // system.
    loaded_ = false;
    active_ = false;
    particles_.clear();
    if (!d.isDictionary()) return true;

    // Clamped while still a float, because converting an out-of-range float to int is undefined.
    // 25000 becomes 10000 and -5 becomes 0.
    maxParticles_ = int(clampf(number(d, "maxParticles", 0), 0, float(kMaxParticles)));
    duration_ = number(d, "duration", kDurationInfinity);
    // All negative durations mean endless, so later code needs to test only the sign.
    if (duration_ < 0) duration_ = kDurationInfinity;
    life_ = std::max(0.0f, number(d, "particleLifespan", 1));
    lifeVar_ = number(d, "particleLifespanVariance", 0);
    angle_ = number(d, "angle", 0);
    angleVar_ = number(d, "angleVariance", 0);
    speed_ = number(d, "speed", 0);
    speedVar_ = number(d, "speedVariance", 0);
    gravity_ = Vec2(number(d, "gravityx", 0), number(d, "gravityy", 0));
    radialAccel_ = number(d, "radialAcceleration", 0);
    radialAccelVar_ = number(d, "radialAccelVariance", 0);
    tangentialAccel_ = number(d, "tangentialAcceleration", 0);
    tangentialAccelVar_ = number(d, "tangentialAccelVariance", 0);
    posVar_ = Vec2(number(d, "sourcePositionVariancex", 0), number(d, "sourcePositionVariancey", 0));
    startSize_ = number(d, "startParticleSize", 0);
    startSizeVar_ = number(d, "startParticleSizeVariance", 0);
    // The default of -1 means that a particle keeps its start size; see addParticle.
    endSize_ = number(d, "finishParticleSize", -1);
    endSizeVar_ = number(d, "finishParticleSizeVariance", 0);
    auto color = [&](const char* prefix, float fallback) {
        const std::string p(prefix);
        return Color4F{number(d, (p + "Red").c_str(), fallback), number(d, (p + "Green").c_str(), fallback),
                       number(d, (p + "Blue").c_str(), fallback), number(d, (p + "Alpha").c_str(), fallback)};
    };
    startColor_ = color("startColor", 1);
    startColorVar_ = color("startColorVariance", 0);
    endColor_ = color("finishColor", 1);
    endColorVar_ = color("finishColorVariance", 0);
    startSpin_ = number(d, "rotationStart", 0);
    startSpinVar_ = number(d, "rotationStartVariance", 0);
    endSpin_ = number(d, "rotationEnd", 0);
    endSpinVar_ = number(d, "rotationEndVariance", 0);
    if (number(d, "emitterType", 0) != 0) warn(file_, "only gravity emitters are supported; read as one");
    const float rate = number(d, "emissionRate", -1);
    // Without a rate, one is derived that keeps about maxParticles_ alive: 100 particles living 2
    // s give 50 a second. An explicit 0 is kept and emits nothing unless the duration is 0, which
    // is a burst.
    emissionRate_ = rate >= 0 ? rate : (life_ > 0 ? float(maxParticles_) / life_ : 0);

    // An explicit blendAdditive wins. Without it only a blendFuncDestination of 1 selects
    // additive, so a list with neither key blends normally.
    const PlistValue* additive = d.find("blendAdditive");
    blend_ = (additive ? additive->asBool() : number(d, "blendFuncDestination", 771) == 1) ? BlendMode::Additive
                                                                                           : BlendMode::Normal;

    // The picture is looked for beside the plist first, then through the search paths.
    texture_.reset();
    const std::string picture = d["textureFileName"].asString();
    if (!picture.empty()) {
        FileUtils* files = FileUtils::getInstance();
        std::string path;
        if (!folder.empty() && picture[0] != '/') path = files->fullPathForFilename(folder + "/" + picture);
        if (path.empty()) path = files->fullPathForFilename(picture);
        if (!path.empty()) {
            Texture2D* t = TextureCache::getInstance()->addImage(path);
            // A placeholder is turned down here so that the dot is used in its place.
            if (t && !t->isPlaceholder()) texture_.reset(t);
        }
        if (!texture_) warn(file_, "texture missing; a plain dot instead");
    }
    // Also reached when the list names no picture. The dot itself may be null, and draw then does
    // nothing.
    if (!texture_) texture_.reset(dotTexture());

    // Only the first 1024 slots are reserved up front; a bigger system grows as it fills.
    particles_.reserve(size_t(std::min(maxParticles_, 1024)));
    loaded_ = true;
    // Must follow the setting of loaded_, because resetSystem copies it into active_.
    resetSystem();
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture) texture_.reset(texture);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    // Only emission ends here. Living particles go on until their time is up, and update may then
    // remove the node.
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = loaded_;
    elapsed_ = 0;
    emitCounter_ = 0;
}

// Maps 0..1 to -1..1, so 0.25 gives -0.5. Each call takes one number from the Director's sequence,
// so adding, dropping or reordering calls in addParticle changes what a seeded run shows.
float ParticleSystem::rnd() { return Director::getInstance()->random01() * 2 - 1; }

void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * rnd());
    p.pos = Vec2(posVar_.x * rnd(), posVar_.y * rnd());
    // Turns a total change into a change per second: alpha going from 1 to 0 over 2 s gives -0.5.
    // A zero lifetime gives 0 instead of a division by zero.
    const float inv = p.timeToLive > 0 ? 1 / p.timeToLive : 0;

    auto vary = [](float base, float var) { return clampf(base + var * rnd(), 0, 1); };
    const Color4F start{vary(startColor_.r, startColorVar_.r), vary(startColor_.g, startColorVar_.g),
                        vary(startColor_.b, startColorVar_.b), vary(startColor_.a, startColorVar_.a)};
    const Color4F end{vary(endColor_.r, endColorVar_.r), vary(endColor_.g, endColorVar_.g),
                      vary(endColor_.b, endColorVar_.b), vary(endColor_.a, endColorVar_.a)};
    p.color = start;
    p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                    (end.a - start.a) * inv};

    p.size = std::max(0.0f, startSize_ + startSizeVar_ * rnd());
    // The sign of endSize_ is tested before variance is added, so variance cannot switch shrinking
    // or growing off. From 20 to 5 over 3 s gives -5 a second.
    if (endSize_ >= 0) p.deltaSize = (std::max(0.0f, endSize_ + endSizeVar_ * rnd()) - p.size) * inv;

    const float spinStart = startSpin_ + startSpinVar_ * rnd();
    const float spinEnd = endSpin_ + endSpinVar_ * rnd();
    p.rotation = spinStart;
    p.deltaRotation = (spinEnd - spinStart) * inv;

    const float a = (angle_ + angleVar_ * rnd()) * kPi / 180;
    const float s = speed_ + speedVar_ * rnd();
    // dir is a velocity, not a unit vector: the speed is multiplied in. An angle of 0 points along
    // +x and 90 along +y.
    p.dir = Vec2(std::cos(a), std::sin(a)) * s;
    p.radialAccel = radialAccel_ + radialAccelVar_ * rnd();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * rnd();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (!loaded_) return;
    // removeFromParent below may drop the last other reference; this one keeps the object alive
    // until update returns.
    RefPtr<Node> keep(this);
    const size_t max = size_t(maxParticles_);
    if (active_) {
        if (duration_ == 0) {
            // A finite system without duration is a single burst of all its particles.
            while (particles_.size() < max) addParticle();
        } else if (emissionRate_ > 0) {
            // Time left over carries into the next frame: at 50 a second and a dt of 0.05, two
            // particles are added and 0.01 s remains.
            const float every = 1 / emissionRate_;
            // A full system saves up no time, otherwise freed slots would be refilled in a sudden
            // burst.
            if (particles_.size() < max) emitCounter_ += dt;
            while (particles_.size() < max && emitCounter_ > every) {
                addParticle();
                emitCounter_ -= every;
            }
        }
        elapsed_ += dt;
        // A duration of 0 passes at once, so the burst above happens in one update only. An
        // endless system fails the first test.
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    }

    // Particles added above are aged and moved in this same pass.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put so that the moved particle is handled next.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        Vec2 radial;
        const float len = p.pos.length();
        // At the emitter's exact centre there is no outward direction, so only gravity acts there.
        // At (3, 4) radial is (0.6, 0.8) and tangential, a quarter turn from it, is (-0.8, 0.6).
        if (len > 0) radial = p.pos / len;
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
        // Velocity changes before position, so this frame's acceleration already counts in this
        // frame's move.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // This also holds for an endless system ended by stopSystem. It waits for the last particle,
    // so the effect fades out before the node goes.
    if (!active_ && particles_.empty() && autoRemove_ && parent_) {
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform, float alpha) {
    if (!texture_ || particles_.empty() || alpha <= 0) return;
    const Rect source(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh()));
    // The node's colour tints each particle, while its opacity arrives separately through alpha.
    const float tint[3] = {color_.r / 255.0f, color_.g / 255.0f, color_.b / 255.0f};
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        const Color4B c(toByte(p.color.r * tint[0]), toByte(p.color.g * tint[1]), toByte(p.color.b * tint[2]),
                        toByte(p.color.a * alpha));
        if (c.a == 0) continue;
        const float half = p.size / 2;
        // Applied to a point from right to left: the square is centred on the origin, turned, then
        // moved to the particle's place. Without the half-size shift it would spin about a corner.
        const AffineTransform t = transform * AffineTransform::translation(p.pos.x, p.pos.y) *
                                  AffineTransform::rotationDegrees(p.rotation) *
                                  AffineTransform::translation(-half, -half);
        renderer.drawTexture(texture_.get(), source, Size(p.size, p.size), t, c, blend_);
    }
}

}  // namespace engine
