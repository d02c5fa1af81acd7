// The whole game, played headless as a child plays it, with hands and with feet,
// on a tablet's window (768 x 1024), a tall phone's (1080 x 1920), a tall tablet's
// (1200 x 1920), a 9:19.5 phone's (1440 x 3120) and a landscape one (1024 x 768):
// the logo, the home screen, the choice, then every map stop in order (care, nail
// care, nail art, the gem workshop, rings or anklets, the showcase), each stage to
// its Next and back to the map, and at the showcase the button back to the choice.
// A screenshot of every screen (and of every step of the nail-art and jewellery
// stages) goes to the test's output folder, all of them at a glance into its
// contact-sheet.png; no screen shows a placeholder or a house-ad loading ring, and
// every control shown lies whole inside the window, clear of the banner, with no
// two of the menu's and the showcase's buttons overlapping; the visit's peak memory
// goes there too ("peak-memory.txt").
//
// It runs as a player runs it: with no promotion server set, on the recording fake
// of the phone side (whose rewarded video loads a second after it is asked for) and,
// at the tablet's and the phone's windows, on the desktop stand-in (which loads no
// network ad at all). So no house ad comes but the exit dialog and the rewarded
// popup, and locked items open through the game's own rewarded popup or the
// platform's video.
//
// The showcase must show what was made on the way: every ring, gem and nail the
// ring (anklet) stage showed at its end is found again, in its colour, where the
// pasted snapshot draws it on the showcase. There a background, a table and a
// cushion are picked, a locked background is opened through a rewarded video, and
// (hands) the figurines are moved and turned round.
//
// Each stage is played with the moves of its own tests' fixtures: a fixture is
// lent the running game for its stage (Player below), so that this test plays a
// stage exactly as its own playthrough does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/KVHttpForm.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/MenuItemImage.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "finishing/DaMoZhuanShiView.h"
#include "finishing/ShowJiaoView.h"
#include "finishing/ShowView.h"
#include "finishing/ShowcaseFixture.h"
#include "finishing/WorkshopFixture.h"
#include "framework/GameFixture.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibLockManager.h"
#include "jewellery/JewelleryFixture.h"
#include "menus/HomeView.h"
#include "menus/LogoView.h"
#include "menus/MapView.h"
#include "menus/XuanZeView.h"
#include "nailart/NailArtFixture.h"
#include "platform/DesktopPlatform.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"
#include "stages/StagesFixture.h"
#include "stages/foot/Jiao1View.h"
#include "stages/foot/Jiao2View.h"
#include "stages/foot/Jiao3View.h"
#include "stages/foot/JiaoLianView.h"
#include "stages/hand/Shou1View.h"
#include "stages/hand/Shou2View.h"
#include "stages/hand/Shou3View.h"
#include "stages/hand/ShouLianView.h"
#include "support/ChildPlay.h"
#include "support/Controls.h"
#include "support/PictureAudit.h"
#include "support/ProcessMemory.h"
#include "support/Sanitizers.h"
#include "support/StageChecks.h"
#include "support/Windows.h"

