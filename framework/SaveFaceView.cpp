/*
 * Resolves layout nodes by path or tag.
 */
#include "framework/SaveFaceView.h"

#include <string_view>

using engine::Node;

Node* SaveFaceView::findLayoutNode(const std::string& path) const {
    Node* ui = getUINode();
    if (!ui || path.empty()) return ui;
    std::string_view steps = path;
    // The return above keeps back() off an empty path; "a/b/" is looked up as "a/b".
    if (steps.back() == '/') steps.remove_suffix(1);
    return steps.empty() ? ui->getChildByName("") : ui->getChildByPath(steps);
}

Node* SaveFaceView::childTagged(Node* parent, int tag) { return parent ? parent->getChildByTag(tag) : nullptr; }
