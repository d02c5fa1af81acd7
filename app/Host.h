#pragma once
// What both hosts do to start the game: resource root, data folder and writable
// path, settings, the director's window size, the audio backend, the game's
// application object and its launch hook; and what they undo at the end.
//
// Only one host may exist at a time: the director, the file search paths, the
// settings and the audio engine are process-wide. Tests boot one host after another.

#include <memory>
#include <string>

#include "app/HostOptions.h"

namespace engine {
class Application;
class AudioBackend;
}
namespace platform {
class Platform;
}

namespace app {

class Host {
public:
    explicit Host(HostOptions options);
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    const HostOptions& options() const { return options_; }
    // Resolved folders (valid after prepare()).
    const std::string& resourcesDir() const { return resources_; }
    const std::string& dataDir() const { return data_; }
    // True when the data folder is a temporary one this host removes at the end.
    bool ownsDataDir() const { return ownsData_; }
    // The home screen's layout: a resources root without it is not the game's.
    static constexpr const char* kHomeLayout = "kaichang.json";
    engine::Application* application() const { return application_.get(); }
    bool isLaunched() const { return launched_; }

    // The default data folder of the desktop game: $XDG_DATA_HOME/varnelle, else
    // ~/.local/share/varnelle; "" when neither variable is set.
    static std::string desktopDataFolder();
    // The words of the desktop stand-in's photo notes, in the game's language.
    static std::string photoNoteText(const std::string& id);
    // A fresh, empty folder under the system's temporary folder; "" on failure.
    static std::string makeTemporaryFolder(const std::string& prefix);

    // Exit codes of the hosts.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;

protected:
    // Folders, file search, settings, director, audio and, unless one is installed
    // already, the platform side (headless: the test fake; desktop: the desktop
    // stand-in). False, with a reason, when
    // the command line names a folder that cannot be used (exit 2).
    bool prepare(bool headless, std::shared_ptr<engine::AudioBackend> audio, std::string* error);
    // Creates the game and calls its launch hook. False when it refuses to start.
    bool launch(std::string* error);
    // Runs one frame of dt seconds.
    void frame(float dt);
    // Drops the scene, the game and the audio backend; removes a temporary data folder.
    // Safe to call twice; the destructor calls it.
    void shutdown();

private:
    HostOptions options_;
    std::string resources_;
    std::string data_;
    bool ownsData_ = false;
    bool prepared_ = false;
    bool launched_ = false;
    std::unique_ptr<engine::Application> application_;
    // The platform this host installed (none when the caller had installed one).
    std::shared_ptr<platform::Platform> platform_;
};

}  // namespace app
