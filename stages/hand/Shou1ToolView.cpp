#include "stages/hand/Shou1ToolView.h"

#include <cstring>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibSoundManager.h"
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

bool is(const CareTool& tool, const char* name) { return std::strcmp(tool.name, name) == 0; }
bool above0(Node* n) { return n->getOpacity() > 0; }
bool at0(Node* n) { return n->getOpacity() == 0; }
bool below2(Node* n) { return n->getOpacity() < 2; }

}  // namespace

Shou1ToolView::~Shou1ToolView() {
    if (Shou1ToolViewInstance == this) Shou1ToolViewInstance = nullptr;
}

void Shou1ToolView::onRun() {
    CareToolView::onRun();
    Shou1ToolViewInstance = this;
}

const std::vector<CareTool>& Shou1ToolView::getTools() const {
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
        {"hushoushuang", "", "pn_shou1/pn_shiyong/pn_jiaozhishua.png", 0.0f, 0.5f, false, false, true},
        {"hufushuang", "", "", 0.5f, -0.5f, false, false, true},
    };
    return tools;
}

std::vector<std::string> Shou1ToolView::getPainterKeys() const { return {kMeibai0, kSipi, kSipihong, kHushou0}; }

Shou1View* Shou1ToolView::view() const { return dynamic_cast<Shou1View*>(getParent()); }

void Shou1ToolView::onPickUp(const CareTool& tool, engine::Touch*) {
    if (is(tool, "xishouye")) {
        onSoapPickUp();
    } else if (is(tool, "huasa1") || is(tool, "huasa2")) {
        onSprayPickUp();
    } else if (is(tool, "cuodao")) {
        headOnEach(stage("shou/laojian"), above0);
    } else if (is(tool, "xiaodushui")) {
        headOnEach(stage("shou/hong"), above0);
    } else if (is(tool, "zhijin")) {
        if (clockDone) {
            QuibEffectLayer::getInstance()->removeMoveHead();
            headOnEach(stage("shou/yaogao"), above0);
        }
    } else if (is(tool, "meibai")) {
        if (Shou1View* v = view()) v->setWipedOintments(countChildren(stage("shou/yaogao"), at0));
    }
}

void Shou1ToolView::onToolMove(const CareTool& tool, const Vec2& tip) {
    if (is(tool, "xishouye")) {
        Node* bubbles = stage("shou/paopao");
        if (revealPop(bubbles, tip) > 0) {
            onPlayEffect("paopao.mp3");
            setStepFlag(0);
        }
        if (bubbles)
            for (Node* bubble : bubbles->getChildren())
                if (getIsClickNode(bubble, tip)) showFoam();
    } else if (is(tool, "huasa1")) {
        if (rinse(stage("shou/paopao"), tip) > 0) setStepFlag(1);
        revealFade(stage("shou/shuizhu"), tip, 100, true);
        fadeAway(stage("shou/pn_ni"), 15);
    } else if (is(tool, "maojin")) {
        if (wipe(stage("shou/shuizhu"), tip, 100) > 0) setStepFlag(2);
    } else if (is(tool, "cuodao")) {
        Node* calluses = stage("shou/laojian");
        if (!calluses) return;
        for (Node* callus : calluses->getChildren()) {
            if (!above0(callus) || !getIsClickNodeRect(callus, tip, 20)) continue;
            setStepFlag(3);
            removeHead();
            if (rub(callus, 15)) headOnEach(calluses, above0);
            if (Node* dust = stage("lizhi"))
                for (Node* d : dust->getChildren()) d->setVisible(d->getTag() == callus->getTag() && above0(callus));
            onPlayEffect("chuodao.mp3");
        }
    } else if (is(tool, "xiaodushui")) {
        Node* spots = stage("shou/hong");
        if (!spots) return;
        for (Node* spot : spots->getChildren()) {
            Node* callus = partner(stage("shou/laojian"), spot);
            if (!above0(spot) || !getIsClickNode(spot, tip) || (callus && !at0(callus))) continue;
            setStepFlag(4);
            removeHead();
            if (rub(spot, 15)) headOnEach(spots, above0);
            onPlayEffect("tumo.mp3");
        }
    } else if (is(tool, "yaogao")) {
        Node* blobs = stage("shou/yaogao");
        if (!blobs) return;
        for (Node* blob : blobs->getChildren()) {
            Node* spot = partner(stage("shou/hong"), blob);
            if (blob->getOpacity() != 1 || !getIsClickNode(blob, tip) || (spot && !at0(spot))) continue;
            setStepFlag(5);
            blob->setOpacity(255);
            if (Node* mark = partner(stage("shou/danhong"), blob)) mark->setOpacity(0);
            onPlayEffect("tuodongchenggong.mp3");
        }
    } else if (is(tool, "zhijin")) {
        Node* blobs = stage("shou/yaogao");
        if (!clockDone || !blobs) return;
        for (Node* blob : blobs->getChildren()) {
            if (!above0(blob) || !getIsClickNode(blob, tip)) continue;
            removeHead();
            setStepFlag(6);
            rub(blob, 51);
            onPlayEffect("shua.mp3");
        }
    } else {
        // The cream gate: the creams act only once every blob has been wiped.
        Shou1View* v = view();
        if (!v || v->getWipedOintments() != kOintments) return;
        if (is(tool, "meibai")) {
            Node* layer = stage("shou/meibaishuang");
            paint(layer, tip, kMeibai0, kMeibai);
            if (getIsClickNode(layer, tip)) {
                onPlayEffect("tumo.mp3");
                setStepFlag(7);
                ++creamStrokes;
            }
        } else if (is(tool, "huasa2")) {
            paint(stage("shou/meibaishuang"), tip, kMeibai0, kMeibai0);
            paint(stage("shou/pn_sipi"), tip, kSipi, kSipi0);
            const int drops = revealFade(stage("shou/shuizhu"), tip, 100, true);
            if (drops > 0) setStepFlag(8);
            rinseDrops += drops;
        } else if (is(tool, "maojin2")) {
            if (wipe(stage("shou/shuizhu"), tip, 100) > 0) setStepFlag(9);
        } else if (is(tool, "hushoushuang")) {
            Node* layer = stage("shou/hushoushuang");
            if (!layer || layer->getTag() == -1) return;
            paint(layer, tip, kHushou0, kHushou);
            paint(stage("shou/pn_sipihong"), tip, kSipihong, kSipihong0);
            if (getIsClickNode(layer, tip)) {
                onPlayEffect("tumo.mp3");
                setStepFlag(10);
            }
        } else if (is(tool, "hufushuang")) {
            if (fill(stage("shou/hufushuang"), tip)) setStepFlag(11);
        }
    }
}