namespace wholegame {
namespace {

using engine::Node;
using engine::Vec2;
using testsupport::ChildPlay;
using testsupport::GameHarness;

// A stage's test fixture, lent the running game while its stage is played. Its
// shot prefix stays empty, so it takes no pictures of its own (this test's
// screenShot takes them), unless it is given one for the stages whose steps the
// contact sheet shows.
template <class Fixture>
class Player : public Fixture {
public:
    void TestBody() override {}
    void shotsAs(const std::string& prefix) { this->shotPrefix = prefix; }
    void lend(std::unique_ptr<GameHarness>& game, std::shared_ptr<platform::FakePlatform> platform) {
        this->game.swap(game);
        this->platform = std::move(platform);
    }
    void giveBack(std::unique_ptr<GameHarness>& game) { this->game.swap(game); }
    // After every step of the stage, every control shown is whole inside the window.
    void stepShot(const std::string& name) {
        Fixture::stepShot(name);
        testsupport::expectControlsInside(name);
    }
};

// The game lent to a player for as long as this lives.
template <class P>
class Lent {
public:
    Lent(std::unique_ptr<GameHarness>& game, std::shared_ptr<platform::FakePlatform> platform) : home_(game) {
        player_.lend(game, std::move(platform));
    }
    ~Lent() { player_.giveBack(home_); }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    P* operator->() { return &player_; }

private:
    std::unique_ptr<GameHarness>& home_;
    P player_;
};

// --- the care and nail-care stages --------------------------------------------------

class CarePlayer : public Player<stagestest::StagesTest> {
public:
    bool attach() {
        stage = dynamic_cast<CareStageView*>(ChildPlay::screen());
        panel = stage ? stage->getPanel() : nullptr;
        return panel != nullptr;
    }
    // The last tap on the full cream, then the stage's end.
    void finish(Node* cream) {
        ASSERT_TRUE(stage->getTapReady());
        game->tapAt(centre(cream));
        game->step(2.1);
        EXPECT_TRUE(panel->allStepsDone());
        EXPECT_TRUE(CareStageView::isNextShown());
        stepShot("done");
    }
    void handCare() {
        const auto hand = [this](const char* group) { return children(std::string("shou/") + group); };
        work("xishouye", hand("paopao"), 1);
        std::vector<Node*> spray = hand("paopao");
        for (Node* drop : hand("shuizhu")) spray.push_back(drop);
        work("huasa1", spray, 1);
        work("maojin", hand("shuizhu"), 1);
        work("cuodao", hand("laojian"), 17);
        work("xiaodushui", hand("hong"), 17);
        work("yaogao", hand("yaogao"), 1);
        work("zhijin", hand("yaogao"), 4);
        work("meibai", {node("shou/meibaishuang")}, 50);
        work("huasa2", hand("shuizhu"), 1);
        work("maojin2", hand("shuizhu"), 1);
        work("hushoushuang", {node("shou/hushoushuang")}, 6);
        work("hufushuang", {node("shou/hufushuang")}, 17);
        finish(node("shou/hufushuang"));
    }
    void footCare() {
        const auto foot = [this](const char* group) { return children(std::string("girl/jiaoshang/") + group); };
        Node* skin = node("girl/jiaoshang/jiaoshi");
        work("xishouye", foot("paopao"), 1);
        work("huasa1", foot("paopao"), 1);
        work("maojin", foot("shuizhu"), 1);
        work("cuodao", foot("pao"), 51);
        work("xiaodushui", foot("hong"), 17);
        work("yaogao", foot("yaogao"), 1);
        work("zhijin", foot("yaogao"), 14);
        work("meibai", {skin}, 25);
        work("meibai", {skin}, 25);
        work("huasa2", foot("shuizhu"), 1);
        game->step(0.2);
        work("maojin2", foot("shuizhu"), 1);
        work("hufushuang", {node("girl/jiaoshang/hufushuang")}, 17);
        finish(node("girl/jiaoshang/hufushuang"));
    }
    void clip(const std::string& group) {
        ASSERT_TRUE(waitForTool("zhijiajian"));
        ASSERT_TRUE(pickUp("zhijiajian"));
        for (Node* broken : children(group)) {
            tipOver(broken, 1);
            game->step(0.25);
        }
        release();
        stepShot("zhijiajian");
    }
    void handNailCare() {
        Node* basin = node("shou/shuipian/pn_lianpen");
        work("shuipen", {basin}, 2);
        work("beizi", {basin}, 2, "beizi/huaban");
        ASSERT_TRUE(waitForTool("maojin"));
        work("maojin", children("shou/shuizhu"), 1);
        work("guamaodao", children("shou/mao"), 17);
        work("xijiashui", children("shou/zhijiayou"), 17);
        work("cuodao", children("shou/liehen"), 51);
        clip("shou/zhijiahuai");
        work("hushoushuang", {node("shou/hushoushuang")}, 6);
        work("hufushuang", {node("shou/hufushuang")}, 17);
        finish(node("shou/hufushuang"));
    }
    void footNailCare() {
        const auto foot = [this](const char* group) { return children(std::string("jiao/") + group); };
        work("xishouye", foot("paopao"), 1);
        work("huasa", foot("paopao"), 1);
        work("maojin", foot("shuizhu"), 1);
        work("guamaodao", foot("mao"), 17);
        work("xiaodushui", foot("zhijiayou"), 17);
        clip("jiao/zhijiahuai");
        work("cuodao", foot("liehen"), 17);
        work("hufu", {node("jiao/pn_hufu")}, 6);
        work("hufushuang", {node("jiao/pn_hufushuang")}, 17);
        finish(node("jiao/pn_hufushuang"));
    }
};

// --- nail art -------------------------------------------------------------------------

class NailArtPlayer : public Player<nailarttest::NailArtTest> {
public:
    bool attach() {
        stage = dynamic_cast<NailArtStageView*>(ChildPlay::screen());
        panel = stage ? stage->getPanel() : nullptr;
        list = stage ? stage->getArtList() : nullptr;
        return panel && list;
    }
    void hands() {
        stepShot("start");
        ASSERT_TRUE(tap("shou_left", 0.6));
        ASSERT_TRUE(tapNode(nailOf("shou_left", 3), 1.2));
        openList(NAILART_SHAPE);
        tapIcon(3, 0.8);
        openList(NAILART_DECORATION);
        tapIcon(3, 0.8);
        openList(NAILART_COLOUR);
        tapIcon(5, 0.3);
        paint(tool("zhijiayou_shua"), node("dashouzhi/zhijia"), 12);
        stepShot("colour");
        openList(NAILART_GLITTER);
        tapIcon(1, 0.3);
        paint(tool("pn_liangfenshua", 1), node("dashouzhi/zhijia"), 12);
        openList(NAILART_PATTERN);
        tapIcon(5, 0.3);
        paint(tool("huabi_shua"), node("dashouzhi/zhijia"), 12);
        game->step(1.0);
        stepShot("tick");
        ASSERT_TRUE(tap("anniu/duihao", 1.3));
        ASSERT_TRUE(tap("you_shou", 0.7));
        ASSERT_TRUE(tapNode(nailOf("shou_right", 2), 1.2));
        ASSERT_TRUE(tapNode(tool("zhijiayou_shua"), 0.1));
        settleList();
        tapIcon(9, 0.3);
        paint(tool("zhijiayou_shua"), node("dashouzhi/zhijia"), 14);
        ASSERT_TRUE(tap("anniu/all", 1.0));
        stepShot("right-all");
        ASSERT_TRUE(tap("shuangshou", 0.1));
        game->step(0.7);
        stepShot("both-hands");
        EXPECT_TRUE(NailArtStageView::isNextShown());
    }
    void dressFoot(const std::string& foot, int colour) {
        openList(NAILART_SHAPE);
        tapIcon(5, 0.8);
        openList(NAILART_COLOUR);
        tapIcon(colour, 0.3);
        paintToes(tool("zhijiayou_shua"), foot, "yanse");
        openList(NAILART_GLITTER);
        tapIcon(3, 0.3);
        paintToes(tool("pn_liangfenshua", 3), foot, "liangfen");
        openList(NAILART_PATTERN);
        tapIcon(1, 0.3);
        paintToes(tool("huabi_shua"), foot, "huawen");
        openList(NAILART_DECORATION);
        tapIcon(1, 0.8);
        stepShot(foot);
    }
    void feet() {
        stepShot("start");
        ASSERT_TRUE(tap("jiao_left", 0.7));
        dressFoot("jiao_left", 7);
        game->step(1.0);
        ASSERT_TRUE(tap("duihao", 1.0));
        ASSERT_TRUE(tap("jiao_right", 0.7));
        dressFoot("jiao_right", 11);
        game->step(1.0);
        ASSERT_TRUE(tap("duihao", 1.0));
        stepShot("both-feet");
        EXPECT_TRUE(NailArtStageView::isNextShown());
    }
};

// --- the gem workshop -----------------------------------------------------------------

class WorkshopPlayer : public Player<gemtest::WorkshopTest> {
public:
    bool attach() {
        view = dynamic_cast<DaMoZhuanShiView*>(ChildPlay::screen());
        return view != nullptr;
    }
    void twoGems() {
        makeGem(3, 2, 1, 1);
        ASSERT_TRUE(part("wancheng_duihao")->isVisible());
        Node* first = view;
        ChildPlay::markScreen();
        tap(part("wancheng_duihao"));
        ASSERT_NE(settle(first), nullptr);
        makeGem(1, 1, 2, 2);
        EXPECT_TRUE(nextShown());
    }
};

// --- rings and anklets --------------------------------------------------------------------

// A point of a stage's screen and the colour it shows there.
struct Spot {
    int side;  // 1 left, 2 right
    Vec2 at;
    engine::Color4B colour;
};

class JewelPlayer : public Player<jewellerytest::JewelleryTest> {
public:
    template <class T>
    bool attach() {
        if (!settle<T>()) return false;
        return panel && list;
    }
    // What both hands (feet) show now: points 8 apart over each one's box, inside
    // the window, with their colours.
    std::vector<Spot> whatIsShown() {
        std::vector<Spot> spots;
        engine::RefPtr<engine::Image> screen = game->pixels();
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        for (int side : {1, 2}) {
            const engine::Rect box = stage->getSide(side)->getWorldBoundingBox();
            for (float x = std::max(0.0f, box.getMinX()); x < std::min(win.width, box.getMaxX()); x += 8)
                for (float y = std::max(0.0f, box.getMinY()); y < std::min(win.height, box.getMaxY()); y += 8)
                    spots.push_back({side, Vec2(x, y), screen->getPixel(int(x), screen->getHeight() - 1 - int(y))});
        }
        return spots;
    }
    void rings(std::vector<Spot>& spots) {
        stepShot("start");
        ASSERT_TRUE(tapNode(fingerArea(1, 3), 0.3));
        ASSERT_TRUE(tapTool("shoulian", 0.1));
        settleList();
        tapIcon(3);
        ASSERT_TRUE(tapTool("baoshi1", 0.5));
        ASSERT_TRUE(tapTool("baoshi2", 0.5));
        ASSERT_TRUE(tap("duihao", 0.7));
        ASSERT_TRUE(tapNode(fingerArea(1, 1), 0.3));
        ASSERT_TRUE(tapTool("shoulian", 0.1));
        settleList();
        tapIcon(1);
        ASSERT_TRUE(tapTool("baoshi1", 0.5));
        stepShot("left-hand");
        ASSERT_TRUE(tap("you", 0.6));
        ASSERT_TRUE(tapNode(fingerArea(2, 4), 0.3));
        ASSERT_TRUE(tapTool("shoulian", 0.1));
        settleList();
        tapIcon(5);
        ASSERT_TRUE(tapTool("baoshi2", 0.5));
        stepShot("right-hand");
        ASSERT_TRUE(tap("shuangshou", 0.8));
        EXPECT_TRUE(nextShown());
        stepShot("both-hands");
        spots = whatIsShown();
    }
    void dressFoot(int anklet, int chainLink, int decoration, const char* gem) {
        ASSERT_TRUE(tapTool("shoulian", 0.1));
        settleList();
        tapIcon(anklet);
        ASSERT_TRUE(tapTool("lianjie", 0.1));
        settleList();
        tapIcon(chainLink);
        ASSERT_TRUE(tapTool("zhuangshi", 0.1));
        settleList();
        tapIcon(decoration);
        ASSERT_TRUE(tapTool(gem, 0.6));
    }
    void anklets(std::vector<Spot>& spots) {
        stepShot("start");
        dressFoot(3, 1, 5, "baoshi1");
        EXPECT_TRUE(tap("duihao", 0.6));
        EXPECT_TRUE(tap("you", 0.3));
        stepShot("left-foot");
        dressFoot(5, 3, 1, "baoshi2");
        EXPECT_TRUE(tap("duihao", 0.6));
        EXPECT_TRUE(tap("shuang", 0.3));
        EXPECT_TRUE(nextShown());
        stepShot("both-feet");
        spots = whatIsShown();
    }
};

// --- the showcase ---------------------------------------------------------------------

class ShowcasePlayer : public Player<showcasetest::ShowcaseTest> {
public:
    using ShowcaseTest::background;
    using ShowcaseTest::child;
    using ShowcaseTest::list;
    using ShowcaseTest::node;
    using ShowcaseTest::openList;
    void attach() {
        hands = dynamic_cast<ShowView*>(ChildPlay::screen());
        feet = dynamic_cast<ShowJiaoView*>(ChildPlay::screen());
        child = std::make_unique<ChildPlay>(*game);
    }
    void detach() { child.reset(); }
    QuibListIconView* icon(int number) const { return ChildPlay::icon(list(), number); }
    // A locked icon of the list shown now, opened by a rewarded video: the house's
    // when the platform has none ready (a tap closes it), else the platform's.
    void unlock(int number) {
        QuibListIconView* locked = icon(number);
        ASSERT_NE(locked, nullptr);
        ASSERT_TRUE(locked->getIsLock());
        ASSERT_TRUE(child->tapIcon(list(), number, 0.5));
        if (testsupport::ChildPlay::adPopups() > 0) child->closeAdPopups();
        // The platform's video plays three seconds, then the item opens.
        EXPECT_TRUE(child->waitUntil(5.0, [&] { return !locked->getIsLock(); })) << "icon " << number << " stayed locked";
        game->step(0.5);
        EXPECT_EQ(locked->getChildByName("lock_ad_buy"), nullptr);
    }
    // Picks from the list of `button`, icon `number`, and lets it land.
    void pick(const char* button, int number) {
        ASSERT_TRUE(openList(button));
        ASSERT_TRUE(child->tapIcon(list(), number, 0.8));
    }
};

// --- the whole game ---------------------------------------------------------------------

struct Mode {
    const char* name;
    int xuanZeType;
    const char* choice;  // the picture tapped on the choice screen
};
struct Run {
    Mode mode;
    testsupport::WindowCase window;
    bool desktop;  // the desktop stand-in in place of the fake phone side
};
void PrintTo(const Run& run, std::ostream* out) {
    *out << run.mode.name << " at " << run.window.name << (run.desktop ? " on the desktop stand-in" : "");
}

class WholeGame : public fwtest::GameTest, public ::testing::WithParamInterface<Run> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameHarness::Options options;
        options.width = GetParam().window.width;
        options.height = GetParam().window.height;
        if (GetParam().desktop) {
            platform::DesktopPlatform::Options desktop;
            desktop.quiet = true;
            desktop.locale = "en_US.UTF-8";
            platform::PlatformBridge::setPlatform(std::make_shared<platform::DesktopPlatform>(desktop));
        }
        boot(options);
        ASSERT_FALSE(KVHttpForm::hasServer());
        child = std::make_unique<ChildPlay>(*game);
        // The fake's platform side as a phone has it: a rewarded video is asked for,
        // loads a second later, and closes watched to the end three seconds after it shows.
        platform->react("addRewardVideo", platform::Callback::RewardVideoSuccess, 1.0);
        platform->react("showRewardVideo", platform::Callback::RewardVideoCloseComplete, 3.0);
    }
    void TearDown() override {
        saveContactSheet();
        child.reset();
        GameTest::TearDown();
    }
    // Every picture of the run at a glance, in the order of their names.
    void saveContactSheet() {
        if (!child) return;
        namespace fs = std::filesystem;
        const std::string folder = g().outputDir();
        std::vector<std::string> pictures;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".png" && entry.path().filename() != "contact-sheet.png")
                pictures.push_back(entry.path().string());
        std::sort(pictures.begin(), pictures.end());
        testsupport::ContactSheet sheet(8, 160);
        for (const std::string& file : pictures) {
            engine::RefPtr<engine::Image> image(engine::Image::create());
            if (image && image->initWithImageFile(file)) sheet.add(*image);
            // Autoreleased: without this every shot's pixels would wait for the next frame.
            if (image) image->clear();
        }
        EXPECT_TRUE(pictures.empty() || sheet.save(folder + "/contact-sheet.png"));
    }
    // The picture names of a stage's own steps: right by the stage's first picture.
    std::string stepsPrefix(const char* what) const {
        return testsupport::shotName(std::string(mode().name) + "-" + GetParam().window.name + "-", shots,
                                     std::string(what) + "-");
    }
    const Mode& mode() const { return GetParam().mode; }
    bool hands() const { return mode().xuanZeType == 1; }
    // The running game, also while a stage's player has it.
    GameHarness& g() const { return child->harness(); }

    // A picture of the screen, numbered; nothing on it is a placeholder and (unless
    // it is caught moving) every control is whole inside the window.
    void screenShot(const std::string& name, bool settled = true) {
        EXPECT_TRUE(g().shot(testsupport::shotName(std::string(mode().name) + "-" + GetParam().window.name +
                                                       (GetParam().desktop ? "-desktop-" : "-"),
                                                   ++shots, name)));
        testsupport::expectNoPlaceholders(g(), name);
        if (settled) testsupport::expectControlsInside(name);
    }
    template <class T>
    T* waitForScreen(double seconds, const char* what) {
        T* view = child->waitForScreen<T>(seconds);
        EXPECT_NE(view, nullptr) << "no " << what << " came";
        return view;
    }
    // Taps the map's stop and waits for its stage (built behind the curtain).
    template <class T>
    T* goToStop(MapView* map, int stop, const char* what) {
        ChildPlay::markScreen();
        EXPECT_TRUE(child->tap(map->getLayoutChild("step")->getChildByTag(stop)));
        T* stage = waitForScreen<T>(8.0, what);
        if (!stage) return nullptr;
        g().step(0.5);
        child->closeAdPopups();
        screenShot(std::string(what) + "-start");
        return stage;
    }
    // Next, the celebration, the map again.
    MapView* nextToTheMap(const char* what) {
        engine::MenuItemImage* next = QuibButtonLayer::getInstance()->getNextItem();
        EXPECT_TRUE(next && next->isVisible()) << what << " ended without Next";
        if (!next) return nullptr;
        ChildPlay::markScreen();
        child->tap(next, 0.6);
        screenShot(std::string(what) + "-celebration");
        MapView* map = waitForScreen<MapView>(QuibButtonLayer::kNextSeconds + 4.0, "map");
        if (!map) return nullptr;
        g().step(0.6);
        child->closeAdPopups();
        screenShot("map-after-" + std::string(what));
        return map;
    }

    // The texel of `snapshot` that holds a point of the screen it captured (y up).
    static Vec2 texelOf(engine::RenderTexture* snapshot, Vec2 captured) { return captured - snapshot->getCaptureOrigin(); }
    // Where a point of the screen that was captured into `snapshot` is drawn now.
    static Vec2 drawnAt(engine::RenderTexture* snapshot, Vec2 captured) {
        const Vec2 anchor = snapshot->getSprite()->getAnchorPoint();
        const Vec2 texel = texelOf(snapshot, captured);
        return snapshot->convertToWorldSpace(Vec2(texel.x - anchor.x * snapshot->getPixelsWide(),
                                                  texel.y - anchor.y * snapshot->getPixelsHigh()));
    }
    // Whether the showcase draws its table or cushion over the side that holds the
    // snapshot at `at` (the feet rest behind them): what was made lies hidden there.
    static bool behindFurniture(Node* holder, Vec2 at) {
        Node* side = holder;
        while (side->getParent() && !side->getParent()->getChildByName("zhuozi")) side = side->getParent();
        Node* ui = side->getParent();
        if (!ui) return false;
        for (const char* name : {"zhuozi", "dianzi"}) {
            Node* cover = ui->getChildByName(name);
            if (cover && cover->isVisible() && cover->getLocalZOrder() > side->getLocalZOrder() &&
                cover->getWorldBoundingBox().containsPoint(at))
                return true;
        }
        return false;
    }
    // Where a snapshot is opaque (and not behind the table or cushion), the showcase
    // shows what the jewellery stage showed there at its end (a few points along the
    // edges may blend), but for what falls in the banner's band.
    void expectShown(const std::vector<Spot>& spots, engine::RenderTexture* const* pasted) {
        engine::RefPtr<engine::Image> screen = g().pixels();
        const float band = testsupport::bannerBandTop();
        for (int side : {1, 2}) {
            engine::RefPtr<engine::Image> shot(pasted[side]->readPixels());
            ASSERT_TRUE(shot && !shot->empty());
            int opaque = 0, same = 0;
            for (const Spot& spot : spots) {
                if (spot.side != side) continue;
                const Vec2 in = texelOf(pasted[side], spot.at);
                if (in.x < 0 || in.y < 0 || in.x >= shot->getWidth() || in.y >= shot->getHeight()) continue;
                const engine::Color4B texel = shot->getPixel(int(in.x), shot->getHeight() - 1 - int(in.y));
                if (texel.a < 250) continue;
                const Vec2 at = drawnAt(pasted[side], spot.at);
                if (behindFurniture(pasted[side]->getParent(), at)) continue;
                // The banner covers its band along the bottom on every screen.
                if (at.y < band) continue;
                ++opaque;
                same += near(screen->getPixel(int(at.x), screen->getHeight() - 1 - int(at.y)), spot.colour, 48);
            }
            EXPECT_GT(opaque, 200) << "side " << side << ": the snapshot is empty";
            EXPECT_GE(same, opaque * 9 / 10) << "side " << side << ": " << same << " of " << opaque
                                             << " points show what the jewellery stage showed";
        }
    }
    // How many of the side's opaque points the showcase shows unlike the picture
    // the layout puts in `holder` (a copy of it is laid there for the comparison).
    int unlikeTheLayout(const std::vector<Spot>& spots, int side, Node* holder, const char* file) {
        auto* plain = engine::Sprite::create(file);
        if (!plain) return 0;
        const engine::Size box = holder->getContentSize();
        const float k = hands() ? box.width / 400 : box.width / 280;
        plain->setScale(k);
        if (!hands()) plain->setAnchorPoint(Vec2(0.5f, 0));
        Node* inner = hands() ? holder : holder->getChildByName("jiao");
        if (!inner) inner = holder;
        plain->setPosition(inner->getContentSize().width / 2, inner->getContentSize().height / 2);
        inner->addChild(plain);
        plain->setVisible(false);
        engine::RefPtr<engine::Image> screen = g().pixels();
        const std::vector<uint8_t>& texels = plain->getTexture()->getPixels();
        const int w = plain->getTexture()->getPixelsWide(), h = plain->getTexture()->getPixelsHigh();
        int unlike = 0;
        for (const Spot& spot : spots) {
            if (spot.side != side) continue;
            const Vec2 at = drawnAt(pasted_[side], spot.at);
            if (behindFurniture(holder, at)) continue;
            const Vec2 local = plain->convertToNodeSpace(at);
            const int col = int(local.x), row = h - 1 - int(local.y);
            if (col < 0 || col >= w || row < 0 || row >= h) continue;
            const uint8_t* t = texels.data() + 4 * (size_t(row) * w + col);
            if (t[3] < 250) continue;
            const engine::Color4B seen = screen->getPixel(int(at.x), screen->getHeight() - 1 - int(at.y));
            unlike += !near(seen, engine::Color4B(t[0], t[1], t[2], 255), 60);
        }
        plain->removeFromParent();
        return unlike;
    }
    engine::RenderTexture* pasted_[3] = {nullptr, nullptr, nullptr};

    static bool near(engine::Color4B a, engine::Color4B b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    std::unique_ptr<ChildPlay> child;
    int shots = 0;
};

