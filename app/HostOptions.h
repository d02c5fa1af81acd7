#pragma once
// The command line of both hosts:
//   varnelle [--headless] [--size WxH] [--data DIR] [--resources DIR]
//            [--script FILE] [--shots DIR] [--seconds S]
//            [--platform fake|desktop] [--promo-server URL] [--promo-insecure-http]
//            [desktop stand-in options: --language=L
//             --banner-height=N --simulate-ads --no-ads --ad-seconds=S --open-ad=fail|show
//             --banner-loads --allow-links --quiet-platform]
// Options may also be written as --name=value. Options are only ever added to this
// line, never changed: scripts and tests depend on it.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct HostOptions {
    bool headless = false;
    int width = 768, height = 1024;
    bool sizeGiven = false;
    std::string dataDir;       // "" = the host's default
    std::string resourcesDir;  // "" = the project's resources/
    std::string scriptFile;    // "-" = standard input, interactive
    std::string shotsDir;      // "" = none given
    std::optional<double> seconds;
    bool help = false;
    // Headless runs use the recording fake unless "desktop" asks for the stand-in
    // with its simulated ads; a window always uses the stand-in.
    bool desktopPlatform = false;
    std::vector<std::string> platformArgs;  // the stand-in's own options, as given
    // The promotion server; without the option the environment's
    // VARNELLE_PROMO_SERVER, else the build's default ("" = none: offline).
    std::optional<std::string> promoServer;
    // Plain http to a server other than 127.0.0.1 or localhost.
    bool promoInsecureHttp = false;
};

struct HostOptionsResult {
    std::optional<HostOptions> options;  // empty on a bad command line
    std::string error;                   // why, when empty
};

// Parses the arguments after the program name.
HostOptionsResult parseHostOptions(const std::vector<std::string>& args);
HostOptionsResult parseHostOptions(int argc, char** argv);

// One line, without the trailing newline.
const char* hostUsage();

// The exit code for a bad command line.
inline constexpr int kExitUsage = 2;

}  // namespace app
