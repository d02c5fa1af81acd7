/*
 * Answers the game's platform calls on a desktop and plays the part of the ad network, the link
 * opener and the photo saver. A request enters through call(), which checks it with hasMethod,
 * then either returns a text or starts some work and returns nothing. Results of ads come back
 * later through PlatformCallbacks::post, from a timer or from the closing of an overlay. The
 * loading and ready flags carry each ad from its request to its showing, and one overlay pointer
 * keeps two ads from being on screen together. Photos follow their own path: a file name is handed
 * out, watched, and answered with one note.
 */
#include "platform/DesktopPlatform.h"

#include <SDL.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "platform/PhotoNote.h"
#include "platform/PlatformCallbacks.h"
#include "platform/PlatformMethods.h"

namespace platform {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isAlpha(c) || isDigit(c); }
// The cast matters: std::tolower is undefined for negative values, which a plain char above 0x7f
// can be.
char lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }
char upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

// An empty text passes, so callers test the length themselves.
bool allOf(std::string_view s, bool (*pred)(char)) {
    for (char c : s)
        if (!pred(c)) return false;
    return true;
}

// Empty parts are kept: "a..b" gives "a", "" and "b", and an empty text gives one empty part, so
// the result has at least one element. The parts are views into s and must not outlive its
// characters.
std::vector<std::string_view> split(std::string_view s, std::string_view separators) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        // The loop runs one step past the last character to close the final part; the end test
        // comes first, so s[i] is not read there.
        if (i == s.size() || separators.find(s[i]) != std::string_view::npos) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (lower(s[i]) != lower(prefix[i])) return false;
    return true;
}

// A text fit for one log line: no control or non-ASCII bytes, not too long.
std::string printable(std::string_view text) {
    constexpr size_t kMax = 160;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kMax; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c >= 0x7f) ? '?' : char(c);
    }
    if (text.size() > kMax) out += "...";
    return out;
}

// The rules of a DNS label: 1 to 63 letters, digits or hyphens, with no hyphen at either end.
bool isHostLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
        if (!isAlnum(c) && c != '-') return false;
    return true;
}

bool isHttpsUrl(std::string_view target) {
    constexpr std::string_view kScheme = "https://";
    if (!startsWithNoCase(target, kScheme)) return false;
    const std::string_view rest = target.substr(kScheme.size());
    // Without a path, query or fragment this is npos, and substr then takes the whole rest as the
    // authority.
    const size_t end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, end);
    // No user part: "https://store.example@elsewhere" is not the store.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        // Splits at the first colon, so a second one lands in the port and fails the digit test;
        // "[::1]" is refused this way. "host:" is refused for its empty port.
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 || !allOf(port, isDigit)) return false;
    }
    // split keeps empty parts, so "a..b" and a host with a trailing dot fail here on an empty
    // label.
    for (std::string_view label : split(host, "."))
        if (!isHostLabel(label)) return false;
    if (end == std::string_view::npos) return true;
    for (char c : rest.substr(end))
        if (c == ' ' || c == '\\' || c == '"' || c == '<' || c == '>' || c == '`') return false;
    return true;
}

// Needs two or more parts, each starting with a letter: "com.example.app" passes, "app" and
// "com.2app" do not. A bare host such as "example.com" passes too and counts as a package id, not
// as a link.
bool isPackageId(std::string_view target) {
    const auto parts = split(target, ".");
    if (parts.size() < 2) return false;
    for (std::string_view part : parts) {
        if (part.empty() || !isAlpha(part.front())) return false;
        for (char c : part)
            if (!isAlnum(c) && c != '_') return false;
    }
    return true;
}

const char* kindName(SimulatedAdOverlay::Kind kind) {
    switch (kind) {
        case SimulatedAdOverlay::Kind::Interstitial: return "interstitial";
        case SimulatedAdOverlay::Kind::RewardedVideo: return "rewarded video";
        case SimulatedAdOverlay::Kind::AppOpen: return "app-open ad";
    }
    return "ad";
}

