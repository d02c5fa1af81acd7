/*
 * Runs the hand care tools from soap to skin cream. A pick-up marks the work still left, each move
 * acts on the nodes under the tip and sets the tool's step flag, and a release schedules the check
 * that names the next tool. The ointment clock holds back the gauze, and the count of wiped blobs,
 * kept by the view, holds back the creams. Whitening and the second spray are judged by running
 * totals instead of by the state of their nodes.
 */
#include "stages/hand/Shou1ToolView.h"

#include "framework/QuibDrawManager.h"
#include "framework/QuibEffectLayer.h"
#include "stages/hand/Shou1View.h"

using engine::Node;
using engine::Vec2;

Shou1ToolView* Shou1ToolView::Shou1ToolViewInstance = nullptr;

namespace {

const char* const kMeibai0 = "pn_shou1/pn_shiyong/pn_meibai0.png";
const char* const kMeibai = "pn_shou1/pn_shiyong/pn_meibai.png";
const char* const kSipi = "pn_shou1/pn_shoushang/pn_sipi.png";
const char* const kSipi0 = "pn_shou1/pn_shoushang/pn_sipi0.png";
const char* const kSipihong = "pn_shou1/pn_shoushang/pn_sipihong.png";
const char* const kSipihong0 = "pn_shou1/pn_shoushang/pn_sipihong0.png";
const char* const kHushou0 = "pn_shou1/pn_shiyong/pn_hushou0.png";
const char* const kHushou = "pn_shou1/pn_shiyong/pn_hushou.png";

}  // namespace

Shou1ToolView::~Shou1ToolView() {
    if (Shou1ToolViewInstance == this) Shou1ToolViewInstance = nullptr;
}

void Shou1ToolView::onRun() {
    CareToolView::onRun();
    Shou1ToolViewInstance = this;
}

const std::vector<CareTool>& Shou1ToolView::getTools() const {
    // Completes the shared soap-to-towel list with this stage's two last creams. It is built on
    // the first call and reused, so the returned reference stays valid.
    static const std::vector<CareTool> tools = soapToTowelTools({
        {"hushoushuang", "", "pn_shou1/pn_shiyong/pn_jiaozhishua.png", 0.0f, 0.5f, false, false, true},
        {"hufushuang", "", "", 0.5f, -0.5f, false, false, true},
    });
    return tools;
}

// One key for each painted layer: the picture that every paint() call for that layer passes first.
// A new painted layer needs its key here too.
std::vector<std::string> Shou1ToolView::getPainterKeys() const { return {kMeibai0, kSipi, kSipihong, kHushou0}; }

Shou1View* Shou1ToolView::view() const { return dynamic_cast<Shou1View*>(getParent()); }

void Shou1ToolView::onPickUp(const CareTool& tool, engine::Touch*) {
    if (isTool(tool, "xishouye")) {
        onSoapPickUp();
    } else if (isTool(tool, "huasa1") || isTool(tool, "huasa2")) {
        onSprayPickUp();
    } else if (isTool(tool, "cuodao")) {
        headOnEach(stage("shou/laojian"), notGone);
    } else if (isTool(tool, "xiaodushui")) {
        headOnEach(stage("shou/hong"), notGone);
    } else if (isTool(tool, "zhijin")) {
        // Until the clock has ended the gauze marks nothing, and its moves do nothing either.
        if (clockDone) {
            QuibEffectLayer::getInstance()->removeMoveHead();
            headOnEach(stage("shou/yaogao"), notGone);
        }
    } else if (isTool(tool, "meibai")) {
        // The cream gate reads this stored count, which is refreshed only when the whitening cream
        // is picked up. With all 5 blobs gone it becomes 5 and the gate opens for the later tools
        // as well.
        if (Shou1View* v = view()) v->setWipedOintments(countChildren(stage("shou/yaogao"), gone));
    }
}

void Shou1ToolView::onToolMove(const CareTool& tool, const Vec2& tip) {
    if (isTool(tool, "xishouye")) {
        soap(stage("shou/paopao"), tip, kStepSoap);
    } else if (isTool(tool, "huasa1")) {
        spray(stage("shou/paopao"), stage("shou/shuizhu"), stage("shou/pn_ni"), tip, kStepSpray, true);
    } else if (isTool(tool, "maojin")) {
        // The flag needs a move that really wiped something; passing over the hand is not enough.
        if (wipe(stage("shou/shuizhu"), tip, 100) > 0) setStepFlag(kStepTowel);
    } else if (isTool(tool, "cuodao")) {
        rubPass(stage("shou/laojian"), tip,
                {.flag = kStepFile, .sound = "chuodao.mp3", .side = 20, .dust = stage("lizhi")});
    } else if (isTool(tool, "xiaodushui")) {
        rubPass(stage("shou/hong"), tip,
                {.flag = kStepDisinfectant, .sound = "tumo.mp3", .gate = stage("shou/laojian")});
    } else if (isTool(tool, "yaogao")) {
        placeOintment(stage("shou/yaogao"), stage("shou/hong"), stage("shou/danhong"), tip, kStepOintment);
    } else if (isTool(tool, "zhijin")) {
        if (!clockDone) return;
        rubPass(stage("shou/yaogao"), tip,
                {.flag = kStepGauze, .sound = "shua.mp3", .amount = 51, .rehead = Rehead::None});
    } else {
        // The cream gate: the creams act only once every blob has been wiped.
        Shou1View* v = view();
        // Every tool not named above ends up here, so the five after the gauze do nothing without
        // a view or with a count other than 5.
        if (!v || v->getWipedOintments() != kOintments) return;
        if (isTool(tool, "meibai")) {
            Node* layer = stage("shou/meibaishuang");
            paint(layer, tip, kMeibai0, kMeibai);
            if (getIsClickNode(layer, tip)) {
                onPlayEffect("tumo.mp3");
                setStepFlag(kStepWhitening);
                // Counts moves on the layer, not strokes, and is never set back: 30 moves in one
                // stroke and 20 in the next reach the 50 that the release check asks for.
                ++creamStrokes;
            }
        } else if (isTool(tool, "huasa2")) {
            // Same layer and key as the whitening cream, but painted with the key's own picture,
            // so the spray takes the cream off under the tip.
            paint(stage("shou/meibaishuang"), tip, kMeibai0, kMeibai0);
            paint(stage("shou/pn_sipi"), tip, kSipi, kSipi0);
            const int drops = revealFade(stage("shou/shuizhu"), tip, 100, true);
            if (drops > 0) setStepFlag(kStepSecondSpray);
            // Adds up over all moves and strokes; the release check passes at 20.
            rinseDrops += drops;
        } else if (isTool(tool, "maojin2")) {
            if (wipe(stage("shou/shuizhu"), tip, 100) > 0) setStepFlag(kStepSecondTowel);
        } else if (isTool(tool, "hushoushuang")) {
            Node* layer = stage("shou/hushoushuang");
            // Tag -1 is set once the cream has been absorbed; without this test a later stroke
            // would paint the finished layer again.
            if (!layer || layer->getTag() == -1) return;
            paint(layer, tip, kHushou0, kHushou);
            paint(stage("shou/pn_sipihong"), tip, kSipihong, kSipihong0);
            if (getIsClickNode(layer, tip)) {
                onPlayEffect("tumo.mp3");
                setStepFlag(kStepHandCream);
            }
        } else if (isTool(tool, "hufushuang")) {
            if (fill(stage("shou/hufushuang"), tip)) setStepFlag(kStepSkinCream);
        }
    }
}

