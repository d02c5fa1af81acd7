// The desktop stand-in answers a photo as a phone does: after "photo" (or
// "email") a note on the window says where the picture went, in the game's
// language, and goes by itself a few seconds later; when the picture could not be
// saved a red note says so instead. The recording fake shows nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Host.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "framework/LanguageManager.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "platform/DesktopPlatform.h"
#include "platform/PhotoNote.h"
#include "platform/PlatformBridge.h"
#include "support/TempFolder.h"
#include "tests/framework/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::PhotoNote;

class PhotoNoteTest : public fwtest::GameTest {
protected:
    // The game on the desktop stand-in, its pictures going to `folder`.
    void start(const std::string& folder) {
        platform::DesktopPlatform::Options options;
        options.quiet = true;
        options.locale = "en_US.UTF-8";
        options.openAdSeconds = 1e9;
        options.adsLoad = false;
        options.picturesFolder = folder;
        options.noteText = app::Host::photoNoteText;
        desktop = std::make_shared<platform::DesktopPlatform>(options);
        platform::PlatformBridge::setPlatform(desktop);
        toTheMap();
    }
    // The game booted on the map, with the switch's house ad closed.
    void toTheMap() {
        boot();
        QuibData::getInstance()->setXuanZeType(1);
        switchTo(4);
        closeAdPopups();
        game->step(0.2);
    }
    void TearDown() override {
        GameTest::TearDown();
        desktop.reset();
    }
    void press(const char* button) {
        QuibButtonLayer::getInstance()->onSave();
        game->step(0.3);
        ASSERT_TRUE(game->tap(std::string("PrintScreenView/") + button));
    }
    // Steps frame by frame until a note shows, at most `seconds`.
    PhotoNote* waitForNote(double seconds) {
        for (long frame = 0; frame < long(seconds * 60) && !note(); ++frame) game->stepFrames(1);
        return note();
    }
    static PhotoNote* note() {
        return dynamic_cast<PhotoNote*>(
            engine::Director::getInstance()->getRunningScene()->getChildByName(PhotoNote::kNodeName));
    }
    // The note lies whole inside the window.
    static void expectInside(const PhotoNote* n) {
        const engine::Rect box = n->getWorldBoundingBox();
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        EXPECT_TRUE(box.getMinX() >= 0 && box.getMaxX() <= win.width && box.getMinY() >= 0 &&
                    box.getMaxY() <= win.height);
    }

    testsupport::TempFolder pictures;
    std::shared_ptr<platform::DesktopPlatform> desktop;
};

TEST_F(PhotoNoteTest, APhotoIsAnsweredWithTheFolderAndTheNoteGoesBySelf) {
    const std::string folder = pictures.file("Pictures/Varnelle");
    for (const char* button : {"photo", "email"}) {
        SCOPED_TRACE(button);
        start(folder);
        press(button);
        // Only once the picture is handed over (the write, then 0.3 s).
        game->step(0.25);
        EXPECT_EQ(note(), nullptr);
        PhotoNote* shown = waitForNote(0.2);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getNoteKind(), PhotoNote::Kind::Saved);
        EXPECT_EQ(shown->getText(), "Saved in Pictures/Varnelle");
        EXPECT_FALSE(fs::is_empty(folder));
        expectInside(shown);
        game->step(0.1);
        EXPECT_TRUE(game->shot(std::string("saved-") + button));
        // Whole for its time, fading after it, then gone.
        game->step(PhotoNote::kShowSeconds - 0.2);
        EXPECT_EQ(note(), shown);
        EXPECT_EQ(shown->getOpacity(), 255);
        game->step(0.1 + PhotoNote::kFadeSeconds / 2);
        ASSERT_EQ(note(), shown);
        EXPECT_LT(shown->getOpacity(), 200);
        game->step(PhotoNote::kFadeSeconds / 2 + 0.05);
        EXPECT_EQ(note(), nullptr);
        TearDown();
        SetUp();
    }
}

TEST_F(PhotoNoteTest, TheNoteSpeaksTheGamesLanguage) {
    start(pictures.file("Bilder/Varnelle"));
    LanguageManager::getInstance()->setCurrentLanguage(13);
    press("photo");
    ASSERT_NE(waitForNote(0.6), nullptr);
    EXPECT_EQ(note()->getText(), "Gespeichert in Bilder/Varnelle");
}

TEST_F(PhotoNoteTest, APictureThatCouldNotBeWrittenIsAnsweredWithTheFailureNote) {
    const std::string folder = pictures.file("Pictures/Varnelle");
    start(folder);
    press("photo");
    // The folder goes between the path and the write (a card pulled out, say): no
    // hand-over ever comes.
    fs::remove_all(folder);
    game->step(0.6);
    EXPECT_EQ(note(), nullptr) << "the stand-in waits for the hand-over first";
    game->step(platform::DesktopPlatform::kPhotoWaitSeconds);
    PhotoNote* shown = note();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getNoteKind(), PhotoNote::Kind::Failed);
    EXPECT_EQ(shown->getText(), "The photo could not be saved");
    expectInside(shown);
    EXPECT_TRUE(game->shot("failed-write"));
    game->step(PhotoNote::kShowSeconds + PhotoNote::kFadeSeconds + 0.1);
    EXPECT_EQ(note(), nullptr);
}

TEST_F(PhotoNoteTest, NoFolderForThePictureIsAnsweredAtOnce) {
    // "Varnelle" is taken by a file: the stand-in has no path to give.
    pictures.write("Pictures/Varnelle", "a file");
    start(pictures.file("Pictures/Varnelle"));
    press("photo");
    game->stepFrames(1);
    ASSERT_NE(note(), nullptr);
    EXPECT_EQ(note()->getNoteKind(), PhotoNote::Kind::Failed);
}

TEST_F(PhotoNoteTest, TheRecordingFakeShowsNoNote) {
    // The fixture's own fake, answering a path.
    platform->setAnswer("getSDPictures", pictures.file("photo.png"));
    toTheMap();
    press("photo");
    game->step(1.0);
    EXPECT_EQ(platform->countCalls("savePrintScreen"), 1u);
    EXPECT_EQ(note(), nullptr);
}

}  // namespace
