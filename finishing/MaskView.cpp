/*
 * Opens a painting stage by loading the background and play layouts of the stored hand or foot
 * mode, laying the brush panel over them and preloading the sounds. The layouts and the panel are
 * children of the view, so the WeakPtr to the panel does not keep it alive.
 */
#include "finishing/MaskView.h"

#include "finishing/MaskToolView.h"
#include "framework/QuibData.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSoundManager.h"

MaskView* MaskView::MaskViewInstance = nullptr;

MaskView::~MaskView() {
    // A newer view may already have put itself here, so an older one clears the pointer only while
    // it still names itself.
    if (MaskViewInstance == this) MaskViewInstance = nullptr;
}

const MaskView::Layouts* MaskView::getLayouts(int mode) {
    static const Layouts kHands{"shou1_bj.csb", "shou1.csb", "shou1_ui.csb"};
    static const Layouts kFeet{"jiao1_bj.csb", "jiao1.csb", "jiao1_ui.csb"};
    return mode == 1 ? &kHands : mode == 2 ? &kFeet : nullptr;
}

void MaskView::onRun() {
    if (const Layouts* layouts = getLayouts(QuibData::getInstance()->getXuanZeType())) {
        engine::Node* bg = QuibReaderManager::getNodeFromStudio(layouts->background, ALIGN_CENTER, SCALE_BIG);
        setUIBgNode(bg);
        addChild(bg);
        engine::Node* ui = QuibReaderManager::getNodeFromStudio(layouts->play, ALIGN_CENTER, SCALE_SMALL);
        setUINode(ui);
        addChild(ui);
    }
    if (MaskToolView* tools = MaskToolView::create()) {
        panel = tools;
        addChild(tools);
    }
    onInitSound();
    MaskViewInstance = this;
}

void MaskView::onInitSound() {
    QuibSoundManager* sound = QuibSoundManager::getInstance();
    for (const char* file : {"pentou.mp3", "hecai.mp3", "tumo.mp3", "qubanshuang.mp3", "shua.mp3", "zhenglianqi.mp3",
                             "tuodongchenggong.mp3", "paopao.mp3", "shua.mp3"})
        sound->onPreloadEffect(file);
}
