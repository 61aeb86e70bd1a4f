#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Read-only access to the shipped text resources below one root folder. Names use '/' and leave
// out the extension, as in the host engine: "Levels/1" finds "Levels/1.txt". A name that could
// reach outside the root (absolute, "..", '\\', NUL, or a link that leads out) is refused.
class TextResources {
  public:
    explicit TextResources(std::filesystem::path root);

    [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

    // Tries the exact name, then ".txt", ".json" and ".bytes". A leading UTF-8 byte-order mark
    // is dropped. A refused name is logged as an error, a missing one as a warning.
    [[nodiscard]] std::optional<std::string> Load(std::string_view name) const;

    // The file Load would read, found the same way but without a word in the log.
    struct Located {
        enum class Outcome { Found, Missing, Refused } outcome = Outcome::Missing;
        std::filesystem::path file;  // when found; when refused, the link that leads out, if any
    };
    [[nodiscard]] Located Locate(std::string_view name) const;

    // Names (relative to the root, without extension, sorted) of the files directly in `folder`;
    // "" is the root itself. Hidden files are left out.
    [[nodiscard]] std::vector<std::string> List(std::string_view folder) const;

  private:
    [[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view name) const;
    [[nodiscard]] bool Inside(const std::filesystem::path& path) const;

    std::filesystem::path root_;
};

}  // namespace engine
