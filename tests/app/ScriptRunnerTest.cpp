// Scripts run in-process against the stand-in game on a headless host.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "app/HeadlessHost.h"
#include "app/ScriptRunner.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "support/GameHarness.h"
#include "support/TempFolder.h"

namespace {

using testsupport::GameHarness;
using testsupport::TempFolder;

// The tests compare code with 0 (ran through), 1 (a command failed while running) and 2 (refused).
// Starting at -1 keeps a result that was not filled in from passing as one of them.
struct ScriptRun {
    int code = -1;
    std::string out, err;
};

// Makes a new runner on the game's own host for the call, so taps and elapsed time stay in the
// game between calls that share a harness. The name play.txt is what error lines begin with. With
// an empty shots path there is no folder to write to, and a script that asks for a shot is refused
// with code 2.
ScriptRun runScript(GameHarness& game, const std::string& script, const std::string& shots = "") {
    app::ScriptRunner runner(game.host(), shots);
    std::ostringstream out, err;
    ScriptRun r;
    r.code = runner.runScript(script, "play.txt", out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// A file that is missing or does not parse gives a null document, not an exception. RapidJSON
// asserts when a member is looked up in a value that is not an object, so check IsObject() before
// using the result.
rapidjson::Document readJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    return doc;
}

// Searches depth first, a parent before its children, and returns the first node whose whole name
// matches, or null. The pointer leads into the caller's document, so the document must outlive it
// and stay unchanged.
const rapidjson::Value* findByName(const rapidjson::Value& node, const char* name) {
    if (node.HasMember("name") && std::string(node["name"].GetString()) == name) return &node;
    if (!node.HasMember("children")) return nullptr;
    for (const auto& child : node["children"].GetArray())
        if (const rapidjson::Value* found = findByName(child, name)) return found;
    return nullptr;
}

// The pair is window width, then height.
class ScriptAtSize : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ScriptAtSize, ShotTreeExpectAndWhereWork) {
    const auto [w, h] = GetParam();
    GameHarness::Options options;
    options.width = w;
    options.height = h;
    GameHarness game(options);
    ASSERT_TRUE(game.booted()) << game.bootError();
    TempFolder shots;

    // The order matters: the shot and the where come before the tap, the tree after it. The where
    // answer is read from the very start of the output, so the commands ahead of it must print
    // nothing in a script run.
    const ScriptRun r = runScript(game, R"(# the title hides when play is tapped
wait 0.5
expect demo/title visible
expect title opacity 255
shot before
where play
tap play
expect title hidden
expect nail#2 present
expect nail#9 missing
tree after
)", shots.path());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The wait accounts for the whole 0.5 s. Tapping, shooting and writing the tree must not
    // advance the clock.
    EXPECT_NEAR(game.time(), 0.5, 1e-9);

    // where prints the world box of play, one line.
    engine::Node* play = game.find("play");
    ASSERT_NE(play, nullptr);
    // This box is read after the script ended, while where ran before the tap. The two agree as
    // long as tapping play leaves it in place.
    const engine::Rect box = play->getWorldBoundingBox();
    std::istringstream where(r.out);
    float x, y, bw, bh;
    ASSERT_TRUE(where >> x >> y >> bw >> bh) << r.out;
    EXPECT_NEAR(x, box.origin.x, 0.01);
    EXPECT_NEAR(y, box.origin.y, 0.01);
    EXPECT_NEAR(bw, box.size.width, 0.01);
    EXPECT_NEAR(bh, box.size.height, 0.01);

    // The shot is the whole window.
    engine::RefPtr<engine::Image> png(engine::Image::create());
    // Loading the file is also the proof that the shot was written under its name plus .png. The
    // size is then compared with the test's parameters, which catches a shot taken at a fixed
    // size.
    ASSERT_TRUE(png->initWithImageFile(shots.file("before.png")));
    EXPECT_EQ(png->getWidth(), w);
    EXPECT_EQ(png->getHeight(), h);

