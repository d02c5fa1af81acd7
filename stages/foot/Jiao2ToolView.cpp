/*
 * Runs the toenail care tools, each branch keyed on the tool's name. Moves work on the children of
 * layers under "jiao/" and set step flags; releases schedule a check on the same layer and name
 * the tool that comes next. The lotion and the skin cream end in their own ways, through
 * absorbOnce and onCreamRelease. Beyond its instance pointer the panel adds no state of its own,
 * so progress lives in the nodes and the inherited flags.
 */
#include "stages/foot/Jiao2ToolView.h"

#include "framework/QuibEffectLayer.h"
#include "stages/foot/Jiao2View.h"
#include "stages/care/CareStageView.h"

using engine::Node;
using engine::Vec2;

Jiao2ToolView* Jiao2ToolView::Jiao2ToolViewInstance = nullptr;

namespace {

const char* const kLotion0 = "pn_jiao2/pn_shiyong/pn_hufu0.png";
const char* const kLotion = "pn_jiao2/pn_shiyong/pn_hufu.png";

// Gives the path below this stage's foot node: foot("mao") is "jiao/mao".
std::string foot(const char* name) { return std::string("jiao/") + name; }

}  // namespace

Jiao2ToolView::~Jiao2ToolView() {
    // A panel that has since run keeps its pointer when this one is destroyed.
    if (Jiao2ToolViewInstance == this) Jiao2ToolViewInstance = nullptr;
}

void Jiao2ToolView::onRun() {
    CareToolView::onRun();
    Jiao2ToolViewInstance = this;
}

// Built on the first call and shared by all panels of this class. The names are the keys that the
// isTool branches and the scheduled next-tool names rely on, so a rename must be made in all of
// them.
const std::vector<CareTool>& Jiao2ToolView::getTools() const {
    static const std::vector<CareTool> tools = {
        {"xishouye", "", "pn_shou1/pn_shiyong/pn_shou.png", 0.5f, 0.5f, false, false, true},
        {"huasa", "", "pn_shou1/pn_shiyong/pn_huasa1.png", 0.78f, 0.78f, false, false, false},
        {"maojin", "", "pn_shou1/pn_shiyong/pn_maojin.png", 0.23f, 0.5f, false, false, true},
        {"guamaodao", "", "pn_shou2/pn_shiyong/pn_guamao.png", 0.26f, 0.5f, false, false, false},
        {"xiaodushui", "", "pn_shou2/pn_ui/pn_xijiashui1.png", 0.5f, 0.5f, false, false, false},
        {"zhijiajian", "", "pn_shou2/pn_shiyong/pn_zhijiaq1.png", 0, 0, false, true, false},
        {"cuodao", "", "pn_shou1/pn_shiyong/pn_cuodao.png", 0.45f, 0.45f, false, false, false},
        {"hufu", "", "pn_shou2/pn_shiyong/pn_hufu1.png", 0.5f, -0.5f, false, false, true},
        {"hufushuang", "", "", 0.5f, -0.5f, false, false, true},
    };
    return tools;
}

// The lotion's blank picture is the only painter key; paint and resetLayer below use the same one.
std::vector<std::string> Jiao2ToolView::getPainterKeys() const { return {kLotion0}; }

void Jiao2ToolView::onPickUp(const CareTool& tool, engine::Touch*) {
    if (isTool(tool, "xishouye")) {
        onSoapPickUp();
    } else if (isTool(tool, "huasa")) {
        onSprayPickUp();
    } else if (isTool(tool, "guamaodao")) {
        headOnEach(stage(foot("mao")), notGone);
    } else if (isTool(tool, "xiaodushui")) {
        headOnEach(stage(foot("zhijiayou")), notGone);
    } else if (isTool(tool, "zhijiajian")) {
        // Nails are picked out with shown here and tested with hidden on release, where the other
        // marked layers use notGone and gone. Change the two together.
        headOnEach(stage(foot("zhijiahuai")), shown);
    } else if (isTool(tool, "cuodao")) {
        headOnEach(stage(foot("liehen")), notGone);
    } else if (isTool(tool, "hufushuang")) {
        QuibEffectLayer::getInstance()->removeCricleHead();
    }
}

