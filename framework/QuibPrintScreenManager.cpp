#include "framework/QuibPrintScreenManager.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "framework/QuibBgLayer.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibUiLayer.h"
#include "platform/PlatformBridge.h"

namespace {

QuibPrintScreenManager*& instance() {
    static QuibPrintScreenManager* manager = nullptr;
    return manager;
}

}  // namespace

QuibPrintScreenManager* QuibPrintScreenManager::getInstance() {
    if (!instance()) instance() = new QuibPrintScreenManager();
    return instance();
}

void QuibPrintScreenManager::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

engine::RenderTexture* QuibPrintScreenManager::printScreen() {
    saved = false;
    ++shotNumber;
    waitingModes.clear();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const int width = int(win.width);
    const int height = int(win.height);
    if (width < 1 || height < 1) return nullptr;
    // The desktop window can be resized: a picture of the old size would be cut or
    // leave a border.
    if (picture && (picture->getPixelsWide() != width || picture->getPixelsHigh() != height)) {
        picture->removeFromParent();
        picture.reset();
    }
    if (!picture) {
        picture.reset(engine::RenderTexture::create(width, height));
        if (!picture) return nullptr;
        picture->setName("picture");
    }
    // Without a renderer nothing draws and the last picture stays.
    if (picture->begin()) {
        picture->clear(engine::Color4B(0, 0, 0, 0));
        picture->visitNode(QuibBgLayer::getInstance());
        picture->visitNode(QuibMainLayer::getInstance());
        picture->visitNode(QuibUiLayer::getInstance());
        picture->end();
    }
    return picture.get();
}

void QuibPrintScreenManager::savePrintScreen() {
    saveMode = 1;
    beginSavePrintScreen();
}

void QuibPrintScreenManager::sharePrintScreen() {
    saveMode = 2;
    beginSavePrintScreen();
}

void QuibPrintScreenManager::sendEmailPrintScreen() {
    saveMode = 3;
    beginSavePrintScreen();
}

void QuibPrintScreenManager::beginSavePrintScreen() {
    if (saved) {
        addHandOver(saveMode);
        return;
    }
    if (writing) {
        waitingModes.push_back(saveMode);
        return;
    }
    if (!picture) return;
    const platform::CallResult answer = platform::PlatformBridge::callText("getSDPictures");
    if (answer.missing) return;
    const std::string path = answer.textOr("");
    if (!isWritablePicturePath(path)) return;
    writing = true;
    waitingModes.assign(1, saveMode);
    const int shot = shotNumber;
    picture->printSaveToFile(path, engine::Image::Encoding::Png, true, [shot](bool written) {
        // The run (and this manager) may have ended before the frame came.
        if (QuibPrintScreenManager* manager = instance()) manager->onWritten(shot, written);
    });
}

void QuibPrintScreenManager::pictureHidden() {
    if (!picture || picture->isRunning()) return;
    if (writing) {
        releaseWhenWritten = true;
        return;
    }
    picture->releasePixels();
}

void QuibPrintScreenManager::onWritten(int shot, bool written) {
    writing = false;
    const bool release = std::exchange(releaseWhenWritten, false);
    std::vector<int> modes;
    modes.swap(waitingModes);
    if (shot != shotNumber) {
        // A newer shot was taken meanwhile (its screen dropped the old presses); the
        // presses made since are its own and it still has to be written.
        for (int mode : modes) {
            saveMode = mode;
            beginSavePrintScreen();
        }
    } else if (written) {
        saved = true;
        for (int mode : modes) addHandOver(mode);
    }
    // After any write that had to follow: that one keeps the pixels in turn.
    if (release) pictureHidden();
}

void QuibPrintScreenManager::addHandOver(int mode) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // On the scene, not on the photo screen: closing it does not cancel the call.
    scene->runAction(engine::Sequence::create(engine::DelayTime::create(kHandOverDelaySeconds),
                                              engine::CallFunc::create([mode] {
                                                  if (QuibPrintScreenManager* manager = instance()) {
                                                      manager->saveMode = mode;
                                                      manager->savePrintScreening();
                                                  }
                                              })));
}

void QuibPrintScreenManager::savePrintScreening() {
    if (saveMode == 1)
        platform::PlatformBridge::callVoid("savePrintScreen");
    else if (saveMode == 2 || saveMode == 3)
        platform::PlatformBridge::callVoid("sendEmailPrintScreen");
}

bool QuibPrintScreenManager::isWritablePicturePath(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty() || path.front() != '/') return false;
    if (path.find('\0') != std::string::npos) return false;
    if (!engine::RenderTexture::encodingForPath(path)) return false;
    // No ".." anywhere as a segment; "a..png" is a name, not a step up.
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (std::string_view(path).substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    const fs::path target(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) return false;
    const fs::path folder = target.parent_path();
    return !folder.empty() && fs::is_directory(folder, ec) && target.has_filename();
}
