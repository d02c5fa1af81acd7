/*
 * Runs the tools of a hand stage that opens with a soak: water fills a basin, petals fall in, and
 * the hand is then dried, groomed and creamed. The opacity of the basin node carries the state:
 * the water needs it pending, the cup needs it fully shown, and the tools after the cup act only
 * while it is pending or absent. Each release schedules the check that names the next tool, except
 * the cup's, since the towel comes with the soak started by the last petal.
 */
#include "stages/hand/Shou2ToolView.h"

#include <algorithm>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibEffectManager.h"
#include "framework/StepOpacity.h"
#include "stages/hand/Shou2View.h"

using engine::Node;
using engine::Vec2;

Shou2ToolView* Shou2ToolView::Shou2ToolViewInstance = nullptr;

namespace {

const char* const kLotion0 = "pn_shou2/pn_shiyong/pn_hushous0.png";
const char* const kLotion = "pn_shou2/pn_shiyong/pn_hushous.png";
const char* const kClipperOpen = "pn_shou2/pn_shiyong/pn_zhijiaq1.png";

}  // namespace

Shou2ToolView::~Shou2ToolView() {
    if (Shou2ToolViewInstance == this) Shou2ToolViewInstance = nullptr;
}

void Shou2ToolView::onRun() {
    CareToolView::onRun();
    Shou2ToolViewInstance = this;
}

const std::vector<CareTool>& Shou2ToolView::getTools() const {
    // The order of play comes from the names passed on release, not from this table: cuodao is
    // followed by zhijiajian there.
    static const std::vector<CareTool> tools = {
        {"shuipen", "", "", 0, 0, true, false, false},
        {"beizi", "beizi/huaban", "", 0, 0, true, false, false},
        {"maojin", "", "pn_shou1/pn_shiyong/pn_maojin.png", 0.23f, 0.5f, false, false, true},
        {"guamaodao", "", "pn_shou2/pn_shiyong/pn_guamao.png", 0.26f, 0.5f, false, false, false},
        {"xijiashui", "", "pn_shou1/pn_shiyong/pn_niezi.png", 0.47f, 0.39f, false, false, false},
        {"zhijiajian", "", kClipperOpen, 0, 0, false, true, false},
        {"cuodao", "", "pn_shou1/pn_shiyong/pn_cuodao.png", 0.45f, 0.45f, false, false, false},
        {"hushoushuang", "", "pn_shou1/pn_shiyong/pn_jiaozhishua.png", 0.0f, 0.5f, false, false, true},
        {"hufushuang", "", "", 0.5f, -0.5f, false, false, true},
    };
    return tools;
}

std::vector<std::string> Shou2ToolView::getPainterKeys() const { return {kLotion0}; }

Shou2View* Shou2ToolView::view() const { return dynamic_cast<Shou2View*>(getParent()); }

// Also true before any water is in, because pending is the basin's state then too. What keeps the
// towel back until the soak is over is the order of the tools; this test only shuts them out while
// the basin shows.
bool Shou2ToolView::basinGateOpen() const {
    Node* basin = stage("shou/shuipian/pn_lianpen");
    return !basin || basin->getOpacity() == kOpacityPending;
}

void Shou2ToolView::onPickUp(const CareTool& tool, engine::Touch*) {
    Node* basin = stage("shou/shuipian/pn_lianpen");
    // Once the water is in, its tool no longer points at the basin; the cup does at each pick-up.
    if ((isTool(tool, "shuipen") && !getStepFlag(kStepBasin)) || isTool(tool, "beizi")) {
        if (Node* from = getDropNode(); from && basin) QuibEffectLayer::getInstance()->addMoveHead(from, basin);
    } else if (isTool(tool, "guamaodao")) {
        headOnFirst(stage("shou/mao"), notGone);
    } else if (isTool(tool, "xijiashui")) {
        headOnFirst(stage("shou/zhijiayou"), notGone);
    } else if (isTool(tool, "cuodao")) {
        headOnFirst(stage("shou/liehen"), notGone);
    } else if (isTool(tool, "zhijiajian")) {
        // Looks for shown nodes, the counterpart of the hidden test that ends this step on
        // release.
        headOnFirst(stage("shou/zhijiahuai"), shown);
    }
}

