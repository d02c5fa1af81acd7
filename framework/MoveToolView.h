#pragma once
// A tool shelf with more tools than fit the window: the groups under "tool" are
// pages "tool1", "tool2" ... side by side, 768 design pixels apart. A touch on the
// paging area "bg", or on a tool that does not start a drag, moves the row of
// pages with the finger; on release it snaps to a page, one page further when the
// finger ended more than a seventh of the window's width to the side. Page dots
// ("common/page_c.png" for the page shown, "common/page_n.png" for the others)
// sit along the bottom of the window in a container made on first use.

#include <string>

#include "framework/ToolView.h"

class MoveToolView : public ToolView {
public:
    // ToolView's pick first; a touch on no tool but on "bg" takes "bg".
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // --- virtual operations, in slot order (after ToolView's) ------------------
    // The page shown has changed; stages update their per-page state. Empty.
    virtual void onDecodePage();
    virtual int getMaxPage() const { return maxPage; }
    virtual void setMaxPage(int pages) { maxPage = pages; }
    virtual int getCurrentPage() const { return currentPage; }
    virtual void setCurrentPage(int page) { currentPage = page; }
    virtual int getLastPage() const { return lastPage; }
    virtual void setLastPage(int page) { lastPage = page; }

    // Animated: the row glides to the current page in 0.2 s. Not (the first call):
    // it starts at the last page and rolls to the current one in 0.2 s a page.
    // Then the dots are drawn again, and onDecodePage runs if the page changed.
    void onInitPage(bool animated);
    // Shows or hides the page dots.
    void onPageTrue(bool visible);

    engine::Node* getPageDots() const { return pageDots.get(); }
    // A tool by name on any page group under "tool", or null.
    engine::Node* getPageTool(const std::string& name) const;

    static constexpr float kPageWidth = 768.0f;
    static constexpr float kPageSeconds = 0.2f;
    // The fraction of the window's width a swipe must travel to turn a page.
    static constexpr float kSwipeFraction = 1.0f / 7.0f;
    static constexpr const char* kDotCurrent = "common/page_c.png";
    static constexpr const char* kDotOther = "common/page_n.png";
    // Tag of the row's glide, so that a new one replaces it.
    static constexpr int kPageActionTag = 0x9a6e;

protected:
    MoveToolView() = default;
    ~MoveToolView() override = default;

    // The x of the current page's group inside "tool".
    float getCurrentPageX() const;

    // A child of this view.
    engine::WeakPtr<engine::Node> pageDots;
    int maxPage = 1;
    int currentPage = 1;
    int lastPage = 1;
};
