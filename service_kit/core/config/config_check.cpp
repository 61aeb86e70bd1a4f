/*
 * Corrects the values of one config section in place while collecting a note on each problem, then
 * logs the notes as a single error. The checks pass their findings to Note, with path_ supplying
 * the dotted name of the record being visited. Report reads what has gathered so far, so it
 * belongs after the last check.
 */
#include "service_kit/core/config/config_check.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/log.h"

namespace kit {

ConfigCheck::ConfigCheck(std::string section) : section_(std::move(section)) {}

void ConfigCheck::Clamp(std::int32_t& value, std::int32_t low, std::int32_t high, std::string_view name) {
    if (value >= low && value <= high) {
        return;
    }
    const std::int32_t bound = value < low ? low : high;
    // Noted before the assignment, so that the message quotes the value received.
    Note(fmt::format("{} {} is outside {}..{}, {} is used", Named(name), value, low, high, bound));
    value = bound;
}

void ConfigCheck::Clamp(float& value, float low, float high, std::string_view name) {
    if (value >= low && value <= high) {
        return;
    }
    // NaN fails both comparisons of the range test and also this one, so it ends at low. Testing
    // value < low first, as the integer overload does, would send it to high.
    const float bound = value > high ? high : low;
    Note(fmt::format("{} {} is outside {}..{}, {} is used", Named(name), value, low, high, bound));
    value = bound;
}

void ConfigCheck::Require(std::int32_t& value, std::int32_t low, std::int32_t high, std::string_view name) {
    if (value >= low && value <= high) {
        return;
    }
    Note(fmt::format("{} {} is outside {}..{}", Named(name), value, low, high));
    value = std::clamp(value, low, high);
    refused_ = true;
}

void ConfigCheck::Refuse(std::string_view why) {
    Note(path_.empty() ? std::string(why) : fmt::format("{}: {}", path_, why));
    refused_ = true;
}

void ConfigCheck::Report(std::string_view whenRefused) const {
    if (Clean()) {
        return;
    }
    std::string text = fmt::format("Remote config {}: {}", section_, fmt::join(notes_, "; "));
    // With 11 findings, notes_ holds 8 and the text ends in "and 3 more".
    if (noted_ > notes_.size()) {
        text += fmt::format("; and {} more", noted_ - notes_.size());
    }
    if (refused_) {
        text += fmt::format("; {}", whenRefused);
    }
    engine::Debug::LogError(text);
}

// Returns the old path length, which Record uses to cut the path back afterwards: entering "b"
// from "a" makes "a.b" and returns 1.
std::size_t ConfigCheck::Enter(std::string_view name) {
    const std::size_t size = path_.size();
    path_ = Named(name);
    return size;
}

std::string ConfigCheck::Named(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

std::string ConfigCheck::Indexed(std::string_view name, std::size_t index) {
    return fmt::format("{}[{}]", name, index);
}

void ConfigCheck::NoteCap(std::string_view name, std::size_t size, std::size_t most) {
    Note(fmt::format("{} has {} entries, the first {} are used", Named(name), size, most));
}

void ConfigCheck::Note(std::string text) {
    if (notes_.size() < NotesShown) {
        notes_.push_back(std::move(text));
    }
    // Counted even when the text is not kept, because Clean and the "more" figure in Report rely
    // on the full total.
    ++noted_;
}

}  // namespace kit
