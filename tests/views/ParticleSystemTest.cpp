/*
 * Checks particle systems loaded from property lists: how many particles are alive, when emission
 * stops, when the system leaves the scene and what lands on the canvas. The lists are saved as
 * text, with particlePlist supplying a working set of keys to vary, and a system is then created
 * by bare file name, so writing comes before creating. Time passes in frames of 1/60 s, and the
 * expected counts follow from rate, duration and lifespan. Tests that look at drawing give the
 * director a canvas before they run frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Texture2D.h"
#include "support/ResourceFolder.h"
#include "support/SceneTest.h"

using namespace engine;

namespace {

// A property list of a particle system; `extra` overrides or adds keys.
std::string particlePlist(std::map<std::string, std::string> extra = {}) {
    std::map<std::string, std::string> keys = {
        {"maxParticles", "<integer>20</integer>"},
        {"duration", "<real>0.2</real>"},
        {"particleLifespan", "<real>0.5</real>"},
        {"particleLifespanVariance", "<real>0.1</real>"},
        {"emissionRate", "<real>100</real>"},
        {"angle", "<real>90</real>"},
        {"angleVariance", "<real>30</real>"},
        {"speed", "<real>60</real>"},
        {"gravityy", "<real>-50</real>"},
        {"startParticleSize", "<real>12</real>"},
        {"finishParticleSize", "<real>2</real>"},
        {"startColorRed", "<real>1</real>"},
        {"startColorAlpha", "<real>1</real>"},
        {"finishColorAlpha", "<real>0</real>"},
        {"rotationEnd", "<real>180</real>"},
        {"sourcePositionVariancex", "<real>5</real>"},
        {"textureFileName", "<string>dot.png</string>"},
        {"blendFuncSource", "<integer>770</integer>"},
        {"blendFuncDestination", "<integer>1</integer>"},
    };
    // An override replaces the default under the same key, and an unknown key is added. An empty
    // string is stored as well, as the mark that the key is to be dropped.
    for (auto& [k, v] : extra) keys[k] = v;
    std::string text = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n";
    // For example, {"gravityy", ""} gives a list with no gravityy key at all, not a key with a
    // blank value. The map is sorted, so the keys come out in name order.
    for (auto& [k, v] : keys)
        if (!v.empty()) text += "<key>" + k + "</key>" + v + "\n";
    return text + "</dict></plist>\n";
}

class ParticleSystemTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        FileUtils::getInstance()->addSearchPath("particle");
        // An 8 x 8 opaque white picture beside the plists.
        std::vector<unsigned char> px(8 * 8 * 4, 255);
        RefPtr<Image> dot(Image::create());
        dot->initWithRawData(px.data(), 8, 8);
        std::filesystem::create_directories(folder.file("particle"));
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // without the picture.
        ASSERT_TRUE(dot->saveToFile(folder.file("particle/dot.png")));
        SceneTest::SetUp();
        // Comes before a test creates its system, so that random numbers drawn from the director
        // repeat from run to run.
        Director::getInstance()->seedRandom(7);
    }
    void writeParticle(const std::string& name, const std::string& text) { folder.write("particle/" + name, text); }

    // The plists and their picture; the only search path is "particle".
    testsupport::ResourceFolder folder{true};
};

TEST_F(ParticleSystemTest, FiniteSystemFromThePlistRunsAndRemovesItself) {
    writeParticle("burst.plist", particlePlist());
    // Held by a RefPtr because the system takes itself off the scene when it is done, and the test
    // still reads its count and parent after that.
    RefPtr<ParticleSystem> p(ParticleSystem::create("burst.plist"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->isLoaded());
    EXPECT_EQ(p->getTotalParticles(), 20);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.2f);
    EXPECT_EQ(p->getBlendMode(), BlendMode::Additive);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 8);  // the picture beside the plist
    p->setPosition(100, 100);
    scene->addChild(p.get());

    frames(6);  // 0.1 s at 100 a second
    EXPECT_NEAR(double(p->getParticleCount()), 10, 1);
    EXPECT_TRUE(p->isActive());
    // 13 frames are about 0.217 s, just past the 0.2 s duration, so emission has ended. The
    // shortest life is 0.5 - 0.1 = 0.4 s, so no particle has died yet and the count is at its
    // peak, at most 0.2 * 100 = 20.
    frames(7);
    EXPECT_FALSE(p->isActive());
    const size_t peak = p->getParticleCount();
    EXPECT_GE(peak, 15u);
    EXPECT_LE(peak, 20u);
    EXPECT_EQ(p->getParent(), scene);
    frames(40);  // the last particle has lived at most 0.6 s
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, ContinuousSystemRunsUntilRemovedAndCapsItsParticles) {
    writeParticle("rain.plist", particlePlist({{"duration", "<real>-1</real>"}, {"emissionRate", "<real>600</real>"}}));
    ParticleSystem* p = ParticleSystem::create("rain.plist");
    scene->addChild(p);
    // 600 a second is 10 a frame, so the 20 places fill within a few frames and refill as
    // particles die. Without the cap, rate times lifespan would give about 300.
    frames(300);
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getParent(), scene);
    EXPECT_LE(p->getParticleCount(), 20u);
    EXPECT_GE(p->getParticleCount(), 15u);
    // Has to come before the system finishes: with auto-remove on it would leave the scene, and
    // the test holds no reference of its own to the pointer it reads below.
    p->setAutoRemoveOnFinish(false);
    p->stopSystem();
    // 1 s outlasts the longest life of 0.6 s, so even a particle born just before the stop is
    // gone.
    frames(60);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), scene);  // auto-remove off
}

TEST_F(ParticleSystemTest, MissingOrBrokenPlistGivesAnEmptySystem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"garbage.plist", "this is not xml <"},
        {"truncated.plist", particlePlist().substr(0, 200)},
        {"array.plist", "<plist><array><integer>1</integer></array></plist>"},
        {"keyless.plist", "<plist><dict><key>maxParticles</key></dict></plist>"},
    };
    for (const auto& [name, text] : cases) writeParticle(name, text);
    // This name is not in the cases, so no such file is written; the other four files exist but
    // hold no usable system.
    std::vector<std::string> names{"missing.plist"};
    for (const auto& c : cases) names.push_back(c.first);
    SoftwareCanvas::initVideo();
    SoftwareCanvas canvas(64, 64);
    Director::getInstance()->setRenderer(&canvas.renderer());
    for (const std::string& name : names) {
        ParticleSystem* p = ParticleSystem::create(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_FALSE(p->isLoaded()) << name;
        scene->addChild(p);
        // Systems from earlier rounds stay on the scene, so an unchanged count over the 30 frames
        // shows that they draw nothing either.
        const unsigned long draws = canvas.renderer().getDrawCount();
        frames(30);
        EXPECT_EQ(p->getParticleCount(), 0u) << name;
        EXPECT_EQ(canvas.renderer().getDrawCount(), draws) << name;
        EXPECT_EQ(p->getParent(), scene) << name;  // inert, but not gone
    }
}

TEST_F(ParticleSystemTest, MissingTextureAndOddValuesStillLoad) {
    writeParticle("odd.plist", particlePlist({{"textureFileName", "<string>nothere.png</string>"},
                                              {"speed", "<string>fast</string>"},
                                              {"blendFuncDestination", "<integer>771</integer>"},
                                              {"maxParticles", "<integer>99999999</integer>"}}));
    // The text given for speed does not stop the load, and the huge particle count is cut to 10000
    // or less. Destination 771 gives Normal here, where the default of 1 gives Additive.
    ParticleSystem* p = ParticleSystem::create("odd.plist");
    ASSERT_TRUE(p->isLoaded());
    ASSERT_NE(p->getTexture(), nullptr);  // a plain dot
    EXPECT_FALSE(p->getTexture()->isPlaceholder());
    EXPECT_EQ(p->getBlendMode(), BlendMode::Normal);
    EXPECT_LE(p->getTotalParticles(), 10000);
}

// Size, red and alpha have equal start and finish values, so the dot neither shrinks nor fades,
// and its red channel can be tested at any age.
TEST_F(ParticleSystemTest, ParticlesFlyAlongTheirAngleAndDraw) {
    // One particle, no variance: straight right at 100 px/s from (50, 50).
    writeParticle("one.plist", particlePlist({{"maxParticles", "<integer>1</integer>"},
                                              {"duration", "<real>0</real>"},
                                              {"particleLifespan", "<real>2</real>"},
                                              {"particleLifespanVariance", ""},
                                              {"angle", "<real>0</real>"},
                                              {"angleVariance", ""},
                                              {"speed", "<real>100</real>"},
                                              {"gravityy", ""},
                                              {"startParticleSize", "<real>10</real>"},
                                              {"finishParticleSize", "<real>10</real>"},
                                              {"startColorGreen", "<real>1</real>"},
                                              {"startColorBlue", "<real>1</real>"},
                                              {"finishColorRed", "<real>1</real>"},
                                              {"finishColorAlpha", "<real>1</real>"},
                                              {"sourcePositionVariancex", ""},
                                              {"blendFuncDestination", "<integer>771</integer>"}}));
    ASSERT_TRUE(SoftwareCanvas::initVideo());
    SoftwareCanvas canvas(200, 100);
    Director::getInstance()->setRenderer(&canvas.renderer());
    ParticleSystem* p = ParticleSystem::create("one.plist");
    p->setPosition(50, 50);
    scene->addChild(p);
    // At 100 a second the particle is born within the first frame, so after 0.5 s it is near x =
    // 50 + 50 = 100. Being 10 wide, it has left its start at 50 and has not reached 120.
    frames(30);
    EXPECT_EQ(p->getParticleCount(), 1u);
    RefPtr<Image> shot(canvas.readPixels());
    EXPECT_GT(shot->getPixel(100, 49).r, 200);  // about 0.5 s * 100 px/s to the right
    EXPECT_EQ(shot->getPixel(50, 49).r, 0);
    EXPECT_EQ(shot->getPixel(120, 49).r, 0);
}

}  // namespace
