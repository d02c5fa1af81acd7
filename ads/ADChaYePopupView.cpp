/*
 * Keeps the current page, counted from 1, in step with the dots and the position of the picture
 * row. onPicturesFilled() replaces the page count given at creation by the real one. After that
 * the arrows change the page and addFanYe() redraws from it.
 */
#include "ads/ADChaYePopupView.h"

#include "ads/ADChaYeManager.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"

ADFeedManager* ADChaYePopupView::getFeed() const { return ADChaYeManager::getInstance(); }

void ADChaYePopupView::onPicturesFilled() {
    pageCount = 0;
    if (engine::Node* row = getPictureRow())
        for (engine::Node* slot : row->getChildren()) pageCount += slot->isVisible() ? 1 : 0;
    if (pageCount < 2) {
        for (const char* path : {"zhuti/ye1", "zhuti/ye2", "zhuti/zuo", "zhuti/you"})
            if (engine::Node* node = getLayoutNode(path)) node->setVisible(false);
    } else if (pageCount == 2) {
        for (const char* path : {"zhuti/ye1", "zhuti/ye2"}) {
            engine::Node* dots = getLayoutNode(path);
            if (!dots) continue;
            // Made transparent instead of invisible, because addFanYe() sets the visibility of
            // every dot on each page change and would bring the third one back.
            if (dots->getChildrenCount() > 2) dots->getChildren()[2]->setOpacity(0);
            dots->setPositionX(kTwoDotsX);
        }
    }
}

void ADChaYePopupView::addFanYe(bool slide) {
    if (engine::Node* dots = getLayoutNode("zhuti/ye1"))
        for (engine::Node* dot : dots->getChildren()) dot->setVisible(dot->getTag() != page);
    if (engine::Node* dots = getLayoutNode("zhuti/ye2"))
        for (engine::Node* dot : dots->getChildren()) dot->setVisible(dot->getTag() == page);
    engine::Node* row = getPictureRow();
    if (!slide || !row || row->getChildrenCount() < 2) return;
    // The second slot's x is taken as the width of a page, so the slots must be evenly spaced from
    // x 0. With it at 500, page 3 puts the row at 500 * (1 - 3) = -1000.
    const float step = row->getChildren()[1]->getPositionX();
    // The target is absolute, so a slide cut short by a quick second tap still ends exactly on its
    // page.
    row->stopAllActions();
    row->runAction(engine::MoveTo::create(kSlideSeconds, engine::Vec2(step * float(1 - page), row->getPositionY())));
}

void ADChaYePopupView::onPageLeft() {
    --page;
    // With three pages, a step left from page 1 gives 0 and wraps to 3.
    if (page <= 0) page = pageCount;
    addFanYe(true);
}

void ADChaYePopupView::onPageRight() {
    if (page < pageCount)
        ++page;
    else
        page = 1;
    addFanYe(true);
}

bool ADChaYePopupView::onPagingTap(const std::string& name, engine::Node* control) {
    if (name == "close") {
        onCloseTap(control);
    } else if (name == "zuo") {
        squash(control, 1, 1);
        onPageLeft();
    } else if (name == "you") {
        // The right arrow gets a resting x scale of -1, so it stays mirrored after the squash.
        squash(control, -1, 1);
        onPageRight();
    } else {
        return false;
    }
    return true;
}
