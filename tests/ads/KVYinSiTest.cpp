// The privacy text: its conversion from HTML to lines, the one request at a time,
// and the scrolling popup that shows it.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "ads/KVYinSiManager.h"
#include "ads/KVYinSiView.h"
#include "engine/ScrollView.h"
#include "tests/ads/CrossPromoFixture.h"

using namespace adstest;

namespace {

// The cleaning as first written: every round searches the whole text again.
std::string slowClean(std::string s) {
    // Each round takes the first "<" and the first ">" of the whole text. With the ">" behind, the
    // tag between them goes; with the ">" in front, everything from the "<" on goes. For "x>y<b>z"
    // the "<" is at 3 and the ">" at 1, so "x>y" is left. Each round removes at least one "<", so
    // the loop ends.
    for (;;) {
        const size_t a = s.find('<'), b = s.find('>');
        if (a == std::string::npos || b == std::string::npos) break;
        if (b > a)
            s.erase(a, b - a + 1);
        else
            s.erase(a);
    }
    // Entities go the same way but leave a space behind. A ";" directly before the "&" is the odd
    // case: that round removes nothing and only inserts the space, so "a;&b" becomes "a; &b". Now
    // the ";" is two places ahead, the next round cuts from the "&" and adds its own space, and
    // the result is "a;  " with two.
    for (;;) {
        const size_t a = s.find('&'), b = s.find(';');
        if (a == std::string::npos || b == std::string::npos) break;
        if (b > a)
            s.erase(a, b - a + 1);
        else if (b + 1 < a)
            s.erase(a);
        // After the cut to the end, a equals the length of the text, which insert still accepts as
        // an append.
        s.insert(a, " ");
    }
    return s;
}

struct Lines {
    const char* why;
    std::string html;
    std::string text;
};

// The expected texts fix three rules: "</p>" and "<br/>" match only in exactly that spelling,
// every line ends in a line feed, the last included, and tags are cleaned within a line, not
// across lines. An entity is never decoded, so "&lt;" gives a space and cannot turn into a new
// "<".
TEST(PrivacyLines, TheHtmlBecomesOneLineForEveryParagraphAndBreak) {
    const Lines cases[] = {
        {"two paragraphs, a break in the second", "<p>Hello</p><p>one<br/>two</p>", "Hello\none\ntwo\n"},
        {"an entity is one space", "<p>a&nbsp;b</p>", "a b\n"},
        {"entities of any kind", "<p>x&amp;y&lt;z&#169;!</p>", "x y z !\n"},
        {"no closing tag at the end", "<p>a</p>tail", "a\ntail\n"},
        {"two closing tags in a row", "<p>a</p></p><p>b</p>", "a\n\nb\n"},
        {"a closing tag first", "</p>a</p>", "\na\n"},
        {"a stray > before the first <", "<p>x>y<b>z</b></p>", "x>y\n"},
        {"a closing tag in capitals", "<p>a</P><p>b</p>", "ab\n"},
        {"a break without the slash", "<p>a<br>b</p>", "ab\n"},
        {"tags inside a line", "<p><b>bold</b> and <i class=\"x\">more</i></p>", "bold and more\n"},
        {"a lone < and a lone & stay", "<p>1 < 2 & 3</p>", "1 < 2 & 3\n"},
        {"a ; right before the &", "a;&b", "a;  \n"},
        {"a ; well before the &", "x;y&z", "x;y \n"},
        {"empty", "", "\n"},
    };
    for (const Lines& c : cases) {
        SCOPED_TRACE(c.why);
        KVYinSiManager::getInstance()->decodeNeiRong(c.html);
        EXPECT_EQ(KVYinSiManager::getInstance()->getText(), c.text);
    }
    // The manager is one shared object, so the last case's text would otherwise stay in it for the
    // tests that follow.
    KVYinSiManager::getInstance()->resetToDefaults();
}

// A separator at the very end opens no further piece, while one at the start or next to another
// leaves an empty piece. This is what keeps "<p>a</p>" at one line and gives "</p></p>" its empty
// one.
TEST(PrivacyLines, TheSplitKeepsInnerEmptyPiecesButNoTrailingOne) {
    using V = std::vector<std::string>;
    EXPECT_EQ(KVYinSiManager::decodeNeiRongQie("a|b", "|"), (V{"a", "b"}));
    EXPECT_EQ(KVYinSiManager::decodeNeiRongQie("a||b|", "|"), (V{"a", "", "b"}));
    EXPECT_EQ(KVYinSiManager::decodeNeiRongQie("|a", "|"), (V{"", "a"}));
    EXPECT_EQ(KVYinSiManager::decodeNeiRongQie("|", "|"), (V{""}));
    // The empty text still yields one empty piece, which is how empty content comes to read as a
    // single line feed.
    EXPECT_EQ(KVYinSiManager::decodeNeiRongQie("", "|"), (V{""}));
    EXPECT_EQ(KVYinSiManager::decodeNeiRongQie("abc", "</p>"), (V{"abc"}));
}

// slowClean serves as the reference here, so a change in what the cleaning should do has to be
// made in both. The seed is fixed, and a failing line comes up again on the next run.
TEST(PrivacyLines, TheOneSweepCleansExactlyAsTheRoundsDo) {
    std::mt19937 random(12345);
    // Four of the six letters are markup, so lines of at most 23 characters often hit the rare
    // orders, such as a ">" before the "<" or a ";" right before the "&".
    const std::string letters = "<>&;ab";
    for (int n = 0; n < 4000; ++n) {
        std::string line(random() % 24, ' ');
        for (char& c : line) c = letters[random() % letters.size()];
        const std::string clean = KVYinSiManager::decodeNeiRongQu(line);
        ASSERT_EQ(clean, slowClean(line)) << '"' << line << '"';
        // No tag and no entity is left: no "<" before a ">", no "&" before a ";".
        const size_t open = clean.find('<'), amp = clean.find('&');
        // Looking behind the first "<" is enough, because a ">" behind a later one would also be
        // behind the first.
        ASSERT_TRUE(open == std::string::npos || clean.find('>', open) == std::string::npos) << clean;
        ASSERT_TRUE(amp == std::string::npos || clean.find(';', amp) == std::string::npos) << clean;
    }
}

TEST(PrivacyLines, ContentAtItsCapIsCleanedInLinearTime) {
    const size_t cap = KVYinSiManager::kMaxContentBytes;
    // Each of these takes a round per tag or entity when every round starts over.
    const std::string units[] = {"<b>", "<>", "&;", "a&b;", "<p>x</p>"};
    // The first four units hold no separator and make one huge line, which loads the cleaning. The
    // last one ends a paragraph each time and loads the splitting as well.
    for (const std::string& unit : units) {
        std::string html;
        while (html.size() + unit.size() <= cap) html += unit;
        // The clock starts after the text is built, so only the conversion counts against the half
        // second.
        const auto start = std::chrono::steady_clock::now();
        KVYinSiManager::getInstance()->decodeNeiRong(html);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 0.5) << unit;
    }
    KVYinSiManager::getInstance()->resetToDefaults();
}