    // The tree shows the state after the tap.
    const rapidjson::Document tree = readJson(shots.file("after.json"));
    // Fatal on purpose: the lookups below would trip a RapidJSON assertion if the file were absent
    // or broken.
    ASSERT_TRUE(tree.IsObject());
    EXPECT_STREQ(tree["kind"].GetString(), "Scene");
    EXPECT_EQ(tree["box"]["w"].GetDouble(), w);
    EXPECT_EQ(tree["box"]["h"].GetDouble(), h);
    const rapidjson::Value* title = findByName(tree, "title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE((*title)["visible"].GetBool());
    EXPECT_STREQ((*title)["text"].GetString(), "Varnelle");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScriptAtSize,
                         ::testing::Values(std::make_pair(768, 1024), std::make_pair(1080, 1920)));

TEST(ScriptRunner, WherePrintsTheBoxAsFourNumbers) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    // play: 240 x 96 centred at (384, 256).
    EXPECT_EQ(game.run("where play"), "264 208 240 96");
    // The demo layer fills the window, so this line also pins the harness's default size of 768 x
    // 1024.
    EXPECT_EQ(game.run("where demo"), "0 0 768 1024");
}

TEST(ScriptRunner, TreeHasEveryFieldForEveryNodeInDrawOrder) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    TempFolder shots;
    ASSERT_EQ(runScript(game, "tree t\n", shots.path()).code, 0);
    const rapidjson::Document tree = readJson(shots.file("t.json"));
    ASSERT_TRUE(tree.IsObject());

    // Walks the tree with an explicit stack of pointers into the document. Nodes come off in no
    // particular order, which does no harm because draw order is checked among the children of one
    // parent at a time.
    std::vector<const rapidjson::Value*> stack{&tree};
    int nodes = 0;
    while (!stack.empty()) {
        const rapidjson::Value& n = *stack.back();
        stack.pop_back();
        ++nodes;
        EXPECT_TRUE(n["kind"].IsString());
        EXPECT_TRUE(n["name"].IsString());
        EXPECT_TRUE(n["tag"].IsInt());
        EXPECT_TRUE(n["visible"].IsBool());
        EXPECT_TRUE(n["opacity"].IsInt());
        // The array checks are fatal because Size() and GetArray() assert on any other type. The
        // plain type checks may fail and let the walk go on, so one run can report several wrong
        // fields.
        ASSERT_TRUE(n["color"].IsArray());
        EXPECT_EQ(n["color"].Size(), 3u);
        EXPECT_TRUE(n["z"].IsInt());
        for (const char* k : {"x", "y", "w", "h"}) EXPECT_TRUE(n["box"][k].IsNumber()) << k;
        EXPECT_TRUE(n["picture"].IsString());
        ASSERT_TRUE(n["children"].IsArray());
        // Starts again for each parent, since z orders siblings and not the whole tree. Equal z
        // values are accepted: z of -1, 1, 1, 2 passes, while 1 followed by -1 fails.
        int lastZ = INT32_MIN;
        for (const auto& child : n["children"].GetArray()) {
            EXPECT_GE(child["z"].GetInt(), lastZ) << "children not in draw order";
            lastZ = child["z"].GetInt();
            stack.push_back(&child);
        }
    }
    EXPECT_GE(nodes, 8);  // scene, layer, background, title, three nails, play

    const rapidjson::Value* demo = findByName(tree, "demo");
    ASSERT_NE(demo, nullptr);
    EXPECT_STREQ((*demo)["children"][0]["name"].GetString(), "background");  // z -1 first
    const rapidjson::Value* play = findByName(tree, "play");
    ASSERT_NE(play, nullptr);
    EXPECT_STREQ((*play)["kind"].GetString(), "Sprite");
    EXPECT_STREQ((*play)["picture"].GetString(), "demo/play.png");
    EXPECT_EQ((*play)["box"]["x"].GetDouble(), 264);
    EXPECT_EQ((*play)["z"].GetInt(), 2);
}

