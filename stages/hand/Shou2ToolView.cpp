#include "stages/hand/Shou2ToolView.h"

#include <algorithm>
#include <cstring>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibEffectManager.h"
#include "framework/QuibSoundManager.h"
#include "stages/hand/Shou2View.h"

using engine::Node;
using engine::Vec2;

Shou2ToolView* Shou2ToolView::Shou2ToolViewInstance = nullptr;

namespace {

const char* const kLotion0 = "pn_shou2/pn_shiyong/pn_hushous0.png";
const char* const kLotion = "pn_shou2/pn_shiyong/pn_hushous.png";
const char* const kClipperOpen = "pn_shou2/pn_shiyong/pn_zhijiaq1.png";

bool is(const CareTool& tool, const char* name) { return std::strcmp(tool.name, name) == 0; }
bool above0(Node* n) { return n->getOpacity() > 0; }
bool at0(Node* n) { return n->getOpacity() == 0; }
bool shown(Node* n) { return n->isVisible(); }

void hideAll(Node* group) {
    if (group)
        for (Node* child : group->getChildren()) child->setVisible(false);
}

}  // namespace

Shou2ToolView::~Shou2ToolView() {
    if (Shou2ToolViewInstance == this) Shou2ToolViewInstance = nullptr;
}

void Shou2ToolView::onRun() {
    CareToolView::onRun();
    Shou2ToolViewInstance = this;
}

