// The in-process tests of the hosts run against the small stand-in game, not the
// real one: what they check is the hosts, the script runner and the harness.

#include <gtest/gtest.h>

#include "app/GameFactory.h"
#include "support/DemoGame.h"

namespace {

class DemoGameEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app::setGameApplicationFactory(testsupport::createDemoGame); }
    void TearDown() override { app::setGameApplicationFactory(nullptr); }
};

const ::testing::Environment* const kDemoGame = ::testing::AddGlobalTestEnvironment(new DemoGameEnvironment);

}  // namespace
