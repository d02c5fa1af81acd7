/*
 * Feeds property list text to the parser and checks the values it yields, how they convert and
 * what it rejects. Most cases pass through a helper that adds the header and the outer element, so
 * only the body is spelled out. Lookups that find nothing return a null value and can be chained,
 * and a failed parse gives the same null. The last test reads real files, for which it changes the
 * shared file settings and then puts them back.
 */
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "support/TempFolder.h"

using engine::FileUtils;
using engine::Plist;
using engine::PlistValue;
using testsupport::TempFolder;

namespace {

// The body goes in as it is, with no escaping, so callers write entities themselves and can pass
// broken markup on purpose.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" + body + "</plist>";
}

TEST(PlistTest, ReadsEveryType) {
    const PlistValue root = Plist::parse(wrap(R"(
        <dict>
            <key>name</key><string>star &amp; moon</string>
            <key>count</key><integer> -12 </integer>
            <key>big</key><integer>9000000000</integer>
            <key>speed</key><real>2.5e1</real>
            <key>on</key><true/>
            <key>off</key><false/>
            <key>empty</key><string/>
            <key>spaces</key><string>  </string>
            <key>cdata</key><string><![CDATA[a<b]]></string>
            <key>list</key><array><integer>1</integer><string>two</string><array/><dict/></array>
            <!-- a comment between entries -->
            <key>nested</key><dict><key>deep</key><dict><key>x</key><real>0.5</real></dict></dict>
        </dict>)"));
    ASSERT_TRUE(root.isDictionary());
    // One for each key at the top level. The comment between the entries does not count.
    EXPECT_EQ(root.size(), 11u);
    EXPECT_EQ(root["name"].asString(), "star & moon");
    EXPECT_TRUE(root["count"].isInteger());
    // Spaces around a number are ignored, while the string of two spaces further down keeps them.
    EXPECT_EQ(root["count"].asInt(), -12);
    // Too large for 32 bits, so it has to be read through the 64-bit form.
    EXPECT_EQ(root["big"].asInt64(), 9000000000);
    EXPECT_TRUE(root["speed"].isReal());
    EXPECT_DOUBLE_EQ(root["speed"].asDouble(), 25.0);
    EXPECT_TRUE(root["on"].isBool());
    EXPECT_TRUE(root["on"].asBool());
    EXPECT_FALSE(root["off"].asBool());
    EXPECT_TRUE(root["empty"].isString());
    EXPECT_EQ(root["empty"].asString(), "");
    EXPECT_EQ(root["spaces"].asString(), "  ");
    EXPECT_EQ(root["cdata"].asString(), "a<b");
    const PlistValue& list = root["list"];
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    // Empty containers keep their type and do not turn into null.
    EXPECT_TRUE(list[2].isArray());
    EXPECT_TRUE(list[3].isDictionary());
    EXPECT_FLOAT_EQ(root["nested"]["deep"]["x"].asFloat(), 0.5f);
    // Keys stay in file order.
    EXPECT_EQ(root.keys().front(), "name");
    EXPECT_EQ(root.keys().back(), "nested");
}

TEST(PlistTest, MissingThingsReadAsNull) {
    const PlistValue root = Plist::parse(wrap("<array><string>a</string></array>"));
    EXPECT_TRUE(root[5].isNull());
    EXPECT_TRUE(root["key"].isNull());         // not a dictionary
    // Looking into a string by key gives null, and indexing that null gives null again, so a long
    // path needs no check at each step.
    EXPECT_TRUE(root[0]["key"][3].isNull());   // chained through a string
    EXPECT_EQ(root[5].asInt(), 0);
    EXPECT_EQ(root[5].asString(), "");
    // Size counts the elements of a container, so a string of one character still has size 0.
    EXPECT_EQ(root[0].size(), 0u);
}

TEST(PlistTest, ConversionsBetweenTypes) {
    struct Case {
        PlistValue value;
        // Fractions are cut off towards zero, so 2.75 gives 2 and -0.5 gives 0. A value out of
        // range is clamped: 2 to the power 40 gives INT32_MAX.
        int asInt;
        double asDouble;
        // Depends on the number not being zero before it is cut to an integer: -0.5 is true
        // although asInt gives 0. Text is read as a number first, so "0" and "words" are both
        // false.
        bool asBool;
        std::string asString;
    } cases[] = {
        {PlistValue(true), 1, 1.0, true, "true"},
        {PlistValue(int64_t(7)), 7, 7.0, true, "7"},
        {PlistValue(2.75), 2, 2.75, true, "2.75"},
        {PlistValue(-0.5), 0, -0.5, true, "-0.5"},
        {PlistValue("42"), 42, 42.0, true, "42"},
        {PlistValue("1.5"), 1, 1.5, true, "1.5"},
        {PlistValue("0"), 0, 0.0, false, "0"},
        {PlistValue("words"), 0, 0.0, false, "words"},
        {PlistValue(int64_t(1) << 40), INT32_MAX, double(int64_t(1) << 40), true, "1099511627776"},
        {PlistValue(), 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.asString;
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble) << c.asString;
        EXPECT_EQ(c.value.asBool(), c.asBool) << c.asString;
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(PlistTest, AcceptsARootWithoutThePlistElement) {
    // The outer element and the header are optional, and the dictionary itself may be the root.
    const PlistValue root = Plist::parse("<dict><key>a</key><integer>1</integer></dict>");
    EXPECT_EQ(root["a"].asInt(), 1);
    // A repeated key keeps the last value.
    EXPECT_EQ(Plist::parse(wrap("<dict><key>a</key><true/><key>a</key><false/></dict>"))["a"].asBool(), false);
}

TEST(PlistTest, MalformedInputGivesNull) {
    std::string deep;
    // The loop includes its upper bound, so this nests kMaxDepth + 2 arrays. Every one is closed
    // again below, which leaves depth as the only reason to reject the text.
    for (int i = 0; i <= Plist::kMaxDepth + 1; ++i) deep += "<array>";
    for (int i = 0; i <= Plist::kMaxDepth + 1; ++i) deep += "</array>";
    // The last entry is built with an explicit length, because a plain C string would end at the
    // zero byte and lose the text behind it.
    const std::string cases[] = {
        "",
        "not xml",
        "<plist><dict>",                                                  // unclosed
        wrap("<dict><key>a</key></dict>"),                                // key without value
        wrap("<dict><key>a</key><key>b</key><true/></dict>"),             // two keys in a row
        wrap("<dict><string>no key</string></dict>"),                     // value without key
        wrap("<integer>12abc</integer>"),
        wrap("<integer></integer>"),
        wrap("<integer>99999999999999999999</integer>"),
        wrap("<real>1.2.3</real>"),
        wrap("<array><integer>1</integer><widget/></array>"),            // unknown element deep inside
        wrap("<string>a</string><string>b</string>"),                    // two roots
        wrap(""),                                                          // empty plist
        wrap(deep),                                                        // far too deep
        std::string("<plist>\0<true/></plist>", sizeof("<plist>\0<true/></plist>") - 1),
    };
    // One error anywhere discards the whole result. The good integer before the unknown element,
    // for example, is not returned as a partial tree.
    for (const std::string& text : cases) EXPECT_TRUE(Plist::parse(text).isNull()) << text;
}

TEST(PlistTest, FilesAreFoundThroughTheSearchPaths) {
    TempFolder folder;
    FileUtils* files = FileUtils::getInstance();
    // FileUtils is a single shared object, so its settings are saved here and restored at the end
    // for the tests that follow.
    const std::string oldRoot = files->getResourceRoot();
    const auto oldPaths = files->getSearchPaths();
    files->setResourceRoot(folder.path());
    // Leaves the temporary folder as the only place where these names can be found.
    files->clearSearchPaths();
    files->addSearchPath("language");
    folder.write("language/language_yingyu.xml",
                 wrap("<array><dict><key>id</key><string>hi</string><key>info</key><string>Hello</string></dict>"
                      "<dict><key>id</key><string>bye</string><key>info</key><string>Bye</string></dict></array>"));
    // Neither the dictionary nor its key is completed, so the file exists but does not parse.
    folder.write("broken.xml", wrap("<dict><key>x</key>"));

    const auto table = Plist::readArray("language/language_yingyu.xml");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1]["info"].asString(), "Bye");
    EXPECT_EQ(Plist::readFile("language_yingyu.xml")[0]["id"].asString(), "hi");  // via "language"
    // A file that is missing gives the same null as one that cannot be parsed.
    EXPECT_TRUE(Plist::readFile("language/language_.xml").isNull());
    EXPECT_TRUE(Plist::readFile("broken.xml").isNull());
    // The array form turns failure into an empty list, so a caller can loop over it without a null
    // check.
    EXPECT_TRUE(Plist::readArray("broken.xml").empty());

    files->setResourceRoot(oldRoot);
    files->clearSearchPaths();
    // Paths go back one by one in their saved order.
    for (const auto& p : oldPaths) files->addSearchPath(p);
}

}  // namespace
