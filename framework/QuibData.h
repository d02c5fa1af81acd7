#pragma once
// The one in-memory record of a run: the chosen mode, every look choice, the
// finished-look snapshots, progress and ad flags. No logic of its own; only the
// fields that QuibLocalManager copies survive the process.

#include <utility>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"

// Every field once: kind, name (the accessors are get/set + name), default.
#define QUIBDATA_FIELDS(X) \
    X(BOOL, FirstHome, false) \
    X(INT, CoinNum, 0) \
    X(FLOAT, MapRoleX, 0.0f) \
    X(FLOAT, MapRoleY, 0.0f) \
    X(INT, Map, 1) \
    X(INT, XuanZeType, 0) \
    X(TEXTURE, SaveFace, nullptr) \
    X(TEXTURE, SaveShouZhi, nullptr) \
    X(TEXTURE, SaveJiao, nullptr) \
    X(TEXTURE, SaveShouLeft, nullptr) \
    X(TEXTURE, SaveShouRight, nullptr) \
    X(TEXTURE, SaveJiaoLeft, nullptr) \
    X(TEXTURE, SaveJiaoRight, nullptr) \
    X(TEXTURE, SaveShowLeftShou, nullptr) \
    X(TEXTURE, SaveShowRightShou, nullptr) \
    X(TEXTURE, SaveShowLeftJiao, nullptr) \
    X(TEXTURE, SaveShowRightJiao, nullptr) \
    X(INT, Jiao3XingZhuang, 1) \
    X(INT, Jiao3YanSe, 1) \
    X(INT, Jiao3HuaWen, 1) \
    X(INT, Jiao3LiangFen, 1) \
    X(INT, Jiao3ZhuangShi, 0) \
    X(INT, Jiao3DaXiao, 1) \
    X(INT, Jiao3LeftOrRight, 1) \
    X(INT, Jiao3ZhuangShiCount, 0) \
    X(INT, Shou3XingZhuang, 1) \
    X(INT, Shou3YanSe, 1) \
    X(INT, Shou3HuaWen, 1) \
    X(INT, Shou3LiangFen, 1) \
    X(INT, Shou3ZhuangShi, 0) \
    X(INT, Shou3DaXiao, 1) \
    X(INT, Shou3LeftOrRight, 1) \
    X(INT, Shou3ZhuangShiCount, 0) \
    X(INT, Shou3Type, 0) \
    X(INT, YuanShiType, 1) \
    X(INT, BaoShiXingZhuang, 1) \
    X(INT, XuanZe, 1) \
    X(INT, DaMoBaoShi, 1) \
    X(INT, YuanShiType2, 2) \
    X(INT, BaoShiXingZhuang2, 2) \
    X(INT, XuanZe2, 2) \
    X(INT, JiaoLian, 0) \
    X(INT, LianJie, 0) \
    X(INT, ZhuangShi, 0) \
    X(INT, LianJieisLeft, 0) \
    X(INT, ZhuangShiisLeft, 0) \
    X(INT, JiaolianLeftRight, 1) \
    X(INT, ShouZhi, 0) \
    X(INT, ShouLian, 0) \
    X(INT, ShouLianLeftisRight, 1) \
    X(INT, ShuiGuoLeft, 0) \
    X(INT, ShuiGuoRight, 0) \
    X(INT, MeiMao1, 2) \
    X(INT, MeiMao2, 2) \
    X(INT, MeiMao3, 2) \
    X(INT, JieMao1, 1) \
    X(INT, JieMao2, 1) \
    X(INT, JieMao3, 1) \
    X(INT, YanYing, 1) \
    X(INT, TongKong, 1) \
    X(INT, SaiHong, 1) \
    X(INT, KouHong, 2) \
    X(INT, TouFa, 2) \
    X(INT, TouShi, 0) \
    X(INT, YiFu, 1) \
    X(INT, Shoe, 1) \
    X(INT, TouSha, 0) \
    X(INT, XiangLian, 0) \
    X(INT, ErHuan, 0) \
    X(INT, ShouChi, 0) \
    X(INT, ShangYi, 0) \
    X(INT, XiaYi, 0) \
    X(INT, SelectBoyTouFa, 1) \
    X(INT, SelectBoyYiFu, 1) \
    X(INT, SelectBoyYanJing, 0) \
    X(INT, SelectBoyXieZi, 1) \
    X(INT, SelectBoyShouChi, 0) \
    X(INT, SelectBoyXiaYi, 1) \
    X(INT, SelectBoyShouBiao, 0) \
    X(BOOL, isSaveYouShou, false) \
    X(BOOL, isSaveYouJiao, false) \
    X(INT, ShowBG, 0) \
    X(INT, ShowZhuoZhi, 0) \
    X(INT, ShowBaoZhen, 0) \
    X(BOOL, isLevel5, false) \
    X(BOOL, isLevel3, false) \
    X(BOOL, isLevel6, false) \
    X(BOOL, isLevelShou5, false) \
    X(BOOL, isLevelShou3, false) \
    X(BOOL, BannerVisible, false) \
    X(BOOL, BannerSuccess, false) \
    X(BOOL, IsFirstDiTu, false) \
    X(INT, IsGuaQi, 0) \
    X(INT, GuaQiShiJian, 0) \
    X(NODE, RewardVideoStepView, nullptr) \
    X(INT, RewardVideoStepNum, 0) \
    X(NODE, OpenLock, nullptr) \
    X(BOOL, RewardVideoSuccess, false) \
    X(BOOL, IsReview, false) \
    X(BOOL, InterstialSuccess, false)

