#include "finishing/DressListView.h"

#include <string>
#include <vector>

#include "finishing/DressListIconView.h"
#include "finishing/ShowcaseLists.h"

const DressListView::Kind* DressListView::getKind(DRESS_LIST kind) {
    static const Kind kKinds[] = {{1, 10, "lk_toufa_ui", "dressup_toufa_icon"},
                                  {2, 8, "lk_lianyi_ui", "dressup_yifu_icon"},
                                  {3, 10, "lk_xie_ui", "dressup_xiezi_icon"},
                                  {4, 10, "lk_toushi_ui", "dressup_toushi_icon"},
                                  {6, 10, "lk_xianglian_ui", "dressup_xianglian_icon"},
                                  {8, 10, "lk_bao_ui", "dressup_shouchi_icon"},
                                  {9, 8, "lk_shangyi_ui", "dressup_shangyi_icon"},
                                  {10, 8, "lk_xiayi_ui", "dressup_xiayi_icon"}};
    for (const Kind& k : kKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

void DressListView::onRun() { ShowcaseLists::loadListLayout(this); }

void DressListView::onDropListMoved(engine::Touch* touch) { onDropMove(touch); }

void DressListView::onAddList(DRESS_LIST kind) {
    std::vector<QuibListIconView*> icons;
    const Kind* k = getKind(kind);
    if (k)
        for (int number = 0; number <= k->last; ++number) {
            DressListIconView* icon = DressListIconView::create();
            if (!icon) continue;
            icon->setIconName(k->iconName);
            icon->setIconNum(number);
            icon->setIconStyle(kind);
            icon->setListView(this);
            icon->addFile(std::string("lk_2/lk_ui/") + k->stem + std::to_string(number) + ".png", nullptr);
            icon->retain();
            icons.push_back(icon);
        }
    addIconView(icons, LIST_DIRECTION_VERTICAL);
    setIsDroped(k != nullptr);
    onListVisible(true, 0);
    onRunEndSlideStart();
}