TEST(ScriptRunner, TreeMarksOnlyPicturesThatFellBackToThePlaceholder) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    // The demo's own pictures are not in the resources; a real one is added beside them.
    engine::Sprite* real = engine::Sprite::create("common/hui.png");
    ASSERT_NE(real, nullptr);
    real->setName("real");
    game.find("demo")->addChild(real);
    TempFolder shots;
    ASSERT_EQ(runScript(game, "tree t\n", shots.path()).code, 0);
    const rapidjson::Document tree = readJson(shots.file("t.json"));
    const rapidjson::Value* play = findByName(tree, "play");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->HasMember("placeholder"));
    EXPECT_TRUE((*play)["placeholder"].GetBool());
    // The mark is left out for these nodes, not written as false, so a reader of the tree has to
    // test for the key before reading it.
    for (const char* name : {"real", "demo"}) {
        const rapidjson::Value* node = findByName(tree, name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_FALSE(node->HasMember("placeholder")) << name;
    }
}

TEST(ScriptRunner, AFailingExpectStopsWithExitOneAndNamesTheLine) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    const ScriptRun r = runScript(game, "wait 0.1\n\n# comment\nexpect title hidden\ntap play\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "play.txt:4: expect failed: title is visible, wanted hidden\n");
    // Nothing after the failure ran.
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("demo_taps"));
}

TEST(ScriptRunner, ExpectFailuresSayWhy) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    // Hiding the parent leaves the title's own flag set, which is how the first case gets the
    // answer about an ancestor instead of a plain "hidden".
    game.find("demo")->setVisible(false);
    game.find("nail#3")->setOpacity(1);
    // Pairs a command with text its error must contain; null means the command should succeed. A
    // node that does not exist fails even "expect ghost hidden": hidden is a state of a present
    // node, and missing is the word for an absent one.
    const std::pair<const char*, const char*> cases[] = {
        {"expect title visible", "title is hidden by an ancestor"},
        {"expect demo visible", "demo is hidden, wanted visible"},
        {"expect nail#3 opacity 255", "has opacity 1, wanted 255"},
        {"expect nail present", nullptr},
        {"expect nail missing", "nail is present, wanted missing"},
        {"expect ghost present", "node not found: ghost"},
        {"expect ghost hidden", "node not found: ghost"},
        {"tap demo/ghost", "no 'ghost' under 'demo'"},
        {"where ghost", "node not found"},
        {"drag nail ghost", "node not found: ghost"},
    };
    for (const auto& [line, why] : cases) {
        const std::string answer = game.run(line);
        if (!why) {
            EXPECT_EQ(answer, "ok") << line;
        } else {
            // rfind with position 0 tests for a prefix, so the answer has to start with "error ".
            // The reason may then stand anywhere in it.
            EXPECT_EQ(answer.rfind("error ", 0), 0u) << line << " -> " << answer;
            EXPECT_NE(answer.find(why), std::string::npos) << line << " -> " << answer;
        }
    }
}

TEST(ScriptRunner, ABadLineIsExitTwoAndNothingRuns) {
    const char* scripts[] = {
        "tap play\nfrobnicate\n",  // unknown command
        "tap play\nwait\n",        // missing argument
        "tap play\nwait soon\n",
        "tap play\nwait -1\n",
        "tap play\ntap a b\n",
        "tap play\ntap a//b\n",
        "tap play\ntouch press 1 2\n",
        "tap play\ntouch down 1\n",
        "tap play\nkey home\n",
        "tap play\nexpect play shiny\n",
        "tap play\nexpect play opacity 256\n",
        "tap play\nexpect play opacity 2.5\n",
        "tap play\nshot a/b\n",
        "tap play\nshot x\n",  // no shots folder
        "tap play\nsetting\n",
        "tap play\ndrag a\n",
    };
    for (const char* script : scripts) {
        // A new game for each script, so that a tap let through by one case cannot be blamed on
        // the next.
        GameHarness game;
        ASSERT_TRUE(game.booted()) << game.bootError();
        const ScriptRun r = runScript(game, script);
        EXPECT_EQ(r.code, 2) << script;
        EXPECT_EQ(r.err.rfind("play.txt:2: ", 0), 0u) << script << " -> " << r.err;
        // Checking stops at one report: a single line of error text for a script.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("demo_taps")) << script;
    }
}

