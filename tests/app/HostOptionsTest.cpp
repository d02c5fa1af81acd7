/*
 * Checks how a command line becomes host options, without starting a game. A test writes its
 * arguments as one string, split cuts that at the spaces, and parseHostOptions returns a result
 * holding either options or an error text. Tests assert that the options are there before reading
 * through them, because reading an empty optional is undefined. The cases share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HostOptions.h"

namespace {

using app::parseHostOptions;

// Cuts at single spaces and drops empty pieces, so doubled or trailing spaces add no argument. For
// "a  b" it pushes "a", finds the next space right at start 2, skips that empty piece and then
// pushes "b". There is no quoting: a value with a space in it cannot be written this way.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < line.size()) {
        const size_t space = line.find(' ', start);
        const size_t end = space == std::string::npos ? line.size() : space;
        if (end > start) out.push_back(line.substr(start, end - start));
        // Steps past the space. After the last piece this is line.size() + 1, which ends the loop,
        // so find and substr never see it.
        start = end + 1;
    }
    return out;
}

TEST(HostOptions, DefaultsAreTheDesktopGameAtTheDesignSize) {
    const auto r = parseHostOptions(std::vector<std::string>{});
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->width, 768);
    EXPECT_EQ(r.options->height, 1024);
    // Tells the default apart from an explicit --size 768x1024, which gives the same width and
    // height.
    EXPECT_FALSE(r.options->sizeGiven);
    EXPECT_TRUE(r.options->dataDir.empty());
    EXPECT_TRUE(r.options->resourcesDir.empty());
    EXPECT_TRUE(r.options->scriptFile.empty());
    EXPECT_TRUE(r.options->shotsDir.empty());
    // Unset, not zero: "--seconds 0" is a valid request of its own.
    EXPECT_FALSE(r.options->seconds);
}

TEST(HostOptions, EveryOptionTogether) {
    const auto r = parseHostOptions(split(
        "--headless --size 1080x1920 --data /d --resources /r --script play.txt --shots out --seconds 2.5"));
    ASSERT_TRUE(r.options) << r.error;
    const app::HostOptions& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.resourcesDir, "/r");
    EXPECT_EQ(o.scriptFile, "play.txt");
    EXPECT_EQ(o.shotsDir, "out");
    ASSERT_TRUE(o.seconds);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
}

// An accepted line with what it must give. A negative number can mark absent seconds because the
// parser refuses "--seconds -1".
struct Good {
    const char* line;
    int width, height;
    double seconds;  // -1: not given
};

TEST(HostOptions, GoodLines) {
    // Covers both spellings, "--size 1x1" and "--size=1x1", options in either order, and the
    // accepted sides 1 and 8192. The exponent form 1e1 reads as 10. In the last line split drops
    // the trailing space, so "-" is the script's value.
    const Good cases[] = {
        {"--headless", 768, 1024, -1},
        {"--headless --seconds 0", 768, 1024, 0},
        {"--headless --seconds=2", 768, 1024, 2},
        {"--size=1x1 --headless", 1, 1, -1},
        {"--size 8192x8192", 8192, 8192, -1},
        {"--seconds 1e1 --headless --size 1080x1920", 1080, 1920, 10},
        {"--headless --script - ", 768, 1024, -1},
    };
    for (const Good& c : cases) {
        const auto r = parseHostOptions(split(c.line));
        ASSERT_TRUE(r.options) << c.line << ": " << r.error;
        EXPECT_EQ(r.options->width, c.width) << c.line;
        EXPECT_EQ(r.options->height, c.height) << c.line;
        if (c.seconds < 0) {
            EXPECT_FALSE(r.options->seconds) << c.line;
        } else {
            ASSERT_TRUE(r.options->seconds) << c.line;
            EXPECT_DOUBLE_EQ(*r.options->seconds, c.seconds) << c.line;
        }
    }
}

TEST(HostOptions, BadLinesAreRefusedWithAReason) {
    // Where --headless is present, the rule that a script needs it cannot be the cause of the
    // refusal. "--data=" reaches the parser as one argument with nothing after the equals sign,
    // unlike "--data", which has no value at all.
    const char* cases[] = {
        "--headles",                       // misspelt
        "play.txt",                        // no positional arguments
        "--headless --size",               // value missing
        "--headless --size 1080",          // no x
        "--headless --size 1080x",         //
        "--headless --size x1920",         //
        "--headless --size 0x100",         // zero side
        "--headless --size 100x-5",        //
        "--headless --size 9000x100",      // too large
        "--headless --size 10.5x100",      //
        "--headless --size 1080X1920",     // capital X
        "--headless --seconds",            //
        "--headless --seconds -1",         // negative
        "--headless --seconds abc",        //
        "--headless --seconds 2s",         // trailing junk
        "--headless --seconds nan",        //
        "--headless --seconds inf",        //
        "--headless --seconds 1e9",        // beyond a day
        "--headless --data",               //
        "--headless --data=",              // empty value
        "--headless --shots",              //
        "--headless --resources",          //
        "--headless --script",             //
        "--script play.txt",               // a script needs the headless host
        "--headless --headless",           // twice
        "--headless --size 10x10 --size 20x20",
        "--headless=yes",                  // flag with a value
        "-x",                              //
        "--headless --platform",           // platform options
        "--headless --platform=phone",     //
        "--headless --language",           //
        "--headless --no-ads=1",           //
        "--headless --promo-server",       // promotion server options
        "--headless --promo-server=",      //
        "--headless --promo-insecure-http=yes",
        "--promo-server https://a --promo-server https://b",
    };
    for (const char* line : cases) {
        const auto r = parseHostOptions(split(line));
        // A refusal needs both halves: no options, and a text that can be shown to the user.
        EXPECT_FALSE(r.options) << "accepted: " << line;
        EXPECT_FALSE(r.error.empty()) << line;
    }
}

TEST(HostOptions, StandInOptionsArePassedOnAsGiven) {
    const auto r = parseHostOptions(
        split("--headless --platform desktop --language pt_BR.UTF-8 --simulate-ads --open-ad=show --no-ads "
              "--banner-height=100"));
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->desktopPlatform);
    // The whole list is compared, so order counts too. A value given as a separate argument
    // arrives joined: "--language pt_BR.UTF-8" becomes "--language=pt_BR.UTF-8". The --platform
    // choice itself is not passed on.
    EXPECT_EQ(r.options->platformArgs,
              (std::vector<std::string>{"--language=pt_BR.UTF-8", "--simulate-ads", "--open-ad=show", "--no-ads",
                                        "--banner-height=100"}));
    const auto plain = parseHostOptions(split("--headless"));
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->desktopPlatform);
    EXPECT_TRUE(plain.options->platformArgs.empty());
}

TEST(HostOptions, ThePromotionServerIsTakenAsGivenAndCheckedAtStart) {
    const auto none = parseHostOptions(split("--headless"));
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->promoServer);
    EXPECT_FALSE(none.options->promoInsecureHttp);
    // Parsing keeps the address as written, even plain http to another host.
    const auto given = parseHostOptions(split("--promo-server http://promo.example --headless --promo-insecure-http"));
    ASSERT_TRUE(given.options) << given.error;
    // With value_or a missing server fails the comparison instead of reading an empty optional.
    EXPECT_EQ(given.options->promoServer.value_or(""), "http://promo.example");
    EXPECT_TRUE(given.options->promoInsecureHttp);
    const auto inlined = parseHostOptions(split("--promo-server=https://127.0.0.1:8443"));
    ASSERT_TRUE(inlined.options) << inlined.error;
    EXPECT_EQ(inlined.options->promoServer.value_or(""), "https://127.0.0.1:8443");
}

TEST(HostOptions, HelpIsAskedForAndTheUsageNamesEveryOption) {
    const auto r = parseHostOptions(split("--help"));
    // Help counts as a successful parse with a flag set, not as an error.
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->help);
    const std::string usage = app::hostUsage();
    // Each name is searched for with its placeholder, so the usage can be reordered freely, but
    // renaming DIR or URL there fails the test.
    for (const char* option : {"--headless", "--size WxH", "--data DIR", "--resources DIR", "--script FILE",
                               "--shots DIR", "--seconds S", "--promo-server URL", "--promo-insecure-http"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
