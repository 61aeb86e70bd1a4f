#pragma once

#include <filesystem>

#include "support/engine_fixture.h"
#include "support/host_test_support.h"

namespace platform_test {

// Made before the engine that keeps its data there.
struct DataFolder {
    host_test::TempDir dir;
};

// An engine over a data folder of the test's own, so that default stand-ins record there; worker
// threads' log lines reach the log once a frame has run.
class PlatformTest : private DataFolder, public test::EngineTest {
  protected:
    PlatformTest() : test::EngineTest(Options(dir)) {}

    [[nodiscard]] std::filesystem::path data() const { return dir / "data"; }

  private:
    static engine::EngineOptions Options(const host_test::TempDir& folder) {
        engine::EngineOptions options = Quiet();
        options.dataDir = folder / "data";
        return options;
    }
};

}  // namespace platform_test