TEST(ScriptRunner, InteractiveAnswersEveryLine) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    app::ScriptRunner runner(game.host(), "");
    // Ten lines up to and including quit get ten answers, which lets a caller pair them by
    // counting. Blank and comment lines are answered with ok, and the first setting, asked before
    // the tap, with an empty line.
    std::istringstream in("wait 0.25\n\n# note\nsetting demo_taps\ntap play\nsetting demo_taps\nbogus\n"
                          "expect title visible\nwhere play\nquit\nwait 5\n");
    std::ostringstream out;
    // Errors do not end the session: where and quit are still answered after the two failures.
    // They do show in the return value, which is 2 although the last commands succeeded.
    EXPECT_EQ(runner.runInteractive(in, out), 2);
    EXPECT_EQ(out.str(),
              "ok\nok\nok\n\nok\n1\nerror unknown command 'bogus'\n"
              "error expect failed: title is hidden, wanted visible\n264 208 240 96\nok\n");
    // Had the line after quit run, the clock would stand at 5.25.
    EXPECT_NEAR(game.time(), 0.25, 1e-9);  // nothing ran after quit
}

TEST(ScriptRunner, SettingPrintsTheStoredTextOnOneLine) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    auto* settings = engine::UserDefault::getInstance();
    // 0.1 has no exact float value, so the answer must be the short form and not the extra digits
    // of its conversion to double.
    settings->setFloatForKey("f", 0.1f);
    settings->setBoolForKey("b", true);
    // The stored text holds one real line break and one backslash. The answer writes the break as
    // backslash and n, and doubles the backslash, so the two cannot be confused and the answer
    // stays on one line.
    settings->setStringForKey("s", "two\nlines \\ here");
    EXPECT_EQ(game.run("setting f"), "0.1");
    EXPECT_EQ(game.run("setting b"), "true");
    EXPECT_EQ(game.run("setting s"), "two\\nlines \\\\ here");
    // Asking for an unknown key is not an error; the answer is empty.
    EXPECT_EQ(game.run("setting never"), "");
}

TEST(ScriptRunner, WaitRunsWholeFramesThatAddUp) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    // A frame is 1/60 s, so 0.01 s is 0.6 of a frame. Rounding each wait by itself would give 6
    // frames; the remainder has to carry from one command to the next for the total to come out at
    // 4.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(game.run("wait 0.01"), "ok");
    EXPECT_EQ(game.host().frameCount(), 4);  // 0.06 s = 3.6 frames
    // 0.06 + 0.94 makes 1 s, so the total must be exactly 60 frames with nothing gained or lost by
    // the earlier rounding.
    EXPECT_EQ(game.run("wait 0.94"), "ok");
    EXPECT_EQ(game.host().frameCount(), 60);
    EXPECT_EQ(engine::Director::getInstance()->getFrameCount(), 60u);
    EXPECT_NEAR(engine::Director::getInstance()->getTotalTime(), 1.0, 1e-4);
    // Zero is a valid wait and runs no frame, whereas a negative one is refused when the script is
    // checked.
    EXPECT_EQ(game.run("wait 0"), "ok");
    EXPECT_EQ(game.host().frameCount(), 60);
}