const char* outcomeName(SimulatedAdOverlay::Outcome outcome) {
    switch (outcome) {
        case SimulatedAdOverlay::Outcome::Closed: return "closed";
        case SimulatedAdOverlay::Outcome::Finished: return "finished";
        case SimulatedAdOverlay::Outcome::Skipped: return "skipped";
    }
    return "closed";
}

}  // namespace

// --- parsing ---------------------------------------------------------------------

std::optional<DesktopPlatform::Locale> DesktopPlatform::parseLocale(std::string_view text) {
    // "language[_territory][.codeset][@modifier]", or a tag with '-'.
    text = text.substr(0, text.find_first_of(".@"));
    // The codeset is already cut off, so "C.UTF-8" arrives here as "C" and ".UTF-8" as an empty
    // text.
    if (text.empty() || text == "C" || text == "POSIX") return std::nullopt;
    const auto parts = split(text, "_-");
    const std::string_view language = parts[0];
    if (language.size() < 2 || language.size() > 3 || !allOf(language, isAlpha)) return std::nullopt;

    Locale locale;
    for (char c : language) locale.language += lower(c);
    size_t i = 1;
    // The script is optional and moves the index on only when present: "zh_Hans_CN" gives language
    // "zh-Hans-CN" and region "CN", while "zh_CN" goes straight to the region.
    if (i < parts.size() && parts[i].size() == 4 && allOf(parts[i], isAlpha)) {  // a script: "Hans"
        locale.language += '-';
        locale.language += upper(parts[i][0]);
        for (char c : parts[i].substr(1)) locale.language += lower(c);
        ++i;
    }
    if (i < parts.size()) {
        const std::string_view region = parts[i];
        // A region is two letters or three digits, so "es-419" gives region "419". Anything else
        // in this place refuses the whole text.
        const bool letters = region.size() == 2 && allOf(region, isAlpha);
        const bool digits = region.size() == 3 && allOf(region, isDigit);
        if (!letters && !digits) return std::nullopt;
        for (char c : region) locale.region += upper(c);
        locale.language += '-' + locale.region;
        ++i;
    }
    // Variants ("valencia") say nothing the game uses.
    for (; i < parts.size(); ++i)
        if (parts[i].size() < 5 || parts[i].size() > 8 || !allOf(parts[i], isAlnum)) return std::nullopt;
    return locale;
}

DesktopPlatform::Locale DesktopPlatform::localeFromEnvironment(
    const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv ? getenv(name) : nullptr;
        // An empty variable counts as unset and the next one is tried. The first one with a value
        // ends the search even if it cannot be parsed: LC_ALL=C with LANG=pt_BR.UTF-8 gives
        // "en-US", not "pt-BR".
        if (value && *value) {
            if (auto parsed = parseLocale(value)) return *parsed;
            break;
        }
    }
    return {"en-US", "US"};
}

DesktopPlatform::LinkTarget DesktopPlatform::classifyLinkTarget(std::string_view target) {
    // The length is tested before the characters are walked, and a target of exactly
    // kMaxLinkLength bytes is still accepted.
    if (target.empty() || target.size() > kMaxLinkLength) return LinkTarget::Refused;
    for (char c : target) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return LinkTarget::Refused;  // controls, spaces, non-ASCII
    }
    // The order of these two tests does not matter: an https URL contains ':' and '/', which no
    // package id may.
    if (isHttpsUrl(target)) return LinkTarget::HttpsUrl;
    if (isPackageId(target)) return LinkTarget::PackageId;
    return LinkTarget::Refused;
}

