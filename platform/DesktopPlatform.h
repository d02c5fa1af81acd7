#pragma once
// The platform side on a desktop, for playing the game: it answers the device
// questions it can (language and region, a banner height, a new file name in the
// user's pictures folder for each photo),
// simulates the network ads only when asked (simulateAds, "--simulate-ads"), and
// records and prints every other call without opening anything. By default no ad
// ever loads: a player on the desktop meets no network ad, the app-open ad reports
// a failure, and locked items open through the game's own rewarded popup. Links open only when allowed,
// only for https, and only through SDL's URL opener (never a shell).
//
// Simulated ads (with simulateAds), on the director's virtual clock:
//   - "addAdmobInterstitial" / "addRewardVideo": loaded adLoadSeconds later
//     (onInterstialSuccess / onRewardVideoSuccess);
//   - "showAdmobInterstitial" of a loaded one: a full-window overlay, closed by a click
//     or Escape;
//   - "showRewardVideo" of a loaded one: an overlay with "finish" (onRewardVideoCloseComplete)
//     and "skip" or Escape (onRewardVideoClose); with nothing loaded, onRewardVideoClose at once;
//   - the app-open ad reports, openAdSeconds after start, onOpenFail (the default) or
//     onOpenSuccess; "showOpen" then shows it and its close reports onOpenEnd, and with
//     nothing loaded onOpenEnd comes at once;
//   - a banner never loads unless bannerLoads (then onBannerSuccess after the first
//     "showBanner"); nothing is drawn for it, the game draws its own backdrop.
//
// Photos: "savePrintScreen" and "sendEmailPrintScreen" show a PhotoNote naming the
// folder the picture is in. The failure note shows when no picture path could be
// given, when the file is missing at the hand-over, or when a path was handed out
// and neither a file nor a hand-over came within kPhotoWaitSeconds (the write failed).

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "platform/Platform.h"
#include "platform/SimulatedAdOverlay.h"
#include "platform/VirtualTimer.h"

namespace platform {

struct DesktopLocale {
    std::string language;  // "pt-BR"
    std::string region;    // "BR", or "" when the locale names none
    bool operator==(const DesktopLocale&) const = default;
};

// The stand-in's settings; parseArguments fills them from the command line.
struct DesktopPlatformOptions {
    // "pt_BR.UTF-8", "pt-BR", ...; empty: from LC_ALL, LC_MESSAGES or LANG.
    std::string locale;
    std::string bannerHeight = "50";
    bool simulateAds = false;    // without it nothing below loads, whatever it says
    bool adsLoad = true;         // interstitials and rewarded videos load when asked
    double adLoadSeconds = 1.0;
    bool openAdLoads = false;    // false: the app-open ad reports a failure
    double openAdSeconds = 0.5;
    bool bannerLoads = false;
    bool allowLinks = false;     // https targets of onOpenOther may open in the browser
    // The folder getSDPictures answers paths in; empty: picturesFolderFromEnvironment.
    std::string picturesFolder;
    // Where the one line per call goes (null: standard error); `quiet` prints nothing.
    std::ostream* out = nullptr;
    bool quiet = false;
    // Opens an allowed link; empty: SDL_OpenURL. Tests put a recorder here.
    std::function<bool(const std::string&)> openUrl;
    // The words of the photo notes in the player's language, by id ("photo_saved",
    // where "{folder}" stands for the folder, and "photo_failed"); empty or an
    // empty answer: English.
    std::function<std::string(const std::string& id)> noteText;
};

class DesktopPlatform : public Platform {
public:
    using Locale = DesktopLocale;
    using Options = DesktopPlatformOptions;

    enum class LinkTarget { Refused, HttpsUrl, PackageId };
    static constexpr size_t kMaxLinkLength = 2048;
    static constexpr double kPhotoWaitSeconds = 1.5;
    // The note's words when the game gives none.
    static constexpr const char* kSavedText = "Saved in {folder}";
    static constexpr const char* kFailedText = "The photo could not be saved";

    explicit DesktopPlatform(Options options = {});
    ~DesktopPlatform() override;

    // Picks the stand-in's own options out of a command line and ignores the rest:
    // --language=pt_BR.UTF-8  --banner-height=50  --simulate-ads  --no-ads  --ad-seconds=1
    // --open-ad=fail|show  --banner-loads  --allow-links  --quiet-platform
    static Options parseArguments(const std::vector<std::string>& args, Options base = {});
    // "pt_BR.UTF-8" gives {"pt-BR", "BR"}; "C", "POSIX" and malformed texts give nothing.
    static std::optional<Locale> parseLocale(std::string_view text);
    // The first of LC_ALL, LC_MESSAGES, LANG that is set decides; "en-US" when it says nothing usable.
    static Locale localeFromEnvironment(const std::function<const char*(const char*)>& getenv);
    // "Varnelle" in the user's pictures folder: under $XDG_PICTURES_DIR, else under
    // $HOME/Pictures; "" when neither is an absolute path.
    static std::string picturesFolderFromEnvironment(const std::function<const char*(const char*)>& getenv);
    // Whether onOpenOther may act on a target: an https URL with a plain host, or a
    // reverse-domain package id ("com.example.app"). Anything else is refused.
    static LinkTarget classifyLinkTarget(std::string_view target);

    const Locale& getLocale() const { return locale_; }
    // Every call, as printed, in order.
    const std::vector<std::string>& getLog() const { return log_; }
    // The overlay of the ad on screen, or null.
    SimulatedAdOverlay* getOverlay() const { return overlay_.get(); }
    bool isInterstitialLoaded() const { return interstitialReady_; }
    bool isRewardVideoLoaded() const { return rewardReady_; }
    bool isOpenAdLoaded() const { return openReady_; }
    // The folder getSDPictures answers paths in (made by getSDPictures; "" when
    // there is none).
    std::string getPicturesFolder() const;

    // --- Platform ----------------------------------------------------------------
    bool hasMethod(std::string_view className, std::string_view method,
                   std::string_view signature) const override;
    std::optional<std::string> call(std::string_view className, std::string_view method,
                                    std::string_view signature,
                                    const std::optional<std::string>& argument) override;
    void endApplication() override;

private:
    void print(const std::string& line);
    bool showOverlay(SimulatedAdOverlay::Kind kind);
    void overlayClosed(SimulatedAdOverlay::Kind kind, SimulatedAdOverlay::Outcome outcome);
    void openOther(const std::string& target);
    std::string nextPicturePath();
    // The photo's note: saved when the last picture handed out is on disk.
    void answerPhoto();
    void showPhotoNote(bool saved);
    void watchPicture(const std::string& path);

    Options options_;
    Locale locale_;
    std::vector<std::string> log_;
    VirtualTimer timer_;
    bool interstitialLoading_ = false, interstitialReady_ = false;
    bool rewardLoading_ = false, rewardReady_ = false;
    bool openReady_ = false;
    bool bannerAsked_ = false;
    int pictureCounter_ = 0;
    // The last picture path handed out, and whether its hand-over has come.
    std::string lastPicture_;
    bool pictureAnswered_ = true;
    engine::WeakPtr<SimulatedAdOverlay> overlay_;
};

}  // namespace platform