bool Shou1ToolView::onToolRelease(const CareTool& tool, engine::Touch*) {
    if (is(tool, "meibai") || is(tool, "huasa2")) QuibDrawManager::getInstance()->onDrawEnd();

    if (is(tool, "xishouye")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage("shou/paopao"), [](Node* n) { return n->getOpacity() == 255; }); }, "huasa1");
    } else if (is(tool, "huasa1")) {
        scheduleStepCheck(tool.name, [this] {
            Node* dirt = stage("shou/pn_ni");
            return allChildren(stage("shou/paopao"), below2) && (!dirt || at0(dirt));
        }, "maojin");
    } else if (is(tool, "maojin")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage("shou/shuizhu"), below2); }, "cuodao");
    } else if (is(tool, "cuodao")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage("shou/laojian"), at0); }, "xiaodushui",
                          [this] { headOnEach(stage("shou/laojian"), above0); });
    } else if (is(tool, "xiaodushui")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage("shou/hong"), at0); }, "yaogao",
                          [this] { headOnEach(stage("shou/hong"), above0); });
    } else if (is(tool, "zhijin")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage("shou/yaogao"), at0); }, "meibai");
    } else if (is(tool, "meibai")) {
        scheduleStepCheck(tool.name, [this] { return creamStrokes >= kCreamStrokes; }, "huasa2");
    } else if (is(tool, "huasa2")) {
        scheduleStepCheck(tool.name, [this] { return rinseDrops >= kRinseDrops; }, "maojin2");
    } else if (is(tool, "maojin2")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage("shou/shuizhu"), below2); }, "hushoushuang");
    }

    if (Node* dust = stage("lizhi"))
        for (Node* d : dust->getChildren()) d->setVisible(false);

    if (is(tool, "hufushuang")) {
        Node* cream = stage("shou/hufushuang");
        if (cream && cream->getOpacity() == 255 && !circleShown_) {
            circleShown_ = true;
            onToolOut(tool.name, "");
            QuibEffectLayer::getInstance()->addCricleHead(cream);
        }
    } else if (is(tool, "hushoushuang")) {
        // Ends only after a move has put the cream on the hand, and only once.
        Shou1View* v = view();
        if (v && v->getWipedOintments() == kOintments && getStepFlag(10) && !handCreamFinishing_) onHandCreamFinish();
    } else if (is(tool, "yaogao")) {
        if (!clockStarted_ && allChildren(stage("shou/yaogao"), [](Node* n) { return n->getOpacity() == 255; }))
            onOintmentClock();
    }
    return false;
}

void Shou1ToolView::onHandCreamFinish() {
    handCreamFinishing_ = true;
    Node* layer = stage("shou/hushoushuang");
    auto finish = [this] {
        resetLayer(stage("shou/hushoushuang"), kHushou0, kHushou0);
        resetLayer(stage("shou/pn_sipihong"), kSipihong0, kSipihong);
        resetLayer(stage("shou/pn_sipi"), kSipi0, kSipi);
        if (Node* l = stage("shou/hushoushuang")) l->setTag(-1);
        onToolOut("hushoushuang", "hufushuang");
    };
    if (!layer) {
        finish();
        return;
    }
    layer->runAction(engine::Sequence::create(engine::FadeTo::create(0.5f, 1), engine::CallFunc::create(finish)));
}

void Shou1ToolView::onOintmentClock() {
    clockStarted_ = true;
    Node* clock = stage("pn_zhong");
    Node* hand = clock ? clock->getChildByName("biaozhen") : nullptr;
    auto done = [this] {
        onToolOut("yaogao", "zhijin");
        clockDone = true;
    };
    if (!clock || !hand) {
        // Without the clock the ointment still works at once.
        done();
        return;
    }
    clock->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)),
        engine::CallFunc::create([this, clock, hand, done] {
            QuibSoundManager::getInstance()->onPlayLoopEffect("shizhong.mp3");
            if (Node* blobs = stage("shou/yaogao"))
                for (Node* blob : blobs->getChildren()) blob->runAction(engine::FadeTo::create(2.0f, 200));
            hand->runAction(engine::Sequence::create(
                engine::RotateBy::create(2.5f, 360.0f), engine::CallFunc::create([clock, done] {
                    QuibSoundManager::getInstance()->onStopLoopEffect("shizhong.mp3");
                    clock->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0.0f)));
                    done();
                })));
        })));
}