TEST_P(WholeGame, FromTheLogoThroughEveryStopToTheShowcaseAndBackToTheChoice) {
    QuibData* data = QuibData::getInstance();

    // Logo, home, the choice, the map.
    ASSERT_NE(dynamic_cast<LogoView*>(ChildPlay::screen()), nullptr);
    g().step(2.0);
    screenShot("logo");
    HomeView* home = waitForScreen<HomeView>(12.0, "home screen");
    ASSERT_NE(home, nullptr);
    g().step(2.6);  // the more-apps button has risen in
    screenShot("home");
    ASSERT_TRUE(child->tap(home->getStart()));
    XuanZeView* choice = waitForScreen<XuanZeView>(4.0, "choice");
    ASSERT_NE(choice, nullptr);
    child->closeAdPopups();
    g().step(2.0);
    screenShot("choice");
    ASSERT_TRUE(child->tap(choice->getUINode()->getChildByName(mode().choice), 0.6));
    ASSERT_EQ(data->getXuanZeType(), mode().xuanZeType);
    ChildPlay::markScreen();
    ASSERT_TRUE(child->tap(choice->getOk(), 0.8));
    screenShot("chosen", false);  // the two pictures fly off
    MapView* map = waitForScreen<MapView>(6.0, "map");
    ASSERT_NE(map, nullptr);
    g().step(0.5);
    child->closeAdPopups();
    screenShot("map");

    // 1: care.
    if (hands()) {
        ASSERT_NE((goToStop<Shou1View>(map, 1, "care")), nullptr);
        Lent<CarePlayer> care(game, platform);
        ASSERT_TRUE(care->attach());
        care->handCare();
    } else {
        ASSERT_NE((goToStop<Jiao1View>(map, 1, "care")), nullptr);
        Lent<CarePlayer> care(game, platform);
        ASSERT_TRUE(care->attach());
        care->footCare();
    }
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(map = nextToTheMap("care"), nullptr);

    // 2: nail care.
    if (hands()) {
        ASSERT_NE((goToStop<Shou2View>(map, 2, "nail-care")), nullptr);
        Lent<CarePlayer> nails(game, platform);
        ASSERT_TRUE(nails->attach());
        nails->handNailCare();
    } else {
        ASSERT_NE((goToStop<Jiao2View>(map, 2, "nail-care")), nullptr);
        Lent<CarePlayer> nails(game, platform);
        ASSERT_TRUE(nails->attach());
        nails->footNailCare();
    }
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(map = nextToTheMap("nail-care"), nullptr);

    // 3: nail art.
    ASSERT_NE((goToStop<NailArtStageView>(map, 3, "nail-art")), nullptr);
    {
        Lent<NailArtPlayer> art(game, platform);
        ASSERT_TRUE(art->attach());
        art->shotsAs(stepsPrefix("nail-art"));
        if (hands()) art->hands();
        else art->feet();
    }
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(map = nextToTheMap("nail-art"), nullptr);
    if (hands()) {
        EXPECT_NE(data->getSaveShouLeft(), nullptr);
        EXPECT_NE(data->getSaveShouRight(), nullptr);
    } else {
        EXPECT_NE(data->getSaveJiaoLeft(), nullptr);
        EXPECT_NE(data->getSaveJiaoRight(), nullptr);
    }

    // 4: the gem workshop, two gems.
    ASSERT_NE((goToStop<DaMoZhuanShiView>(map, 4, "gems")), nullptr);
    {
        Lent<WorkshopPlayer> gems(game, platform);
        ASSERT_TRUE(gems->attach());
        gems->twoGems();
    }
    ASSERT_FALSE(HasFatalFailure());
    screenShot("gems-done");
    ASSERT_NE(map = nextToTheMap("gems"), nullptr);

    // 5: rings or anklets; what the stage shows at its end is remembered.
    std::vector<Spot> made;
    ASSERT_NE((goToStop<JewelleryStageView>(map, 5, "jewellery")), nullptr);
    {
        Lent<JewelPlayer> jewels(game, platform);
        jewels->shotsAs(stepsPrefix("jewellery"));
        if (hands()) {
            ASSERT_TRUE(jewels->attach<ShouLianView>());
            jewels->rings(made);
        } else {
            ASSERT_TRUE(jewels->attach<JiaoLianView>());
            jewels->anklets(made);
        }
    }
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(made.size(), 1000u);
    ASSERT_NE(map = nextToTheMap("jewellery"), nullptr);

    // 6: the showcase, with what was made on the way.
    ChildPlay::markScreen();
    ASSERT_TRUE(child->tap(map->getLayoutChild("step")->getChildByTag(6)));
    Node* showcase = child->waitUntil(8.0, [] {
        Node* s = ChildPlay::screen();
        return s && !ChildPlay::isMarked(s) && (dynamic_cast<ShowView*>(s) || dynamic_cast<ShowJiaoView*>(s));
    }) ? ChildPlay::screen() : nullptr;
    ASSERT_NE(showcase, nullptr);
    g().step(0.5);
    child->closeAdPopups();
    screenShot("showcase");
    // The menu folded out over the showcase covers none of its buttons.
    QuibButtonLayer* menu = QuibButtonLayer::getInstance();
    ASSERT_TRUE(child->tap(menu->getSetOnItem(), 0.6));
    screenShot("showcase-menu");
    // The photo of the showcase, its buttons whole on every window.
    ASSERT_TRUE(child->tap(menu->getSaveItem(), 0.6));
    screenShot("showcase-photo");
    ASSERT_TRUE(g().tap("PrintScreenView/close"));
    g().step(0.3);
    ASSERT_TRUE(child->tap(menu->getSetOffItem(), 0.6));
    auto* view = dynamic_cast<SaveFaceView*>(showcase);
    ASSERT_EQ(dynamic_cast<ShowView*>(showcase) != nullptr, hands());
    EXPECT_TRUE(QuibButtonLayer::getInstance()->getNextItem()->isVisible());
    EXPECT_EQ(data->getisLevel6(), hands());

    // Every spot of the jewellery stage's end, where its snapshot draws it now.
    engine::RenderTexture* pasted[3] = {nullptr, hands() ? data->getSaveShowLeftShou() : data->getSaveShowLeftJiao(),
                                        hands() ? data->getSaveShowRightShou() : data->getSaveShowRightJiao()};
    ASSERT_TRUE(pasted[1] && pasted[2]);
    pasted_[1] = pasted[1];
    pasted_[2] = pasted[2];
    for (int side : {1, 2}) {
        ASSERT_TRUE(pasted[side]->isRunning()) << "side " << side << " is not on the showcase";
        EXPECT_TRUE(pasted[side]->isVisible());
        EXPECT_TRUE(showcasetest::drawnAsCaptured(pasted[side])) << "side " << side << " is mirrored";
    }
    expectShown(made, pasted);
    // ... and it is not what the layout draws there.
    for (int side : {1, 2}) {
        Node* holder = pasted[side]->getParent();
        EXPECT_GE(unlikeTheLayout(made, side, holder, hands() ? "pn_shou3/shou.png" : "pn_jiao3/jiao.png"), 20)
            << "side " << side << " looks as the layout draws it";
    }

    // A background, a table and a cushion; two locked ones opened by rewarded
    // videos (the house's while the platform has none, then the platform's).
    {
        Lent<ShowcasePlayer> show(game, platform);
        show->attach();
        // Nothing of the showcase lies over its background there, on either window.
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        const Vec2 sky(win.width * 0.73f, win.height * 0.92f);
        const engine::Color4B firstBackground = g().pixel(int(sky.x), int(sky.y));
        show->pick("bg", 3);
        EXPECT_FALSE(near(g().pixel(int(sky.x), int(sky.y)), firstBackground, 10)) << "the background did not change";
        screenShot("showcase-background");
        show->unlock(2);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(show->child->tapIcon(show->list(), 2, 0.8));
        EXPECT_EQ(data->getShowBG(), 2);
        EXPECT_EQ(show->background()->getPictureFile(), "pn_shou6/pn_zhuangban/pn_beijing2.jpg");
        ASSERT_TRUE(show->openList("zhuozi"));
        show->unlock(4);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(show->child->tapIcon(show->list(), 4, 0.8));
        EXPECT_EQ(show->node("zhuozi")->getPictureFile(), "pn_shou6/pn_zhuangban/pn_zhuozi4.png");
        show->pick("baozhen", 5);
        EXPECT_EQ(show->node("dianzi")->getPictureFile(), "pn_shou6/pn_zhuangban/pn_dianzi5.png");
        screenShot("showcase-dressed");
        if (hands()) {
            // The figurines: one carried across the table, the other turned round.
            Node* girl = show->node("girl");
            Node* man = show->node("man");
            const Vec2 girlWas = app::HeadlessHost::centreOf(girl);
            const float facing = man->getScaleX();
            child->drag(girlWas, girlWas + Vec2(140, 30), 30);
            EXPECT_GT(app::HeadlessHost::centreOf(girl).x, girlWas.x + 130);
            child->tap(man, 0.2);
            EXPECT_FLOAT_EQ(man->getScaleX(), -facing);
            screenShot("showcase-figurines");
        }
        // The list lies over none of what was made.
        expectShown(made, pasted);
        show->detach();
    }

    // Back to the choice, which starts the progress again.
    ChildPlay::markScreen();
    ASSERT_TRUE(child->tap(view->getUINode()->getChildByName(hands() ? "jiao" : "shou")));
    XuanZeView* again = waitForScreen<XuanZeView>(4.0, "choice");
    ASSERT_NE(again, nullptr);
    child->closeAdPopups();
    g().step(1.0);
    screenShot("choice-again");
    EXPECT_FALSE(data->getisLevel3());
    EXPECT_FALSE(data->getisLevel5());
    EXPECT_FALSE(data->getisLevel6());

    // The peak memory of the whole visit (the test's own screenshots and pixel
    // reads left out) and the pictures it decoded, written out for the figures; no
    // limit is checked here.
    const long peakKb = g().visitPeakKb();
    EXPECT_GT(peakKb, 0) << "no memory figures from the process";
    const std::string figures = "peak_rss_mb " + std::to_string(double(peakKb) / 1024) + "\nrss_at_end_mb " +
                                std::to_string(double(testsupport::residentKb()) / 1024) + "\npictures_decoded " +
                                std::to_string(engine::TextureCache::getInstance()->decodeCount()) + "\n";
    std::ofstream(g().outputDir() + "/peak-memory.txt") << figures;
    RecordProperty("peak_rss_mb", std::to_string(peakKb / 1024));
    std::printf("%s %s: %s", mode().name, GetParam().window.name, figures.c_str());
}

// Every shape of window; under the sanitizers, which make a run several times
// slower, the tablet and the phone only.
constexpr bool kSanitized = testsupport::kUnderAddressSanitizer;

std::vector<Run> runs() {
    std::vector<Run> all;
    for (bool desktop : {false, true})
        for (const Mode& mode : {Mode{"hands", 1, "shou"}, Mode{"feet", 2, "jiao"}}) {
            // The desktop stand-in at the tablet's and the phone's windows only: the
            // other shapes of window are the fake's, whose drawing is the same.
            if (kSanitized || desktop)
                for (const testsupport::WindowCase& window : testsupport::kWindows) all.push_back({mode, window, desktop});
            else
                for (const testsupport::WindowCase& window : testsupport::kEveryWindow) all.push_back({mode, window, desktop});
        }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeGame, ::testing::ValuesIn(runs()), [](const ::testing::TestParamInfo<Run>& info) {
    return std::string(info.param.mode.name) + "_" + testsupport::windowLabel(info.param.window) +
           (info.param.desktop ? "_Desktop" : "");
});

}  // namespace
}  // namespace wholegame