DesktopPlatform::Options DesktopPlatform::parseArguments(const std::vector<std::string>& args, Options base) {
    auto value = [](const std::string& arg, std::string_view key) -> std::optional<std::string> {
        // The key must be followed directly by '='. "--language=" yields an empty text and
        // "--language" yields nothing; the size test also keeps arg[key.size()] inside the text.
        if (arg.size() <= key.size() || arg.compare(0, key.size(), key) != 0 || arg[key.size()] != '=')
            return std::nullopt;
        return arg.substr(key.size() + 1);
    };
    // Each option overwrites what base held, so the last of several equal options wins, and
    // unknown ones fall through untouched.
    for (const std::string& arg : args) {
        if (auto v = value(arg, "--language")) {
            base.locale = *v;
        } else if (auto v = value(arg, "--banner-height")) {
            base.bannerHeight = *v;
        } else if (auto v = value(arg, "--ad-seconds")) {
            double seconds = 0;
            auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), seconds);
            // The whole text must be a number from 0 up to but not including 3600. "1s" stops
            // before the end, "nan" fails the comparisons and "inf" fails the upper bound; the
            // earlier value then stays.
            if (ec == std::errc() && ptr == v->data() + v->size() && seconds >= 0 && seconds < 3600)
                base.adLoadSeconds = seconds;
        } else if (auto v = value(arg, "--open-ad")) {
            // Words other than "show" and "fail" leave the setting as it was.
            if (*v == "show") base.openAdLoads = true;
            if (*v == "fail") base.openAdLoads = false;
        } else if (arg == "--simulate-ads") {
            base.simulateAds = true;
        } else if (arg == "--no-ads") {
            base.adsLoad = false;
        } else if (arg == "--banner-loads") {
            base.bannerLoads = true;
        } else if (arg == "--allow-links") {
            base.allowLinks = true;
        } else if (arg == "--quiet-platform") {
            base.quiet = true;
        }
    }
    return base;
}

// --- the platform ----------------------------------------------------------------

DesktopPlatform::DesktopPlatform(Options options) : options_(std::move(options)) {
    std::optional<Locale> chosen;
    // An option that does not parse is treated like a missing one: chosen stays empty and the
    // environment decides.
    if (!options_.locale.empty()) chosen = parseLocale(options_.locale);
    locale_ = chosen ? *chosen : localeFromEnvironment([](const char* name) { return std::getenv(name); });

    // The app-open ad reports on its own, as a phone's would while the logo shows.
    timer_.after(options_.openAdSeconds, [this] {
        // Both settings are needed: openAdLoads without simulateAds still reports a failure.
        // adsLoad is not asked here, so "--no-ads" has no effect on this ad.
        if (options_.simulateAds && options_.openAdLoads) {
            openReady_ = true;
            print("platform: app-open ad loaded");
            PlatformCallbacks::post(Callback::OpenSuccess);
        } else {
            print("platform: app-open ad failed to load");
            PlatformCallbacks::post(Callback::OpenFail);
        }
    });
}

// The overlay sits in the scene and can outlive the platform, while its handler captures this. The
// handler is therefore detached before the overlay is taken out.
DesktopPlatform::~DesktopPlatform() {
    if (SimulatedAdOverlay* overlay = overlay_.get()) {
        overlay->detachHandler();
        overlay->removeFromParent();
    }
}

void DesktopPlatform::print(const std::string& line) {
    // Recorded before the quiet test, so getLog() is complete even when nothing is printed.
    log_.push_back(line);
    if (options_.quiet) return;
    // Standard error: standard output carries only the answers of a script.
    std::ostream& out = options_.out ? *options_.out : std::cerr;
    out << line << '\n';
    out.flush();
}

std::string DesktopPlatform::picturesFolderFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    // Relative values mean nothing here (the freedesktop rule): they are skipped.
    auto absolute = [&](const char* name) -> std::optional<std::string> {
        const char* value = getenv ? getenv(name) : nullptr;
        // Covers an unset, an empty and a relative value in one test; for an empty one value[0] is
        // the terminating zero.
        if (!value || value[0] != '/') return std::nullopt;
        std::string folder(value);
        while (!folder.empty() && folder.back() == '/') folder.pop_back();
        return folder;
    };
    if (auto xdg = absolute("XDG_PICTURES_DIR")) return *xdg + "/Varnelle";
    if (auto home = absolute("HOME")) return *home + "/Pictures/Varnelle";
    return {};
}

