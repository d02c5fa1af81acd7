// The workshop's nail-art list: built hidden and empty with the screen, so it
// takes no touch; filled on request with one of the five icon lists, whose icons
// store the nail shape, colour or pattern they stand for.

#include <ostream>

#include "WorkshopFixture.h"
#include "engine/Touch.h"
#include "finishing/DaMoZhuanShiListIconView.h"
#include "finishing/DaMoZhuanShiListView.h"

namespace gemtest {
namespace {

TEST_F(WorkshopTest, TheListIsThereHiddenAndEmptyAndTakesNoTouch) {
    ASSERT_NE(open(), nullptr);
    DaMoZhuanShiListView* list = view->getListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), view);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(list->getIcons().empty());
    EXPECT_EQ(list->getTableView(), nullptr);
    ASSERT_NE(list->getUINode()->getChildByName("quyu"), nullptr);
    // The touch is built by hand and passed straight to the list, so the refusal is the list's own
    // answer and does not depend on how touches are dispatched.
    engine::Touch touch(0, centre(list->getUINode()->getChildByName("quyu")));
    EXPECT_FALSE(list->onTouchBegan(&touch, nullptr));
    // A stone under the same finger still comes up: the list is not in the way.
    down(stone(4));
    // Read while the finger is still down, since this is the node being dragged; the release comes
    // only after the check.
    EXPECT_NE(view->getDropNode(), nullptr);
    up(0.5);
}

// One list kind and what onAddList must build for it. With icons at 0 the two strings are never
// compared.
struct ListCase {
    int kind;
    size_t icons;
    const char* firstFile;
    const char* iconName;
};
// GoogleTest finds this by argument-dependent lookup, so it stays in the struct's namespace;
// without it a failure would print the case as raw bytes.
void PrintTo(const ListCase& c, std::ostream* out) { *out << "kind " << c.kind; }

// WithParamInterface adds GetParam() without a second Test base, which TestWithParam would bring
// in beside the fixture's own.
class WorkshopList : public WorkshopTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(WorkshopList, EachKindBuildsItsIconsFromZero) {
    ASSERT_NE(open(), nullptr);
    const ListCase& c = GetParam();
    view->onAddList(c.kind);
    DaMoZhuanShiListView* list = view->getListView();
    ASSERT_EQ(list->getIcons().size(), c.icons);
    // Kinds with no icons stop here, because front() and back() on an empty vector are undefined.
    if (c.icons == 0) return;
    QuibListIconView* first = list->getIcons().front();
    EXPECT_EQ(first->getFileName(), c.firstFile);
    EXPECT_EQ(first->getIconName(), c.iconName);
    EXPECT_EQ(first->getIconNum(), 0);
    EXPECT_EQ(first->getIconStyle(), c.kind);
    EXPECT_EQ(first->getListView(), list);
    // Icon numbers start at zero, so a list of 17 ends at 16.
    EXPECT_EQ(list->getIcons().back()->getIconNum(), int(c.icons) - 1);
    EXPECT_FALSE(list->getIsDroped());
    EXPECT_TRUE(list->isVisible());
}

// Kinds 0 and 6 lie just outside the five real lists and must build nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WorkshopList,
    ::testing::Values(ListCase{1, 6, "pn_shou3/pn_ui/pn_zhijie_ui0.png", "zhijia_icon"},
                      ListCase{2, 17, "pn_shou3/pn_ui/pn_yanse_ui0.png", "yanse_icon"},
                      ListCase{3, 17, "pn_shou3/pn_ui/pn_huawen_ui0.png", "huawen_icon"},
                      ListCase{4, 7, "pn_shou3/pn_ui/pn_liangfen_ui0.png", "liangfen_icon"},
                      ListCase{5, 11, "pn_shou3/pn_ui/pn_zhuangshi_ui0.png", "zhuangshi_icon"},
                      ListCase{0, 0, "", ""}, ListCase{6, 0, "", ""}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return "Kind" + std::to_string(info.param.kind); });

// The style picks the list and the number is the icon's index in it, from zero.
struct ClickCase {
    int style, number;
    int shape, colour, pattern, glitter, decoration;  // QuibData afterwards
};
void PrintTo(const ClickCase& c, std::ostream* out) { *out << "style " << c.style << " icon " << c.number; }

class WorkshopIconClick : public WorkshopTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(WorkshopIconClick, AnIconStoresWhatItStandsFor) {
    ASSERT_NE(open(), nullptr);
    const ClickCase& c = GetParam();
    QuibData* d = QuibData::getInstance();
    // All five fields start at 9, a value no case expects a click to store, so a field still at 9
    // afterwards was left alone. A new case for icon 9 would need another marker.
    d->setShou3XingZhuang(9);
    d->setShou3YanSe(9);
    d->setShou3HuaWen(9);
    d->setShou3LiangFen(9);
    d->setShou3ZhuangShi(9);
    view->onAddList(c.style);
    QuibListIconView* icon = view->getListView()->getIcons().at(size_t(c.number));
    icon->onClick();
    game->step(1.0);  // a shape's flight, if any, lands on nothing here
    EXPECT_EQ(d->getShou3XingZhuang(), c.shape);
    EXPECT_EQ(d->getShou3YanSe(), c.colour);
    EXPECT_EQ(d->getShou3HuaWen(), c.pattern);
    EXPECT_EQ(d->getShou3LiangFen(), c.glitter);
    EXPECT_EQ(d->getShou3ZhuangShi(), c.decoration);
}

// In styles 1 to 3 icon 0 stores 1, while the other icons tried store their own number: style 2
// icon 5 gives colour 5, icon 0 gives colour 1. The icons tried in styles 4 and 5 change none of
// the five fields.
INSTANTIATE_TEST_SUITE_P(Icons, WorkshopIconClick,
                         ::testing::Values(ClickCase{1, 3, 3, 9, 9, 9, 9}, ClickCase{1, 0, 1, 9, 9, 9, 9},
                                           ClickCase{2, 5, 9, 5, 9, 9, 9}, ClickCase{2, 0, 9, 1, 9, 9, 9},
                                           ClickCase{3, 16, 9, 9, 16, 9, 9}, ClickCase{3, 0, 9, 9, 1, 9, 9},
                                           ClickCase{4, 2, 9, 9, 9, 9, 9}, ClickCase{5, 4, 9, 9, 9, 9, 9}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             // Names must be unique within the suite, so both numbers go in, as in
                             // Style3Icon16.
                             return "Style" + std::to_string(info.param.style) + "Icon" +
                                    std::to_string(info.param.number);
                         });

}  // namespace
}  // namespace gemtest
