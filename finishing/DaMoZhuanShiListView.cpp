/*
 * Loads the list's frame and fills it on request. onAddList looks up the picture stem and last
 * number of a kind, builds one icon per number, and hands them to the base class before the slide
 * starts.
 */
#include "finishing/DaMoZhuanShiListView.h"

#include <string>
#include <vector>

#include "finishing/DaMoZhuanShiListIconView.h"
#include "framework/QuibReaderManager.h"

const DaMoZhuanShiListView::Kind* DaMoZhuanShiListView::getKind(SHOU4_LIST kind) {
    static const Kind kKinds[] = {{"pn_zhijie_ui", "zhijia_icon", 5},
                                  {"pn_yanse_ui", "yanse_icon", 16},
                                  {"pn_huawen_ui", "huawen_icon", 16},
                                  {"pn_liangfen_ui", "liangfen_icon", 6},
                                  {"pn_zhuangshi_ui", "zhuangshi_icon", 10}};
    // Kinds count from 1 and the table from 0, so kind 2 reads entry 1.
    return kind >= 1 && kind <= 5 ? &kKinds[kind - 1] : nullptr;
}

void DaMoZhuanShiListView::onRun() {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("frame_list.csb", ALIGN_RIGHT_BOTTOM, SCALE_FULL_HEIGHT, 768, 1024);
    setUINode(ui);
    addChild(ui);
}

void DaMoZhuanShiListView::onAddList(SHOU4_LIST kind) {
    std::vector<QuibListIconView*> icons;
    if (const Kind* k = getKind(kind))
        for (int n = 0; n <= k->last; ++n) {
            DaMoZhuanShiListIconView* icon = DaMoZhuanShiListIconView::create();
            if (!icon) continue;
            icon->setIconName(k->iconName);
            icon->setIconNum(n);
            icon->setIconStyle(kind);
            icon->setListView(this);
            // The last number is included: kind 1 runs from pn_zhijie_ui0.png to
            // pn_zhijie_ui5.png, six icons.
            icon->addFile(std::string("pn_shou3/pn_ui/") + k->stem + std::to_string(n) + ".png", nullptr);
            // The vector holds plain pointers, which keep nothing alive, so each icon gets a
            // reference of its own.
            icon->retain();
            icons.push_back(icon);
        }
    addIconView(icons, LIST_DIRECTION_VERTICAL);
    setIsDroped(false);
    onListVisible(true, 0);
    onRunEndSlideStart();
}
