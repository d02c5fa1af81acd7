// The photo popup as the save button opens it on the real game: its picture is the
// background, main and UI layers as they were (not the menu or the effect layer),
// it holds every touch at -1001 with the effect layer hidden, and "close" takes it
// away and brings the banner back. A layout without "close" cannot trap the player.
// "photo" and "email" write the picture once to the path the platform gives (after
// checking it) and only then ask the platform to save or send it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/ADChaYeView.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibPrintScreenManager.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibUiLayer.h"
#include "menus/PrintScreenView.h"
#include "support/TempFolder.h"
#include "tests/framework/GameFixture.h"

using engine::Node;
using engine::Vec2;
using fwtest::kFrame;
namespace fs = std::filesystem;

namespace {

// A 100 x 100 block of one colour.
engine::Sprite* block(Node* parent, Vec2 at, engine::Color4B colour) {
    std::vector<unsigned char> rgba(100 * 100 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = colour.r;
        rgba[i + 1] = colour.g;
        rgba[i + 2] = colour.b;
        rgba[i + 3] = colour.a;
    }
    engine::Image* image = engine::Image::create();
    image->initWithRawData(rgba.data(), 100, 100);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(image));
    sprite->setPosition(at);
    parent->addChild(sprite, 50);
    return sprite;
}

class PhotoPopup : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // With a promotion server, so that a house banner lifts the screen.
        testsupport::GameHarness::Options options;
        options.promoServer = testsupport::kSilentPromoServer;
        boot(options);
        QuibData::getInstance()->setXuanZeType(1);
        switchTo(4);
        switchTo(5);
        game->step(0.2);
        std::vector<Node*> children = engine::Director::getInstance()->getRunningScene()->getChildren();
        for (Node* child : children)
            if (dynamic_cast<ADChaYeView*>(child)) child->removeFromParent();
        QuibSDKManager::showBanner();
        game->step(0.1);
    }
    static PrintScreenView* popup() {
        return dynamic_cast<PrintScreenView*>(QuibUiLayer::getInstance()->getChildByName("PrintScreenView"));
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

    // Red on the screen, blue on the menu layer and green on the effect layer, and
    // where each stands in the window as the picture is taken (the banner lifts the
    // main layer until the popup hides it).
    struct Blocks {
        Vec2 red, blue, green;
    };
    static Blocks addBlocks() {
        auto world = [](const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); };
        return Blocks{world(block(QuibMainLayer::getInstance(), {200, 300}, {230, 20, 20, 255})),
                      world(block(QuibButtonLayer::getInstance(), {400, 300}, {20, 20, 230, 255})),
                      world(block(QuibEffectLayer::getInstance(), {600, 300}, {20, 230, 20, 255}))};
    }
    // A 768 x 1024 picture (rows from the top) shows the screen's block only.
    static void expectOnlyTheScreen(const engine::Image& picture, const Blocks& blocks) {
        ASSERT_EQ(picture.getWidth(), 768);
        ASSERT_EQ(picture.getHeight(), 1024);
        auto at = [&](Vec2 p) { return picture.getPixel(int(p.x), 1024 - int(p.y)); };
        EXPECT_GT(at(blocks.red).r, 200);
        EXPECT_LT(at(blocks.red).b, 60);
        EXPECT_LT(at(blocks.blue).b, 200) << "the menu layer is not in the picture";
        EXPECT_LT(at(blocks.green).g, 200) << "the effect layer is not in the picture";
    }
};

TEST_F(PhotoPopup, ItsPictureIsTheScreenWithoutTheMenuAndTheEffects) {
    const Blocks blocks = addBlocks();
    QuibButtonLayer::getInstance()->onSave();
    ASSERT_NE(popup(), nullptr);
    engine::RenderTexture* picture = popup()->getPicture();
    ASSERT_NE(picture, nullptr);
    engine::RefPtr<engine::Image> pixels(picture->readPixels());
    ASSERT_TRUE(pixels);
    expectOnlyTheScreen(*pixels, blocks);
    // It sits inside the layout's frame.
    EXPECT_NE(picture->getParent(), static_cast<Node*>(popup()));
    EXPECT_EQ(picture->getParent()->getName(), "png");
}

