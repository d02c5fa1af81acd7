#pragma once
// The real game booted headless for the care stages: opens a stage by its scene
// and mode and drags the current tool so that its tip passes over targets, as a
// child would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/GameFixture.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibDrawManager.h"
#include "stages/care/CareStageView.h"
#include "stages/care/CareToolView.h"
#include "support/PictureAudit.h"
#include "support/Screens.h"
#include "support/StageChecks.h"

namespace stagestest {

using fwtest::kFrame;

class StagesTest : public fwtest::GameTest {
protected:
    // Boots at the size, chooses the mode and opens the scene; the stage view of
    // kind T, with its panel, once the switch and any ad popup are done.
    template <class T>
    T* open(int scene, int mode, int width = 768, int height = 1024) {
        // A new run starts with an empty painter.
        QuibDrawManager::getInstance()->resetToDefaults();
        bootForStage(mode, width, height);
        return reenter<T>(scene);
    }
    // Leaves the stage for the map, as its map button does, and lets the switch end.
    void leaveForTheMap() {
        switcher()->changeScene(4, true);
        game->step(2.5);
        stage = nullptr;
        panel = nullptr;
    }
    // Opens the scene in the running game (the mode is kept).
    template <class T>
    T* reenter(int scene) {
        T* view = testsupport::switchToScreen<T>(*game, scene, 240);
        if (!view) return nullptr;
        game->step(0.5);
        closeAdPopups();
        stage = view;
        panel = view->getPanel();
        EXPECT_NE(panel, nullptr);
        return panel ? view : nullptr;
    }

    engine::Node* node(const std::string& path) const { return stage ? stage->getStageNode(path) : nullptr; }
    std::vector<engine::Node*> children(const std::string& path) const {
        engine::Node* g = node(path);
        return g ? g->getChildren() : std::vector<engine::Node*>{};
    }
    static engine::Vec2 centre(engine::Node* n) { return app::HeadlessHost::centreOf(n); }
    engine::Node* tool(const std::string& name) const { return panel ? panel->getToolNode(name) : nullptr; }

    // Runs until `name` is the current tool and has slid in; false after 8 s.
    bool waitForTool(const std::string& name) {
        for (int frame = 0; frame < 480; ++frame) {
            if (panel->getCurrentTool() == name && tool(name) &&
                std::abs(tool(name)->getPositionX() - CareToolView::kToolInX) < 0.5f)
                return true;
            game->stepFrames(1);
        }
        ADD_FAILURE() << "tool " << name << " never came (current: " << panel->getCurrentTool() << ")";
        return false;
    }

    // Brings `name` in as the current step, as if the steps before it had ended
    // (the current tool leaves), and waits until it has slid in.
    bool jumpTo(const std::string& name) {
        const std::string current = panel->getCurrentTool();
        if (current.empty()) {
            panel->addTool(name);
        } else if (current != name) {
            panel->onToolOut(current, name);
        }
        return waitForTool(name);
    }
    // Every child of the group at the opacity (the state the steps before leave).
    void setAll(const std::string& group, uint8_t opacity) {
        for (engine::Node* child : children(group)) child->setOpacity(opacity);
    }

