/*
 * Gives tests an engine whose log they can search: the fixture subscribes to log messages on
 * construction and stores each one for Logged to scan.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless_runner.h"

namespace test {

struct LogLine {
    std::string message;
    engine::LogType type;
};

// Names table cases after their `name` field.
struct CaseName {
    // Works for any parameter struct whose `name` converts to std::string. GoogleTest needs the
    // names to be unique within a suite.
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& tested) const {
        return tested.param.name;
    }
};

// A headless engine on a virtual clock whose log lines are kept for the test to read.
class EngineTest : public ::testing::Test {
  protected:
    explicit EngineTest(engine::EngineOptions options = Quiet()) : runner_(std::move(options)) {
        runner_.engine().logMessageReceived.Add(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                log_.push_back({message, type});
            });
    }

    // Static because it supplies the constructor's default argument, before the fixture exists.
    static engine::EngineOptions Quiet() {
        engine::EngineOptions options;
        options.echoLogToConsole = false;
        return options;
    }

    engine::Engine& engine() { return runner_.engine(); }
    engine::HeadlessRunner& runner() { return runner_; }

    // Matches by substring, case included; an empty `part` matches any line of that type.
    [[nodiscard]] bool Logged(engine::LogType type, const std::string& part) const {
        for (const auto& line : log_) {
            if (line.type == type && line.message.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::HeadlessRunner runner_;
    std::vector<LogLine> log_;
};

}  // namespace test
