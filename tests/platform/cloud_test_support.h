#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/date_time.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "platform/cloud_service.h"
#include "support/host_test_support.h"

namespace cloud_test {

// A headless engine over a data folder of its own, next to which the default cloud folder lies,
// on a fixed calendar clock.
class CloudTest : public ::testing::Test {
  protected:
    CloudTest() : scopedClock_(clock_), runner_(Options(dir_ / "deviceA")) {}

    static engine::EngineOptions Options(const std::filesystem::path& data) {
        engine::EngineOptions options;
        options.dataDir = data;
        options.echoLogToConsole = false;
        return options;
    }

    // Runs one call and steps frames until its answer came (a few frames at most).
    template <class T>
    platform::CloudAnswer<T> Await(const std::function<void(platform::CloudService::Done<T>)>& call,
                                   int maxFrames = 10) {
        std::optional<platform::CloudAnswer<T>> answer;
        call([&answer](platform::CloudAnswer<T> a) { answer = std::move(a); });
        runner_.RunUntil([&] { return answer.has_value(); }, maxFrames);
        if (!answer) {
            ADD_FAILURE() << "no answer";
            return platform::CloudAnswer<T>::Failed({platform::CloudErrorKind::Transport, "no answer"});
        }
        return *answer;
    }

    // A device of its own data folder; all of them share the default cloud folder.
    std::shared_ptr<platform::CloudService> Device(const std::string& name) {
        auto device = std::make_shared<platform::CloudService>(dir_ / name);
        const auto init =
            Await<platform::Nothing>([&](auto done) { device->Initialize({}, std::move(done)); });
        EXPECT_TRUE(init.ok()) << (init.error ? init.error->Text() : "");
        return device;
    }

    std::shared_ptr<platform::CloudService> SignedInAnonymously(const std::string& name) {
        auto device = Device(name);
        EXPECT_TRUE(
            Await<platform::Nothing>([&](auto done) { device->SignInAnonymously(std::move(done)); }).ok());
        return device;
    }

    std::shared_ptr<platform::CloudService> SignedInWithGoogle(const std::string& name,
                                                               const std::string& subject) {
        auto device = Device(name);
        const auto token = device->IssueProviderToken("google", subject);
        EXPECT_TRUE(Await<platform::Nothing>([&](auto done) {
                        device->SignInWithGoogle(token, std::move(done));
                    }).ok());
        return device;
    }

    host_test::TempDir dir_;
    std::shared_ptr<engine::FixedClock> clock_ = std::make_shared<engine::FixedClock>(
        engine::DateTime(2024, 6, 5, 12, 0, 0, engine::DateTimeKind::Utc));  // a Wednesday
    engine::ScopedClock scopedClock_;
    engine::HeadlessRunner runner_;
};

}  // namespace cloud_test
