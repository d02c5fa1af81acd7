// The four care stages laid out on their drawn hand or foot, on a tablet and a
// phone window with the banner's lift: every target sits on the hand or foot,
// every painting layer paints only on it, and the girl's face and the end popup
// stay inside the window and clear of the menu buttons and Next.

#include <string>
#include <vector>

#include "StagesFixture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "framework/QuibButtonLayer.h"

namespace stagestest {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

struct Layer {
    const char* node;     // the painting layer
    const char* picture;  // its full picture (painted in or erased)
};

struct Stage {
    const char* name;
    int scene, mode;
    const char* body;                  // the hand or foot picture
    std::vector<const char*> targets;  // groups whose members must sit on it
    std::vector<Layer> layers;
    std::vector<const char*> face;     // the head and its faces
    const char* popup;
};

const Stage kStages[] = {
    {"shou1", 5, 1, "shou/pn_shou",
     {"shou/paopao", "shou/shuizhu", "shou/laojian", "shou/hong", "shou/yaogao", "shou/danhong", "shou/pn_ni",
      "shou/hufushuang"},
     {{"shou/meibaishuang", "pn_shou1/pn_shiyong/pn_meibai.png"},
      {"shou/pn_sipi", "pn_shou1/pn_shoushang/pn_sipi.png"},
      {"shou/hushoushuang", "pn_shou1/pn_shiyong/pn_hushou.png"},
      {"shou/pn_sipihong", "pn_shou1/pn_shoushang/pn_sipihong.png"}},
     {"shou/pn_tou", "shou/nanguo", "shou/kaixin", "shou/biyan"}, "pn_tanchu"},
    {"shou2", 7, 1, "shou/pn_shou_2",
     {"shou/shuizhu", "shou/mao", "shou/zhijiayou", "shou/liehen", "shou/zhijia", "shou/hufushuang"},
     {{"shou/hushoushuang", "pn_shou2/pn_shiyong/pn_hushous.png"}},
     {"pn_tou", "nanguo", "kaixin", "biyan"}, "pn_tanchu"},
    {"jiao1", 5, 2, "girl/jiaoshang/pn_jiao",
     {"girl/jiaoshang/paopao", "girl/jiaoshang/shuizhu", "girl/jiaoshang/pao", "girl/jiaoshang/hong",
      "girl/jiaoshang/yaogao", "girl/jiaoshang/danhong", "girl/jiaoshang/zang", "girl/jiaoshang/hufushuang"},
     {{"girl/jiaoshang/jiaoshi", "pn_jiao1/pn_shiyong/pn_jiaozhis.png"},
      {"girl/jiaoshang/sipi", "pn_jiao1/pn_jiao/pn_sipi.png"}},
     {"girl/pn_tou", "girl/nanguo", "girl/kaixin", "girl/biyan"}, "tanchu"},
    {"jiao2", 7, 2, "jiao/pn_jiao",
     {"jiao/paopao", "jiao/shuizhu", "jiao/mao", "jiao/zhijiayou", "jiao/liehen", "jiao/zhijia", "jiao/pn_zanghui",
      "jiao/pn_hufushuang"},
     {{"jiao/pn_hufu", "pn_jiao2/pn_shiyong/pn_hufu.png"}},
     {"pn_tou", "pn_nanguo", "pn_kaixin", "pn_biyan"}, "tanchu"},
};

struct Window {
    int width, height;
};

class StageLayout : public StagesTest, public ::testing::WithParamInterface<std::tuple<Stage, Window>> {
protected:
    void SetUp() override {
        StagesTest::SetUp();
        const auto& [s, w] = GetParam();
        opened = open<CareStageView>(s.scene, s.mode, w.width, w.height);
    }
    // The alpha of the body picture under a point of the window.
    int bodyAlphaAt(engine::Sprite* body, Vec2 world) const {
        const Vec2 local = body->convertToNodeSpace(world);
        const engine::Texture2D* t = body->getTexture();
        const int x = int(local.x), y = t->getPixelsHigh() - 1 - int(local.y);
        if (x < 0 || y < 0 || x >= t->getPixelsWide() || y >= t->getPixelsHigh()) return 0;
        return t->getPixels()[(size_t(y) * t->getPixelsWide() + x) * 4 + 3];
    }
    static Rect box(Node* n) { return n->getWorldBoundingBox(); }
    Node* opened = nullptr;
};

bool inside(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

TEST_P(StageLayout, TargetsAndLayersSitOnTheBodyAndTheFaceStaysInSight) {
    ASSERT_NE(opened, nullptr);
    const Stage& s = std::get<0>(GetParam());
    auto* body = dynamic_cast<engine::Sprite*>(node(s.body));
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->isPlaceholder());

    for (const char* path : s.targets) {
        Node* g = node(path);
        ASSERT_NE(g, nullptr) << path;
        std::vector<Node*> members = g->getChildren();
        if (members.empty()) members.push_back(g);  // a single target
        for (Node* m : members)
            EXPECT_GT(bodyAlphaAt(body, Vec2(box(m).getMidX(), box(m).getMidY())), 0) << path << " #" << m->getTag() << " is off the body";
    }

    // Where a layer's full picture has paint, the body is under it.
    for (const Layer& l : s.layers) {
        Node* layer = node(l.node);
        ASSERT_NE(layer, nullptr) << l.node;
        engine::Texture2D* full = engine::TextureCache::getInstance()->addImage(l.picture);
        ASSERT_TRUE(full && !full->isPlaceholder()) << l.picture;
        int painted = 0, off = 0;
        const int w = full->getPixelsWide(), h = full->getPixelsHigh();
        for (int y = 0; y < h; y += 4)
            for (int x = 0; x < w; x += 4) {
                if (full->getPixels()[(size_t(y) * w + x) * 4 + 3] < 32) continue;
                ++painted;
                off += bodyAlphaAt(body, layer->convertToWorldSpace(Vec2(x + 0.5f, h - y - 0.5f))) == 0;
            }
        EXPECT_GT(painted, 100) << l.picture;
        EXPECT_LE(off, painted / 100) << l.node << ": " << off << " of " << painted << " painted points off the body";
    }

    // The face and the popup (at its full size) inside the window, clear of the buttons.
    const Rect window(0, 0, float(std::get<1>(GetParam()).width), float(std::get<1>(GetParam()).height));
    QuibButtonLayer* buttons = QuibButtonLayer::getInstance();
    std::vector<Rect> menu;
    for (Node* item : std::vector<Node*>{buttons->getNextItem(), buttons->getSetOnItem(), buttons->getCollectItem(),
                                         buttons->getMapItem()}) {
        Rect r = box(item);
        // Next pulses up to 1.2 times its size.
        menu.emplace_back(r.origin.x - r.size.width * 0.1f, r.origin.y - r.size.height * 0.1f, r.size.width * 1.2f,
                          r.size.height * 1.2f);
    }
    Node* popup = node(s.popup);
    ASSERT_NE(popup, nullptr);
    popup->setScale(1);
    std::vector<std::string> shown(s.face.begin(), s.face.end());
    shown.push_back(s.popup);
    for (const std::string& path : shown) {
        Node* n = node(path);
        ASSERT_NE(n, nullptr) << path;
        EXPECT_TRUE(inside(box(n), window)) << path << " is cut by the window's edge";
        for (const Rect& r : menu) EXPECT_FALSE(box(n).intersectsRect(r)) << path << " is under a menu button";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, StageLayout,
    ::testing::Combine(::testing::ValuesIn(kStages), ::testing::Values(Window{768, 1024}, Window{1080, 1920})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param).width == 768 ? "Tablet" : "Phone");
    });

}  // namespace
}  // namespace stagestest
