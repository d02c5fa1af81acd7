#pragma once
// The scene-graph node. A parent retains its children; children are drawn and
// iterated in (z, arrival) order: z < 0 below the node, z >= 0 above it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Renderer;

enum class BlendMode { Normal, Additive };

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }

    // What the tree dump calls this node ("Node", "Sprite", "Label", ...).
    virtual const char* getKind() const { return "Node"; }
    // The picture file the node shows, if any (the tree dump prints it).
    virtual std::string getPictureFile() const { return {}; }
    // True when the picture it draws is the stand-in for a missing or broken file.
    virtual bool isPlaceholder() const { return false; }

    // --- hierarchy -----------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Children in draw order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    // First direct child with that name or tag, in draw order.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // Down a "/"-separated path of names, each step by getChildByName: "a/b" is the
    // child "b" of the child "a". Null for an empty path or a step not found; an
    // empty step (as in "a//b" or "a/") names a child without a name.
    Node* getChildByPath(std::string_view path) const;
    // First descendant (depth first, draw order) with that name.
    Node* findDescendant(const std::string& name) const;
    void reorderChild(Node* child, int localZOrder);
    // Walks up to the root.
    Node* getRoot();

    // --- identity ------------------------------------------------------
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getLocalZOrder() const { return localZ_; }
    void setLocalZOrder(int z);

    // --- geometry ------------------------------------------------------
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(const Vec2& a);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getRotation() const { return rotation_; }
    void setRotation(float degrees);
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    // True when this node or an ancestor has a zero scale (nothing of it can be hit).
    bool hasZeroScaleInTree() const;

    // Opacity is the node's own byte; drawing multiplies it down the tree.
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& c) { color_ = c; }

    // Transform to the parent's space: T(position) R S T(-anchor * size).
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    // Where the anchor point stands in world space (the position itself without a parent).
    Vec2 getWorldPosition() const;
    // Box of (0, 0, w, h) in the parent's space.
    Rect getBoundingBox() const;
    // Box of (0, 0, w, h) in world space.
    Rect getWorldBoundingBox() const;
    // Point in world space inside this node's own rectangle (edges included);
    // never for a zero-area node or one under a zero-scale ancestor.
    bool hitTestWorld(const Vec2& world) const;
    // Product of the scales from this node up to the root.
    float getAccumulatedScaleX() const;
    float getAccumulatedScaleY() const;

    // --- lifecycle -----------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and schedules of this subtree and removes its listeners.
    virtual void cleanup();

    // --- actions and schedules -----------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    using TickCallback = std::function<void(float)>;
    // Fires once per elapsed interval (the first one interval from now) while running.
    void schedule(TickCallback callback, float interval, const std::string& key);
    void scheduleOnce(TickCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();
    // Calls update(dt) every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // --- drawing -------------------------------------------------------
    // Draws the subtree with the given parent transform and cascaded alpha (0..1).
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha);
    // Draws this node alone; `transform` maps its local space to the target.
    virtual void draw(Renderer& renderer, const AffineTransform& transform, float alpha) {}

    // Arrival counter, used to keep insertion order among equal z.
    unsigned getOrderOfArrival() const { return arrival_; }

    Node();

protected:
    ~Node() override;
    void markTransformDirty();
    void sortChildren() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    std::string name_;
    int tag_ = -1;
    int localZ_ = 0;
    unsigned arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    bool running_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;

private:
    void detachChild(Node* child, bool cleanup);
};

}  // namespace engine
