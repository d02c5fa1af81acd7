// The one list of what a new run makes fresh: its order, the entries a run keeps
// on purpose, and that the floors above the framework join it.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ads/ADIamgeManager.h"
#include "engine/Image.h"
#include "framework/QuibApplication.h"
#include "framework/QuibRunReset.h"
#include "framework/TrophyManager.h"

namespace {

class RunResetProbes : public ::testing::Test {
protected:
    void TearDown() override {
        // The list is the game's own: the probes stay in it, doing nothing.
        for (const char* name : {"probe a", "probe kept", "probe b"}) QuibRunReset::add(name, nullptr);
        QuibRunReset::resetAll();
    }
    std::vector<std::string> calls;
    QuibRunReset::Reset probe(const char* what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(RunResetProbes, ARunWalksTheListInOrderAndSkipsWhatItKeeps) {
    QuibRunReset::add("probe a", probe("a"));
    QuibRunReset::add("probe kept", probe("kept"), "kept for the test");
    QuibRunReset::add("probe b", probe("b"));

    QuibApplication::resetRun();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    QuibRunReset::resetAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "kept", "b"}));

    // A name listed again keeps its place.
    QuibRunReset::add("probe a", probe("a again"));
    calls.clear();
    QuibRunReset::resetRun();
    EXPECT_EQ(calls, (std::vector<std::string>{"a again", "b"}));
}

TEST(RunReset, EveryEntryHasOneNameAResetAndTheAdsFloorComesAfterTheFramework) {
    const std::vector<QuibRunReset::Entry>& entries = QuibRunReset::getEntries();
    std::set<std::string> names;
    std::vector<std::string> order;
    for (const QuibRunReset::Entry& entry : entries) {
        if (entry.name.rfind("probe", 0) == 0) continue;
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        EXPECT_TRUE(bool(entry.reset)) << entry.name;
        order.push_back(entry.name);
    }
    auto at = [&](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    ASSERT_LT(at("photo"), long(order.size()));
    ASSERT_LT(at("house banner and interstitials"), long(order.size()));
    EXPECT_LT(at("photo"), at("house banner and interstitials"));
    // The layers go before the state their screens read.
    EXPECT_LT(at("effect layer"), at("shared state"));
}

TEST(RunReset, ARunKeepsThePromotionPicturesAndEmptiesTheTrophyWaiting) {
    std::vector<unsigned char> px(4 * 4 * 4, 200);
    engine::RefPtr<engine::Image> image(engine::Image::create());
    ASSERT_TRUE(image->initWithRawData(px.data(), 4, 4));
    QuibRunReset::resetAll();
    ADIamgeManager::getInstance()->addImage("http://p/kept.png", image.get());
    TrophyManager::getInstance()->setNewOpenTrophy(3);

    QuibApplication::resetRun();
    EXPECT_EQ(ADIamgeManager::getInstance()->getCount(), 1u);
    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 0);

    // A test starting from nothing empties the kept ones too.
    QuibRunReset::resetAll();
    EXPECT_EQ(ADIamgeManager::getInstance()->getCount(), 0u);
    for (const QuibRunReset::Entry& entry : QuibRunReset::getEntries()) {
        if (entry.name == "promotion pictures") {
            EXPECT_FALSE(entry.keptBecause.empty());
        }
    }
}

}  // namespace