void Jiao2ToolView::onToolMove(const CareTool& tool, const Vec2& tip) {
    if (isTool(tool, "xishouye")) {
        soap(stage(foot("paopao")), tip, kStepSoap);
    } else if (isTool(tool, "huasa")) {
        spray(stage(foot("paopao")), stage(foot("shuizhu")), stage(foot("pn_zanghui")), tip, kStepSpray, false);
    } else if (isTool(tool, "maojin")) {
        // The flag needs at least one drop wiped by this move; passing over dry skin does not
        // count as using the towel.
        if (wipe(stage(foot("shuizhu")), tip, 100) > 0) setStepFlag(kStepTowel);
    } else if (isTool(tool, "guamaodao")) {
        // The shavings of a finished hair all go.
        rubPass(stage(foot("mao")), tip,
                {.flag = kStepScraper,
                 .sound = "guamao.mp3",
                 .side = 20,
                 .rehead = Rehead::None,
                 .dust = stage(foot("lizhi"))});
    } else if (isTool(tool, "xiaodushui")) {
        rubPass(stage(foot("zhijiayou")), tip, {.flag = kStepRemover, .sound = "tuomo.mp3", .side = 20});
    } else if (isTool(tool, "zhijiajian")) {
        // Takes two layers: the nails to clip, which the release check tests, and "zhijia", whose
        // children the stage hides at the start.
        clip(stage(foot("zhijiahuai")), stage(foot("zhijia")), tip, kStepClipper);
    } else if (isTool(tool, "cuodao")) {
        // The polish layer is passed as the gate, tying the file to the remover's result.
        rubPass(stage(foot("liehen")), tip,
                {.flag = kStepFile, .sound = "chuodao.mp3", .side = 20, .gate = stage(foot("zhijiayou"))});
    } else if (isTool(tool, "hufu")) {
        Node* layer = stage(foot("pn_hufu"));
        paint(layer, tip, kLotion0, kLotion);
        // The flag is set only when the tip is over the layer, and the release depends on it: a
        // drag that never touches the foot leaves the lotion step open.
        if (getIsClickNode(layer, tip)) {
            onPlayEffect("tumo.mp3");
            setStepFlag(kStepLotion);
        }
    } else if (isTool(tool, "hufushuang")) {
        CareStageView* view = getStageView();
        // The order matters: the view is tested for null first, and fill comes last so that it
        // changes nothing once the final tap is ready.
        if (view && !view->getTapReady() && fill(stage(foot("pn_hufushuang")), tip)) setStepFlag(kStepSkinCream);
    }
}

bool Jiao2ToolView::onToolRelease(const CareTool& tool, engine::Touch*) {
    if (isTool(tool, "xishouye")) {
        scheduleStepCheck(tool.name, allOf(foot("paopao"), fullyShown), "huasa");
    } else if (isTool(tool, "huasa")) {
        scheduleStepCheck(tool.name, allOf(foot("paopao"), pendingOrGone), "maojin");
    } else if (isTool(tool, "maojin")) {
        scheduleStepCheck(tool.name, allOf(foot("shuizhu"), pendingOrGone), "guamaodao");
    } else if (isTool(tool, "guamaodao")) {
        // The shavings go at once, whether or not the check then finds every hair gone.
        hideAll(stage(foot("lizhi")));
        scheduleStepCheck(tool.name, allOf(foot("mao"), gone), "xiaodushui");
    } else if (isTool(tool, "xiaodushui")) {
        scheduleStepCheck(tool.name, allOf(foot("zhijiayou"), gone), "zhijiajian");
    } else if (isTool(tool, "zhijiajian")) {
        scheduleStepCheck(tool.name, allOf(foot("zhijiahuai"), hidden), "cuodao");
    } else if (isTool(tool, "cuodao")) {
        scheduleStepCheck(tool.name, allOf(foot("liehen"), gone), "hufu");
    } else if (isTool(tool, "hufu")) {
        // Ends only after a move has put lotion on the foot, and only once.
        if (getStepFlag(kStepLotion))
            absorbOnce(stage(foot("pn_hufu")), [this] {
                // Runs after the lotion is absorbed: the layer is reset to the blank picture
                // first, and only then does the skin cream replace the lotion.
                resetLayer(stage(foot("pn_hufu")), kLotion0, kLotion0);
                onToolOut("hufu", "hufushuang");
            });
    } else if (isTool(tool, "hufushuang")) {
        onCreamRelease(tool, stage(foot("pn_hufushuang")));
    }
    return false;
}
