#pragma once
// What tells the hand's nail art from the foot's, as data: which QuibData fields
// hold the choices, which appliers put a shape or a decoration on, where the list
// icons' pictures are, which progress flag each brush sets and where its tip is,
// and the few rules in which the two panels differ. The panel, the list and its
// icons read the mode of their stage; everything else they do the same way.

#include <string>

#include "engine/Math.h"
#include "framework/QuibData.h"
#include "framework/SaveFaceView.h"

// The kinds of list (and the style of their icons).
using NAILART_LIST = int;
inline constexpr NAILART_LIST NAILART_SHAPE = 1;
inline constexpr NAILART_LIST NAILART_COLOUR = 2;
inline constexpr NAILART_LIST NAILART_PATTERN = 3;
inline constexpr NAILART_LIST NAILART_GLITTER = 4;
inline constexpr NAILART_LIST NAILART_DECORATION = 5;

struct NailArtMode {
    using Getter = int (QuibData::*)() const;
    using Setter = void (QuibData::*)(int);
    using Applier = void (SaveFaceView::*)(bool, QuibListIconView*, const engine::Vec2&);

    struct Field {
        Getter get;
        Setter set;
        int read() const { return (QuibData::getInstance()->*get)(); }
        void write(int value) const { (QuibData::getInstance()->*set)(value); }
    };

    Field shape, colour, pattern, glitter, decoration, decorationCount, side;
    Applier addShape;
    Applier addDecoration;

    // List icons: the folder and the stem of the shape icons (the hand's are
    // spelt "pn_zhijie_ui", the foot's "pn_zhijia_ui").
    const char* iconFolder;
    const char* shapeIconStem;
    // Decorations can be dragged out of their list onto a toe.
    bool decorationDragOut;

    // Progress flags of the three brushes.
    size_t colourFlag, glitterFlag, patternFlag;
    // The glitter brush's tip, in dragged-picture widths and heights from the finger.
    engine::Vec2 glitterTip;
    // Dragging any tool that is no brush drags the chosen glitter brush (hand).
    bool glitterFromAnyTool;
    // An armed brush grows: the glitter brush on the hand, the polish brush on the foot.
    float armedGlitterScale;
    float armedPolishScale;

    // The number a choice stores for each kind; icon 0 stores the eraser's value.
    const Field& fieldOf(NAILART_LIST kind) const;
    // The icon picture of a kind and number ("" for a kind outside 1 to 5).
    std::string iconFile(NAILART_LIST kind, int number) const;

    static const NailArtMode& hand();
    static const NailArtMode& foot();

    // Icons per list (numbers 0 to count - 1) and the icon names the locks know.
    static int iconCount(NAILART_LIST kind);
    static const char* iconName(NAILART_LIST kind);
    // Highest number a choice can hold (shapes 5, colours and patterns 16, glitters 6,
    // decorations 10); 0 for a kind outside 1 to 5.
    static int maxChoice(NAILART_LIST kind);
};
