/*
 * Brings the game up, feeds it time and takes it down again. prepare() settles the folders, the
 * promotion server and the process-wide services, launch() then creates the game object and runs
 * its launch hook, and frame() hands each time step to the director. launch() builds on what
 * prepare() set up, so that order is fixed. shutdown() undoes both in reverse dependency order, so
 * that another host can start in the same process.
 */
#include "app/Host.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "ads/KVHttpForm.h"
#include "app/GameFactory.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/MemoryPolicy.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Ref.h"
#include "engine/UserDefault.h"
#include "framework/LanguageManager.h"
#include "platform/DesktopPlatform.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"

#ifndef VARNELLE_RESOURCES
// A relative path, resolved by prepare() against the working directory at that moment.
#define VARNELLE_RESOURCES "resources"
#endif

namespace app {

namespace fs = std::filesystem;

std::string Host::photoNoteText(const std::string& id) { return LanguageManager::getInstance()->getInfo(id); }

Host::Host(HostOptions options) : options_(std::move(options)) {}

// A derived host's own members are already destroyed here, so a host whose members the engine
// still uses must call shutdown() in its own destructor; this call then finds prepared_ false and
// returns.
Host::~Host() { shutdown(); }

// XDG_DATA_HOME counts only as an absolute path: "/x" gives "/x/varnelle", while "x" or an empty
// value falls through to HOME. The folder is only named here; prepare() creates it.
std::string Host::desktopDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/varnelle";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/varnelle";
    return {};
}

std::string Host::makeTemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp() overwrites the six X's in place, so the pattern must be a writable string, and
    // afterwards it holds the real folder name.
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

bool Host::prepare(bool headless, std::shared_ptr<engine::AudioBackend> audio, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    engine::MemoryPolicy::returnLargeBlocks();
    std::error_code ec;

    resources_ = options_.resourcesDir.empty() ? std::string(VARNELLE_RESOURCES) : options_.resourcesDir;
    // Only a folder named on the command line is refused; a missing default gets no further than
    // the warning below.
    if (!options_.resourcesDir.empty() && !fs::is_directory(resources_, ec))
        return fail("--resources: no such folder: " + resources_);
    // Absolute, so a later change of working directory does not matter. Normalising "/a/b/" keeps
    // its last slash, which the next line drops; the size test spares the root "/".
    resources_ = fs::absolute(resources_, ec).lexically_normal().string();
    if (resources_.size() > 1 && resources_.back() == '/') resources_.pop_back();
    // A wrong folder would only show empty screens; the developer hears why.
    if (!fs::is_regular_file(resources_ + "/" + kHomeLayout, ec))
        std::fprintf(stderr, "varnelle: %s has none of the game's layouts (no %s); its screens will be empty\n",
                     resources_.c_str(), kHomeLayout);

    // A save over the file-size limit then fails like a full disk instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);

    if (!options_.dataDir.empty()) {
        data_ = options_.dataDir;
        // The error code is not consulted: whether the folder was there before or has just been
        // made, the is_directory() test decides.
        fs::create_directories(data_, ec);
        if (!fs::is_directory(data_, ec)) return fail("--data: cannot use folder " + data_);
        data_ = fs::absolute(data_, ec).lexically_normal().string();
        if (data_.size() > 1 && data_.back() == '/') data_.pop_back();
    } else {
        // A windowed run whose usual folder cannot be used goes on with a temporary one, and its
        // saves then go at shutdown.
        if (!headless) {
            data_ = desktopDataFolder();
            if (!data_.empty()) fs::create_directories(data_, ec);
            if (data_.empty() || !fs::is_directory(data_, ec)) data_.clear();
        }
        if (data_.empty()) {
            // Headless runs start from a fresh save every time.
            data_ = makeTemporaryFolder("varnelle-data");
            if (data_.empty()) return fail("cannot make a temporary data folder");
            // Lets shutdown() delete the folder. It stays false for a named or usual data folder,
            // which must outlive the run.
            ownsData_ = true;
        }
    }

    // The promotion server: the option, else the environment, else the build's
    // default. A refused address is a bad start, not a silent offline run.
    {
        std::string source = "--promo-server";
        std::string address;
        if (options_.promoServer) {
            address = *options_.promoServer;
        } else if (const char* env = std::getenv("VARNELLE_PROMO_SERVER")) {
            source = "VARNELLE_PROMO_SERVER";
            address = env;
        } else {
            source = "the build's promotion server";
            address = KVHttpForm::kDefaultBaseAddress;
        }
        const std::string why = KVHttpForm::configureBaseAddress(address, options_.promoInsecureHttp);
        if (!why.empty()) return fail(source + " '" + address + "' " + why);
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->clearSearchPaths();
    files->setResourceRoot(resources_);
    files->setWritablePath(data_);
    engine::UserDefault::setDataFolder(data_);

    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setWinSize(engine::Size(float(options_.width), float(options_.height)));
    director->setAnimationInterval(1.0f / 60);
    engine::AudioEngine::getInstance()->setBackend(std::move(audio));
    // A platform the caller installed is kept, and platform_ stays null so that shutdown() leaves
    // it alone.
    if (!platform::PlatformBridge::getPlatform()) {
        if (headless && !options_.desktopPlatform) {
            platform_ = std::make_shared<platform::FakePlatform>();
        } else {
            platform::DesktopPlatform::Options desktop =
                platform::DesktopPlatform::parseArguments(options_.platformArgs);
            desktop.noteText = photoNoteText;
            platform_ = std::make_shared<platform::DesktopPlatform>(std::move(desktop));
        }
        platform::PlatformBridge::setPlatform(platform_);
    }
    prepared_ = true;
    return true;
}

bool Host::launch(std::string* error) {
    application_ = makeGameApplication();
    if (!application_) {
        if (error) *error = "no game to start";
        return false;
    }
    engine::SurfaceAttributes attributes;
    application_->initSurfaceAttributes(attributes);
    // On a refusal the object stays in application_ until shutdown() frees it.
    if (!application_->applicationDidFinishLaunching()) {
        if (error) *error = "the game did not start";
        return false;
    }
    launched_ = true;
    return true;
}

void Host::frame(float dt) { engine::Director::getInstance()->mainLoop(dt); }

void Host::shutdown() {
    if (!prepared_) return;
    prepared_ = false;
    launched_ = false;
    // Transfers still in flight are aborted first, so no reply reaches a game that is going.
    engine::HttpClient::destroyDefaultInstance();
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    // The game goes before the pool is drained, so objects it autoreleases while being destroyed
    // are released too, and both go before the caches are purged.
    application_.reset();
    engine::AutoreleasePool::instance().drain();
    // Nothing is in use any more: cached pictures and fonts go, so one run (or test)
    // starts from the state the next would.
    director->purgeCachedData();
    // The director outlives this host and must not keep a pointer to its renderer.
    director->setRenderer(nullptr);
    director->setFrameDrawing(true);
    engine::AudioEngine::getInstance()->end();
    if (platform_) {
        // Someone may have installed another platform since; only this host's own is taken out.
        if (platform::PlatformBridge::getPlatform() == platform_.get()) platform::PlatformBridge::setPlatform(nullptr);
        platform_.reset();
    }
    if (ownsData_) {
        std::error_code ec;
        fs::remove_all(data_, ec);
        ownsData_ = false;
    }
}

}  // namespace app
