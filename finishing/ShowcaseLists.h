#pragma once
// What the two showcases (hands: ShowView, feet: ShowJiaoView) share: their three
// icon lists, the choice an icon makes, and the category buttons that open a list.
//
//   kind 1 backgrounds  "pn_shou6/pn_ui/pn_beijing_ui" n  "show_cj_icon"       ShowBG       addShowScene
//   kind 2 tables       "pn_shou6/pn_ui/pn_zhuozi_ui" n   "show_zhuozi_icon"   ShowZhuoZhi  addShowZhuoZhi
//   kind 3 cushions     "pn_shou6/pn_ui/pn_dianzi_ui" n   "show_baozhen_icon"  ShowBaoZhen  addShowBaoZhen
//
// Seven icons a list, numbered 0 to 6; the icon's style is its list's kind. Both
// showcases use the same icon names, so one unlock (icons 2, 4 and 6) opens the
// icon on both for the rest of the run.

#include "engine/Math.h"

namespace engine {
class Node;
}
class QuibBaseView;
class QuibListIconView;
class SaveFaceView;

class ShowcaseLists {
public:
    static constexpr int kIconCount = 7;
    static constexpr int kBackgrounds = 1;
    static constexpr int kTables = 2;
    static constexpr int kCushions = 3;

    struct Kind {
        const char* iconStem;  // icon pictures: stem + number + ".png"
        const char* iconName;  // for the locks
    };
    // Null for a kind outside 1 to 3.
    static const Kind* getKind(int kind);

    // The choice of a tapped icon on its showcase: icon n > 0 stores n and flies to
    // its place, where picture n goes on with a sparkle when it lands; icon 0 stores
    // 1 and puts picture 1 on at once. Nothing without a screen or for another style.
    static void choose(SaveFaceView* screen, QuibListIconView* icon);

    // The category button under the point ("ui" of the tool layout: "bg" 1,
    // "zhuozi" 2, "baozhen" 3, tested in that order), or 0.
    static int categoryAt(QuibBaseView* toolView, const engine::Vec2& point);
    // Stops the category panel "ui" and scales it to `scale` in 0.3 s.
    static void scaleCategories(QuibBaseView* toolView, float scale);

    // While the menu's column is folded out over the showcase, the category panel
    // shrinks away under it (and comes back when it folds in), so no two buttons
    // lie on each other. Registered from the tool view's entry, dropped at its exit.
    static void followMenu(QuibBaseView* toolView);
    static void stopFollowingMenu(QuibBaseView* toolView);

    static constexpr float kCategoryScaleSeconds = 0.3f;
};
