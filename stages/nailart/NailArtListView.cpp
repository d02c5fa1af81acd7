/*
 * Builds the icons of a nail-art list and, where the mode allows it, carries a decoration from the
 * list to a nail. The start of a drag stores the number and shows the picture, a move places it as
 * soon as the finger is near enough to a slot, and the end clears the drag. The stored number
 * links the first two steps, and the visibility of the dragged picture tells whether this drag has
 * already placed its decoration.
 */
#include "stages/nailart/NailArtListView.h"

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibEffectManager.h"
#include "framework/QuibReaderManager.h"
#include "stages/nailart/NailArtListIconView.h"
#include "stages/nailart/NailArtStageView.h"
#include "stages/nailart/NailArtToolView.h"

using engine::Node;

namespace {
constexpr float kSlotReach = 50.0f;
}  // namespace

void NailArtListView::onRun() {
    Node* ui = QuibReaderManager::getNodeFromStudio("frame_list.csb", ALIGN_RIGHT_BOTTOM, SCALE_FULL_HEIGHT, 768, 1024);
    setUINode(ui);
    addChild(ui);
}

NailArtStageView* NailArtListView::getStage() const { return dynamic_cast<NailArtStageView*>(getParent()); }

std::string NailArtListView::toeDecorationFile(int number) {
    return "pn_jiao3/pn_jiao/jiao/pn_zhuangshi" + std::to_string(number) + ".png";
}

void NailArtListView::onAddList(NAILART_LIST kind) {
    kind_ = kind;
    std::vector<QuibListIconView*> icons;
    const int count = NailArtMode::iconCount(kind);
    for (int number = 0; number < count; ++number) {
        NailArtListIconView* icon = createIcon();
        if (!icon) continue;
        icon->setIconName(NailArtMode::iconName(kind));
        icon->setIconNum(number);
        icon->setIconStyle(kind);
        icon->setListView(this);
        icon->addFile(getMode().iconFile(kind, number), nullptr);
        // As the vector keeps no reference, the icon is retained before it is passed on.
        icon->retain();
        icons.push_back(icon);
    }
    addIconView(icons, LIST_DIRECTION_VERTICAL);
    // Set anew for each kind, so a list opened after the decorations does not inherit their
    // drag-out.
    setIsDroped(getMode().decorationDragOut && kind == NAILART_DECORATION);
    onListVisible(true, 0);
    onRunEndSlideStart();
}

// --- the decoration drag (only lists that allow it) -------------------------------------

void NailArtListView::onDropListBegan(engine::Touch* touch) {
    QuibListIconView* icon = getTouchedIcon();
    if (!icon) return;
    // The drop node marks a drag under way: moves take their icon from it, and the end does
    // nothing without it. It is set before the number is tested, so a drag of the eraser is ended
    // in the same way.
    setDropNode(icon);
    icon->setName("bi");
    const int number = icon->getIconNum();
    // The eraser shows nothing under the finger and places nothing.
    if (number < 1 || number > NailArtMode::maxChoice(NAILART_DECORATION)) return;
    // Must be stored here, since onDropListMoved builds the placed picture from this field and not
    // from the icon.
    getMode().decoration.write(number);
    onDropBegin(touch, toeDecorationFile(number), false, false);
}

void NailArtListView::onDropListMoved(engine::Touch* touch) {
    engine::Sprite* dragged = getDropingView();
    auto* icon = dynamic_cast<QuibListIconView*>(getDropNode());
    if (!touch || !icon || !dragged) return;
    NailArtStageView* stage = getStage();
    Node* ui = stage ? stage->getUINode() : nullptr;
    // The active foot is the layout child whose tag equals the stored side; slots of another foot
    // are not searched.
    Node* foot = ui ? ui->getChildByTag(getMode().side.read()) : nullptr;
    // Once a decoration is placed the dragged picture is hidden, so later moves of the same drag
    // skip the search.
    if (icon->getIconStyle() == NAILART_DECORATION && foot && dragged->isVisible()) {
        const engine::Vec2 finger = touch->getLocation();
        Node* slot = nullptr;
        // The inner break leaves only one toe's children, and the test after it ends the walk over
        // the toes. Where two slots are both in reach, the first in child order wins.
        for (Node* toe : foot->getChildren()) {
            for (Node* child : toe->getChildren())
                if (child->getName() == "zhuangshi" && getIsClickNodeRect(child, finger, kSlotReach)) {
                    slot = child;
                    break;
                }
            if (slot) break;
        }
        const int number = getMode().decoration.read();
        // The number comes back from stored data, so its range is checked again before a file name
        // is made from it.
        if (slot && number >= 1 && number <= NailArtMode::maxChoice(NAILART_DECORATION)) {
            // A slot shows one decoration at a time, so the earlier picture has to go before the
            // new one is added.
            slot->removeAllChildren();
            if (engine::Sprite* picture = engine::Sprite::create(toeDecorationFile(number))) {
                const engine::Size size = slot->getContentSize();
                picture->setPosition(size.width / 2, size.height / 2);
                slot->addChild(picture);
            }
            // One drag places one decoration.
            dragged->setVisible(false);
            QuibEffectManager::getInstance()->addFinishedPar(slot);
            // The next tapped decoration goes on the toe after: 1, 2, 3, 4, 5, 1, ...
            int count = getMode().decorationCount.read();
            // A count of 4 becomes 5; 5 becomes 6 and wraps to 1. A stored value above 5 is not
            // raised but also becomes 1.
            if (count <= 5) ++count;
            if (count > 5) count = 1;
            getMode().decorationCount.write(count);
            if (NailArtToolView* panel = stage->getPanel()) panel->onDecorationPlaced();
        }
    }
    onDropMove(touch);
}

// The placed decoration is a sprite of its own under the slot, so clearing the drag leaves it
// there.
void NailArtListView::onDropListEnded(engine::Touch*) {
    // Back to the list, whether it was placed or not; nothing is chosen.
    if (getDropNode()) onRemoveDropView(0);
}
