// The real binary, as CI, scripts and other programs run it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "support/LocalHttpServer.h"
#include "support/Subprocess.h"
#include "support/TempFolder.h"

namespace {

using testsupport::Subprocess;
using testsupport::TempFolder;

// SDL's dummy drivers let the child process start without a screen or a sound device. Tests that
// need more variables copy this list and append to the copy.
const std::vector<std::string> kHeadlessEnv{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

// Runs the game to its end and hands back exit code, standard output and standard error. The
// arguments are taken by value because the program's path is put in front of them, so callers list
// options only.
Subprocess::Result varnelle(std::vector<std::string> args, const std::string& input = "",
                            const std::vector<std::string>& env = kHeadlessEnv) {
    args.insert(args.begin(), VARNELLE_BINARY);
    return Subprocess::run(args, env, input);
}

// Reads the size by decoding the file with the engine's own loader. A file that cannot be loaded
// leaves 0 x 0, so a missing or broken picture shows up as a size mismatch in the caller's
// EXPECT_EQ.
std::pair<int, int> pngSize(const std::string& path) {
    std::pair<int, int> size{0, 0};
    {
        // The inner block ends this reference before the pool is drained below. Only the two
        // numbers leave the block, so nothing uses the image afterwards.
        engine::RefPtr<engine::Image> image(engine::Image::create());
        if (image->initWithImageFile(path)) size = {image->getWidth(), image->getHeight()};
    }
    engine::AutoreleasePool::instance().drain();  // no frame loop runs here to do it
    return size;
}

TEST(Binary, SecondsWithShotsWritesScreenshots) {
    TempFolder shots;
    // Two game seconds give one picture at the start, one after each full second and one at the
    // end, each at the default size of 768 x 1024.
    const auto r = varnelle({"--headless", "--seconds", "2", "--shots", shots.path()});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* name : {"start.png", "second-1.png", "second-2.png", "end.png"})
        EXPECT_EQ(pngSize(shots.file(name)), std::make_pair(768, 1024)) << name;
    EXPECT_NE(shots.read("end.json").find("\"kind\": \"Scene\""), std::string::npos);
}

TEST(Binary, ScriptRunsAtBothSizes) {
    // The logo picture is drawn to cover the window: 768 x 1024 scaled by the larger ratio.
    const struct {
        int w, h;
        // The line that "where logo" must print: x, y, width, height. For 1080 x 1920 the ratios
        // are 1080/768 = 1.40625 and 1920/1024 = 1.875. The larger gives 1440 x 1920, and centring
        // it puts x at (1080 - 1440) / 2 = -180.
        const char* logoBox;
    } sizes[] = {{768, 1024, "0 0 768 1024"}, {1080, 1920, "-180 0 1440 1920"}};
    for (const auto& [w, h, logoBox] : sizes) {
        TempFolder dir;
        // Of these commands only "where" writes to standard output, which is why the whole output
        // can be compared with a single line below. "shot s" and "tree t" leave s.png and t.json
        // in the --shots folder, here the one that also holds the script.
        const std::string script = dir.write("play.txt",
                                             "wait 0.2\n"
                                             "expect LogoView/logo visible\n"
                                             "expect banner_bg hidden\n"
                                             "tap logo\n"
                                             "where logo\n"
                                             "shot s\n"
                                             "tree t\n");
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        const auto r = varnelle({"--headless", "--size", size, "--script", script, "--shots", dir.path()});
        EXPECT_EQ(r.code, 0) << size << ": " << r.err;
        EXPECT_EQ(r.out, std::string(logoBox) + "\n") << size;
        EXPECT_EQ(pngSize(dir.file("s.png")), std::make_pair(w, h)) << size;
        EXPECT_TRUE(dir.exists("t.json")) << size;
    }
}

TEST(Binary, SettingsPersistInTheDataFolder) {
    // The game makes its promotion identity on the first start and keeps it.
    TempFolder data, dir;
    const std::string check = dir.write("check.txt", "wait 0.1\nsetting kvad_mac_ip\n");
    const auto first = varnelle({"--headless", "--data", data.path(), "--script", check});
    ASSERT_EQ(first.code, 0) << first.err;
    // The printed value ends with a newline, so more than one character means that the setting is
    // not empty. Without this check two empty answers would count as a kept identity.
    ASSERT_GT(first.out.size(), 1u);
    // A second process on the same data folder: it shares no memory with the first, so an equal
    // value can only have come from the saved file.
    const auto second = varnelle({"--headless", "--data", data.path(), "--script", check});
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
}

// A script that passes exits with 0, a failed expectation or a node that is not found gives 1, and
// a command that the runner does not know gives 2. Messages carry the script's path and a line
// number counted from 1.
TEST(Binary, ExitCodesOfScripts) {
    TempFolder dir;
    struct Case {
        const char* script;
        int code;
        const char* err;
    } cases[] = {
        {"wait 0.1\n# fine\nexpect logo visible\n", 0, ""},
        {"wait 0.1\nexpect logo hidden\ntap logo\n", 1, "f.txt:2: expect failed: logo is visible, wanted hidden\n"},
        {"tap nowhere\n", 1, "f.txt:1: node not found: nowhere (no 'nowhere')\n"},
        {"wait 0.1\nhop\n", 2, "f.txt:2: unknown command 'hop'\n"},
    };
    for (const Case& c : cases) {
        // The same file name is written anew for each case, which lets the expected messages all
        // begin with f.txt.
        const std::string script = dir.write("f.txt", c.script);
        const auto r = varnelle({"--headless", "--script", script});
        EXPECT_EQ(r.code, c.code) << c.script;
        // Debug builds also log missing pictures there; only the script's lines count.
        const std::string folder = dir.path() + "/";
        std::string scriptLines;
        std::istringstream err(r.err);
        for (std::string line; std::getline(err, line);)
            if (line.rfind(folder, 0) == 0) scriptLines += line + "\n";
        // The folder is put in front only when a message is expected. For a passing script the
        // expected text must stay wholly empty, or it would never equal the empty list of script
        // lines.
        EXPECT_EQ(scriptLines, *c.err ? folder + c.err : "") << c.script;
    }
}

TEST(Binary, BadCommandLinesExitTwoWithTheUsage) {
    // One malformed value, one unknown option and one option whose value is missing. All three
    // must end in the usage text on standard error.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--headless", "--size", "big"}, {"--frobnicate"}, {"--headless", "--seconds"}}) {
        const auto r = varnelle(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_NE(r.err.find("usage: varnelle [--headless]"), std::string::npos) << r.err;
    }
    TempFolder dir;
    // These command lines are well formed but name things that do not exist. A script file that
    // cannot be opened and a missing resources folder share exit code 2 with the usage errors.
    const auto missing = varnelle({"--headless", "--script", dir.file("none.txt")});
    EXPECT_EQ(missing.code, 2);
    const auto noResources = varnelle({"--headless", "--resources", dir.file("none"), "--seconds", "0"});
    EXPECT_EQ(noResources.code, 2);
    EXPECT_NE(noResources.err.find("--resources"), std::string::npos);
}

TEST(Binary, InteractiveScriptAnswersEachLineAsItComes) {
    // "-" takes the script from standard input. The process is held as an object here, since
    // Subprocess::run takes all its input up front and returns only when the child has ended.
    Subprocess game({VARNELLE_BINARY, "--headless", "--script", "-"}, kHeadlessEnv);
    ASSERT_TRUE(game.started());
    // Each answer is read before the next line is sent: nothing waits for the end of input.
    const std::pair<const char*, const char*> exchange[] = {
        {"wait 0.1", "ok"},
        {"where logo", "0 0 768 1024"},
        {"setting coin", ""},
        {"tap logo", "ok"},
        {"# a comment", "ok"},
        {"expect banner_bg visible", "error expect failed: banner_bg is hidden, wanted visible"},
        {"bogus 1 2", "error unknown command 'bogus'"},
        {"expect banner_bg hidden", "ok"},
    };
    for (const auto& [line, answer] : exchange) {
        ASSERT_TRUE(game.write(std::string(line) + "\n"));
        // The time limit turns a silent child into a test failure instead of a hang. The answer
        // has to be tested before it is dereferenced below.
        const auto got = game.readLine(20000);
        ASSERT_TRUE(got) << "no answer to " << line << "; stderr: " << game.errors();
        EXPECT_EQ(*got, answer) << line;
    }
    // End of input is what ends an interactive script, so the pipe must be closed before the wait.
    game.closeInput();
    // The failed expectation alone would give 1 and the unknown command gives 2. The higher code
    // is kept although the last line succeeded.
    EXPECT_EQ(game.wait(20000), 2);  // the worst line was a bad command
}

// The exit dialog's Quit ends a headless run whichever platform stands in: no frame
// runs after it, every later line is refused, and the exit code is that of the
// lines before.
TEST(Binary, TheExitDialogsQuitEndsTheRunOnEveryPlatform) {
    for (const char* platform : {"fake", "desktop"}) {
        for (const bool failBefore : {false, true}) {
            SCOPED_TRACE(std::string(platform) + (failBefore ? ", a check failed before" : ""));
            std::vector<std::pair<std::string, std::string>> exchange = {
                {"wait 8", "ok"}, {"key back", "ok"}, {"wait 0.5", "ok"}, {"expect tuichu visible", "ok"}};
            if (failBefore) exchange.push_back({"expect tuichu hidden", "error expect failed: tuichu is visible, wanted hidden"});
            exchange.push_back({"tap zhuti/tuichu/en", "ok"});
            for (const char* after : {"wait 1", "expect tuichu visible", "tap zhuti/tuichu/en", "setting coin"})
                exchange.push_back({after, "error the game has ended"});
            std::string input, answers;
            for (const auto& [line, answer] : exchange) {
                input += line + "\n";
                answers += answer + "\n";
            }
            const auto r = varnelle({"--headless", "--platform", platform, "--script", "-"}, input);
            EXPECT_EQ(r.code, failBefore ? 1 : 0) << r.err;
            EXPECT_EQ(r.out, answers);

            // A script file stops at the first line after the quit and says so.
            TempFolder dir;
            const std::string file = dir.write("quit.txt", input);
            const auto f = varnelle({"--headless", "--platform", platform, "--script", file});
            EXPECT_EQ(f.code, failBefore ? 1 : 0) << f.err;
            if (!failBefore) {
                const std::string stop = "quit.txt:" + std::to_string(exchange.size() - 3) + ": the game has ended";
                EXPECT_NE(f.err.find(stop), std::string::npos) << f.err;
            }
        }
    }
}

// Another program reads one answer per command: with the desktop stand-in, which
// reports every platform call, its lines go to stderr, never between the answers.
TEST(Binary, WithTheDesktopStandInStdoutHoldsOnlyAnswers) {
    const std::string input = "wait 0.1\nwhere logo\nwait 8.9\nsetting never\ntap start\nwait 4\nkey back\nwait 1\n";
    const std::string answers = "ok\n0 0 768 1024\nok\n\nok\nok\nok\nok\n";
    const auto r = varnelle({"--headless", "--platform", "desktop", "--script", "-"}, input);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, answers);
    EXPECT_NE(r.err.find("platform: "), std::string::npos) << "the stand-in said nothing at all";
    // Quiet, it says nothing anywhere.
    const auto quiet = varnelle({"--headless", "--platform", "desktop", "--quiet-platform", "--script", "-"}, input);
    EXPECT_EQ(quiet.out, answers);
    EXPECT_EQ(quiet.err.find("platform: "), std::string::npos) << quiet.err;
    // A file script prints only what its commands print.
    TempFolder dir;
    const auto f = varnelle({"--headless", "--platform", "desktop", "--script",
                             dir.write("s.txt", "wait 0.1\nwhere logo\nwait 9\ntap start\nwait 2\nsetting never\n")});
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_EQ(f.out, "0 0 768 1024\n\n");
}