// Records what the fingers do, before every scene listener, without swallowing.
struct TouchLog {
    // The four lists grow together in note, so one index describes one event in all of them.
    std::vector<std::string> events;
    std::vector<engine::Vec2> points;
    std::vector<unsigned long> frames;
    std::vector<int> fingers;
    // The callbacks keep a pointer to this object. Do not copy or move the log after attaching it,
    // and keep it alive while touches are being sent.
    void attach() {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        auto note = [this](const char* what, engine::Touch* t) {
            events.push_back(what);
            points.push_back(t->getLocation());
            fingers.push_back(t->getId());
            frames.push_back(engine::Director::getInstance()->getFrameCount());
        };
        listener->onTouchBegan = [note](engine::Touch* t, engine::Event*) {
            note("began", t);
            // True claims the finger, so that its moves and its end or cancel reach the log too.
            return true;
        };
        listener->onTouchMoved = [note](engine::Touch* t, engine::Event*) { note("moved", t); };
        listener->onTouchEnded = [note](engine::Touch* t, engine::Event*) { note("ended", t); };
        listener->onTouchCancelled = [note](engine::Touch* t, engine::Event*) { note("cancelled", t); };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -50);
    }
};

TEST(ScriptRunner, DragMovesOnceAFrameFromCentreToCentre) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    TouchLog log;
    log.attach();
    // Both centres are taken before the drag, so the expected points do not depend on anything the
    // drag may change.
    const engine::Vec2 from = app::HeadlessHost::centreOf(game.find("nail#1"));
    const engine::Vec2 to = app::HeadlessHost::centreOf(game.find("play"));
    ASSERT_EQ(game.run("drag nail#1 play 0.25"), "ok");

    // 0.25 s at 60 frames a second is 15 frames and so 15 moves. Index 0 is the press, 1 to 15 are
    // the moves and 16 is the release.
    ASSERT_EQ(log.events.size(), 17u);  // began, 15 moves, ended
    EXPECT_EQ(log.events.front(), "began");
    EXPECT_EQ(log.events.back(), "ended");
    EXPECT_EQ(log.points.front(), from);
    EXPECT_EQ(log.points.back(), to);
    EXPECT_EQ(log.points[15], to);  // the last move reaches the target
    for (size_t i = 1; i <= 15; ++i) {
        EXPECT_EQ(log.events[i], "moved");
        // Move i arrives when the director has counted i frames: the first move comes with frame
        // 1, not together with the press at frame 0.
        EXPECT_EQ(log.frames[i], i) << "one move a frame";
    }
    EXPECT_EQ(game.host().frameCount(), 15);
    EXPECT_FALSE(game.host().isTouchDown());
}

TEST(ScriptRunner, TapAndRawTouchesUseFingerZeroWithoutTime) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    TouchLog log;
    log.attach();
    EXPECT_EQ(game.run("tap play"), "ok");
    EXPECT_EQ(game.run("touch down 10 20"), "ok");
    // A tap needs finger 0 for itself, so it is refused while a raw touch holds that finger. The
    // refusal must send nothing to the game.
    EXPECT_EQ(game.run("tap play"), "error tap: finger 0 is still down");
    EXPECT_EQ(game.run("touch move 30 40.5"), "ok");
    EXPECT_EQ(game.run("touch up 30 40.5"), "ok");
    EXPECT_EQ(game.run("touch up 30 40"), "error touch up: no touch is down");
    EXPECT_EQ(game.run("touch down 1 1"), "ok");
    EXPECT_EQ(game.run("touch cancel 1 1"), "ok");
    // The refused tap and the second touch up leave no entry here. The tap gives entries 0 and 1,
    // the first raw touch 2 to 4 and the cancelled one 5 and 6, which is why points[3] below is
    // the move to (30, 40.5).
    const std::vector<std::string> want{"began", "ended", "began", "moved", "ended", "began", "cancelled"};
    EXPECT_EQ(log.events, want);
    EXPECT_EQ(log.points[0], engine::Vec2(384, 256));
    EXPECT_EQ(log.points[3], engine::Vec2(30, 40.5f));
    EXPECT_EQ(game.host().frameCount(), 0);
    // The demo's button saw the tap.
    EXPECT_EQ(game.run("setting demo_taps"), "1");
}