void Shou2ToolView::onToolMove(const CareTool& tool, const Vec2& tip) {
    engine::Sprite* copy = getDropingView();
    Node* basin = stage("shou/shuipian/pn_lianpen");
    if (isTool(tool, "shuipen")) {
        // The basin must still be pending, so the water goes in once: the hit below makes it shown
        // and hides the copy, and later moves stop here.
        if (!copy || !copy->isVisible() || !basin || basin->getOpacity() != kOpacityPending ||
            !getIsClickNode(basin, tip))
            return;
        QuibEffectLayer::getInstance()->removeMoveHead();
        onPlayEffect("shourushuizhong.mp3");
        basin->setOpacity(kOpacityShown);
        // A node of its own, apart from the basin; the release check reads this one to bring the
        // cup.
        if (Node* seen = stage("shou/pn_lianpan")) seen->setOpacity(kOpacityShown);
        if (Node* anchor = stage("lizhi"))
            if (engine::ParticleSystem* splash = engine::ParticleSystem::create("particle_shuihua.plist")) {
                // A child's position counts from its parent's lower left corner, so half the size
                // is the centre: (100, 50) in a node of 200 by 100.
                splash->setPosition(Vec2(anchor->getContentSize().width / 2, anchor->getContentSize().height / 2));
                anchor->addChild(splash);
            }
        copy->setVisible(false);
        setStepFlag(kStepBasin);
        return;
    }
    if (isTool(tool, "beizi")) {
        // Without water the basin is not fully shown, so the cup pours nothing and its copy stays
        // visible, which the release reads as not poured.
        if (!copy || !copy->isVisible() || !basin || !fullyShown(basin) || !getIsClickNode(basin, tip)) return;
        QuibEffectLayer::getInstance()->removeMoveHead();
        // The hidden copy is the sign of a finished pour that onToolRelease looks for.
        copy->setVisible(false);
        onPour();
        return;
    }
    if (!basinGateOpen()) return;

    if (isTool(tool, "maojin")) {
        const int wiped = wipe(stage("shou/shuizhu"), tip, 100, [this] {
            // Tests every drop itself, so the sparkle waits until none is left at full opacity.
            if (allChildren(stage("shou/shuizhu"), notFullyShown))
                if (Node* hand = stage("shou/pn_shou_2")) QuibEffectManager::getInstance()->addFinishedPar(hand);
        });
        if (wiped > 0) setStepFlag(kStepTowel);
    } else if (isTool(tool, "guamaodao")) {
        // The shavings of a finished hair all go.
        rubPass(stage("shou/mao"), tip,
                {.flag = kStepScraper,
                 .sound = "guamao.mp3",
                 .side = 20,
                 .rehead = Rehead::None,
                 .dust = stage("shou/lizhi")});
    } else if (isTool(tool, "xijiashui")) {
        rubPass(stage("shou/zhijiayou"), tip, {.flag = kStepRemover, .sound = "tumo.mp3", .rehead = Rehead::First});
    } else if (isTool(tool, "cuodao")) {
        rubPass(stage("shou/liehen"), tip,
                {.flag = kStepFile, .sound = "chuodao.mp3", .amount = 5, .side = 20, .gate = stage("shou/zhijiayou"),
                 .rehead = Rehead::First, .dust = stage("shou/lizhi2")});
    } else if (isTool(tool, "zhijiajian")) {
        clip(stage("shou/zhijiahuai"), stage("shou/zhijia"), tip, kStepClipper);
    } else if (isTool(tool, "hushoushuang")) {
        Node* layer = stage("shou/hushoushuang");
        paint(layer, tip, kLotion0, kLotion);
        // The sound and the flag need a hit on the layer; the flag is what later allows the
        // release to end this step.
        if (getIsClickNode(layer, tip)) {
            onPlayEffect("tumo.mp3");
            setStepFlag(kStepLotion);
        }
    } else if (isTool(tool, "hufushuang")) {
        if (fill(stage("shou/hufushuang"), tip)) setStepFlag(kStepSkinCream);
    }
}

