#include "platform/publisher_plugin.h"

namespace platform {

PublisherPlugin::PublisherPlugin() : PublisherPlugin(JsonLinesLog::InDataFolder("publisher_plugin.jsonl")) {}
PublisherPlugin::PublisherPlugin(std::filesystem::path file) : log_(std::move(file)) {}

void PublisherPlugin::SendEvent(const std::string& name, const std::string& jsonText) {
    Record({{"call", "sendEvent"}, {"name", name}, {"json", jsonText}});
}

}  // namespace platform
