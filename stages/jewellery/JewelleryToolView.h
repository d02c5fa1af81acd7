#pragma once
// The tool panel of the jewellery stages (hands: ShouLianToolView, feet:
// JiaoLianToolView): one page "tool"/"tool1" of a shelf at the bottom of the
// window, no page dots. Tools are only tapped, never dragged. A tool's colour is
// the state of its step: grey (100, 100, 100) not open yet, white usable; a tool
// acts only while exactly white.
//
//   list tools   open a list of the stage (and flash grey back to white)
//   "baoshi1"    the gem of the plain gem fields, set on the stage
//   "baoshi2"    the gem of the fields ending in 2
//
// A gem tool shows its setting base as its own picture and the gem on its child
// "flag", which takes the tool's colour, so a grey tool looks grey as a whole.

#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "framework/MoveToolView.h"

class JewelleryStageView;

class JewelleryToolView : public MoveToolView {
public:
    // The panel layout at the bottom centre, fitted; one page, no dots; onInitTool.
    void onRun() override;
    // The shelf's enter; from then on the gems' "flag" follow their tools' colour.
    void onEnter() override;
    bool onToolDropBegan(engine::Touch* touch) override;
    void onToolDropMoved(engine::Touch* touch) override;
    void onToolDropEnded(engine::Touch* touch) override;
    // A locked tool starts the lock flow; a white list tool opens its list; a white
    // gem tool sets its gem (onGemTool).
    void onToolClick(engine::Touch* touch) override;
    void onDecodePage() override;
    void update(float dt) override;

    // The tools that start grey go grey; the gem tools get their gems' pictures.
    void onInitTool();
    // onInitTool, then the shadows ("yingzi" with its tag) of the first tool of
    // that name are hidden.
    void onForeverJumpTool(const std::string& name);

    JewelleryStageView* getStage() const;
    // A tool of the page "tool"/"tool1" by name, or null.
    engine::Node* getTool(const std::string& name) const;
    bool isWhiteTool(const std::string& name) const;
    void setToolGrey(const std::string& name);
    // Every tool of the page grey.
    void setAllToolsGrey();

    static constexpr engine::Color3B kGrey{100, 100, 100};

protected:
    // `layout`: the panel's layout file; `startGrey`: the tools grey from the
    // start; `listTools`: a tool's name and the list kind it opens.
    JewelleryToolView(const char* layout, std::vector<std::string> startGrey,
                      std::vector<std::pair<std::string, int>> listTools)
        : layout_(layout), startGrey_(std::move(startGrey)), listTools_(std::move(listTools)) {}
    ~JewelleryToolView() override = default;

    // A white gem tool (1 or 2) was tapped.
    virtual void onGemTool(int gem) = 0;

private:
    const char* layout_;
    std::vector<std::string> startGrey_;
    std::vector<std::pair<std::string, int>> listTools_;
};