const std::vector<CareTool>& Shou2ToolView::getTools() const {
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

bool Shou2ToolView::basinGateOpen() const {
    Node* basin = stage("shou/shuipian/pn_lianpen");
    return !basin || basin->getOpacity() == 1;
}

void Shou2ToolView::onPickUp(const CareTool& tool, engine::Touch*) {
    Node* basin = stage("shou/shuipian/pn_lianpen");
    if ((is(tool, "shuipen") && !getStepFlag(0)) || is(tool, "beizi")) {
        if (Node* from = getDropNode(); from && basin) QuibEffectLayer::getInstance()->addMoveHead(from, basin);
    } else if (is(tool, "guamaodao")) {
        headOnFirst(stage("shou/mao"), above0);
    } else if (is(tool, "xijiashui")) {
        headOnFirst(stage("shou/zhijiayou"), above0);
    } else if (is(tool, "cuodao")) {
        headOnFirst(stage("shou/liehen"), above0);
    } else if (is(tool, "zhijiajian")) {
        headOnFirst(stage("shou/zhijiahuai"), shown);
    }
}

void Shou2ToolView::onToolMove(const CareTool& tool, const Vec2& tip) {
    engine::Sprite* copy = getDropingView();
    Node* basin = stage("shou/shuipian/pn_lianpen");
    if (is(tool, "shuipen")) {
        if (!copy || !copy->isVisible() || !basin || basin->getOpacity() != 1 || !getIsClickNode(basin, tip)) return;
        QuibEffectLayer::getInstance()->removeMoveHead();
        onPlayEffect("shourushuizhong.mp3");
        basin->setOpacity(255);
        if (Node* seen = stage("shou/pn_lianpan")) seen->setOpacity(255);
        if (Node* anchor = stage("lizhi"))
            if (engine::ParticleSystem* splash = engine::ParticleSystem::create("particle_shuihua.plist")) {
                splash->setPosition(Vec2(anchor->getContentSize().width / 2, anchor->getContentSize().height / 2));
                anchor->addChild(splash);
            }
        copy->setVisible(false);
        setStepFlag(0);
        return;
    }
    if (is(tool, "beizi")) {
        if (!copy || !copy->isVisible() || !basin || basin->getOpacity() != 255 || !getIsClickNode(basin, tip)) return;
        QuibEffectLayer::getInstance()->removeMoveHead();
        copy->setVisible(false);
        onPour();
        return;
    }
    if (!basinGateOpen()) return;

    if (is(tool, "maojin")) {
        const int wiped = wipe(stage("shou/shuizhu"), tip, 100, [this] {
            if (allChildren(stage("shou/shuizhu"), [](Node* d) { return d->getOpacity() != 255; }))
                if (Node* hand = stage("shou/pn_shou_2")) QuibEffectManager::getInstance()->addFinishedPar(hand);
        });
        if (wiped > 0) setStepFlag(2);
    } else if (is(tool, "guamaodao")) {
        Node* hairs = stage("shou/mao");
        if (!hairs) return;
        for (Node* hair : hairs->getChildren()) {
            if (!above0(hair) || !getIsClickNodeRect(hair, tip, 20)) continue;
            removeHead();
            setStepFlag(3);
            onPlayEffect("guamao.mp3");
            Node* shavings = stage("shou/lizhi");
            if (rub(hair, 15)) {
                hideAll(shavings);
            } else if (shavings) {
                for (Node* s : shavings->getChildren()) s->setVisible(s->getTag() == hair->getTag());
            }
        }
    } else if (is(tool, "xijiashui")) {
        Node* polish = stage("shou/zhijiayou");
        if (!polish) return;
        for (Node* nail : polish->getChildren()) {
            if (!above0(nail) || !getIsClickNode(nail, tip)) continue;
            removeHead();
            setStepFlag(5);
            onPlayEffect("tumo.mp3");
            if (rub(nail, 15)) headOnFirst(polish, above0);
        }
    } else if (is(tool, "cuodao")) {
        Node* cracks = stage("shou/liehen");
        if (!cracks) return;
        for (Node* crack : cracks->getChildren()) {
            Node* polish = partner(stage("shou/zhijiayou"), crack);
            if (!above0(crack) || !getIsClickNodeRect(crack, tip, 20) || (polish && !at0(polish))) continue;
            setStepFlag(4);
            removeHead();
            if (rub(crack, 5)) headOnFirst(cracks, above0);
            if (Node* dust = stage("shou/lizhi2"))
                for (Node* d : dust->getChildren()) d->setVisible(d->getTag() == crack->getTag() && above0(crack));
            onPlayEffect("chuodao.mp3");
        }
    } else if (is(tool, "zhijiajian")) {
        clip(stage("shou/zhijiahuai"), stage("shou/zhijia"), tip, 6);
    } else if (is(tool, "hushoushuang")) {
        Node* layer = stage("shou/hushoushuang");
        paint(layer, tip, kLotion0, kLotion);
        if (getIsClickNode(layer, tip)) {
            onPlayEffect("tumo.mp3");
            setStepFlag(7);
        }
    } else if (is(tool, "hufushuang")) {
        if (fill(stage("shou/hufushuang"), tip)) setStepFlag(8);
    }
}

void Shou2ToolView::onPour() {
    if (poured_) return;
    poured_ = true;
    Shou2View* v = view();
    Node* basin = stage("shou/shuipian");
    if (!basin) return;
    const std::vector<Vec2> none;
    const std::vector<Vec2>& spots = v ? v->getPetalSpots() : none;
    size_t index = 0;
    for (Node* petal : basin->getChildren()) {
        if (petal->getName() != "pn_huaban") continue;
        // A petal whose tag has no spot lands where the layout had it.
        // It keeps its place in the order of landing too.
        int order = petal->getTag();
        Vec2 spot(petal->getPositionX(), petal->getPositionY() - 1000);
        if (order >= 1 && static_cast<size_t>(order) <= spots.size()) {
            spot = spots[order - 1];
        } else {
            if (index < spots.size()) spot = spots[index];
            order = static_cast<int>(index) + 1;
        }
        ++index;
        ++petalsPoured_;
        petal->setOpacity(255);
        petal->runAction(engine::Sequence::create(engine::DelayTime::create(order * 0.2f),
                                                  engine::MoveTo::create(0.5f, spot),
                                                  engine::CallFunc::create([this] { onPetalLanded(); })));
    }
    if (petalsPoured_ == 0) onPetalLanded();
}

void Shou2ToolView::onPetalLanded() {
    ++petalsLanded;
    const int all = petalsPoured_ > 0 ? std::min(petalsPoured_, kPetals) : 1;
    if (petalsLanded != all) return;
    petalsLanded = 0;
    if (Shou2View* v = view()) v->onAddShiZhong();
    setStepFlag(1);
}

bool Shou2ToolView::onToolRelease(const CareTool& tool, engine::Touch*) {
    hideAll(stage("shou/lizhi2"));
    if (is(tool, "shuipen")) {
        scheduleStepCheck(tool.name, [this] {
            Node* seen = stage("shou/pn_lianpan");
            return seen && seen->getOpacity() == 255;
        }, "beizi");
    } else if (is(tool, "beizi")) {
        engine::Sprite* copy = getDropingView();
        if (copy && !copy->isVisible()) {
            // Poured: the cup stays empty and hidden and leaves; the soak brings the towel.
            copy->removeFromParent();
            setDropingView(nullptr);
            setDropNode(nullptr);
            scheduleStepCheck(tool.name, [] { return true; }, "");
            return true;
        }
    } else if (is(tool, "maojin")) {
        scheduleStepCheck(tool.name, [this] {
            return allChildren(stage("shou/shuizhu"), [](Node* d) { return d->getOpacity() != 255; });
        }, "guamaodao");
    } else if (is(tool, "guamaodao")) {
        hideAll(stage("shou/lizhi"));
        scheduleStepCheck(tool.name, [this] { return allChildren(stage("shou/mao"), at0); }, "xijiashui");
    } else if (is(tool, "xijiashui")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage("shou/zhijiayou"), at0); }, "cuodao");
    } else if (is(tool, "cuodao")) {
        scheduleStepCheck(tool.name, [this] { return allChildren(stage("shou/liehen"), at0); }, "zhijiajian");
    } else if (is(tool, "zhijiajian")) {
        scheduleStepCheck(tool.name, [this] {
            return allChildren(stage("shou/zhijiahuai"), [](Node* n) { return !n->isVisible(); });
        }, "hushoushuang");
    } else if (is(tool, "hushoushuang")) {
        // Ends only after a move has put lotion on the hand, and only once.
        Node* layer = stage("shou/hushoushuang");
        if (getStepFlag(7) && !lotionEnding_) {
            lotionEnding_ = true;
            auto finish = [this] {
                resetLayer(stage("shou/hushoushuang"), kLotion0, kLotion0);
                onToolOut("hushoushuang", "hufushuang");
            };
            if (layer) {
                layer->runAction(
                    engine::Sequence::create(engine::FadeTo::create(0.5f, 1), engine::CallFunc::create(finish)));
            } else {
                finish();
            }
        }
    } else if (is(tool, "hufushuang")) {
        Node* cream = stage("shou/hufushuang");
        if (cream && cream->getOpacity() == 255 && !circleShown_) {
            circleShown_ = true;
            QuibEffectLayer::getInstance()->addCricleHead(cream);
            onToolOut(tool.name, "");
        }
    }
    return false;
}
