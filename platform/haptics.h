#pragma once

#include <string>
#include <vector>

#include "platform/json_lines_log.h"

namespace platform {

// The device's haptic feedback. The stand-in records each request ("light", "medium", "heavy",
// "failure", "vibrate") in "haptics.jsonl" in the data folder.
class Haptics {
  public:
    Haptics();
    explicit Haptics(std::filesystem::path file);

    void LightImpact() { Record("light"); }
    void MediumImpact() { Record("medium"); }
    void HeavyImpact() { Record("heavy"); }
    void Failure() { Record("failure"); }
    // A plain vibration.
    void Vibrate() { Record("vibrate"); }

    // The kinds asked for, oldest first.
    [[nodiscard]] std::vector<std::string> Calls() const;

  private:
    void Record(const char* kind) { log_.Append({{"haptic", kind}}); }

    JsonLinesLog log_;
};

}  // namespace platform
