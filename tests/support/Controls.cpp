/*
 * Gathers the boxes of the tappable things now on screen and turns bad placements into test
 * failures. shownControls collects from the menu layer, the main layer's children and the photo
 * popup; add() drops whatever seen() rejects before drawnBox() measures it. controlFaults then
 * compares those boxes with the window, the banner's band and one another, and
 * expectControlsInside hands the result to gtest. Nothing is kept between calls: the scene is read
 * afresh, and the one thing moved in it, the more-apps button, is put back.
 */
#include "support/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/KVAppHomeView.h"
#include "ads/KVAppZhuAnNiuView.h"
#include "engine/Director.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "finishing/ShowJiaoToolView.h"
#include "finishing/ShowJiaoView.h"
#include "finishing/ShowToolView.h"
#include "finishing/ShowView.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibListView.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibUiLayer.h"
#include "menus/HomeView.h"
#include "menus/MapView.h"
#include "menus/PrintScreenView.h"
#include "menus/XuanZeView.h"
#include "stages/care/CareToolView.h"

namespace testsupport {

namespace {

using engine::Node;
using engine::Rect;

// Null for a missing view, a view without a UI node or an unknown name; seen() takes null too, so
// callers pass the result on unchecked.
Node* layoutChild(QuibBaseView* view, const char* name) {
    Node* ui = view ? view->getUINode() : nullptr;
    return ui ? ui->getChildByName(name) : nullptr;
}

// Shown to the eye: itself and every ancestor visible, not faded to a pending 1 or
// less, and not shrunk away.
bool seen(const Node* n) {
    if (!n || !n->isVisibleInTree()) return false;
    for (const Node* p = n; p; p = p->getParent())
        if (p->getOpacity() <= 1 || p->getScaleX() == 0 || p->getScaleY() == 0) return false;
    // Catches scales that are tiny but not exactly zero, which the loop above lets through.
    const Rect box = n->getWorldBoundingBox();
    return box.size.width >= 1 && box.size.height >= 1;
}

// The box of what the node draws in the window: for a picture, its opaque part
// (pictures keep a transparent margin for their shadow and pulse); for anything
// else, its bounding box.
Rect drawnBox(const Node* n) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(n);
    engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return n->getWorldBoundingBox();
    const Rect& rect = sprite->getTextureRect();
    const int tw = texture->getPixelsWide(), th = texture->getPixelsHigh();
    // The left edge is cut down and the right edge rounded up, so a partly covered texel counts;
    // the clamp keeps the indices inside the texture.
    const int c0 = std::clamp(int(rect.getMinX()), 0, tw), c1 = std::clamp(int(std::ceil(rect.getMaxX())), 0, tw);
    const int r0 = std::clamp(int(rect.getMinY()), 0, th), r1 = std::clamp(int(std::ceil(rect.getMaxY())), 0, th);
    const std::vector<uint8_t>& rgba = texture->getPixels();
    // The scan below reads four bytes a pixel without further checks, so a short buffer or an
    // empty rectangle has to leave here.
    if (rgba.size() < size_t(tw) * th * 4 || c1 <= c0 || r1 <= r0) return n->getWorldBoundingBox();
    // Starts inside out, so the first opaque pixel sets all four edges, and right < left
    // afterwards means none was found.
    int left = c1, right = c0 - 1, top = r1, bottom = r0 - 1;  // rows counted from the top
    for (int row = r0; row < r1; ++row)
        for (int col = c0; col < c1; ++col)
            if (rgba[(size_t(row) * tw + col) * 4 + 3] >= 16) {
                left = std::min(left, col);
                right = std::max(right, col);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
    if (right < left) return Rect();
    // Texture pixels to the node's own space (y up), flips included.
    const engine::Size size = n->getContentSize();
    // The content size spans the texture rectangle: 100 texels drawn 50 wide give kx 0.5, and
    // opaque columns 10 to 89 become x 5 to 45. The + 1 takes in the last column's full width.
    const float kx = size.width / float(c1 - c0), ky = size.height / float(r1 - r0);
    float x0 = float(left - c0) * kx, x1 = float(right + 1 - c0) * kx;
    // Rows count downwards and y upwards, so the bottom row gives the lower edge: with rows 0 to
    // 99, bottom 79 and ky 1, y0 is 20.
    float y0 = float(r1 - 1 - bottom) * ky, y1 = float(r1 - top) * ky;
    // Mirrors the span within the width; the swap keeps x0 the smaller. At width 50, 5..30 becomes
    // 20..45.
    if (sprite->isFlippedX()) {
        std::swap(x0, x1);
        x0 = size.width - x0;
        x1 = size.width - x1;
    }
    if (sprite->isFlippedY()) {
        std::swap(y0, y1);
        y0 = size.height - y0;
        y1 = size.height - y1;
    }
    // A turned or mirrored node may have any corner outermost, so all four are converted, and the
    // result is the upright box around them.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const engine::Vec2 corner : {engine::Vec2(x0, y0), engine::Vec2(x1, y0), engine::Vec2(x0, y1), engine::Vec2(x1, y1)}) {
        const engine::Vec2 w = n->convertToWorldSpace(corner);
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect unite(const Rect& a, const Rect& b) {
    // An empty first box is skipped, so a fold can start from Rect() without dragging the window's
    // origin into the union.
    if (a.size.width <= 0 && a.size.height <= 0) return b;
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The box grown by `factor` about the point `about`.
Rect grown(const Rect& r, engine::Vec2 about, float factor) {
    // For example, 10..30 grown by 1.2 about 20 starts at 20 - 10 * 1.2 = 8 and is 24 wide, so
    // 8..32.
    return Rect(about.x + (r.getMinX() - about.x) * factor, about.y + (r.getMinY() - about.y) * factor,
                r.size.width * factor, r.size.height * factor);
}

// Every descendant named `name`, in draw order.
void collect(Node* under, const std::string& name, std::vector<Node*>& out) {
    // The starting node itself is not matched, and the search goes on below a match, so nested
    // nodes of the same name are both found.
    if (!under) return;
    for (Node* child : under->getChildren()) {
        if (child->getName() == name) out.push_back(child);
        collect(child, name, out);
    }
}

// Null and hidden nodes are passed over silently. The seen() test must come first, since
// drawnBox() dereferences the node.
void add(std::vector<Control>& out, const std::string& what, Node* n, bool menuOrShowcase = false) {
    if (seen(n)) out.push_back({what, drawnBox(n), menuOrShowcase});
}

// The rotating more-apps button where it rests, turned as far as its wobble goes:
// its slide in from the left after a switch is an entrance, not its place.
void addRotatingButton(std::vector<Control>& out, KVAppZhuAnNiuView* button) {
    Node* ui = button ? button->getUINode() : nullptr;
    Node* tile = layoutChild(button, "app_btn");
    if (!ui || !seen(tile)) return;
    // The pose is borrowed from the live node, so it is saved here and restored after the loop;
    // otherwise measuring would disturb the running slide and wobble.
    const engine::Vec2 was = ui->getPosition();
    const float turned = ui->getRotation();
    Rect box;
    // Joins the boxes at both ends of the wobble and upright, so the result does not depend on the
    // moment of the check. Carousel pictures are included because they may stick out beyond the
    // tile.
    for (float angle : {-10.0f, 0.0f, 10.0f}) {
        ui->setPosition(0, 0);
        ui->setRotation(angle);
        box = unite(box, drawnBox(tile));
        if (Node* carousel = layoutChild(button, "gundong"))
            for (Node* picture : carousel->getChildren())
                if (seen(picture)) box = unite(box, drawnBox(picture));
    }
    ui->setPosition(was);
    ui->setRotation(turned);
    out.push_back({"more-apps button", box, true});
}

void addMenu(std::vector<Control>& out) {
    QuibButtonLayer* layer = QuibButtonLayer::getInstance();
    if (!layer || !layer->isVisible()) return;
    const float s = QuibScreenManager::getInstance()->getScreenSmallScale(768, 1024);
    // The label is built before add() tests for null, hence the "?" for a missing item. Next is
    // left out here because it needs its box enlarged.
    for (engine::MenuItemImage* item :
         {layer->getSetOnItem(), layer->getSetOffItem(), layer->getHomeItem(), layer->getCollectItem(),
          layer->getMusicOffItem(), layer->getMusicOnItem(), layer->getSaveItem(), layer->getCommonItem(),
          layer->getMapItem()})
        add(out, "menu " + (item ? item->getName() : std::string("?")), item, true);
    if (engine::MenuItemImage* next = layer->getNextItem(); seen(next)) {
        // Its pulse swells it to 1.2 times its size.
        const float now = std::abs(next->getScaleX());
        // The position is in the parent's space, so the parent converts it; the pulse is taken to
        // swell about this point.
        const engine::Vec2 centre = next->getParent()->convertToWorldSpace(next->getPosition());
        // Scales from the present size to the peak: with s 0.5 and a current scale of 0.55 the
        // factor is 0.6 / 0.55, about 1.09. The box thus comes out the same at any point of the
        // pulse.
        out.push_back({"menu next", grown(drawnBox(next), centre, now > 0 ? 1.2f * s / now : 1), true});
    }
    addRotatingButton(out, dynamic_cast<KVAppZhuAnNiuView*>(layer->getAppButton()));
}

// Takes all matches at any depth, not just the first; hidden ones are dropped by add().
void addNamed(std::vector<Control>& out, Node* under, std::initializer_list<const char*> names,
              bool menuOrShowcase = false) {
    for (const char* name : names) {
        std::vector<Node*> found;
        collect(under, name, found);
        for (Node* n : found) add(out, std::string("screen ") + name, n, menuOrShowcase);
    }
}

void addScreen(std::vector<Control>& out, Node* screen) {
    if (!screen) return;
    // The stages' buttons and trays.
    addNamed(out, screen, {"duihao", "all", "clear", "zuo_shou", "you_shou", "shuangshou", "you", "shuang", "diban"});
    // An icon list's frame, while the list shows.
    std::vector<Node*> stack{screen};
    // Visits the whole tree, hidden branches included, because the views tested for below may sit
    // at any depth. The order affects only the order of the report.
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (auto* list = dynamic_cast<QuibListView*>(n); list && seen(list)) {
            if (Node* ui = list->getUINode()) add(out, "list frame", ui->getChildByName("bg"));
        }
        if (auto* home = dynamic_cast<KVAppHomeView*>(n)) add(out, "home more-apps button", layoutChild(home, "app_btn"));
        // An empty name means no tool is in hand, so there is nothing to look up.
        if (auto* care = dynamic_cast<CareToolView*>(n); care && !care->getCurrentTool().empty())
            add(out, "tool " + care->getCurrentTool(), care->getToolNode(care->getCurrentTool()));
        if (auto* tools = dynamic_cast<ShowToolView*>(n)) addNamed(out, tools->getUINode(), {"bg", "zhuozi", "baozhen"}, true);
        if (auto* tools = dynamic_cast<ShowJiaoToolView*>(n))
            addNamed(out, tools->getUINode(), {"bg", "zhuozi", "baozhen"}, true);
        for (Node* child : n->getChildren()) stack.push_back(child);
    }
    // From here on the casts look at the screen node itself, not at what lies below it.
    if (auto* hands = dynamic_cast<ShowView*>(screen)) add(out, "showcase jiao", layoutChild(hands, "jiao"), true);
    if (auto* feet = dynamic_cast<ShowJiaoView*>(screen)) add(out, "showcase shou", layoutChild(feet, "shou"), true);
    if (auto* home = dynamic_cast<HomeView*>(screen)) add(out, "home start", home->getStart());
    if (auto* choice = dynamic_cast<XuanZeView*>(screen)) {
        add(out, "choice ok", choice->getOk());
        add(out, "choice shou", layoutChild(choice, "shou"));
        add(out, "choice jiao", layoutChild(choice, "jiao"));
    }
    if (auto* map = dynamic_cast<MapView*>(screen)) {
        add(out, "map jiangbei", map->getLayoutChild("jiangbei"));
        for (const char* group : {"step", "shuzi"})
            if (Node* stops = map->getLayoutChild(group))
                for (Node* stop : stops->getChildren()) add(out, std::string("map ") + group, stop);
    }
}

std::string describe(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "x %.0f..%.0f, y %.0f..%.0f", r.getMinX(), r.getMaxX(), r.getMinY(), r.getMaxY());
    return text;
}

}  // namespace

float bannerBandTop() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    Node* banner = scene ? scene->getChildByName("banner_bg") : nullptr;
    // A banner lying wholly below the window would give a negative top; it counts as no band.
    return seen(banner) ? std::max(0.0f, banner->getWorldBoundingBox().getMaxY()) : 0.0f;
}

