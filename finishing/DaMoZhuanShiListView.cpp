#include "finishing/DaMoZhuanShiListView.h"

#include <string>

#include "finishing/DaMoZhuanShiListIconView.h"

const DaMoZhuanShiListView::Kind* DaMoZhuanShiListView::getKind(SHOU4_LIST kind) {
    static const Kind kKinds[] = {{"pn_zhijie_ui", "zhijia_icon", 5},
                                  {"pn_yanse_ui", "yanse_icon", 16},
                                  {"pn_huawen_ui", "huawen_icon", 16},
                                  {"pn_liangfen_ui", "liangfen_icon", 6},
                                  {"pn_zhuangshi_ui", "zhuangshi_icon", 10}};
    return kind >= 1 && kind <= 5 ? &kKinds[kind - 1] : nullptr;
}

void DaMoZhuanShiListView::onRun() { loadRightEdgeLayout(); }

void DaMoZhuanShiListView::onAddList(SHOU4_LIST kind) {
    const Kind* k = getKind(kind);
    fillVerticalList(
        kind, k ? k->last + 1 : 0, k ? k->iconName : "", [] { return DaMoZhuanShiListIconView::create(); },
        [k](int n) { return std::string("pn_shou3/pn_ui/") + k->stem + std::to_string(n) + ".png"; }, false);
}