class PrivacyText : public CrossPromoTest {
protected:
    KVYinSiManager* privacy() { return KVYinSiManager::getInstance(); }
    // The content goes into the JSON as it stands, without escaping, so a quote or a backslash in
    // it would spoil the reply. The delay keeps a request in flight long enough for a second ask
    // to meet it.
    void serveText(const std::string& content, int delayMs = 0) {
        Route r = Route::text(R"({"data":{"content":")" + content + R"("}})");
        r.delayMs = delayMs;
        server.route("/v1/api/protocolWistrand", r);
    }
    size_t requests() const { return receivedOn("/v1/api/protocolWistrand").size(); }
};

// The first ask returns an empty text and starts the request. The second falls into the 100 ms
// before the reply and must not send another. Once the text is there, further asks are answered
// from memory, which the unchanged count of 1 shows.
TEST_F(PrivacyText, OneRequestIsOutAtATimeAndTheTextStaysForTheRun) {
    serveText("<p>We keep nothing.</p>", 100);
    platform->setAnswer("getLanguage", "fr-FR");
    EXPECT_EQ(privacy()->getYinSiInfo(), "");
    // Not ready means that a request is out. The flag comes back with the reply, even a failed
    // one, as the next test checks.
    EXPECT_FALSE(privacy()->getIsReady());
    EXPECT_EQ(privacy()->getYinSiInfo(), "");
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(decodeForm(receivedOn("/v1/api/protocolWistrand")[0].body),
              (std::vector<std::pair<std::string, std::string>>{{"country", "fr-FR"}}));
    EXPECT_EQ(privacy()->getYinSiInfo(), "We keep nothing.\n");
    EXPECT_EQ(privacy()->getYinSiInfo(), "We keep nothing.\n");
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests(), 1u);

    // After a language change the switch empties the text: it comes again, in the
    // new language.
    KVAppManager::getInstance()->setCountry("zh-CN");
    // An empty text is what makes the next ask send a request; the new country alone is not tested
    // to do so.
    privacy()->setText("");
    EXPECT_EQ(privacy()->getYinSiInfo(), "");
    ASSERT_TRUE(settle());
    ASSERT_EQ(requests(), 2u);
    EXPECT_EQ(decodeForm(receivedOn("/v1/api/protocolWistrand")[1].body)[0].second, "zh-CN");
}

