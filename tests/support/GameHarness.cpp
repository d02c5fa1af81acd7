/*
 * Wraps a headless host for tests: paths are resolved to nodes and turned into taps and drags at
 * their centres, and window pictures are read back, saved or compared. Lookup misses in tap and
 * drag become gtest failures here, while find and isVisible stay silent. Window copies go through
 * peak_.leaveOut so that the memory reading reflects the game.
 */
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ads/KVHttpForm.h"
#include "app/ScriptRunner.h"
#include "app/TreeDump.h"
#include "engine/SoftwareCanvas.h"
#include "support/PixelProbe.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace testsupport {

namespace {

app::HostOptions hostOptions(const GameHarness::Options& o) {
    app::HostOptions h;
    h.headless = true;
    h.width = o.width;
    h.height = o.height;
    h.sizeGiven = true;
    h.dataDir = o.dataDir;
    h.resourcesDir = o.resourcesDir;
    // Set only when given, so that an empty option leaves the host's own choice standing.
    if (!o.promoServer.empty()) h.promoServer = o.promoServer;
    return h;
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options()) {}

GameHarness::GameHarness(const Options& options) : host_(hostOptions(options)) {
    // Started before boot, so the memory that booting takes counts towards the peak.
    peak_.start();
    host_.setDrawEveryFrame(options.drawEveryFrame);
    // A failed boot does not throw; the test has to ask booted() before using the game.
    host_.boot(&bootError_);
}

// The base address is shared by the whole process, so it is reset for the next test.
GameHarness::~GameHarness() { KVHttpForm::setBaseAddress(KVHttpForm::kDefaultBaseAddress); }

engine::Node* GameHarness::find(const std::string& path) const { return host_.find(path); }

bool GameHarness::isVisible(const std::string& path) const {
    engine::Node* node = find(path);
    return node && node->isVisibleInTree();
}

bool GameHarness::tap(const std::string& path) {
    std::string why;
    engine::Node* node = host_.find(path, &why);
    if (!node) {
        ADD_FAILURE() << "tap " << path << ": " << why;
        return false;
    }
    // The tap goes to a point, so true means only that the node was found and the tap sent.
    host_.tap(app::HeadlessHost::centreOf(node));
    return true;
}

bool GameHarness::drag(const std::string& from, const std::string& to, double seconds) {
    std::string why;
    engine::Node* a = host_.find(from, &why);
    // Looked up only when the first was found, so `why` explains the path that failed.
    engine::Node* b = a ? host_.find(to, &why) : nullptr;
    if (!a || !b) {
        ADD_FAILURE() << "drag " << from << " " << to << ": " << why;
        return false;
    }
    host_.drag(app::HeadlessHost::centreOf(a), app::HeadlessHost::centreOf(b), seconds);
    return true;
}

engine::RefPtr<engine::Image> GameHarness::pixels() {
    return peak_.leaveOut([this] { return host_.capture(); });
}

engine::Color4B GameHarness::pixel(int x, int y) { return host_.pixel(x, y); }

std::string GameHarness::outputDir() const {
    std::string name = "unknown";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterized tests have slashes in their names: "Sizes/Menu.Fits/0" becomes the single
        // folder "Sizes_Menu.Fits_0".
        for (char& c : name)
            if (c == '/') c = '_';
    }
    const std::string dir = std::string(VARNELLE_TEST_BINARY_DIR) + "/test-output/" + name;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

bool GameHarness::shot(const std::string& name, bool tree) {
    const std::string base = outputDir() + "/" + name;
    bool ok = peak_.leaveOut([&] { return host_.saveShot(base + ".png"); });
    // writeFile stands first so that the tree is still written when the picture failed.
    if (tree) ok = app::TreeDump::writeFile(host_.scene(), base + ".json") && ok;
    return ok;
}

double GameHarness::differenceFromSdl(const std::string& name, double limit, int levels) {
    engine::SoftwareCanvas* canvas = host_.canvas();
    if (!canvas) return 1;
    return peak_.leaveOut([&] { return compareWithSdl(*canvas, name, limit, levels); });
}

double GameHarness::compareWithSdl(engine::SoftwareCanvas& window, const std::string& name, double limit,
                                   int levels) {
    engine::SoftwareCanvas* canvas = &window;
    engine::RefPtr<engine::Image> ours = pixels();
    canvas->useSdlRenderer(true);
    engine::RefPtr<engine::Image> sdl = pixels();
    // Switched back before comparing, so later frames are drawn by the compositor again.
    canvas->useSdlRenderer(false);
    const double share = farApartShare(*ours, *sdl, levels);
    // The limit decides only whether pictures are saved; the share is returned either way.
    if (!name.empty() && share > limit) {
        ours->saveToFile(outputDir() + "/" + name + "-compositor.png");
        sdl->saveToFile(outputDir() + "/" + name + "-sdl.png");
    }
    return share;
}

std::string GameHarness::run(const std::string& line) {
    // Made on the first line, which also fixes the output folder for later ones.
    if (!runner_) runner_ = std::make_unique<app::ScriptRunner>(host_, outputDir());
    const app::ScriptRunner::Result r = runner_->runLine(line);
    if (r.code) return "error " + r.error;
    return r.printed ? r.output : "ok";
}

}  // namespace testsupport
