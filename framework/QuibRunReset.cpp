/*
 * Keeps one ordered list of named reset functions and runs it from front to back. entries() owns
 * the list and builds it with the framework's own resets on first use, add() changes or extends
 * it, and run() walks it for both resetRun() and resetAll(). The two differ only in the flag they
 * pass, which decides whether entries with a reason in keptBecause run too.
 */
#include "framework/QuibRunReset.h"

#include "framework/CollectionManager.h"
#include "framework/LanguageManager.h"
#include "framework/MapManager.h"
#include "framework/QuibBgLayer.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibColorManager.h"
#include "framework/QuibData.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibEatManager.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibLockManager.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibPrintScreenManager.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"
#include "framework/QuibUiLayer.h"
#include "framework/SUIManager.h"
#include "framework/TrophyManager.h"
#include "platform/PlatformCallbacks.h"

namespace {

// The list is built inside the first call, and add() also goes through here, so the framework's
// entries stand in front of whatever a higher floor appends, however early it does so.
std::vector<QuibRunReset::Entry>& entries() {
    static std::vector<QuibRunReset::Entry> list = [] {
        // Kept as the game always has: the painting panels clear their working
        // pictures when they leave, so nothing painted outlives its stage.
        const char* const painterKept = "the painting panels clear their working pictures when they leave";
        // The lambdas capture nothing and look up their singleton when they run, so building the
        // list touches no manager.
        return std::vector<QuibRunReset::Entry>{
            {"platform callbacks", [] { platform::PlatformCallbacks::clearHandlers(); }, ""},
            {"background layer", [] { QuibBgLayer::destroyInstance(); }, ""},
            {"main layer", [] { QuibMainLayer::destroyInstance(); }, ""},
            {"button layer", [] { QuibButtonLayer::destroyInstance(); }, ""},
            {"UI layer", [] { QuibUiLayer::destroyInstance(); }, ""},
            {"effect layer", [] { QuibEffectLayer::destroyInstance(); }, ""},
            {"shared state",
             [] {
                 QuibData::getInstance()->releaseSnapshots();
                 QuibData::getInstance()->resetToDefaults();
             },
             ""},
            {"scene switch", [] { QuibScreenManager::getInstance()->resetToDefaults(); }, ""},
            {"popup count", [] { SUIManager::getInstance()->setSUIView_index(0); }, ""},
            {"sound", [] { QuibSoundManager::getInstance()->resetToDefaults(); }, ""},
            // Unlocks last for one run only.
            {"item locks", [] { QuibLockManager::getInstance()->resetToDefaults(); }, ""},
            {"languages", [] { LanguageManager::destroyInstance(); }, ""},
            {"map", [] { MapManager::destroyInstance(); }, ""},
            {"collection", [] { CollectionManager::destroyInstance(); }, ""},
            {"trophies", [] { TrophyManager::destroyInstance(); }, ""},
            {"photo", [] { QuibPrintScreenManager::destroyInstance(); }, ""},
            {"painter", [] { QuibDrawManager::getInstance()->resetToDefaults(); }, painterKept},
            {"colour picker", [] { QuibColorManager::getInstance()->resetToDefaults(); }, painterKept},
            {"eraser", [] { QuibEatManager::getInstance()->resetToDefaults(); }, painterKept},
        };
    }();
    return list;
}

// With the list as built above, false runs 16 entries and true runs all 19, the last three being
// the kept ones.
void run(bool kept) {
    // A copy: a reset never changes the list, but the walk stays safe if one did.
    const std::vector<QuibRunReset::Entry> list = entries();
    // An entry whose function is empty is skipped, because calling an empty std::function throws.
    for (const QuibRunReset::Entry& entry : list)
        if (entry.reset && (kept || entry.keptBecause.empty())) entry.reset();
}

}  // namespace

void QuibRunReset::add(std::string name, Reset reset, std::string keptBecause) {
    // The names are compared exactly. Adding "sound" again keeps its tenth place, so the resets
    // around it still run in the same order.
    for (Entry& entry : entries()) {
        if (entry.name != name) continue;
        entry.reset = std::move(reset);
        // The reason is replaced together with the function: adding "eraser" again without a
        // reason turns it into an entry that each run resets.
        entry.keptBecause = std::move(keptBecause);
        return;
    }
    // Growing the vector can move its elements, so do not hold a reference to a single entry
    // across an add().
    entries().push_back(Entry{std::move(name), std::move(reset), std::move(keptBecause)});
}

void QuibRunReset::resetRun() { run(false); }

void QuibRunReset::resetAll() { run(true); }

const std::vector<QuibRunReset::Entry>& QuibRunReset::getEntries() { return entries(); }