    // Picks up what `pickPath` names (the tool by default) and answers whether a drag began.
    bool pickUp(const std::string& name, const std::string& pickPath = "") {
        engine::Node* picked = tool(pickPath.empty() ? name : pickPath);
        if (!picked) {
            ADD_FAILURE() << "no tool " << name;
            return false;
        }
        if (panel->getDropingView()) {
            ADD_FAILURE() << "the last drag of " << name << " is still flying back";
            return false;
        }
        finger_ = centre(picked);
        game->host().touchDown(finger_);
        game->stepFrames(1);
        if (!panel->getDropingView()) return false;
        checkDragged(picked);
        return true;
    }
    // What the finger drags is the picture of the tool it picked up, drawn, and the
    // tip lies where the tool's mark is on that picture (art/tips.tsv).
    void checkDragged(engine::Node* picked) {
        engine::Sprite* copy = panel->getDropingView();
        const CareTool* active = panel->getActiveTool();
        auto* sprite = dynamic_cast<engine::Sprite*>(picked);
        if (!copy || !active || !sprite) return;
        EXPECT_EQ(copy->getTexture(), sprite->getTexture()) << active->name << " drags another picture";
        expectNoPlaceholders(std::string("dragging ") + active->name);
        if (active->touchTip) return;
        const std::string picture = active->picture[0] ? active->picture : sprite->getPictureFile();
        const testsupport::ToolTips& tips = testsupport::ToolTips::project();
        if (!tips.has(picture)) {
            ADD_FAILURE() << picture << " (" << active->name << ") has no row in art/tips.tsv";
            return;
        }
        const engine::Rect box = copy->getWorldBoundingBox();
        const engine::Size size = copy->getContentSize();
        const engine::Vec2 tip = panel->getTip(finger_);
        const engine::Vec2 onPicture((tip.x - box.origin.x) / box.size.width * size.width,
                                     (1 - (tip.y - box.origin.y) / box.size.height) * size.height);
        EXPECT_LE(onPicture.distance(tips.tipOn(picture, size.width, size.height)), 3.0f)
            << active->name << ": the tip acts at (" << onPicture.x << ", " << onPicture.y << ") on " << picture;
    }
    void expectNoPlaceholders(const std::string& when) { testsupport::expectNoPlaceholders(*game, when); }
    // `moves` move events with the tip on the point (a small jitter makes each a move).
    void tipOver(engine::Vec2 target, int moves) {
        const engine::Vec2 offset = panel->getTip(engine::Vec2(0, 0));
        for (int i = 0; i < moves; ++i) {
            const engine::Vec2 jitter((i % 3) - 1.0f, ((i / 3) % 3) - 1.0f);
            finger_ = target - offset + jitter;
            game->host().touchMove(finger_);
            game->stepFrames(1);
        }
    }
    void tipOver(engine::Node* target, int moves) {
        ASSERT_NE(target, nullptr);
        tipOver(centre(target), moves);
    }
    // The tip straight to each point in turn, `moves` move events a leg (the first
    // leg, from wherever the tip is, in one).
    void strokeAlong(const std::vector<engine::Vec2>& points, int moves) {
        const engine::Vec2 offset = panel->getTip(engine::Vec2(0, 0));
        engine::Vec2 from = panel->getTip(finger_);
        for (size_t leg = 0; leg < points.size(); ++leg) {
            const int n = leg == 0 ? 1 : moves;
            for (int i = 1; i <= n; ++i) {
                const engine::Vec2 tip = from + (points[leg] - from) * (float(i) / float(n));
                finger_ = tip - offset;
                game->host().touchMove(finger_);
                game->stepFrames(1);
            }
            from = points[leg];
        }
    }
    // Lifts the finger and lets the fly-back and the step check run.
    void release(double settle = 0.9) {
        game->host().touchUp(finger_);
        game->step(settle);
    }
    // One whole drag of the current tool over each target in turn.
    void work(const std::string& name, const std::vector<engine::Node*>& targets, int movesEach,
              const std::string& pickPath = "") {
        ASSERT_TRUE(waitForTool(name));
        ASSERT_TRUE(pickUp(name, pickPath));
        for (engine::Node* t : targets) tipOver(t, movesEach);
        expectNoPlaceholders("working with " + name);
        release();
        stepShot(name);
    }
    // The final tap on the full cream and what it ends in: every step flag set, Next
    // shown and the happy face.
    void tapTheFullCream(engine::Node* cream, const std::string& happyFace) {
        game->tapAt(centre(cream));
        game->step(2.1);
        for (size_t i = 0; i < panel->getFlagCount(); ++i) EXPECT_TRUE(panel->getStepFlag(i)) << "flag " << i;
        EXPECT_TRUE(CareStageView::isNextShown());
        EXPECT_TRUE(node(happyFace)->isVisible());
    }
    // With a prefix set (the playthroughs), a picture after every step.
    void stepShot(const std::string& name) {
        if (shotPrefix.empty()) return;
        shot(testsupport::shotName(shotPrefix + "step", ++shotCount, name));
    }

    size_t countCalls(const std::string& method, const std::string& file) const {
        size_t n = 0;
        for (const auto& call : game->audio()->callsTo(method)) n += call.file == file;
        return n;
    }

    // A picture of the screen, drawn alike by the compositor and SDL's own renderer.
    void shot(const std::string& name) {
        EXPECT_TRUE(game->shot(name));
        expectNoPlaceholders(name);
        EXPECT_LE(game->differenceFromSdl(name), 0.02) << name;
    }

    // Pictures read as the painter reads them: the pixel under a world point of a
    // layer sprite, column x and row y counted up from the sprite's bottom.
    static engine::Color4B pixelUnder(const engine::Image* image, const engine::Sprite* layer, engine::Vec2 world) {
        if (!image || !layer) return {};
        const engine::Vec2 p = layer->convertToNodeSpace(world);
        return image->getPixel(int(p.x), image->getHeight() - int(p.y));
    }
    // What the layer shows now.
    static engine::Color4B shownPixel(const engine::Sprite* layer, engine::Vec2 world) {
        engine::Texture2D* texture = layer ? layer->getTexture() : nullptr;
        engine::RefPtr<engine::Image> image(texture ? texture->newImage() : nullptr);
        return pixelUnder(image.get(), layer, world);
    }
    // The painter's working copy under a key.
    static engine::Color4B workingPixel(const std::string& key, const engine::Sprite* layer, engine::Vec2 world) {
        return pixelUnder(QuibDrawManager::getInstance()->getInitImageIcon(key), layer, world);
    }
    // The picture file itself.
    static engine::Color4B filePixel(const std::string& file, const engine::Sprite* layer, engine::Vec2 world) {
        engine::RefPtr<engine::Image> image(engine::Image::create());
        if (!image || !image->initWithImageFile(file)) return {};
        return pixelUnder(image.get(), layer, world);
    }
    static bool same(const engine::Color4B& a, const engine::Color4B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }

    CareStageView* stage = nullptr;
    CareToolView* panel = nullptr;
    engine::Vec2 finger_;
    std::string shotPrefix;
    int shotCount = 0;
};

}  // namespace stagestest