TEST_F(PrivacyText, AReplyWithoutAUsableTextChangesNothingAndTheNextAskTriesAgain) {
    struct Case {
        const char* why;
        Route reply;
    };
    // One byte more than the cap, the smallest content that has to be refused.
    std::string tooLong(KVYinSiManager::kMaxContentBytes + 1, 'a');
    const Case cases[] = {
        {"status 500", Route::text(R"({"data":{"content":"<p>x</p>"}})", 500)},
        {"not JSON", Route::text("<html>")},
        {"no data", Route::text(R"({"content":"<p>x</p>"})")},
        {"content not a string", Route::text(R"({"data":{"content":["<p>x</p>"]}})")},
        {"no content", Route::text(R"({"data":{"text":"<p>x</p>"}})")},
        {"content beyond its cap", Route::text(R"({"data":{"content":")" + tooLong + R"("}})")},
        {"no answer", Route::hangUp()},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        server.route("/v1/api/protocolWistrand", c.reply);
        EXPECT_EQ(privacy()->getYinSiInfo(), "");
        ASSERT_TRUE(settle());
        // Each case adds exactly one request, so the failure before it neither blocked the new ask
        // nor led to a retry of its own.
        EXPECT_EQ(requests(), ++sent);
        EXPECT_TRUE(privacy()->getIsReady());
        EXPECT_EQ(privacy()->getText(), "");
    }
    // An empty content is a text of one line feed.
    serveText("");
    privacy()->getYinSiInfo();
    ASSERT_TRUE(settle());
    EXPECT_EQ(privacy()->getText(), "\n");
}

class PrivacyPopup : public PrivacyText {
protected:
    // One frame runs before the popup is handed back. A test that fetched the text beforehand
    // therefore finds the scroll view and its labels already built.
    KVYinSiView* openPopup() {
        KVYinSiView* view = open(KVYinSiView::create(), 100);
        frame();
        return view;
    }
    static engine::Node* backButton(KVYinSiView* view) {
        // Two nested nodes share this name: the outer one is the strip across the top, the inner
        // one the button on it.
        return view->getChildByName("fanhui")->getChildByName("fanhui");
    }
};

TEST_F(PrivacyPopup, WhileTheTextIsMissingASpinnerTurnsAndOnlyTheBackButtonReacts) {
    addFloor();
    server.route("/v1/api/protocolWistrand", Route::text("busy", 503, "text/plain"));
    KVYinSiView* view = openPopup();
    engine::Node* spinner = view->getChildByName("loader_view");
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->getPositionX(), 384);
    EXPECT_FLOAT_EQ(spinner->getPositionY(), 512);
    play(3.2);
    // Asked once a second while the popup waits.
    EXPECT_GE(requests(), 3u);
    // The 3.2 s hold three whole intervals, hence at least three asks. The upper bound leaves room
    // for one at the opening and one at the edge, but not for an ask in each frame.
    EXPECT_LE(requests(), 5u);
    EXPECT_EQ(view->getScrollView(), nullptr);
    // The opacity tells the popup's state: 254 while it slides, 255 once it is in place. The tap
    // below thus meets a popup at rest.
    EXPECT_EQ(view->getOpacity(), 255);

    tapAt({384, 300});
    EXPECT_EQ(floorTouches, 0);
    EXPECT_EQ(clicks(), 0u);

    // The text arrives: the spinner goes and no more requests are made.
    serveText("<p>Hello</p>");
    ASSERT_TRUE(runUntil([&] { return view->getScrollView() != nullptr; }));
    EXPECT_EQ(view->getChildByName("loader_view"), nullptr);
    // The count is taken after the text has arrived, and the 1.5 s that follow are longer than the
    // interval, so a timer still running would show.
    const size_t asked = requests();
    play(1.5);
    EXPECT_EQ(requests(), asked);
}

