#include "service_kit/publisher/quendo.h"

#include "platform/platform.h"

namespace kit {

void Quendo::SendEvent(const std::string& eventName, const std::string& jsonText) {
    platform::Current().publisherPlugin->SendEvent(eventName, jsonText);
}

}  // namespace kit
