#pragma once
// A point emitter of textured particles, read from an XML property list (keys:
// resources/README.md, "Particle files"). Gravity mode only: each particle
// starts around the emitter, flies off at an angle and speed, is pulled by
// gravity and by radial and tangential accelerations, and blends from its start
// size, colour and spin to its end ones over its life. Particles live in the
// system's own space, so moving the system moves them all.
//
// A finite system (duration >= 0) stops emitting after its duration and, once
// its last particle has died, removes itself from its parent when auto-remove
// is on (the default). A continuous one (duration -1) runs until removed.
// A plist that is missing or broken gives an empty system: a node that draws
// nothing and never removes itself.
//
// The randomness comes from Director::random01, so seeded runs repeat.

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class PlistValue;
class Texture2D;

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;

    // The plist is found through the search paths (the game adds "particle").
    // Never null short of memory.
    static ParticleSystem* create(const std::string& plistFile);
    // `folder` is where a texture file name is looked for first ("" for the search paths).
    static ParticleSystem* createWithDictionary(const PlistValue& dictionary, const std::string& folder = "");
    bool init() override { return true; }
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const PlistValue& dictionary, const std::string& folder);
    const char* getKind() const override { return "ParticleSystem"; }
    std::string getPictureFile() const override { return file_; }

    // False for the empty system of a missing or broken plist.
    bool isLoaded() const { return loaded_; }
    // Still emitting.
    bool isActive() const { return active_; }
    void stopSystem();
    // Drops every particle and starts emitting again from time 0.
    void resetSystem();
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    size_t getParticleCount() const { return particles_.size(); }

    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    int getTotalParticles() const { return maxParticles_; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float r) { emissionRate_ = r; }
    float getLife() const { return life_; }
    Vec2 getGravity() const { return gravity_; }
    void setGravity(Vec2 g) { gravity_ = g; }
    Texture2D* getTexture() const { return texture_.get(); }
    // Draws the particles with another picture from now on; null keeps the current one.
    void setTexture(Texture2D* texture);
    BlendMode getBlendMode() const { return blend_; }
    void setBlendMode(BlendMode b) { blend_ = b; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform, float alpha) override;
    void onEnter() override;

    ParticleSystem();

protected:
    ~ParticleSystem() override;

private:
    struct Color4F {
        float r = 1, g = 1, b = 1, a = 1;
    };
    struct Particle {
        Vec2 pos, dir;
        float radialAccel = 0, tangentialAccel = 0;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };
    void addParticle();
    static float rnd();  // uniform in [-1, 1]

    bool loaded_ = false;
    bool active_ = false;
    bool autoRemove_ = true;
    std::string file_;
    RefPtr<Texture2D> texture_;
    BlendMode blend_ = BlendMode::Normal;

    float duration_ = kDurationInfinity;
    int maxParticles_ = 0;
    float emissionRate_ = 0;
    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    Vec2 gravity_;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    Vec2 posVar_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = -1, endSizeVar_ = 0;
    Color4F startColor_, startColorVar_, endColor_, endColorVar_;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;

    std::vector<Particle> particles_;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace engine
