// varnelle: the game in a window, or headless (scripted play, screenshots).

#include <cstdio>

#include "app/DesktopHost.h"
#include "app/HeadlessHost.h"
#include "app/HostOptions.h"

// Parses the options, then takes one way out: an error prints the usage on stderr and returns
// kExitUsage, help prints it on stdout and returns 0, otherwise the chosen host's run gives the
// exit code.
int main(int argc, char** argv) {
    const app::HostOptionsResult parsed = app::parseHostOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "varnelle: %s\n%s\n", parsed.error.c_str(), app::hostUsage());
        return app::kExitUsage;
    }
    const app::HostOptions& options = *parsed.options;
    if (options.help) {
        std::printf("%s\n", app::hostUsage());
        return 0;
    }
    if (options.headless) return app::HeadlessHost(options).run();
    return app::DesktopHost(options).run();
}