std::string DesktopPlatform::getPicturesFolder() const {
    // A folder set in the options is used as given, without the absolute-path rule or an added
    // subfolder.
    if (!options_.picturesFolder.empty()) return options_.picturesFolder;
    return picturesFolderFromEnvironment([](const char* name) { return std::getenv(name); });
}

// Gives a path for a picture that does not exist yet and makes its folder on the way. An empty
// answer means no folder is known, it could not be made, or no free name was found.
std::string DesktopPlatform::nextPicturePath() {
    namespace fs = std::filesystem;
    const std::string folder = getPicturesFolder();
    if (folder.empty()) return {};
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The error code is what counts: create_directories also returns false when the folder already
    // exists, which is fine here.
    if (ec || !fs::is_directory(folder, ec)) return {};
    // Never hand out a name twice in a run, and never one that is already on disk.
    for (int tries = 0; tries < 100000; ++tries) {
        char name[32];
        // The counter goes up before use and is never set back, so the first name tried carries
        // 0001 and a name handed out but not yet written is not offered again. Four digits are a
        // minimum width; even a ten-digit number fits the 32 bytes.
        std::snprintf(name, sizeof name, "varnelle-%04d.png", ++pictureCounter_);
        const std::string path = folder + "/" + name;
        if (!fs::exists(path, ec)) return path;
    }
    return {};
}

bool DesktopPlatform::hasMethod(std::string_view className, std::string_view method,
                                std::string_view signature) const {
    // The class, the name and the exact signature text must all match. call() applies this same
    // test, so both agree on what exists.
    if (className != kAdViewClass) return false;
    const PlatformMethod* known = findPlatformMethod(method);
    return known && known->signature == signature;
}

bool DesktopPlatform::showOverlay(SimulatedAdOverlay::Kind kind) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // One ad at a time, and only over a running scene. A false result tells the caller that
    // nothing appeared, so it can keep its loaded ad.
    if (!scene || overlay_ || !scene->isRunning()) return false;
    SimulatedAdOverlay* overlay = SimulatedAdOverlay::create(
        kind, [this, kind](SimulatedAdOverlay::Outcome outcome) { overlayClosed(kind, outcome); });
    if (!overlay) return false;
    scene->addChild(overlay, SimulatedAdOverlay::kZOrder);
    overlay_ = overlay;
    print(std::string("platform: showing a simulated ") + kindName(kind));
    return true;
}

void DesktopPlatform::overlayClosed(SimulatedAdOverlay::Kind kind, SimulatedAdOverlay::Outcome outcome) {
    // Released first, so that showOverlay accepts the next ad from here on.
    overlay_.reset();
    print(std::string("platform: simulated ") + kindName(kind) + " " + outcomeName(outcome));
    switch (kind) {
        case SimulatedAdOverlay::Kind::Interstitial:
            break;  // interstitials report nothing when they close
        case SimulatedAdOverlay::Kind::RewardedVideo:
            // Only Finished earns the completion callback; Skipped and Closed both report a plain
            // close.
            PlatformCallbacks::post(outcome == SimulatedAdOverlay::Outcome::Finished
                                        ? Callback::RewardVideoCloseComplete
                                        : Callback::RewardVideoClose);
            break;
        case SimulatedAdOverlay::Kind::AppOpen:
            PlatformCallbacks::post(Callback::OpenEnd);
            break;
    }
}