void Shou2ToolView::onPour() {
    // A second call would send the petals off again and count them twice.
    if (poured_) return;
    poured_ = true;
    Shou2View* v = view();
    Node* basin = stage("shou/shuipian");
    if (!basin) return;
    // Stands in when there is no view, so the loop needs no null test and every petal takes the
    // fallback.
    const std::vector<Vec2> none;
    const std::vector<Vec2>& spots = v ? v->getPetalSpots() : none;
    size_t index = 0;
    for (Node* petal : basin->getChildren()) {
        if (petal->getName() != "pn_huaban") continue;
        // A petal whose tag has no spot lands where the layout had it.
        // It keeps its place in the order of landing too.
        int order = petal->getTag();
        Vec2 spot(petal->getPositionX(), petal->getPositionY() - 1000);
        // Tags count from 1: tag 3 takes spots[2]. Tag 0 or one past the list goes to the branch
        // below.
        if (order >= 1 && static_cast<size_t>(order) <= spots.size()) {
            spot = spots[order - 1];
        } else {
            // Takes the spot at the petal's own place in the loop; only when the list is too short
            // does the petal fall 1000 straight down. The fifth petal, at index 4, gets order 5.
            if (index < spots.size()) spot = spots[index];
            order = static_cast<int>(index) + 1;
        }
        // Rises for tagged petals too, so the fallback place is the petal's place among all
        // petals.
        ++index;
        ++petalsPoured_;
        petal->setOpacity(kOpacityShown);
        // Petals land one after another: order 1 after 0.2 + 0.5 = 0.7 seconds, order 5 after 1.5.
        // No landing can come before the loop ends, so petalsPoured_ is complete when the first is
        // counted.
        petal->runAction(engine::Sequence::create(engine::DelayTime::create(order * 0.2f),
                                                  engine::MoveTo::create(0.5f, spot),
                                                  engine::CallFunc::create([this] { onPetalLanded(); })));
    }
    // With no petals nothing would ever land, so one landing is reported by hand and the soak
    // still starts.
    if (petalsPoured_ == 0) onPetalLanded();
}

void Shou2ToolView::onPetalLanded() {
    ++petalsLanded;
    // Waits for the petals really poured, but for no more than kPetals; 3 poured with a larger
    // kPetals means the third landing counts. With none poured the single call from onPour is
    // enough.
    const int all = petalsPoured_ > 0 ? std::min(petalsPoured_, kPetals) : 1;
    if (petalsLanded != all) return;
    petalsLanded = 0;
    if (Shou2View* v = view()) v->onAddShiZhong();
    setStepFlag(kStepPetals);
}

bool Shou2ToolView::onToolRelease(const CareTool& tool, engine::Touch*) {
    hideAll(stage("shou/lizhi2"));
    if (isTool(tool, "shuipen")) {
        scheduleStepCheck(tool.name, [this] {
            // The node has to exist: unlike the basin gate, this check fails without it.
            Node* seen = stage("shou/pn_lianpan");
            return seen && fullyShown(seen);
        }, "beizi");
    } else if (isTool(tool, "beizi")) {
        engine::Sprite* copy = getDropingView();
        // A cup that is still visible missed the basin and falls through to the ordinary release.
        if (copy && !copy->isVisible()) {
            // Poured: the cup stays empty and hidden and leaves; the soak brings the towel.
            copy->removeFromParent();
            // Both pointers are dropped along with the copy, since the removed node may be
            // destroyed and must not be used again.
            setDropingView(nullptr);
            setDropNode(nullptr);
            scheduleStepCheck(tool.name, [] { return true; }, "");
            return true;
        }
    } else if (isTool(tool, "maojin")) {
        // Any opacity below full is enough here, while the scraper, remover and file need their
        // nodes gone.
        scheduleStepCheck(tool.name, allOf("shou/shuizhu", notFullyShown), "guamaodao");
    } else if (isTool(tool, "guamaodao")) {
        hideAll(stage("shou/lizhi"));
        scheduleStepCheck(tool.name, allOf("shou/mao", gone), "xijiashui");
    } else if (isTool(tool, "xijiashui")) {
        scheduleStepCheck(tool.name, allOf("shou/zhijiayou", gone), "cuodao");
    } else if (isTool(tool, "cuodao")) {
        scheduleStepCheck(tool.name, allOf("shou/liehen", gone), "zhijiajian");
    } else if (isTool(tool, "zhijiajian")) {
        scheduleStepCheck(tool.name, allOf("shou/zhijiahuai", hidden), "hushoushuang");
    } else if (isTool(tool, "hushoushuang")) {
        // Ends only after a move has put lotion on the hand, and only once.
        if (getStepFlag(kStepLotion))
            absorbOnce(stage("shou/hushoushuang"), [this] {
                // Picture and key are the same, so the layer returns to its unpainted state before
                // the skin cream comes.
                resetLayer(stage("shou/hushoushuang"), kLotion0, kLotion0);
                onToolOut("hushoushuang", "hufushuang");
            });
    } else if (isTool(tool, "hufushuang")) {
        onCreamRelease(tool, stage("shou/hufushuang"));
    }
    return false;
}