TEST(Binary, DesktopWithoutADisplayPlaysHeadlessAndSaysWhere) {
    TempFolder shots;
    // No --headless is given, so the desktop host is asked for. With the dummy video driver it
    // finds no display, falls back to a headless run and prints that along with the shots folder.
    const auto r = varnelle({"--seconds", "1", "--shots", shots.path()}, "", kHeadlessEnv);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(shots.path()), std::string::npos) << r.out;
    EXPECT_EQ(pngSize(shots.file("end.png")), std::make_pair(768, 1024));
}

TEST(Binary, ThePromotionServerComesFromTheOptionElseTheEnvironment) {
    using Server = testsupport::LocalHttpServer;
    // The requests may arrive in any order, which a sorted container evens out. It is a multiset
    // because "advert" is asked for twice, and a plain set would hide a missing second request.
    auto startUpPaths = [](const Server& server) {
        std::multiset<std::string> paths;
        for (const auto& r : server.received()) paths.insert(r.target);
        return paths;
    };
    const std::multiset<std::string> startUp{"/v1/api/checkCode", "/v1/api/advertNew", "/v1/api/advert",
                                             "/v1/api/advert"};
    // Game time runs as fast as the machine goes, so a run of fixed game seconds can end
    // before a loaded machine has sent every request: the game is driven step by step
    // until the start-up requests are in (or 20 s of real time have passed).
    auto play = [&](const Server& server, std::vector<std::string> args, const std::vector<std::string>& env) {
        args.insert(args.begin(), {VARNELLE_BINARY, "--headless", "--script", "-"});
        Subprocess game(args, env);
        ASSERT_TRUE(game.started());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // At least one step is taken. Reading the "ok" before counting keeps the test in step with
        // the game: another tenth of a game second is asked for only when the last one is done.
        do {
            ASSERT_TRUE(game.write("wait 0.1\n"));
            ASSERT_EQ(game.readLine(20000), std::optional<std::string>("ok")) << game.errors();
        } while (server.received().size() < startUp.size() && std::chrono::steady_clock::now() < deadline);
        game.closeInput();
        EXPECT_EQ(game.wait(20000), 0) << game.errors();
    };
    // Nothing listens on this port. If the variable won over the option, the test server would get
    // no requests and the comparison would fail.
    const std::string nowhere = "VARNELLE_PROMO_SERVER=http://127.0.0.1:" + std::to_string(Server::closedPort());
    {
        Server server;
        std::vector<std::string> env = kHeadlessEnv;
        env.push_back(nowhere);
        play(server, {"--promo-server", server.url("")}, env);
        // Compared after the game has exited, so a request beyond the four expected ones fails the
        // test as well.
        EXPECT_EQ(startUpPaths(server), startUp);
    }
    {
        Server server;
        std::vector<std::string> env = kHeadlessEnv;
        // This address ends in a slash and the one for the option does not. Both must lead to the
        // same request paths, without a doubled slash.
        env.push_back("VARNELLE_PROMO_SERVER=" + server.url("/"));
        play(server, {}, env);
        EXPECT_EQ(startUpPaths(server), startUp);
    }
}