bool Shou1ToolView::onToolRelease(const CareTool& tool, engine::Touch*) {
    if (isTool(tool, "meibai") || isTool(tool, "huasa2")) QuibDrawManager::getInstance()->onDrawEnd();

    if (isTool(tool, "xishouye")) {
        scheduleStepCheck(tool.name, allOf("shou/paopao", fullyShown), "huasa1");
    } else if (isTool(tool, "huasa1")) {
        // Foam may be pending or gone, but the dirt has to be gone. A layout without the dirt node
        // does not hold the step up.
        scheduleStepCheck(tool.name, [this] {
            Node* dirt = stage("shou/pn_ni");
            return allChildren(stage("shou/paopao"), pendingOrGone) && (!dirt || gone(dirt));
        }, "maojin");
    } else if (isTool(tool, "maojin")) {
        scheduleStepCheck(tool.name, allOf("shou/shuizhu", pendingOrGone), "cuodao");
    } else if (isTool(tool, "cuodao")) {
        // The last argument has something to mark only when the check fails: once every node is
        // gone, notGone picks none.
        scheduleStepCheck(tool.name, allOf("shou/laojian", gone), "xiaodushui",
                          [this] { headOnEach(stage("shou/laojian"), notGone); });
    } else if (isTool(tool, "xiaodushui")) {
        scheduleStepCheck(tool.name, allOf("shou/hong", gone), "yaogao",
                          [this] { headOnEach(stage("shou/hong"), notGone); });
    } else if (isTool(tool, "zhijin")) {
        scheduleStepCheck(tool.name, allOf("shou/yaogao", gone), "meibai");
    } else if (isTool(tool, "meibai")) {
        scheduleStepCheck(tool.name, [this] { return creamStrokes >= kCreamStrokes; }, "huasa2");
    } else if (isTool(tool, "huasa2")) {
        scheduleStepCheck(tool.name, [this] { return rinseDrops >= kRinseDrops; }, "maojin2");
    } else if (isTool(tool, "maojin2")) {
        // The same drops as the first towel's, brought back by the second spray.
        scheduleStepCheck(tool.name, allOf("shou/shuizhu", pendingOrGone), "hushoushuang");
    }

    // Done for every tool, so no dust of the file outlasts the release.
    hideAll(stage("lizhi"));

    if (isTool(tool, "hufushuang")) {
        onCreamRelease(tool, stage("shou/hufushuang"));
    } else if (isTool(tool, "hushoushuang")) {
        // Ends only after a move has put the cream on the hand, and only once.
        Shou1View* v = view();
        if (v && v->getWipedOintments() == kOintments && getStepFlag(kStepHandCream)) onHandCreamFinish();
    } else if (isTool(tool, "yaogao")) {
        // With even one blob not fully shown the clock does not start, and the ointment can be
        // used again.
        if (allChildren(stage("shou/yaogao"), fullyShown)) onOintmentClock();
    }
    return false;
}

// The work waits until the absorption ends. Each reset passes the picture the layer is to end
// with, then the key its strokes were painted under, so both skin layers finish on their "0"
// pictures even where no brush passed.
void Shou1ToolView::onHandCreamFinish() {
    absorbOnce(stage("shou/hushoushuang"), [this] {
        resetLayer(stage("shou/hushoushuang"), kHushou0, kHushou0);
        resetLayer(stage("shou/pn_sipihong"), kSipihong0, kSipihong);
        resetLayer(stage("shou/pn_sipi"), kSipi0, kSipi);
        // Locks the layer against the hand cream's moves before the next tool comes.
        if (Node* l = stage("shou/hushoushuang")) l->setTag(-1);
        onToolOut("hushoushuang", "hufushuang");
    });
}

void Shou1ToolView::onOintmentClock() {
    runOintmentClock("shou/yaogao", [this] {
        onToolOut("yaogao", "zhijin");
        // Set when the clock ends, not when it starts, so a gauze used early cannot wipe the
        // blobs.
        clockDone = true;
    });
}
