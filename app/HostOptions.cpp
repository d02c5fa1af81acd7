/*
 * Turns the command line into a HostOptions or a single error, reading from left to right and
 * stopping at the first argument it cannot accept. Each argument is split into a name and an
 * optional inline value, checked for repetition, and then matched against the flags, the desktop
 * platform's options and the options that need a value. Only the form of the values is judged
 * here; whether a folder or an address can be used is found out later by the host.
 */
#include "app/HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

constexpr int kMaxSide = 8192;

// The length limit keeps atoi() far from overflow: five digits reach 99999 at most, which the
// range test then refuses. `out` is written only on success.
bool parseSide(const std::string& text, int& out) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const int v = std::atoi(text.c_str());
    if (v < 1 || v > kMaxSide) return false;
    out = v;
    return true;
}

// Splits at the first 'x': "768x1024" gives 768 and 1024, while "1x2x3" fails because "2x3" is not
// all digits. `w` may already be set when the height fails, which does no harm as the caller then
// drops the options.
bool parseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return parseSide(text.substr(0, x), w) && parseSide(text.substr(x + 1), h);
}

bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, so "5s" fails at the 's'; errno catches values out of range
    // such as "1e999". "inf" and "nan" do parse, and are refused by the finite test below.
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    // A day of game time is far beyond any use and keeps frame counts small.
    if (!std::isfinite(v) || v < 0 || v > 86400) return false;
    out = v;
    return true;
}

HostOptionsResult fail(std::string why) { return {std::nullopt, std::move(why)}; }

// The desktop stand-in's options, passed on to it as they stand.
bool isPlatformFlag(const std::string& name) {
    return name == "--simulate-ads" || name == "--no-ads" || name == "--banner-loads" || name == "--allow-links" ||
           name == "--quiet-platform";
}

bool isPlatformValueOption(const std::string& name) {
    return name == "--language" || name == "--banner-height" || name == "--ad-seconds" || name == "--open-ad";
}

}  // namespace

const char* hostUsage() {
    return "usage: varnelle [--headless] [--size WxH] [--data DIR] [--resources DIR] [--script FILE] "
           "[--shots DIR] [--seconds S] [--platform fake|desktop] [--promo-server URL] [--promo-insecure-http] "
           "[--language=L] [--banner-height=N] "
           "[--simulate-ads] [--no-ads] [--ad-seconds=S] [--open-ad=fail|show] [--banner-loads] [--allow-links] "
           "[--quiet-platform]";
}

// The two result fields exclude each other: a bad line gives no options and a reason, a good one
// gives options and an empty reason.
HostOptionsResult parseHostOptions(const std::vector<std::string>& args) {
    HostOptions o;
    // Holds names without their values, so "--size=1x1 --size 2x2" counts as a repetition.
    std::vector<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (name.rfind("--", 0) == 0) {
            // Only the first '=' splits: "--data=a=b" becomes the name "--data" and the value
            // "a=b".
            const size_t eq = name.find('=');
            if (eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        // Parsing goes on after a help request, so a bad argument further along is still an error.
        // Help is not recorded in `seen` and may be repeated.
        if (name == "--help" || name == "-h") {
            o.help = true;
            continue;
        }
        for (const std::string& s : seen)
            if (s == name) return fail(name + " given twice");
        seen.push_back(name);

        if (name == "--headless") {
            if (inlineValue) return fail("--headless takes no value");
            o.headless = true;
            continue;
        }
        if (isPlatformFlag(name)) {
            if (inlineValue) return fail(name + " takes no value");
            o.platformArgs.push_back(name);
            continue;
        }
        if (isPlatformValueOption(name)) {
            // An empty string stands for both a missing and an empty value, and the next line
            // refuses either. The option is passed on as "--name=value" whichever way it was
            // written.
            std::string value = inlineValue ? *inlineValue : (i + 1 < args.size() ? args[++i] : std::string());
            if (value.empty()) return fail(name + " needs a value");
            o.platformArgs.push_back(name + "=" + value);
            continue;
        }
        if (name == "--promo-insecure-http") {
            if (inlineValue) return fail(name + " takes no value");
            o.promoInsecureHttp = true;
            continue;
        }
        if (name == "--platform") {
            std::string value = inlineValue ? *inlineValue : (i + 1 < args.size() ? args[++i] : std::string());
            // A missing value arrives here as "" and is refused by the same test.
            if (value != "fake" && value != "desktop") return fail("--platform wants fake or desktop");
            o.desktopPlatform = value == "desktop";
            continue;
        }
        const bool known = name == "--size" || name == "--data" || name == "--resources" ||
                           name == "--script" || name == "--shots" || name == "--seconds" ||
                           name == "--promo-server";
        // `i` has not moved yet, so the message shows the argument as typed, with any "=value"
        // part.
        if (!known) return fail("unknown argument '" + args[i] + "'");
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (i + 1 >= args.size()) return fail(name + " needs a value");
            // Taken as it stands, even when it begins with "--"; advancing `i` keeps the loop from
            // reading it again as an option.
            value = args[++i];
        }
        if (value.empty()) return fail(name + " needs a value");

        if (name == "--size") {
            if (!parseSize(value, o.width, o.height))
                return fail("--size wants WxH with sides from 1 to 8192, not '" + value + "'");
            o.sizeGiven = true;
        } else if (name == "--data") {
            o.dataDir = value;
        } else if (name == "--resources") {
            o.resourcesDir = value;
        } else if (name == "--script") {
            o.scriptFile = value;
        } else if (name == "--shots") {
            o.shotsDir = value;
        } else if (name == "--promo-server") {
            o.promoServer = value;
        } else if (name == "--seconds") {
            double s = 0;
            if (!parseSeconds(value, s)) return fail("--seconds wants a number of seconds, not '" + value + "'");
            o.seconds = s;
        }
    }
    // Checked after the loop because --headless may come after --script.
    if (!o.scriptFile.empty() && !o.headless) return fail("--script needs --headless");
    return {o, {}};
}

HostOptionsResult parseHostOptions(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseHostOptions(args);
}

}  // namespace app
