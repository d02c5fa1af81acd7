/*
 * Runs the foot care tools through three callbacks that branch on the tool's name. A pick-up marks
 * the spots a tool has left to treat, a move changes the stage layers under the tip and sets the
 * tool's step flag, and a release tests the layers and names the tool that follows. Progress is
 * read mostly from the layers' child nodes; creamStrokes, rinseDrops and clockDone hold what those
 * nodes do not record. The wiped-ointment count is kept in the parent Jiao1View and gates the
 * later tools.
 */
#include "stages/foot/Jiao1ToolView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibEffectLayer.h"
#include "framework/StepOpacity.h"
#include "stages/foot/Jiao1View.h"

using engine::Node;
using engine::Vec2;

// Set in onRun and cleared by the destructor, so it is null until a panel has run.
Jiao1ToolView* Jiao1ToolView::Jiao1ToolViewInstance = nullptr;

namespace {

const char* const kCream0 = "pn_jiao1/pn_shiyong/pn_jiaozhis0.png";
const char* const kCream = "pn_jiao1/pn_shiyong/pn_jiaozhis.png";
const char* const kSipi = "pn_jiao1/pn_jiao/pn_sipi.png";
const char* const kSipi0 = "pn_jiao1/pn_jiao/pn_sipi0.png";

// Ointment blobs on the foot count once applied, even while they fade in.
bool applied(Node* n) { return n->getOpacity() >= kOpacityFadingIn; }
// Builds the path of a layer below the foot node: foot("hong") gives "girl/jiaoshang/hong". The
// dust layer "lizhi" is looked up without it.
std::string foot(const char* name) { return std::string("girl/jiaoshang/") + name; }

}  // namespace

Jiao1ToolView::~Jiao1ToolView() {
    // Clears the pointer only if it is still this panel's; a later panel's onRun may have replaced
    // it.
    if (Jiao1ToolViewInstance == this) Jiao1ToolViewInstance = nullptr;
}

void Jiao1ToolView::onRun() {
    CareToolView::onRun();
    Jiao1ToolViewInstance = this;
}

const std::vector<CareTool>& Jiao1ToolView::getTools() const {
    // The hand care stage's tools, without its hand cream.
    static const std::vector<CareTool> tools = soapToTowelTools({
        {"hufushuang", "", "", 0.5f, -0.5f, false, false, true},
    });
    return tools;
}

// These keys must match the third argument of the paint calls and the pictures cleared in
// onToolRelease.
std::vector<std::string> Jiao1ToolView::getPainterKeys() const { return {kSipi, kCream0}; }

// Null when there is no parent or it is of another type, so callers test the result.
Jiao1View* Jiao1ToolView::view() const { return dynamic_cast<Jiao1View*>(getParent()); }

void Jiao1ToolView::onPickUp(const CareTool& tool, engine::Touch*) {
    if (isTool(tool, "xishouye")) {
        onSoapPickUp();
    } else if (isTool(tool, "huasa1") || isTool(tool, "huasa2")) {
        onSprayPickUp();
    } else if (isTool(tool, "cuodao")) {
        headOnEach(stage(foot("pao")), notGone);
    } else if (isTool(tool, "xiaodushui")) {
        headOnEach(stage(foot("hong")), notGone);
    } else if (isTool(tool, "zhijin")) {
        // Until the ointment clock's callback has run, picking up the gauze leaves the marks as
        // they are.
        if (clockDone) {
            QuibEffectLayer::getInstance()->removeMoveHead();
            headOnEach(stage(foot("yaogao")), notGone);
        }
    } else if (isTool(tool, "meibai")) {
        // The count is taken here, at pick-up, and not updated during the drag. With four of five
        // blobs gone it stores 4, and the gate in onToolMove stays shut until a later pick-up of
        // this tool counts 5.
        if (Jiao1View* v = view()) v->setWipedOintments(countChildren(stage(foot("yaogao")), gone));
    } else if (isTool(tool, "hufushuang")) {
        QuibEffectLayer::getInstance()->removeCricleHead();
    }
}

