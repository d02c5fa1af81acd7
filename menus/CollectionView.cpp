#include "menus/CollectionView.h"

#include "framework/QuibReaderManager.h"

void CollectionView::onRun() {
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("collect/collection.csb", ALIGN_CENTER, SCALE_SMALL, 768, 1024);
    setUINode(ui);
    addChild(ui);
}
