#pragma once
// The dress-up and face make-up stages, which no scene opens, built on the real
// game as the scene switch would build a screen (on the main layer of a scene that
// shows nothing else) and played with one finger.
//
// The layouts they name are the care stages' ("jiao2.csb", "shou1.csb", ...), so
// by default they load their own fixture layouts and pictures
// (tests/finishing/fixture/resources, drawn by scripts/make_showcase_art.py): the
// fixture folder becomes the resource root, ahead of the real resources and their
// search paths. With `fixture` false they load over the real resources.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessHost.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "finishing/DressListView.h"
#include "finishing/DressToolView.h"
#include "finishing/DressView.h"
#include "finishing/MaskToolView.h"
#include "finishing/MaskView.h"
#include "framework/GameFixture.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibScreenManager.h"
#include "support/ChildPlay.h"

namespace dressmasktest {

using engine::Node;
using engine::Vec2;

inline const std::string kFixture = std::string(VARNELLE_RESOURCES) + "/../tests/finishing/fixture/resources";

class DressMaskTest : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        boot();
        child = std::make_unique<testsupport::ChildPlay>(*game);
        // A scene that builds nothing and never moves on by itself.
        switchTo(10);
        QuibButtonLayer::getInstance()->onNextVisible(false);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        savedRoot = files->getResourceRoot();
        savedPaths = files->getSearchPaths();
    }
    void TearDown() override {
        QuibMainLayer::getInstance()->removeAllChildren();
        game->stepFrames(1);
        restoreResources();
        child.reset();
        QuibData::getInstance()->resetToDefaults();
        GameTest::TearDown();
    }
    // The fixture's layouts and pictures first, then the real ones.
    void useFixture() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(kFixture);
        files->clearSearchPaths();
        files->addSearchPath(savedRoot);
        for (const std::string& p : savedPaths) files->addSearchPath(p.empty() || p[0] == '/' ? p : savedRoot + "/" + p);
    }
    void restoreResources() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(savedRoot);
        files->clearSearchPaths();
        for (const std::string& p : savedPaths) files->addSearchPath(p);
    }

    // Builds the stage and lays it on the main layer, as a scene switch would.
    template <class T>
    T* build(bool fixture = true) {
        if (fixture) useFixture();
        QuibMainLayer::getInstance()->removeAllChildren();
        T* view = T::create();
        QuibMainLayer::getInstance()->addUINode(view);
        game->step(0.2);
        return view;
    }

    static std::string pictureIn(const Node* n) {
        if (!n || n->getChildrenCount() != 1) return "";
        return n->getChildren()[0]->getPictureFile();
    }
    static bool nextShown() { return QuibButtonLayer::getInstance()->isNextShown(); }
    size_t chimes() const { return countEffect("lingling.mp3"); }

    std::unique_ptr<testsupport::ChildPlay> child;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

}  // namespace dressmasktest