TEST_F(PhotoPopup, HoldsEveryTouchAndHidesTheEffectLayerWhileOpen) {
    QuibButtonLayer::getInstance()->onSave();
    PrintScreenView* view = popup();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTouchPriority(), -1001);
    EXPECT_FALSE(QuibEffectLayer::getInstance()->isVisible());
    EXPECT_FALSE(QuibData::getInstance()->getBannerVisible());

    int reachedBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++reachedBelow;
        return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(below, -1000);  // the drag guard's place
    game->tapAt({100, 500});
    EXPECT_EQ(reachedBelow, 0);
    EXPECT_NE(popup(), nullptr) << "a tap beside the buttons closes nothing";

    ASSERT_TRUE(game->tap("PrintScreenView/close"));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(QuibEffectLayer::getInstance()->isVisible());
    EXPECT_TRUE(QuibData::getInstance()->getBannerVisible()) << "the banner comes back";
    game->tapAt({100, 500});
    EXPECT_EQ(reachedBelow, 1);
    dispatcher()->removeEventListener(below);
}

TEST_F(PhotoPopup, WithoutACloseButtonAnyTapCloses) {
    QuibButtonLayer::getInstance()->onSave();
    ASSERT_NE(popup(), nullptr);
    popup()->getUINode()->removeChildByName("close");
    game->tapAt({100, 500});
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(QuibEffectLayer::getInstance()->isVisible());
}

// --- save and send -------------------------------------------------------------