void DesktopPlatform::openOther(const std::string& target) {
    const LinkTarget kind = classifyLinkTarget(target);
    const std::string shown = "\"" + printable(target) + "\"";
    // Refusal comes before every other choice, so allowLinks cannot open a target that
    // classifyLinkTarget turned down.
    if (kind == LinkTarget::Refused) {
        print("platform: onOpenOther " + shown + " refused");
        return;
    }
    if (kind == LinkTarget::PackageId) {
        print("platform: onOpenOther " + shown + " (an app of the store; nothing to open here)");
        return;
    }
    if (!options_.allowLinks) {
        print("platform: onOpenOther " + shown + " (links are not allowed; run with --allow-links)");
        return;
    }
    // Only an https URL gets this far. SDL_OpenURL reports success as 0, whereas the replacement
    // function returns true for it.
    const bool opened = options_.openUrl ? options_.openUrl(target) : SDL_OpenURL(target.c_str()) == 0;
    print("platform: onOpenOther " + shown + (opened ? " opened" : " could not be opened"));
}

std::optional<std::string> DesktopPlatform::call(std::string_view className, std::string_view method,
                                                 std::string_view signature,
                                                 const std::optional<std::string>& argument) {
    // An unknown call leaves no line in the log and has no side effect.
    if (!hasMethod(className, method, signature)) return std::nullopt;
    const std::string name(method);

    // Methods that return text end inside this block. One that none of the names below match still
    // answers, with an empty text.
    if (signature == kSignatureReturnsText) {
        std::string answer;
        if (name == "getLanguage") answer = locale_.language;
        else if (name == "getCountry") answer = locale_.region;
        else if (name == "getBannerHeight") answer = options_.bannerHeight;
        else if (name == "getSDPictures") {
            answer = nextPicturePath();
            // An empty path is passed on too, because watchPicture turns it into the failure note
            // at once.
            watchPicture(answer);
        }
        print("platform: " + name + " -> \"" + printable(answer) + "\"");
        return answer;
    }
    if (name == "onOpenOther") {
        // A missing argument becomes an empty target, which is refused and logged like any other
        // bad one.
        openOther(argument.value_or(std::string()));
        return std::nullopt;
    }

    print("platform: " + name);
    if (name == "addAdmobInterstitial") {
        // While an ad is loading or waiting to be shown, further requests start no second timer,
        // so one load posts one success. Without simulateAds the request is only logged and no
        // callback follows.
        if (options_.simulateAds && options_.adsLoad && !interstitialReady_ && !interstitialLoading_) {
            interstitialLoading_ = true;
            timer_.after(options_.adLoadSeconds, [this] {
                interstitialLoading_ = false;
                interstitialReady_ = true;
                PlatformCallbacks::post(Callback::InterstialSuccess);
            });
        }
    } else if (name == "showAdmobInterstitial") {
        // The flag drops only once the overlay is really up, so an ad refused because another is
        // on screen stays loaded for a later try.
        if (interstitialReady_ && showOverlay(SimulatedAdOverlay::Kind::Interstitial)) interstitialReady_ = false;
    } else if (name == "addRewardVideo") {
        if (options_.simulateAds && options_.adsLoad && !rewardReady_ && !rewardLoading_) {
            rewardLoading_ = true;
            timer_.after(options_.adLoadSeconds, [this] {
                rewardLoading_ = false;
                rewardReady_ = true;
                PlatformCallbacks::post(Callback::RewardVideoSuccess);
            });
        }
    } else if (name == "showRewardVideo") {
        // The else branch also serves a loaded video whose overlay could not be shown. The caller
        // gets its close callback either way, and the loaded video is kept.
        if (rewardReady_ && showOverlay(SimulatedAdOverlay::Kind::RewardedVideo)) {
            rewardReady_ = false;
        } else {
            print("platform: no rewarded video to show");
            PlatformCallbacks::post(Callback::RewardVideoClose);
        }
    } else if (name == "showOpen") {
        // Same pattern as the rewarded video: if the ad is not shown, OpenEnd is posted at once,
        // otherwise overlayClosed posts it.
        if (openReady_ && showOverlay(SimulatedAdOverlay::Kind::AppOpen)) {
            openReady_ = false;
        } else {
            PlatformCallbacks::post(Callback::OpenEnd);
        }
    } else if (name == "showBanner") {
        // bannerAsked_ is never cleared, so BannerSuccess comes at most once per platform however
        // often the banner is shown. adsLoad plays no part here.
        if (options_.simulateAds && options_.bannerLoads && !bannerAsked_) {
            bannerAsked_ = true;
            timer_.after(options_.adLoadSeconds, [] { PlatformCallbacks::post(Callback::BannerSuccess); });
        }
    } else if (name == "savePrintScreen" || name == "sendEmailPrintScreen") {
        // Only a saved picture gets this extra line; both calls are then answered with the photo
        // note.
        if (name == "savePrintScreen") print("platform: the picture stays in " + printable(getPicturesFolder()));
        answerPhoto();
    }
    // Everything else (review, rate-us, common, more apps, privacy, native, exit) is only recorded.
    return std::nullopt;
}

