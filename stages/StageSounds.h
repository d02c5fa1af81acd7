#pragma once
// The nine effects every salon stage preloads when it opens: the care stages, the
// nail-art stages and the jewellery stages alike.

#include "framework/QuibSoundManager.h"

inline constexpr const char* kStageSounds[] = {"pentou.mp3",           "hecai.mp3",  "tumo.mp3",
                                               "qubanshuang.mp3",      "tuomo.mp3",  "chuodao.mp3",
                                               "tuodongchenggong.mp3", "paopao.mp3", "shua.mp3"};

inline void preloadStageSounds() {
    for (const char* sound : kStageSounds) QuibSoundManager::getInstance()->onPreloadEffect(sound);
}