class PhotoHandOver : public PhotoPopup {
protected:
    void SetUp() override {
        PhotoPopup::SetUp();
        platform->setAnswer("getSDPictures", target());
        platform->clearCalls();
    }
    std::string target() const { return pictures.file("photo.png"); }
    // The popup, as the save button opens it.
    PrintScreenView* openPhoto() {
        QuibButtonLayer::getInstance()->onSave();
        return popup();
    }
    void press(const char* button) { ASSERT_TRUE(game->tap(std::string("PrintScreenView/") + button)); }
    size_t saves() const { return platform->countCalls("savePrintScreen"); }
    size_t sends() const { return platform->countCalls("sendEmailPrintScreen"); }
    size_t asks() const { return platform->countCalls("getSDPictures"); }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(pictures.path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    static QuibPrintScreenManager* manager() { return QuibPrintScreenManager::getInstance(); }

    testsupport::TempFolder pictures;
};

TEST_F(PhotoHandOver, PhotoTwiceWritesOnceAndSavesTwiceEachAfterTheWrite) {
    ASSERT_NE(openPhoto(), nullptr);
    game->step(0.5);
    game->shot("photo-screen");
    press("photo");
    EXPECT_EQ(asks(), 1u);
    EXPECT_FALSE(fs::exists(target())) << "the file is written with the frame";
    game->stepFrames(1);
    ASSERT_TRUE(fs::exists(target()));
    EXPECT_TRUE(manager()->getSaved());
    // The platform hears of it 0.3 s later, and only once the file is there.
    game->step(QuibPrintScreenManager::kHandOverDelaySeconds - 2 * kFrame);
    EXPECT_EQ(saves(), 0u);
    game->stepFrames(2);
    EXPECT_EQ(saves(), 1u);
    const double firstSave = platform->callsTo("savePrintScreen")[0].time;

    // The second press reuses the file: no new path, no new write.
    fs::remove(target());
    press("photo");
    game->step(QuibPrintScreenManager::kHandOverDelaySeconds + kFrame);
    EXPECT_EQ(asks(), 1u);
    EXPECT_FALSE(fs::exists(target()));
    EXPECT_EQ(saves(), 2u);
    EXPECT_GT(platform->callsTo("savePrintScreen")[1].time, firstSave);
    EXPECT_EQ(sends(), 0u);
}

TEST_F(PhotoHandOver, PhotoThenEmailWritesOnceAndSavesAndSendsOnce) {
    ASSERT_NE(openPhoto(), nullptr);
    press("photo");
    game->stepFrames(1);
    press("email");
    game->step(0.5);
    EXPECT_EQ(asks(), 1u);
    EXPECT_EQ(saves(), 1u);
    EXPECT_EQ(sends(), 1u);
    EXPECT_EQ(manager()->getSaveMode(), 3);
    EXPECT_EQ(files(), std::vector<std::string>{"photo.png"});
    // Closing does not take back what was asked; a new popup takes a new shot that
    // is written again on its first press.
    press("close");
    ASSERT_NE(openPhoto(), nullptr);
    EXPECT_FALSE(manager()->getSaved());
    fs::remove(target());
    press("email");
    game->step(0.5);
    EXPECT_EQ(asks(), 2u);
    EXPECT_TRUE(fs::exists(target()));
    EXPECT_EQ(sends(), 2u);
}

TEST_F(PhotoHandOver, PressesBeforeTheWriteIsDoneAreHandedOverWhenItIs) {
    ASSERT_NE(openPhoto(), nullptr);
    press("photo");
    press("email");  // same frame: the file is not there yet
    EXPECT_TRUE(manager()->isWriting());
    game->step(0.5);
    EXPECT_EQ(asks(), 1u);
    EXPECT_EQ(saves(), 1u);
    EXPECT_EQ(sends(), 1u);
    // Each call is the one its press asked for, in order.
    const std::vector<std::string> names = platform->methodNames();
    std::vector<std::string> handOvers;
    for (const std::string& n : names)
        if (n == "savePrintScreen" || n == "sendEmailPrintScreen") handOvers.push_back(n);
    EXPECT_EQ(handOvers, (std::vector<std::string>{"savePrintScreen", "sendEmailPrintScreen"}));
}

TEST_F(PhotoHandOver, ARefusedPathWritesNothingCallsNothingAndTheNextPressTriesAgain) {
    fs::create_directories(pictures.file("folder.png"));
    fs::create_directories(pictures.file("sub"));
    const std::string root = pictures.path();
    const std::vector<std::string> refused = {
        "",
        "photo.png",                              // relative
        "./photo.png",
        root + "/sub/../photo.png",               // a step up
        root + "/../" + fs::path(root).filename().string() + "/photo.png",
        root + "/photo.gif",
        root + "/photo.jpeg",
        root + "/photo",
        root + "/photo.png/",
        root + "/folder.png",                     // a folder
        root + "/missing/photo.png",              // no such folder
        root + "/photo.png" + std::string(1, '\0') + ".png",
        std::string("/photo") + std::string(1, '\0') + "x.png",
    };
    ASSERT_NE(openPhoto(), nullptr);
    const std::vector<std::string> before = files();
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        platform->setAnswer("getSDPictures", path);
        press("photo");
        press("email");
        game->step(0.5);
        EXPECT_EQ(saves(), 0u);
        EXPECT_EQ(sends(), 0u);
        EXPECT_FALSE(manager()->getSaved());
        EXPECT_EQ(files(), before) << "nothing is created";
    }
    EXPECT_FALSE(fs::exists(pictures.file("sub/photo.png")));

    // Without the method there is no path and no hand-over either.
    platform->setMissing("getSDPictures");
    press("photo");
    game->step(0.5);
    EXPECT_EQ(saves(), 0u);
    EXPECT_FALSE(manager()->getSaved());

    // A good path at last: the same popup writes and saves.
    platform->setAnswer("getSDPictures", root + "/photo.JPG");
    press("photo");
    game->step(0.5);
    EXPECT_TRUE(fs::exists(root + "/photo.JPG"));
    EXPECT_EQ(saves(), 1u);
}

