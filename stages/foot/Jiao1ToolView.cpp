#include "stages/foot/Jiao1ToolView.h"

#include <cstring>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibSoundManager.h"
#include "stages/foot/Jiao1View.h"

using engine::Node;
using engine::Vec2;

Jiao1ToolView* Jiao1ToolView::Jiao1ToolViewInstance = nullptr;

namespace {

const char* const kCream0 = "pn_jiao1/pn_shiyong/pn_jiaozhis0.png";
const char* const kCream = "pn_jiao1/pn_shiyong/pn_jiaozhis.png";
const char* const kSipi = "pn_jiao1/pn_jiao/pn_sipi.png";
const char* const kSipi0 = "pn_jiao1/pn_jiao/pn_sipi0.png";

bool is(const CareTool& tool, const char* name) { return std::strcmp(tool.name, name) == 0; }
bool above0(Node* n) { return n->getOpacity() > 0; }
bool at0(Node* n) { return n->getOpacity() == 0; }
bool below2(Node* n) { return n->getOpacity() < 2; }
std::string foot(const char* name) { return std::string("girl/jiaoshang/") + name; }

}  // namespace

Jiao1ToolView::~Jiao1ToolView() {
    if (Jiao1ToolViewInstance == this) Jiao1ToolViewInstance = nullptr;
}

void Jiao1ToolView::onRun() {
    CareToolView::onRun();
    Jiao1ToolViewInstance = this;
}

const std::vector<CareTool>& Jiao1ToolView::getTools() const {
    // The drag pictures are the hand stage's.
    static const std::vector<CareTool> tools = {
        {"xishouye", "", "pn_shou1/pn_shiyong/pn_shou.png", 0.5f, 0.5f, false, false, true},
        {"huasa1", "", "pn_shou1/pn_shiyong/pn_huasa1.png", 0.78f, 0.78f, false, false, false},
        {"maojin", "", "pn_shou1/pn_shiyong/pn_maojin.png", 0.23f, 0.5f, false, false, true},
        {"cuodao", "", "pn_shou1/pn_shiyong/pn_cuodao.png", 0.45f, 0.45f, false, false, false},
        {"xiaodushui", "", "pn_shou1/pn_shiyong/pn_niezi.png", 0.47f, 0.39f, false, false, false},
        {"yaogao", "", "pn_shou1/pn_shiyong/pn_yaogao.png", 0.5f, 0.5f, false, false, true},
        {"zhijin", "", "pn_shou1/pn_shiyong/pn_zhijin.png", 0.0f, 0.5f, false, false, false},
        {"meibai", "", "pn_shou1/pn_shiyong/pn_meibais1.png", 0.5f, -0.5f, false, false, true},
        {"huasa2", "", "pn_shou1/pn_shiyong/pn_huasa1.png", 0.78f, 0.78f, false, false, false},
        {"maojin2", "", "pn_shou1/pn_shiyong/pn_maojin.png", 0.23f, 0.5f, false, false, true},
        {"hufushuang", "", "", 0.5f, -0.5f, false, false, true},
    };
    return tools;
}

std::vector<std::string> Jiao1ToolView::getPainterKeys() const { return {kSipi, kCream0}; }

Jiao1View* Jiao1ToolView::view() const { return dynamic_cast<Jiao1View*>(getParent()); }

void Jiao1ToolView::onPickUp(const CareTool& tool, engine::Touch*) {
    if (is(tool, "xishouye")) {
        onSoapPickUp();
    } else if (is(tool, "huasa1") || is(tool, "huasa2")) {
        onSprayPickUp();
    } else if (is(tool, "cuodao")) {
        headOnEach(stage(foot("pao")), above0);
    } else if (is(tool, "xiaodushui")) {
        headOnEach(stage(foot("hong")), above0);
    } else if (is(tool, "zhijin")) {
        if (clockDone) {
            QuibEffectLayer::getInstance()->removeMoveHead();
            headOnEach(stage(foot("yaogao")), above0);
        }
    } else if (is(tool, "meibai")) {
        if (Jiao1View* v = view()) v->setWipedOintments(countChildren(stage(foot("yaogao")), at0));
    } else if (is(tool, "hufushuang")) {
        QuibEffectLayer::getInstance()->removeCricleHead();
    }
}