TEST_F(PrivacyPopup, TheTextScrollsBelowTheStripAndTheTopInsetWithoutBouncing) {
    engine::Director::getInstance()->setSafeAreaRect(engine::Rect(0, 20, 768, 960));  // 44 at the top
    std::string content;
    for (int i = 1; i <= 120; ++i) content += "<p>Line " + std::to_string(i) + " of the privacy text.</p>";
    serveText(content);
    privacy()->getYinSiInfo();
    ASSERT_TRUE(settle());
    KVYinSiView* view = openPopup();
    engine::ScrollView* scroll = view->getScrollView();
    ASSERT_NE(scroll, nullptr);

    engine::Node* strip = view->getChildByName("fanhui");
    const float fitWidth = 768.0f / 680;
    EXPECT_FLOAT_EQ(strip->getScaleY(), fitWidth);
    // Position plus scaled height gives 980, the lower edge of the 44 inset: 1024 * 768 / 680 is
    // about 1156.5, and the strip sits at about -176.5.
    EXPECT_FLOAT_EQ(strip->getPositionY(), 1024 - 1024 * fitWidth - 44);
    const float f = strip->getChildByName("tiao")->getContentSize().height * fitWidth;
    EXPECT_FLOAT_EQ(scroll->getViewSize().height, 1024 - 44 - std::trunc(f));
    EXPECT_FLOAT_EQ(scroll->getViewSize().width, 768);
    EXPECT_EQ(scroll->getDirection(), engine::ScrollView::Direction::Vertical);

    const std::vector<engine::Label*> labels = view->getTextLabels();
    ASSERT_EQ(labels.size(), 1u);
    engine::Label* info = labels[0];
    EXPECT_FLOAT_EQ(info->getFontSize(), 12);
    // The 120 paragraphs each end in a line feed, and the last feed opens one more, empty line.
    EXPECT_EQ(info->getLineCount(), 121u);
    const float h = info->getRenderedHeight();
    EXPECT_FLOAT_EQ(info->getContentSize().height, h + 50);
    // The scroll content is the label with its 50 units of extra height, scaled like the node it
    // lies in, plus a quarter of the window height, here 256.
    const float H = (h + 50) * view->getUINode()->getScaleX() + 1024 * 0.25f;
    EXPECT_FLOAT_EQ(scroll->getContentSize().height, H);
    // It starts at its top: the text's top edge just below the strip.
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, scroll->minContainerOffset().y);
    const float textTop = info->convertToWorldSpace(engine::Vec2(0, info->getContentSize().height)).y;
    EXPECT_NEAR(textTop, scroll->getViewSize().height - 24, 1.0);

    // Dragged past the top it stops there; dragged far up it stops at the end.
    step(0.4);
    // The finger moves down, which pulls the text down from its top. The smallest offset is the
    // top and the largest the end, so without bouncing the offset must not change.
    swipe({384, 300}, {384, 100});
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, scroll->minContainerOffset().y);
    for (int i = 0; i < 20; ++i) swipe({384, 100}, {384, 800});
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, scroll->maxContainerOffset().y);
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(PrivacyPopup, ChineseTextIsSetLargerAndALongTextRunsOnInMoreLabels) {
    KVAppManager::getInstance()->setCountry("zh-CN");
    std::string content;
    // Chinese characters take three bytes each in UTF-8, so a line has 41 to 43 bytes with its
    // feed and the whole text 17090, too much for one label.
    for (int i = 0; i < 400; ++i) content += "<p>第" + std::to_string(i) + "条：我们不收集任何信息。</p>";
    serveText(content);
    privacy()->getYinSiInfo();
    ASSERT_TRUE(settle());
    KVYinSiView* view = openPopup();
    const std::vector<engine::Label*> labels = view->getTextLabels();
    ASSERT_GT(labels.size(), 1u);
    std::string shown;
    float bottom = 1e9f, height = 0;
    for (engine::Label* label : labels) {
        EXPECT_FLOAT_EQ(label->getFontSize(), 18);
        EXPECT_LE(label->getString().size(), KVYinSiView::kPieceBytes);
        // A cut at a line end drops that line feed, so the pieces are joined with one again before
        // the comparison with the whole text.
        shown += (shown.empty() ? "" : "\n") + label->getString();
        // Each piece starts where the one above it ended.
        const engine::Rect box = label->getBoundingBox();
        if (height > 0) {
            EXPECT_NEAR(box.getMaxY(), bottom, 0.01);
        }
        // The rendered height is used and not the bottom of the box, because a label's box can be
        // taller than its text, as with the 50 extra units above.
        bottom = box.getMaxY() - label->getRenderedHeight();
        height += label->getRenderedHeight();
    }
    EXPECT_EQ(shown, privacy()->getText());
    // The 50 units are added once for all labels together, not once for each.
    const float H = (height + 50) * view->getUINode()->getScaleX() + 1024 * 0.25f;
    EXPECT_FLOAT_EQ(view->getScrollView()->getContentSize().height, H);
}