TEST(ScriptRunner, BackKeyReachesTheGameAndAnEndedGameRunsNoMoreFrames) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    EXPECT_EQ(game.run("key back"), "ok");  // the demo ends on back
    EXPECT_TRUE(game.host().hasEnded());
    // The first case would run 60 frames if it were let through; the frame count of 0 further down
    // shows that it was not.
    for (const char* line : {"wait 1", "expect play visible", "tap play", "touch down 1 1", "key back"})
        EXPECT_EQ(game.run(line), "error the game has ended") << line;
    EXPECT_EQ(game.host().frameCount(), 0);
    // Even a command that just reads a stored value is refused once the game has ended.
    EXPECT_EQ(game.run("setting demo_taps"), "error the game has ended");
}

// The script's fingers are its own: down from "down" to "up" whether or not a node
// took the touch, each of the ten on its own.
TEST(ScriptRunner, AFingerIsDownFromDownToUpWhereverItPresses) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    // Empty space first: the demo's button is far from the corner, and nothing listens there.
    const std::pair<const char*, const char*> exchange[] = {
        {"touch down 2 2", "ok"},
        {"touch move 5 5", "ok"},
        {"touch down 3 3", "error touch down: a touch is already down"},
        {"tap play", "error tap: finger 0 is still down"},
        {"drag play nail#1", "error drag: finger 0 is still down"},
        {"touch up 5 5", "ok"},
        {"touch up 5 5", "error touch up: no touch is down"},
        {"touch cancel 5 5", "error touch cancel: no touch is down"},
        {"touch move 5 5", "error touch move: no touch is down"},
        // Finger 9 has its own state; finger 0 stays free for taps.
        {"touch down 2 2 9", "ok"},
        {"touch down 2 2 9", "error touch down: a touch is already down on finger 9"},
        {"tap play", "ok"},
        {"touch up 2 2 0", "error touch up: no touch is down"},
        {"touch cancel 2 2 9", "ok"},
        {"touch move 2 2 9", "error touch move: no touch is down on finger 9"},
        {"setting demo_taps", "1"},
    };
    for (const auto& [line, answer] : exchange) {
        EXPECT_EQ(game.run(line), answer) << line;
        // Two states are kept apart here. The host reports no touch because no node claimed this
        // one, while the script's finger 0 is still down, so the next row's move is accepted.
        if (std::string(line) == "touch down 2 2") {
            EXPECT_FALSE(game.host().isTouchDown()) << "nothing took it";
        }
    }
}

TEST(ScriptRunner, FingersReachTheGameWithTheirOwnIds) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    TouchLog log;
    log.attach();
    // Two fingers are interleaved, so a mix-up of their ids would show in the order below. The
    // last number is the finger; leaving it out means 0, as the closing cancel with an explicit 0
    // confirms.
    for (const char* line : {"touch down 10 10", "touch down 20 20 3", "touch move 11 11", "touch move 21 21 3",
                             "touch up 21 21 3", "touch cancel 11 11 0"})
        ASSERT_EQ(game.run(line), "ok") << line;
    EXPECT_EQ(log.events, (std::vector<std::string>{"began", "began", "moved", "moved", "ended", "cancelled"}));
    EXPECT_EQ(log.fingers, (std::vector<int>{0, 3, 0, 3, 3, 0}));
}