void Jiao1ToolView::onToolMove(const CareTool& tool, const Vec2& tip) {
    if (is(tool, "xishouye")) {
        Node* bubbles = stage(foot("paopao"));
        if (revealPop(bubbles, tip) > 0) {
            onPlayEffect("paopao.mp3");
            setStepFlag(0);
        }
        if (bubbles)
            for (Node* bubble : bubbles->getChildren())
                if (getIsClickNode(bubble, tip)) showFoam();
    } else if (is(tool, "huasa1")) {
        if (rinse(stage(foot("paopao")), tip) > 0) setStepFlag(1);
        revealFade(stage(foot("shuizhu")), tip, 100, false);
        fadeAway(stage(foot("zang")), 15);
    } else if (is(tool, "maojin")) {
        if (wipe(stage(foot("shuizhu")), tip, 100) > 0) setStepFlag(2);
    } else if (is(tool, "cuodao")) {
        Node* blisters = stage(foot("pao"));
        if (!blisters) return;
        for (Node* blister : blisters->getChildren()) {
            if (!above0(blister) || !getIsClickNodeRect(blister, tip, 20)) continue;
            setStepFlag(3);
            removeHead();
            if (rub(blister, 5)) headOnEach(blisters, above0);
            if (Node* dust = stage("lizhi"))
                for (Node* d : dust->getChildren()) d->setVisible(d->getTag() == blister->getTag() && above0(blister));
            onPlayEffect("chuodao.mp3");
        }
    } else if (is(tool, "xiaodushui")) {
        Node* spots = stage(foot("hong"));
        if (!spots) return;
        for (Node* spot : spots->getChildren()) {
            Node* blister = partner(stage(foot("pao")), spot);
            if (!above0(spot) || !getIsClickNodeRect(spot, tip, 20) || (blister && !at0(blister))) continue;
            setStepFlag(4);
            removeHead();
            if (rub(spot, 15)) headOnEach(spots, above0);
            onPlayEffect("tuomo.mp3");
        }
    } else if (is(tool, "yaogao")) {
        Node* blobs = stage(foot("yaogao"));
        if (!blobs) return;
        for (Node* blob : blobs->getChildren()) {
            Node* spot = partner(stage(foot("hong")), blob);
            if (blob->getOpacity() != 1 || !getIsClickNode(blob, tip) || (spot && !at0(spot))) continue;
            setStepFlag(5);
            blob->setOpacity(255);
            if (Node* mark = partner(stage(foot("danhong")), blob)) mark->setOpacity(0);
            onPlayEffect("tuodongchenggong.mp3");
        }
    } else if (is(tool, "zhijin")) {
        Node* blobs = stage(foot("yaogao"));
        if (!blobs) return;
        for (Node* blob : blobs->getChildren()) {
            if (blob->getOpacity() < 2 || !getIsClickNodeRect(blob, tip, 20)) continue;
            setStepFlag(6);
            removeHead();
            rub(blob, 15);
            onPlayEffect("shua.mp3");
        }
    } else {
        // The cream gate: the creams act only once every blob has been wiped.
        Jiao1View* v = view();
        if (!v || v->getWipedOintments() != kOintments) return;
        if (is(tool, "meibai")) {
            Node* layer = stage(foot("jiaoshi"));
            paint(layer, tip, kCream0, kCream);
            if (getIsClickNode(layer, tip)) {
                onPlayEffect("tumo.mp3");
                setStepFlag(6);
                ++creamStrokes;
            }
        } else if (is(tool, "huasa2")) {
            paint(stage(foot("jiaoshi")), tip, kCream0, kCream0);
            paint(stage(foot("sipi")), tip, kSipi, kSipi0);
            const int drops = revealFade(stage(foot("shuizhu")), tip, 100, false);
            if (drops > 0) setStepFlag(7);
            rinseDrops += drops;
        } else if (is(tool, "maojin2")) {
            if (wipe(stage(foot("shuizhu")), tip, 100) > 0) setStepFlag(8);
        } else if (is(tool, "hufushuang")) {
            if (fill(stage(foot("hufushuang")), tip)) setStepFlag(9);
        }
    }
}