TEST_F(PrivacyPopup, TextThatIsNotUtf8ReachesTheLabelRepaired) {
    serveText("<p>ok\xff\xfe ok</p>");
    privacy()->getYinSiInfo();
    ASSERT_TRUE(settle());
    KVYinSiView* view = openPopup();
    ASSERT_EQ(view->getTextLabels().size(), 1u);
    // Each of the two bad bytes becomes its own replacement character, EF BF BD, and the text
    // around them stays.
    EXPECT_EQ(view->getTextLabels()[0]->getString(), "ok\xEF\xBF\xBD\xEF\xBF\xBD ok\n");
}

TEST_F(PrivacyPopup, ItSlidesInTakesTapsOnlyInPlaceAndTheBackButtonSlidesItOut) {
    serveText("<p>x</p>");
    KVYinSiView* view = openPopup();
    EXPECT_EQ(view->getOpacity(), 254);
    // The popup comes in from the left at an even speed. After one frame of 1/60 s out of 0.3 s it
    // has covered 1/18 of the way and stands at about -725.3.
    EXPECT_FLOAT_EQ(view->getPositionX() + 768 * (1 - kFrame / 0.3f), 0);
    tap(backButton(view));  // still moving: swallowed, nothing happens
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(platform->countCalls("hideBanner"), 1u);
    step(0.3);
    EXPECT_EQ(view->getOpacity(), 255);
    EXPECT_FLOAT_EQ(view->getPositionX(), 0);

    tap(backButton(view));
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(view->getOpacity(), 254);
    tap(backButton(view));  // leaving: no second press
    EXPECT_EQ(clicks(), 1u);
    // The banner is asked for again, although none was wanted before.
    EXPECT_EQ(platform->countCalls("showBanner"), 0u);
    // Slightly longer than the 0.3 s slide, so the popup has left the scene and the banner has
    // been asked for.
    step(0.35);
    EXPECT_EQ(countOnScene<KVYinSiView>(), 0);
    EXPECT_EQ(platform->countCalls("showBanner"), 1u);
}

TEST(PrivacyPieces, ATextIsCutAtLineEndsSpacesOrCharacterEndsAndNothingIsLost) {
    std::mt19937 random(99);
    const std::vector<std::string> words = {"a", "word ", "\n", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", " ", "longerword"};
    for (int n = 0; n < 300; ++n) {
        std::string text;
        const int count = int(random() % 400);
        for (int i = 0; i < count; ++i) text += words[random() % words.size()];
        // The limits run from 8 to 71 bytes and from 1 to 5 lines. The smallest still holds the
        // longest character used, which has four bytes, so a cut at a character end is always
        // possible.
        const size_t maxBytes = 8 + random() % 64, maxLines = 1 + random() % 5;
        const std::vector<std::string> pieces = KVYinSiView::splitForLabels(text, maxBytes, maxLines);
        std::string joined, original;
        for (const std::string& piece : pieces) {
            ASSERT_FALSE(piece.empty());
            ASSERT_LE(piece.size(), maxBytes);
            size_t lines = 0;
            for (char c : piece) lines += c == '\n';
            ASSERT_LE(lines, maxLines);
            // Never inside a character.
            ASSERT_NE(static_cast<unsigned char>(piece.front()) & 0xC0, 0x80) << n;
            // A cut may swallow the space or line feed it falls on, so both are left out of the
            // comparison on either side.
            for (char c : piece)
                if (c != '\n' && c != ' ') joined += c;
        }
        for (char c : text)
            if (c != '\n' && c != ' ') original += c;
        ASSERT_EQ(joined, original) << n;
    }
}

}  // namespace
