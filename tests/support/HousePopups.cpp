#include "support/HousePopups.h"

#include "ads/ADPopupView.h"
#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/GameHarness.h"

namespace testsupport {

namespace {

ADPopupView* openPopup() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // The top-most first: it is the one a tap reaches.
    const auto& children = scene->getChildren();
    ADPopupView* found = nullptr;
    for (engine::Node* child : children)
        if (auto* popup = dynamic_cast<ADPopupView*>(child); popup && !popup->getIsClose()) found = popup;
    return found;
}

}  // namespace

int housePopups() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    int n = 0;
    if (scene)
        for (engine::Node* child : scene->getChildren()) n += dynamic_cast<ADPopupView*>(child) != nullptr;
    return n;
}

engine::Node* houseCloseButton() {
    ADPopupView* popup = openPopup();
    return popup ? popup->getLayoutNode("zhuti/close") : nullptr;
}

void closeHousePopups(GameHarness& game, double seconds) {
    const long frames = long(seconds * 60);
    for (long i = 0; i < frames && housePopups() > 0; i += 6) {
        if (engine::Node* close = houseCloseButton()) game.tapAt(app::HeadlessHost::centreOf(close));
        game.stepFrames(6);
    }
}

}  // namespace testsupport
