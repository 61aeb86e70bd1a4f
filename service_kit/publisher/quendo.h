#pragma once

#include <string>

namespace kit {

// The publisher platform SDK's facade.
class Quendo {
  public:
    // A publisher event with its parameters as JSON text, through the native plugin.
    static void SendEvent(const std::string& eventName, const std::string& jsonText);
};

}  // namespace kit
