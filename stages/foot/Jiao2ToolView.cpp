#include "stages/foot/Jiao2ToolView.h"

#include <cstring>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "framework/QuibEffectLayer.h"
#include "stages/foot/Jiao2View.h"
#include "stages/hand/CareStageView.h"

using engine::Node;
using engine::Vec2;

Jiao2ToolView* Jiao2ToolView::Jiao2ToolViewInstance = nullptr;

namespace {

const char* const kLotion0 = "pn_jiao2/pn_shiyong/pn_hufu0.png";
const char* const kLotion = "pn_jiao2/pn_shiyong/pn_hufu.png";

bool is(const CareTool& tool, const char* name) { return std::strcmp(tool.name, name) == 0; }
bool above0(Node* n) { return n->getOpacity() > 0; }
bool at0(Node* n) { return n->getOpacity() == 0; }
bool below2(Node* n) { return n->getOpacity() < 2; }
bool shown(Node* n) { return n->isVisible(); }
std::string foot(const char* name) { return std::string("jiao/") + name; }

void hideAll(Node* group) {
    if (group)
        for (Node* child : group->getChildren()) child->setVisible(false);
}

}  // namespace

Jiao2ToolView::~Jiao2ToolView() {
    if (Jiao2ToolViewInstance == this) Jiao2ToolViewInstance = nullptr;
}

void Jiao2ToolView::onRun() {
    CareToolView::onRun();
    Jiao2ToolViewInstance = this;
}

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

std::vector<std::string> Jiao2ToolView::getPainterKeys() const { return {kLotion0}; }

void Jiao2ToolView::onPickUp(const CareTool& tool, engine::Touch*) {
    if (is(tool, "xishouye")) {
        onSoapPickUp();
    } else if (is(tool, "huasa")) {
        onSprayPickUp();
    } else if (is(tool, "guamaodao")) {
        headOnEach(stage(foot("mao")), above0);
    } else if (is(tool, "xiaodushui")) {
        headOnEach(stage(foot("zhijiayou")), above0);
    } else if (is(tool, "zhijiajian")) {
        headOnEach(stage(foot("zhijiahuai")), shown);
    } else if (is(tool, "cuodao")) {
        headOnEach(stage(foot("liehen")), above0);
    } else if (is(tool, "hufushuang")) {
        QuibEffectLayer::getInstance()->removeCricleHead();
    }
}

void Jiao2ToolView::onToolMove(const CareTool& tool, const Vec2& tip) {
    if (is(tool, "xishouye")) {
        Node* bubbles = stage(foot("paopao"));
        if (revealPop(bubbles, tip) > 0) {
            onPlayEffect("paopao.mp3");
            setStepFlag(0);
        }
        if (bubbles)
            for (Node* bubble : bubbles->getChildren())
                if (getIsClickNode(bubble, tip)) showFoam();
    } else if (is(tool, "huasa")) {
        if (rinse(stage(foot("paopao")), tip) > 0) setStepFlag(1);
        revealFade(stage(foot("shuizhu")), tip, 100, false);
        fadeAway(stage(foot("pn_zanghui")), 15);
    } else if (is(tool, "maojin")) {
        if (wipe(stage(foot("shuizhu")), tip, 100) > 0) setStepFlag(2);
    } else if (is(tool, "guamaodao")) {
        Node* hairs = stage(foot("mao"));
        if (!hairs) return;
        for (Node* hair : hairs->getChildren()) {
            if (!above0(hair) || !getIsClickNodeRect(hair, tip, 20)) continue;
            removeHead();
            setStepFlag(3);
            onPlayEffect("guamao.mp3");
            Node* shavings = stage(foot("lizhi"));
            if (rub(hair, 15)) {
                hideAll(shavings);
            } else if (shavings) {
                for (Node* s : shavings->getChildren()) s->setVisible(s->getTag() == hair->getTag());
            }
        }
    } else if (is(tool, "xiaodushui")) {
        Node* polish = stage(foot("zhijiayou"));
        if (!polish) return;
        for (Node* nail : polish->getChildren()) {
            if (!above0(nail) || !getIsClickNodeRect(nail, tip, 20)) continue;
            removeHead();
            setStepFlag(4);
            if (rub(nail, 15)) headOnEach(polish, above0);
            onPlayEffect("tuomo.mp3");
        }
    } else if (is(tool, "zhijiajian")) {
        clip(stage(foot("zhijiahuai")), stage(foot("zhijia")), tip, 5);
    } else if (is(tool, "cuodao")) {
        Node* cracks = stage(foot("liehen"));
        if (!cracks) return;
        for (Node* crack : cracks->getChildren()) {
            Node* polish = partner(stage(foot("zhijiayou")), crack);
            if (!above0(crack) || !getIsClickNodeRect(crack, tip, 20) || (polish && !at0(polish))) continue;
            setStepFlag(6);
            removeHead();
            if (rub(crack, 15)) headOnEach(cracks, above0);
            onPlayEffect("chuodao.mp3");
        }
    } else if (is(tool, "hufu")) {
        Node* layer = stage(foot("pn_hufu"));
        paint(layer, tip, kLotion0, kLotion);
        if (getIsClickNode(layer, tip)) {
            onPlayEffect("tumo.mp3");
            setStepFlag(7);
        }
    } else if (is(tool, "hufushuang")) {
        CareStageView* view = getStageView();
        if (view && !view->getTapReady() && fill(stage(foot("pn_hufushuang")), tip)) setStepFlag(8);
    }
}

bool Jiao2ToolView::onToolRelease(const CareTool& tool, engine::Touch*) {
    if (is(tool, "xishouye")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage(foot("paopao")), [](Node* n) { return n->getOpacity() == 255; }); }, "huasa");
    } else if (is(tool, "huasa")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage(foot("paopao")), below2); }, "maojin");
    } else if (is(tool, "maojin")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage(foot("shuizhu")), below2); }, "guamaodao");
    } else if (is(tool, "guamaodao")) {
        hideAll(stage(foot("lizhi")));
        scheduleStepCheck(tool.name, [this] { return allChildren(stage(foot("mao")), at0); }, "xiaodushui");
    } else if (is(tool, "xiaodushui")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage(foot("zhijiayou")), at0); }, "zhijiajian");
    } else if (is(tool, "zhijiajian")) {
        scheduleStepCheck(tool.name, [this] {
            return allChildren(stage(foot("zhijiahuai")), [](Node* n) { return !n->isVisible(); });
        }, "cuodao");
    } else if (is(tool, "cuodao")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage(foot("liehen")), at0); }, "hufu");
    } else if (is(tool, "hufu")) {
        // Ends only after a move has put lotion on the foot, and only once.
        if (getStepFlag(7) && !lotionEnding_) {
            lotionEnding_ = true;
            auto finish = [this] {
                resetLayer(stage(foot("pn_hufu")), kLotion0, kLotion0);
                onToolOut("hufu", "hufushuang");
            };
            if (Node* layer = stage(foot("pn_hufu"))) {
                layer->runAction(
                    engine::Sequence::create(engine::FadeTo::create(0.5f, 1), engine::CallFunc::create(finish)));
            } else {
                finish();
            }
        }
    } else if (is(tool, "hufushuang")) {
        Node* cream = stage(foot("pn_hufushuang"));
        if (cream && cream->getOpacity() == 255 && !circleShown_) {
            circleShown_ = true;
            QuibEffectLayer::getInstance()->addCricleHead(cream);
            onToolOut(tool.name, "");
        }
    }
    return false;
}