TEST(ScriptRunner, AFingerIsANumberFromZeroToNine) {
    // A finger is one digit: 10 is out of range, and 01 is refused although its value would be 1.
    // The last case has a word too many.
    const char* bad[] = {"touch down 1 1 10", "touch down 1 1 -1", "touch down 1 1 x", "touch down 1 1 1.5",
                         "touch down 1 1 01", "touch down 1 1 2 3"};
    for (const char* line : bad) {
        std::ostringstream err;
        // The check is a static function that works on the text alone, so no game is booted here.
        EXPECT_EQ(app::ScriptRunner::checkScript(line, "play.txt", false, err), 2) << line;
    }
    std::ostringstream err;
    // Finger 9 is lifted without having been pressed, and the check still passes. It judges the
    // form of a line; whether a finger is down is found out when the command runs.
    EXPECT_EQ(app::ScriptRunner::checkScript("touch down 1 1 0\ntouch up 1 1 9\n", "play.txt", false, err), 0)
        << err.str();
}

TEST(ScriptRunner, ShotWritesTheCurrentStateAndMakesTheFolder) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    TempFolder base;
    // Neither of the two levels exists yet, so writing the shot has to create both.
    const std::string shots = base.path() + "/deep/er";
    ASSERT_EQ(runScript(game, "shot a\ntap play\nshot b\n", shots).code, 0);
    engine::RefPtr<engine::Image> a(engine::Image::create()), b(engine::Image::create());
    ASSERT_TRUE(a->initWithImageFile(shots + "/a.png"));
    ASSERT_TRUE(b->initWithImageFile(shots + "/b.png"));
    // No frame ran between, yet b shows the title gone.
    EXPECT_EQ(game.host().frameCount(), 0);
    EXPECT_NE(std::vector<unsigned char>(a->getData(), a->getData() + a->getDataLen()),
              std::vector<unsigned char>(b->getData(), b->getData() + b->getDataLen()));
}

}  // namespace

// --- script files, long words, comments ----------------------------------------------------