void Jiao1ToolView::onToolMove(const CareTool& tool, const Vec2& tip) {
    if (isTool(tool, "xishouye")) {
        soap(stage(foot("paopao")), tip, kStepSoap);
    } else if (isTool(tool, "huasa1")) {
        spray(stage(foot("paopao")), stage(foot("shuizhu")), stage(foot("zang")), tip, kStepSpray, false);
    } else if (isTool(tool, "maojin")) {
        if (wipe(stage(foot("shuizhu")), tip, 100) > 0) setStepFlag(kStepTowel);
    } else if (isTool(tool, "cuodao")) {
        rubPass(stage(foot("pao")), tip,
                {.flag = kStepFile, .sound = "chuodao.mp3", .amount = 5, .side = 20, .dust = stage("lizhi")});
    } else if (isTool(tool, "xiaodushui")) {
        rubPass(stage(foot("hong")), tip,
                {.flag = kStepDisinfectant, .sound = "tuomo.mp3", .side = 20, .gate = stage(foot("pao"))});
    } else if (isTool(tool, "yaogao")) {
        placeOintment(stage(foot("yaogao")), stage(foot("hong")), stage(foot("danhong")), tip, kStepOintment);
    } else if (isTool(tool, "zhijin")) {
        // The live test is the local applied(), so a blob still fading in can already be wiped.
        rubPass(stage(foot("yaogao")), tip,
                {.flag = kStepGauze, .sound = "shua.mp3", .side = 20, .rehead = Rehead::None, .live = applied});
    } else {
        // The cream gate: the creams act only once every blob has been wiped.
        Jiao1View* v = view();
        // This return covers every tool handled below, not only the creams: the second spray and
        // second towel also do nothing without the view or the full count.
        if (!v || v->getWipedOintments() != kOintments) return;
        if (isTool(tool, "meibai")) {
            Node* layer = stage(foot("jiaoshi"));
            paint(layer, tip, kCream0, kCream);
            if (getIsClickNode(layer, tip)) {
                onPlayEffect("tumo.mp3");
                setStepFlag(kStepWhitening);
                // Counts moves over the layer, not drags: a drag ending at 49 falls short of
                // kCreamStrokes, and the first such move of the next drag makes 50.
                ++creamStrokes;
            }
        } else if (isTool(tool, "huasa2")) {
            paint(stage(foot("jiaoshi")), tip, kCream0, kCream0);
            paint(stage(foot("sipi")), tip, kSipi, kSipi0);
            // The result is the number of drops this move revealed, so the sum grows across drags:
            // moves giving 2, 3 and 1 reach kRinseDrops, which is 6.
            const int drops = revealFade(stage(foot("shuizhu")), tip, 100, false);
            if (drops > 0) setStepFlag(kStepSecondSpray);
            rinseDrops += drops;
        } else if (isTool(tool, "maojin2")) {
            if (wipe(stage(foot("shuizhu")), tip, 100) > 0) setStepFlag(kStepSecondTowel);
        } else if (isTool(tool, "hufushuang")) {
            if (fill(stage(foot("hufushuang")), tip)) setStepFlag(kStepSkinCream);
        }
    }
}

bool Jiao1ToolView::onToolRelease(const CareTool& tool, engine::Touch*) {
    // Only these two tools paint, so only their release clears the working pictures and ends the
    // drawing.
    if (isTool(tool, "meibai") || isTool(tool, "huasa2")) {
        QuibDrawManager::getInstance()->onClearDrawImage(kSipi);
        QuibDrawManager::getInstance()->onClearDrawImage(kCream0);
        QuibDrawManager::getInstance()->onDrawEnd();
    }
    if (isTool(tool, "xishouye")) {
        scheduleStepCheck(tool.name, allOf(foot("paopao"), fullyShown), "huasa1");
    } else if (isTool(tool, "huasa1")) {
        scheduleStepCheck(tool.name, allOf(foot("paopao"), pendingOrGone), "maojin");
    } else if (isTool(tool, "maojin")) {
        scheduleStepCheck(tool.name, allOf(foot("shuizhu"), pendingOrGone), "cuodao");
    } else if (isTool(tool, "cuodao")) {
        // The extra callback puts the marks back on the blisters that are not yet gone; the
        // disinfectant's check does the same for its own layer.
        scheduleStepCheck(tool.name, allOf(foot("pao"), gone), "xiaodushui",
                          [this] { headOnEach(stage(foot("pao")), notGone); });
    } else if (isTool(tool, "xiaodushui")) {
        scheduleStepCheck(tool.name, allOf(foot("hong"), gone), "yaogao",
                          [this] { headOnEach(stage(foot("hong")), notGone); });
    } else if (isTool(tool, "zhijin")) {
        scheduleStepCheck(tool.name, allOf(foot("yaogao"), gone), "meibai");
    } else if (isTool(tool, "meibai")) {
        // The cream is absorbed at every release; the strokes count over all drags.
        // Its working copy was cleared above, once: a stroke begun during the fade
        // keeps its first moves, and its next move shows them again.
        if (Node* layer = stage(foot("jiaoshi")))
            layer->runAction(engine::Sequence::create(
                engine::FadeTo::create(0.5f, kOpacityPending),
                engine::CallFunc::create([this] { showBlank(stage(foot("jiaoshi")), kCream0); })));
        // The lambda reads the counter when the check runs, not at the moment of release.
        scheduleStepCheck(tool.name, [this] { return creamStrokes >= kCreamStrokes; }, "huasa2");
    } else if (isTool(tool, "huasa2")) {
        scheduleStepCheck(tool.name, [this] {
            // This test also has an effect: once enough drops are out it starts fading the "sipi"
            // layer before it reports success. The early return keeps that layer untouched while
            // drops are short.
            if (rinseDrops < kRinseDrops) return false;
            if (Node* skin = stage(foot("sipi"))) skin->runAction(engine::FadeTo::create(0.5f, kOpacityPending));
            return true;
        }, "maojin2");
    } else if (isTool(tool, "maojin2")) {
        scheduleStepCheck(tool.name, allOf(foot("shuizhu"), pendingOrGone), "hufushuang");
    }

    // Runs on every release, whichever tool was held, so no filing dust outlasts the drag.
    hideAll(stage("lizhi"));

    if (isTool(tool, "hufushuang")) {
        onCreamRelease(tool, stage(foot("hufushuang")));
    } else if (isTool(tool, "yaogao")) {
        // The ointment schedules no step check: its step ends through the clock, which starts only
        // if every blob passes fullyShown at this release.
        if (allChildren(stage(foot("yaogao")), fullyShown)) onOintmentClock();
    }
    return false;
}

// The callback swaps the ointment for the gauze and then sets clockDone, which the gauze's pick-up
// tests before marking blobs.
void Jiao1ToolView::onOintmentClock() {
    runOintmentClock(foot("yaogao"), [this] {
        onToolOut("yaogao", "zhijin");
        clockDone = true;
    });
}
