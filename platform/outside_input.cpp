/*
 * Guards JSON from outside: the file route and the text route both end in ParseOutsideJson, which
 * measures the text before parsing it.
 */
#include "platform/outside_input.h"

#include "engine/files.h"

namespace platform {

std::optional<engine::Json> ParseOutsideJson(std::string_view text) {
    // Exactly 262144 bytes still pass; 262145 are refused unparsed.
    if (text.size() > kMaxOutsideJsonBytes) {
        return std::nullopt;
    }
    return engine::ParseDocument(text, engine::JsonQuoting::Withheld).json;
}

std::optional<engine::Json> ReadOutsideJsonFile(const std::filesystem::path& file) {
    const auto text = engine::files::ReadAll(file, kMaxOutsideJsonBytes);
    if (!text) {
        return std::nullopt;
    }
    return ParseOutsideJson(*text);
}

}  // namespace platform