namespace {

// One script path that must be refused before anything runs.
struct FileCase {
    // Also becomes the test's name once its spaces are replaced, so it must be unique in the list
    // and otherwise hold only letters, digits and underscores.
    const char* what;
    // A function and not a string, because the path lies in a scratch folder that exists only once
    // the test is running.
    std::function<std::string(const TempFolder&)> make;  // the path to run
    const char* why;
};

class ScriptFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(ScriptFile, IsExitTwoWithOneLineAndRunsNothing) {
    const FileCase& c = GetParam();
    TempFolder folder;
    const std::string path = c.make(folder);
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    app::ScriptRunner runner(game.host(), "");
    std::ostringstream out, err;
    const double before = game.time();
    EXPECT_EQ(runner.runFile(path, out, err), 2);
    // An exact comparison is right here: no frame may run, so the clock must hold the very same
    // value.
    EXPECT_EQ(game.time(), before);
    const std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
}

// A script of exactly `total` bytes: a wait, then one long comment.
std::string waitThenPadding(size_t total) {
    // The text before the padding is 11 bytes long; a smaller total would cut into it. The padding
    // carries on the comment, so it adds size and no commands, and the file ends without a line
    // break.
    std::string text = "wait 0.5\n# ";
    text.resize(total, 'x');
    return text;
}

// Together the cases cover failing to open, failing to read and being too long. /dev/zero has no
// end, so that case finishes only if reading stops at the cap. The /proc and /dev paths tie this
// list to Linux.
INSTANTIATE_TEST_SUITE_P(
    Files, ScriptFile,
    ::testing::Values(
        FileCase{"folder", [](const TempFolder& f) { return f.write("dir/x.txt", "wait 1\n"), f.file("dir"); },
                 "is a folder"},
        FileCase{"missing", [](const TempFolder& f) { return f.file("none.txt"); }, "cannot be opened"},
        FileCase{"dangling link",
                 [](const TempFolder& f) {
                     // The link itself exists but its target was not created, so opening it must
                     // fail just as for a missing file.
                     std::filesystem::create_symlink(f.file("gone.txt"), f.file("link.txt"));
                     return f.file("link.txt");
                 },
                 "cannot be opened"},
        // Opens, but every read fails (as a file on a failing disk would).
        FileCase{"read error", [](const TempFolder&) { return std::string("/proc/self/mem"); }, "cannot be read"},
        FileCase{"endless", [](const TempFolder&) { return std::string("/dev/zero"); }, "longer than 16 MiB"},
        FileCase{"one byte over the cap",
                 [](const TempFolder& f) {
                     return f.write("long.txt", waitThenPadding(app::ScriptRunner::kMaxScriptBytes + 1));
                 },
                 "longer than 16 MiB"}),
    [](const auto& info) {
        // GoogleTest does not allow spaces in test names: "read error" becomes read_error.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(ScriptRunner, AScriptOfExactlyTheCapRuns) {
    TempFolder folder;
    const std::string path = folder.write("cap.txt", waitThenPadding(app::ScriptRunner::kMaxScriptBytes));
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    app::ScriptRunner runner(game.host(), "");
    std::ostringstream out, err;
    EXPECT_EQ(runner.runFile(path, out, err), 0) << err.str();
    // The elapsed half second shows that the wait at the top really ran and the file was not
    // merely accepted. With the case one byte longer being refused, this fixes the cap as
    // inclusive.
    EXPECT_NEAR(game.time(), 0.5, 1e-9);
}

TEST(ScriptRunner, ErrorLinesQuoteAtMostTwoHundredCharactersWithControlBytesEscaped) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    struct Case {
        std::string word;
        std::string quoted;  // as the line shows it
    };
    const std::string a200(200, 'a');
    // The cap counts bytes. In the last case 199 letters and a two-byte character make 201 bytes;
    // a cut at 200 would split that character, so the text stops at 199 and gets the dots.
    const std::vector<Case> cases = {
        {a200, "'" + a200 + "'"},                               // exactly the cap: whole
        {a200 + "b", "'" + a200 + "...'"},                      // one more: cut
        {"x\x01y\x1b[2J\x7fz", "'x\\x01y\\x1b[2J\\x7fz'"},      // control bytes
        {std::string(199, 'a') + "\xc3\xa9", "'" + std::string(199, 'a') + "...'"},  // no half character
    };
    for (const Case& c : cases) {
        const ScriptRun r = runScript(game, "wait " + c.word + "\n");
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, "play.txt:1: wait: not a number of seconds: " + c.quoted + "\n");
    }
    // Paths are quoted the same way, in the check and when a node is not found.
    const ScriptRun bad = runScript(game, "tap " + std::string(300, 'p') + "#x\n");
    EXPECT_LT(bad.err.size(), 300u) << bad.err;
    // This path is well formed, so it passes the check and fails while running, hence code 1 where
    // the cases above gave 2.
    const ScriptRun missing = runScript(game, "tap " + std::string(300, 'q') + "\x02\n");
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err.find('\x02'), std::string::npos);
    EXPECT_LT(missing.err.size(), 300u) << missing.err;
}

TEST(ScriptRunner, AHashFollowedByADigitIsATagAndAnyOtherHashWordAComment) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    // "expect" needs a path: were "#987654" a comment this would be a usage error.
    EXPECT_EQ(runScript(game, "expect #987654 missing\n").code, 0);
    // A minus sign before the digit also makes a tag, and the path goes on after the slash.
    EXPECT_EQ(runScript(game, "expect #-5/x missing\n").code, 0);
    // Once the command is complete, a '#' word without a digit ends the line, and the words behind
    // it are not counted as arguments.
    EXPECT_EQ(runScript(game, "expect #987654 missing #tag is a comment here\n").code, 0);
    EXPECT_EQ(runScript(game, "# a comment line\n#todo\nwait 0.1 # and one after a command\n").code, 0);
    // With the comment dropped, a bare "expect" is left. It lacks its path, so the script is
    // refused instead of running a check for a missing node.
    const ScriptRun r = runScript(game, "expect #tag missing\n");
    EXPECT_EQ(r.code, 2) << "a '#' word without a digit starts a comment";
}

}  // namespace