TEST_F(PhotoHandOver, AFailedWriteCallsNothingLeavesNothingAndTheNextPressTriesAgain) {
    const std::string folder = pictures.file("gallery");
    fs::create_directories(folder);
    platform->setAnswer("getSDPictures", folder + "/photo.png");
    ASSERT_NE(openPhoto(), nullptr);
    press("photo");
    // The folder goes between the check and the write (a card pulled out, say).
    fs::remove(folder);
    game->step(0.5);
    EXPECT_EQ(saves(), 0u);
    EXPECT_FALSE(manager()->getSaved());
    EXPECT_FALSE(manager()->isWriting());
    EXPECT_EQ(files(), std::vector<std::string>{});

    fs::create_directories(folder);
    press("photo");
    game->step(0.5);
    EXPECT_EQ(asks(), 2u);
    EXPECT_TRUE(fs::exists(folder + "/photo.png"));
    EXPECT_EQ(saves(), 1u);
    std::vector<std::string> inside;
    for (const auto& e : fs::directory_iterator(folder)) inside.push_back(e.path().filename());
    EXPECT_EQ(inside, std::vector<std::string>{"photo.png"}) << "no temporary file is left";
}

TEST_F(PhotoHandOver, TheFileIsTheWindowWithoutTheMenuAndTheEffects) {
    const Blocks blocks = addBlocks();
    ASSERT_NE(openPhoto(), nullptr);
    press("photo");
    game->step(0.5);
    engine::RefPtr<engine::Image> file(engine::Image::create());
    ASSERT_TRUE(file->initWithImageFile(target()));
    expectOnlyTheScreen(*file, blocks);
    EXPECT_EQ(file->getPixel(384, 512).a, 255);
}

TEST_F(PhotoHandOver, OnePictureMovesToTheNewestPopupAndIsMadeAgainForANewWindowSize) {
    PrintScreenView* first = openPhoto();
    ASSERT_NE(first, nullptr);
    engine::RenderTexture* picture = first->getPicture();
    ASSERT_NE(picture, nullptr);
    // A second popup over the first: the one picture leaves the first frame.
    QuibButtonLayer::getInstance()->onSave();
    PrintScreenView* second = nullptr;
    for (Node* child : QuibUiLayer::getInstance()->getChildren())
        if (child != first && dynamic_cast<PrintScreenView*>(child)) second = static_cast<PrintScreenView*>(child);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPicture(), picture);
    EXPECT_TRUE(first->getUINode()->getChildByName("png")->getChildren().empty());
    EXPECT_EQ(picture->getParent(), second->getUINode()->getChildByName("png"));
    QuibUiLayer::getInstance()->removeHideBannerUI(second);
    QuibUiLayer::getInstance()->removeHideBannerUI(first);

    // The window was resized: the next shot has the new size.
    engine::Director::getInstance()->setWinSize(engine::Size(600, 800));
    engine::RenderTexture* resized = manager()->printScreen();
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(resized->getPixelsWide(), 600);
    EXPECT_EQ(resized->getPixelsHigh(), 800);
    engine::Director::getInstance()->setWinSize(engine::Size(768, 1024));
}

