/*
 * Answers what the panel, the list and its icons ask about a kind of list. A static table gives
 * each kind's icon count, icon name and picture stem, and a mode adds what differs between hand
 * and foot. The lookups in the table share one range check, so an unknown kind gets an empty
 * string or 0. Both modes are built on first use and last until the program ends, so the pointers
 * that panels and lists keep stay valid.
 */
#include "stages/nailart/NailArtMode.h"

namespace {

struct Kind {
    int icons;
    const char* iconName;
    const char* stem;  // picture stem in the icon folder ("" for the shape: per mode)
};

// Shapes 0-5, colours 0-16, patterns 0-16, glitters 0-6, decorations 0-10.
const Kind kKinds[] = {
    {6, "zhijia_icon", ""},
    {17, "yanse_icon", "pn_yanse_ui"},
    {17, "huawen_icon", "pn_huawen_ui"},
    {7, "liangfen_icon", "pn_liangfen_ui"},
    {11, "zhuangshi_icon", "pn_zhuangshi_ui"},
};

// Kinds count from 1 and the table from 0, so its rows must keep the order of the NAILART_
// constants: kind 3 reads kKinds[2], the patterns.
const Kind* kindOf(NAILART_LIST kind) {
    return kind >= NAILART_SHAPE && kind <= NAILART_DECORATION ? &kKinds[kind - 1] : nullptr;
}

}  // namespace

// The default case serves the decorations and also an unknown kind, so a caller with a bad kind
// reads or writes the decoration choice.
const NailArtMode::Field& NailArtMode::fieldOf(NAILART_LIST kind) const {
    switch (kind) {
        case NAILART_SHAPE: return shape;
        case NAILART_COLOUR: return colour;
        case NAILART_PATTERN: return pattern;
        case NAILART_GLITTER: return glitter;
        default: return decoration;
    }
}

std::string NailArtMode::iconFile(NAILART_LIST kind, int number) const {
    const Kind* k = kindOf(kind);
    if (!k) return {};
    // Shape 2 of the hand gives "pn_shou3/pn_ui/pn_zhijie_ui2.png", pattern 3 of the foot
    // "pn_jiao3/pn_ui/pn_huawen_ui3.png". The number itself is not checked.
    return std::string(iconFolder) + (kind == NAILART_SHAPE ? shapeIconStem : k->stem) + std::to_string(number) +
           ".png";
}

int NailArtMode::iconCount(NAILART_LIST kind) {
    const Kind* k = kindOf(kind);
    return k ? k->icons : 0;
}

const char* NailArtMode::iconName(NAILART_LIST kind) {
    const Kind* k = kindOf(kind);
    return k ? k->iconName : "";
}

// Numbers start at 0, so 17 icons make 16 the highest; the test keeps an unknown kind at 0 instead
// of -1.
int NailArtMode::maxChoice(NAILART_LIST kind) { return iconCount(kind) > 0 ? iconCount(kind) - 1 : 0; }

const NailArtMode& NailArtMode::hand() {
    // The values are matched by position, so they must follow the order in which NailArtMode
    // declares its members.
    static const NailArtMode mode{
        {&QuibData::getShou3XingZhuang, &QuibData::setShou3XingZhuang},
        {&QuibData::getShou3YanSe, &QuibData::setShou3YanSe},
        {&QuibData::getShou3HuaWen, &QuibData::setShou3HuaWen},
        {&QuibData::getShou3LiangFen, &QuibData::setShou3LiangFen},
        {&QuibData::getShou3ZhuangShi, &QuibData::setShou3ZhuangShi},
        {&QuibData::getShou3ZhuangShiCount, &QuibData::setShou3ZhuangShiCount},
        {&QuibData::getShou3LeftOrRight, &QuibData::setShou3LeftOrRight},
        &SaveFaceView::addShou3XingZhuang,
        &SaveFaceView::addShou3ZhuangShi,
        "pn_shou3/pn_ui/",
        "pn_zhijie_ui",
        false,
        1, 2, 3,
        engine::Vec2(-0.84f, 0.83f),
        true,
        1.5f,
        1.0f,
    };
    return mode;
}

const NailArtMode& NailArtMode::foot() {
    static const NailArtMode mode{
        {&QuibData::getJiao3XingZhuang, &QuibData::setJiao3XingZhuang},
        {&QuibData::getJiao3YanSe, &QuibData::setJiao3YanSe},
        {&QuibData::getJiao3HuaWen, &QuibData::setJiao3HuaWen},
        {&QuibData::getJiao3LiangFen, &QuibData::setJiao3LiangFen},
        {&QuibData::getJiao3ZhuangShi, &QuibData::setJiao3ZhuangShi},
        {&QuibData::getJiao3ZhuangShiCount, &QuibData::setJiao3ZhuangShiCount},
        {&QuibData::getJiao3LeftOrRight, &QuibData::setJiao3LeftOrRight},
        &SaveFaceView::addJiao3XingZhuang,
        &SaveFaceView::addJiao3ZhuangShi,
        "pn_jiao3/pn_ui/",
        "pn_zhijia_ui",
        true,
        0, 1, 2,
        engine::Vec2(-0.82f, 0.85f),
        false,
        1.0f,
        1.5f,
    };
    return mode;
}
