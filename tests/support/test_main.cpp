#include <gtest/gtest.h>

#include "engine/random.h"

namespace {

// Every test starts from the same draw of the platform's random source, so a failure repeats.
class SeedEachTest final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*test*/) override { engine::Random::InitState(20261229); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeedEachTest);  // gtest owns it
    return RUN_ALL_TESTS();
}