TEST(Binary, APlainHttpServerElsewhereIsRefusedAtStart) {
    struct Case {
        std::vector<std::string> args;
        std::string env;
        const char* named;
    };
    // In turn: plain http to another machine, a scheme that is neither http nor https, an https
    // address with a path behind the host, and plain http again through the variable. The message
    // must name the source of the bad address, so that the user knows which one to change.
    const Case cases[] = {
        {{"--promo-server", "http://promo.example"}, "", "--promo-server"},
        {{"--promo-server", "ftp://127.0.0.1"}, "", "--promo-server"},
        {{"--promo-server", "https://promo.example/v1/api"}, "", "--promo-server"},
        {{}, "VARNELLE_PROMO_SERVER=http://promo.example", "VARNELLE_PROMO_SERVER"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--seconds", "0"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<std::string> env = kHeadlessEnv;
        // An empty string stands for "no extra variable" and is not passed on.
        if (!c.env.empty()) env.push_back(c.env);
        const auto r = varnelle(args, "", env);
        EXPECT_EQ(r.code, 2) << c.named;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
}

TEST(Binary, TheDesktopStandInSimulatesNetworkAdsOnlyWhenAsked) {
    struct Case {
        std::vector<std::string> flags;
        bool shown;  // a simulated app-open ad comes over the logo
    };
    const Case cases[] = {{{"--open-ad=show"}, false}, {{"--simulate-ads", "--open-ad=show"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.size());
        std::vector<std::string> args{"--headless", "--platform", "desktop", "--seconds", "3"};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const auto r = varnelle(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err.find("platform: showing a simulated app-open ad") != std::string::npos, c.shown) << r.err;
        EXPECT_EQ(r.err.find("platform: app-open ad failed to load") != std::string::npos, !c.shown) << r.err;
    }
}

TEST(Binary, ThePhotoOfTheDesktopStandInGoesToThePicturesFolderOfTheEnvironment) {
    TempFolder pictures, home, dir;
    // Home, logo to the choice screen (no promotion server, so no house
    // interstitial), the menu folded out, the photo screen, and "photo".
    const std::string script = dir.write("photo.txt",
                                         "wait 8\n"
                                         "tap start\n"
                                         "wait 4\n"
                                         "expect XuanZeView present\n"
                                         "expect ad_chaye missing\n"
                                         "tap set_on\n"
                                         "wait 1\n"
                                         "tap save\n"
                                         "wait 0.5\n"
                                         "tap PrintScreenView/photo\n"
                                         "wait 1\n");
    std::vector<std::string> env = kHeadlessEnv;
    env.push_back("XDG_PICTURES_DIR=" + pictures.path());
    env.push_back("HOME=" + home.path());
    const auto r = varnelle({"--headless", "--platform", "desktop", "--script", script}, "", env);
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> photos;
    for (const auto& e : std::filesystem::directory_iterator(pictures.file("Varnelle")))
        photos.push_back(e.path().string());
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(std::filesystem::path(photos[0]).extension(), ".png");
    EXPECT_EQ(pngSize(photos[0]), std::make_pair(768, 1024));
    EXPECT_NE(r.err.find("platform: savePrintScreen"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "the stand-in's lines go to stderr";
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "nothing goes to the home folder";
}

}  // namespace

namespace {

// Under a file-size limit the first save of a run (the promotion identity, made at
// start-up) fails like a full disk: the game goes on, says so once, and the old
// progress stays as it was.
TEST(Binary, AFileSizeLimitFailsTheSaveNotTheGame) {
    TempFolder dir;
    std::string values = "\"coin\":{\"int\":1234}";
    for (int i = 0; i < 80; ++i) values += ",\"trophy" + std::to_string(i) + "_x\":{\"int\":" + std::to_string(i) + "}";
    const std::string old = "{\"version\":1,\"values\":{" + values + "}}\n";
    ASSERT_GT(old.size(), 1024u);  // larger than the limit, so every new file passes it
    const std::string file = dir.write("data/settings.json", old);
    const auto r = Subprocess::run({"/bin/sh", "-c", "ulimit -f 1; exec \"$0\" --headless --data \"$1\" --seconds 1",
                                    VARNELLE_BINARY, dir.file("data")},
                                   kHeadlessEnv);
    EXPECT_EQ(r.code, 0) << r.err;  // not killed by SIGXFSZ
    EXPECT_NE(r.err.find("cannot save"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("cannot save"), r.err.rfind("cannot save")) << r.err;
#ifdef NDEBUG
    // A release build's stderr holds that line only: the saves after it stay quiet.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
#endif
    EXPECT_EQ(dir.read("data/settings.json"), old);
}

// A resources folder that is not the game's is named on stderr; the game still runs.
TEST(Binary, AResourcesRootWithoutTheLayoutsIsNamedOnce) {
    TempFolder dir;
    dir.write("res/readme.txt", "nothing here");
    const auto r = varnelle({"--headless", "--resources", dir.file("res"), "--seconds", "0.2"});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string line = "has none of the game's layouts";
    EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
    // The first and the last place of the text are the same, so it occurs once.
    EXPECT_EQ(r.err.find(line), r.err.rfind(line));
    // The counterpart: with its default resources the game must not print the warning.
    const auto fine = varnelle({"--headless", "--seconds", "0.2"});
    EXPECT_EQ(fine.err.find(line), std::string::npos) << fine.err;
}

// A damaged set of resources in a release run: each file the screens load that
// cannot be read names itself on stderr exactly once, and the game plays on.
TEST(Binary, EachDamagedResourceOfASetIsNamedOnce) {
    TempFolder dir;
    const std::string res = dir.file("res");
    std::filesystem::copy(VARNELLE_RESOURCES, res, std::filesystem::copy_options::recursive);
    std::vector<std::string> damaged;
    for (const auto& entry : std::filesystem::directory_iterator(res + "/common"))
        if (entry.path().extension() == ".png" && entry.path().filename().string().rfind("mainbtn_", 0) == 0)
            damaged.push_back(entry.path().string());
    ASSERT_GE(damaged.size(), 5u);
    for (const char* file : {"/loader/jindu.fnt", "/kaichang_bj.json", "/xuanze_bj.json", "/xuanze/shou.png"})
        damaged.push_back(res + file);
    for (const std::string& file : damaged) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << (file.ends_with(".png") ? "\x89PNG\r\n\x1a\n cut" : "{\"root\": [");
    }
    // From the logo to the home screen and on to the choice of hands or feet.
    const std::string script = dir.write("play.txt", "wait 12\ntap kaichang/start\nwait 3\n");
    const auto r = varnelle({"--headless", "--resources", res, "--script", script});
    EXPECT_EQ(r.code, 0) << r.err;
    for (const std::string& file : damaged) {
        const size_t first = r.err.find(file + ":");
        EXPECT_NE(first, std::string::npos) << file << "\n" << r.err;
        EXPECT_EQ(first, r.err.rfind(file + ":")) << file << "\n" << r.err;
    }
}

}  // namespace