class QuibData {
public:
    // Created on the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static QuibData* getInstance();

    // A snapshot field holds one reference to its texture; storing another (or
    // null) drops it. The getter hands out the texture without a reference.
    using Texture = engine::RefPtr<engine::RenderTexture>;
    using NodePtr = engine::Node*;

#define QUIBDATA_TYPE_BOOL bool
#define QUIBDATA_TYPE_INT int
#define QUIBDATA_TYPE_FLOAT float
#define QUIBDATA_TYPE_TEXTURE engine::RenderTexture*
#define QUIBDATA_TYPE_NODE NodePtr
#define QUIBDATA_ARG_BOOL bool
#define QUIBDATA_ARG_INT int
#define QUIBDATA_ARG_FLOAT float
#define QUIBDATA_ARG_TEXTURE Texture
#define QUIBDATA_ARG_NODE NodePtr
#define QUIBDATA_ACCESSORS(kind, name, def)                                         \
    virtual QUIBDATA_TYPE_##kind get##name() const { return QUIBDATA_LOAD_##kind(name##_); } \
    virtual void set##name(QUIBDATA_ARG_##kind value) { name##_ = std::move(value); }
// Node fields are weak: a node that dies reads back as null instead of dangling.
#define QUIBDATA_LOAD_BOOL(f) f
#define QUIBDATA_LOAD_INT(f) f
#define QUIBDATA_LOAD_FLOAT(f) f
#define QUIBDATA_LOAD_TEXTURE(f) f.get()
#define QUIBDATA_LOAD_NODE(f) f.get()
    QUIBDATA_FIELDS(QUIBDATA_ACCESSORS)
#undef QUIBDATA_ACCESSORS

    // Puts every field back to its default (tests start each run fresh).
    void resetToDefaults();
    // Clears every snapshot field, dropping its reference (end of a run).
    void releaseSnapshots();

private:
    // The members start out zeroed by their {} initialisers, and this call then sets the listed
    // defaults, for example Map from 0 to 1.
    QuibData() { resetToDefaults(); }
#define QUIBDATA_STORE_BOOL bool
#define QUIBDATA_STORE_INT int
#define QUIBDATA_STORE_FLOAT float
#define QUIBDATA_STORE_TEXTURE Texture
// Holding a node here does not keep it alive; its owner has to do that.
#define QUIBDATA_STORE_NODE engine::WeakPtr<engine::Node>
#define QUIBDATA_MEMBER(kind, name, def) QUIBDATA_STORE_##kind name##_{};
    QUIBDATA_FIELDS(QUIBDATA_MEMBER)
#undef QUIBDATA_MEMBER
};
