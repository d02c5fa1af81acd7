// The seed corpus and the fixed regression inputs of the fuzz targets, run in CI:
// the cut and bit-flipped pictures that once hung the decoder, replies and layouts
// nested far too deep, broken settings files and hostile scripts. Each input runs in
// a child that must finish in time, so a hang fails instead of stalling the suite.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "fuzz/FuzzTargets.h"
#include "support/ChildRun.h"
#include "support/TempFolder.h"

namespace fuzztargets {
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }
}  // namespace fuzztargets

namespace {

namespace fs = std::filesystem;

const fs::path kFuzz = fs::path(VARNELLE_RESOURCES).parent_path() / "fuzz";

std::vector<fs::path> inputsOf(const std::string& target) {
    std::vector<fs::path> files;
    for (const char* kind : {"corpus", "regressions"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(kFuzz / kind / target, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzInputs : public ::testing::TestWithParam<fuzztargets::Target> {
protected:
    void TearDown() override { engine::Director::getInstance()->reset(); }
    testsupport::TempFolder folder;
};

TEST_P(FuzzInputs, EveryFixedInputIsHandledInTime) {
    const fuzztargets::Target& target = GetParam();
    const std::vector<fs::path> inputs = inputsOf(target.name);
    ASSERT_GE(inputs.size(), 2u) << "no seed corpus for " << target.name;
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::string bytes = readFile(input);
        const std::string errFile = folder.file("stderr.txt");
        EXPECT_TRUE(testsupport::finishesInChild(
            [&] {
                target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
                return true;
            },
            30, errFile))
            << "crashed, broke a rule or hung";
        // No flood: a damaged input is worth a line or two, never megabytes.
        EXPECT_LT(fs::file_size(errFile), 16384u);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(fuzztargets::all()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