void DesktopPlatform::watchPicture(const std::string& path) {
    // Stored even when empty: a later hand-over then reports a failure instead of judging an older
    // picture, and timers still waiting for older paths no longer match.
    lastPicture_ = path;
    if (path.empty()) {
        showPhotoNote(false);
        return;
    }
    pictureAnswered_ = false;
    // The game hands the picture over once it is written; a write that failed
    // never comes, and the player would be left without an answer.
    timer_.after(kPhotoWaitSeconds, [this, path] {
        // Silent when the hand-over has come or a newer path was given out. If picture 1 is
        // followed by picture 2 within the wait, the timer of picture 1 ends here and only that of
        // picture 2 can still speak.
        if (pictureAnswered_ || path != lastPicture_) return;
        pictureAnswered_ = true;
        std::error_code ec;
        // A file that exists without a hand-over brings up no note; only a missing one is
        // reported.
        if (!std::filesystem::exists(path, ec)) showPhotoNote(false);
    });
}

void DesktopPlatform::answerPhoto() {
    // Set before the note is shown, so the waiting timer of this picture does not add a second
    // one.
    pictureAnswered_ = true;
    std::error_code ec;
    // An empty file counts as failed. For a missing file file_size returns the largest value,
    // which is above 0, so the error code must be tested as well, and after the call that sets it.
    const bool onDisk = !lastPicture_.empty() && std::filesystem::file_size(lastPicture_, ec) > 0 && !ec;
    showPhotoNote(onDisk);
}

void DesktopPlatform::showPhotoNote(bool saved) {
    const char* id = saved ? "photo_saved" : "photo_failed";
    std::string text = options_.noteText ? options_.noteText(id) : std::string();
    // Falls back to the English words both when no noteText function is set and when it answers
    // with an empty text.
    if (text.empty()) text = saved ? kSavedText : kFailedText;
    if (saved) {
        // The folder as a player knows it: its last two parts ("Pictures/Varnelle").
        const std::filesystem::path folder(getPicturesFolder());
        // Joins the name of the parent folder and that of the folder itself, with forward slashes.
        // For a folder directly under the root the parent has no name and only the last part
        // shows.
        const std::string shown = (folder.parent_path().filename() / folder.filename()).generic_string();
        const size_t at = text.find("{folder}");
        // 8 is the length of "{folder}". Only the first occurrence is replaced, and a text without
        // it is shown unchanged.
        if (at != std::string::npos) text.replace(at, 8, shown);
    }
    print(std::string("platform: photo note: ") + (saved ? "saved" : "failed"));
    PhotoNote::show(saved ? PhotoNote::Kind::Saved : PhotoNote::Kind::Failed, text);
}

void DesktopPlatform::endApplication() {
    // Logged before the director is told to end, so the request is on record first.
    print("platform: endApplication");
    engine::Director::getInstance()->end();
}

}  // namespace platform