std::vector<Control> shownControls() {
    std::vector<Control> out;
    addMenu(out);
    QuibMainLayer* main = QuibMainLayer::getInstance();
    if (main && main->isVisible())
        for (Node* screen : main->getChildren()) addScreen(out, screen);
    // The photo screen's buttons.
    if (QuibUiLayer* popups = QuibUiLayer::getInstance())
        if (auto* photo = dynamic_cast<PrintScreenView*>(popups->getChildByName("PrintScreenView")))
            for (const char* name : {"close", "email", "photo"}) add(out, std::string("photo ") + name, layoutChild(photo, name));
    return out;
}

std::vector<std::string> controlFaults() {
    std::vector<std::string> faults;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float band = bannerBandTop();
    // Half a pixel for the rounding of scaled boxes.
    constexpr float kSlack = 0.5f;
    const std::vector<Control> controls = shownControls();
    for (const Control& c : controls) {
        const Rect& b = c.box;
        // In a 768 wide window a right edge at 768.4 passes and one at 768.6 does not. The band is
        // tested only for boxes inside the window, so a control gets at most one placement fault;
        // with a band of 0 that second test cannot fire.
        if (b.getMinX() < -kSlack || b.getMaxX() > win.width + kSlack || b.getMaxY() > win.height + kSlack ||
            b.getMinY() < -kSlack)
            faults.push_back(c.what + " leaves the window: " + describe(b));
        else if (b.getMinY() < band - kSlack)
            faults.push_back(c.what + " reaches into the banner's band (below y " + std::to_string(int(band)) +
                             "): " + describe(b));
    }
    // Starting j after i takes each pair once and never sets a control against itself.
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control &a = controls[i], &b = controls[j];
            if (!a.menuOrShowcase || !b.menuOrShowcase) continue;
            // The shared width and height, negative when the boxes stand apart. Both must exceed
            // one pixel: 10..50 and 49.5..90 share 0.5 and pass, while 10..50 and 45..90 share 5.
            const float w = std::min(a.box.getMaxX(), b.box.getMaxX()) - std::max(a.box.getMinX(), b.box.getMinX());
            const float h = std::min(a.box.getMaxY(), b.box.getMaxY()) - std::max(a.box.getMinY(), b.box.getMinY());
            if (w > 1 && h > 1)
                faults.push_back(a.what + " and " + b.what + " overlap: " + describe(a.box) + " / " + describe(b.box));
        }
    return faults;
}

void expectControlsInside(const std::string& step) {
    // ADD_FAILURE does not stop the test, so one call reports all the faults and the playthrough
    // goes on.
    for (const std::string& fault : controlFaults()) ADD_FAILURE() << step << ": " << fault;
}

}  // namespace testsupport