// A window-sized picture is not held for the rest of the run once the player
// closed its popup: its pixels go then (or when the write under way is done), and
// the next popup's shot is whole again.
TEST_F(PhotoHandOver, ThePictureHoldsNoPixelsOnceNoPopupShowsIt) {
    // Where the blocks stand as a shot is taken (the banner's lift moves them).
    Node* red = block(QuibMainLayer::getInstance(), {200, 300}, {230, 20, 20, 255});
    auto redNow = [red] { return red->getParent()->convertToWorldSpace(red->getPosition()); };
    // The screen's block, opaque, where it stood.
    auto expectTheScreen = [](const engine::Image& picture, Vec2 at) {
        ASSERT_EQ(picture.getHeight(), 1024);
        const engine::Color4B seen = picture.getPixel(int(at.x), 1024 - int(at.y));
        EXPECT_GT(seen.r, 200);
        EXPECT_LT(seen.b, 60);
        EXPECT_EQ(seen.a, 255);
    };
    PrintScreenView* first = openPhoto();
    ASSERT_NE(first, nullptr);
    engine::RefPtr<engine::RenderTexture> picture(first->getPicture());
    ASSERT_TRUE(picture);
    game->step(0.2);
    const size_t window = size_t(768) * 1024 * 4;
    EXPECT_GE(picture->getTexture()->heldBytes(), window);

    // A second popup over the first: closing the first leaves the picture shown.
    QuibButtonLayer::getInstance()->onSave();
    PrintScreenView* second = nullptr;
    for (Node* child : QuibUiLayer::getInstance()->getChildren())
        if (child != first && dynamic_cast<PrintScreenView*>(child)) second = static_cast<PrintScreenView*>(child);
    ASSERT_NE(second, nullptr);
    QuibUiLayer::getInstance()->removeHideBannerUI(first);
    game->step(0.2);
    EXPECT_GE(picture->getTexture()->heldBytes(), window);
    QuibUiLayer::getInstance()->removeHideBannerUI(second);
    game->step(0.2);
    EXPECT_EQ(picture->getTexture()->heldBytes(), 0u);

    // Photo and close in one frame: the file is still the screen, and only then
    // do the pixels go.
    ASSERT_NE(openPhoto(), nullptr);
    EXPECT_EQ(popup()->getPicture(), picture.get());
    const Vec2 at = redNow();
    press("photo");
    press("close");
    ASSERT_TRUE(manager()->isWriting());
    EXPECT_GE(picture->getTexture()->heldBytes(), window);
    game->step(0.5);
    EXPECT_EQ(saves(), 1u);
    engine::RefPtr<engine::Image> file(engine::Image::create());
    ASSERT_TRUE(file->initWithImageFile(target()));
    expectTheScreen(*file, at);
    EXPECT_EQ(picture->getTexture()->heldBytes(), 0u);

    // The next popup's picture is the screen again.
    game->step(0.5);
    const Vec2 later = redNow();
    ASSERT_NE(openPhoto(), nullptr);
    engine::RefPtr<engine::Image> shown(picture->readPixels());
    expectTheScreen(*shown, later);
}

class PhotoWindows : public fwtest::GameTest, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(PhotoWindows, TheFrameStretchesAndTheButtonsKeepTheirShape) {
    const engine::Size size = GetParam();
    testsupport::GameHarness::Options options;
    options.width = int(size.width);
    options.height = int(size.height);
    boot(options);
    QuibData::getInstance()->setXuanZeType(1);
    switchTo(4);
    game->step(0.5);
    QuibButtonLayer::getInstance()->onSave();
    auto* view = dynamic_cast<PrintScreenView*>(QuibUiLayer::getInstance()->getChildByName("PrintScreenView"));
    ASSERT_NE(view, nullptr);
    game->step(0.2);
    EXPECT_TRUE(game->shot("photo-" + std::to_string(options.width) + "x" + std::to_string(options.height)));
    Node* ui = view->getUINode();
    const float smaller = std::min(size.width / 680, size.height / 1024);
    for (const char* name : {"close", "email", "photo"}) {
        SCOPED_TRACE(name);
        Node* button = ui->getChildByName(name);
        ASSERT_NE(button, nullptr);
        EXPECT_NEAR(button->getScaleX() * ui->getScaleX(), smaller, 1e-4);
        EXPECT_NEAR(button->getScaleY() * ui->getScaleY(), smaller, 1e-4);
        // Inside the window, whole.
        const engine::Rect box = button->getBoundingBox();
        const Vec2 low = ui->convertToWorldSpace(box.origin);
        const Vec2 high = ui->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
        EXPECT_GE(low.x, 0);
        EXPECT_GE(low.y, 0);
        EXPECT_LE(high.x, size.width);
        EXPECT_LE(high.y, size.height);
    }
    // The picture fills "core" on both axes.
    engine::RenderTexture* picture = view->getPicture();
    ASSERT_NE(picture, nullptr);
    Node* core = ui->getChildByName("core");
    EXPECT_NEAR(picture->getScaleX() * size.width, core->getContentSize().width, 0.01);
    EXPECT_NEAR(picture->getScaleY() * size.height, core->getContentSize().height, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhotoWindows,
                         ::testing::Values(engine::Size(768, 1024), engine::Size(1080, 1920), engine::Size(1024, 768)),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

}  // namespace