bool Jiao1ToolView::onToolRelease(const CareTool& tool, engine::Touch*) {
    if (is(tool, "meibai") || is(tool, "huasa2")) {
        QuibDrawManager::getInstance()->onClearDrawImage(kSipi);
        QuibDrawManager::getInstance()->onClearDrawImage(kCream0);
        QuibDrawManager::getInstance()->onDrawEnd();
    }
    if (is(tool, "xishouye")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage(foot("paopao")), [](Node* n) { return n->getOpacity() == 255; }); }, "huasa1");
    } else if (is(tool, "huasa1")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage(foot("paopao")), below2); }, "maojin");
    } else if (is(tool, "maojin")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage(foot("shuizhu")), below2); }, "cuodao");
    } else if (is(tool, "cuodao")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage(foot("pao")), at0); }, "xiaodushui",
                          [this] { headOnEach(stage(foot("pao")), above0); });
    } else if (is(tool, "xiaodushui")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage(foot("hong")), at0); }, "yaogao",
                          [this] { headOnEach(stage(foot("hong")), above0); });
    } else if (is(tool, "zhijin")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage(foot("yaogao")), at0); }, "meibai");
    } else if (is(tool, "meibai")) {
        // The cream is absorbed at every release; the strokes count over all drags.
        if (Node* layer = stage(foot("jiaoshi")))
            layer->runAction(engine::Sequence::create(engine::FadeTo::create(0.5f, 1), engine::CallFunc::create([this] {
                resetLayer(stage(foot("jiaoshi")), kCream0, kCream0);
            })));
        scheduleStepCheck(tool.name, [this] { return creamStrokes >= kCreamStrokes; }, "huasa2");
    } else if (is(tool, "huasa2")) {
        scheduleStepCheck(tool.name, [this] {
            if (rinseDrops < kRinseDrops) return false;
            if (Node* skin = stage(foot("sipi"))) skin->runAction(engine::FadeTo::create(0.5f, 1));
            return true;
        }, "maojin2");
    } else if (is(tool, "maojin2")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage(foot("shuizhu")), below2); }, "hufushuang");
    }

    if (Node* dust = stage("lizhi"))
        for (Node* d : dust->getChildren()) d->setVisible(false);

    if (is(tool, "hufushuang")) {
        Node* cream = stage(foot("hufushuang"));
        if (cream && cream->getOpacity() == 255 && !circleShown_) {
            circleShown_ = true;
            QuibEffectLayer::getInstance()->addCricleHead(cream);
            onToolOut(tool.name, "");
        }
    } else if (is(tool, "yaogao")) {
        if (!clockStarted_ && allChildren(stage(foot("yaogao")), [](Node* n) { return n->getOpacity() == 255; }))
            onOintmentClock();
    }
    return false;
}

void Jiao1ToolView::onOintmentClock() {
    clockStarted_ = true;
    Node* clock = stage("pn_zhong");
    Node* hand = clock ? clock->getChildByName("biaozhen") : nullptr;
    auto done = [this] {
        onToolOut("yaogao", "zhijin");
        clockDone = true;
    };
    if (!clock || !hand) {
        done();
        return;
    }
    clock->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)),
        engine::CallFunc::create([this, clock, hand, done] {
            QuibSoundManager::getInstance()->onPlayLoopEffect("shizhong.mp3");
            if (Node* blobs = stage(foot("yaogao")))
                for (Node* blob : blobs->getChildren()) blob->runAction(engine::FadeTo::create(2.0f, 200));
            hand->runAction(engine::Sequence::create(
                engine::RotateBy::create(2.5f, 360.0f), engine::CallFunc::create([clock, done] {
                    QuibSoundManager::getInstance()->onStopLoopEffect("shizhong.mp3");
                    clock->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0.0f)));
                    done();
                })));
        })));
}
