/*
 * Turns resource names into files below a root folder, reads them and lists folders. Load and
 * Locate share one search, so a name that Locate reports as found is the one Load reads. Names
 * pass a purely textual check before they are joined to the root; the resulting path is then
 * resolved on disk and compared with the root, because a link can lead elsewhere even under a
 * harmless name. Failures come back as an empty result plus a log entry, except in Locate, which
 * stays silent.
 */
#include "engine/text_resources.h"

#include <algorithm>
#include <array>
#include <system_error>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 3> kExtensions = {".txt", ".json", ".bytes"};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Checks the text alone, without touching the disk. A leading '/' matters because joining an
// absolute path to the root would replace the root. An empty name passes, which List relies on for
// the root folder.
bool IsSafeName(std::string_view name) {
    // The explicit length 2 is needed: without it the view would stop at the NUL and search for
    // the backslash only.
    if (name.starts_with('/') || name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
        return false;
    }
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        // Whole parts are compared, so "a/../b" is refused while "a..b" is allowed.
        if (name.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Names come from data files; keep control bytes out of the log.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, bytes of 0x80 and up are negative and would count as below 0x20;
        // the cast lets UTF-8 text through unchanged. A newline comes out as \x0A.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            out += fmt::format("\\x{:02X}", byte);
        } else {
            out += c;
        }
    }
    return out;
}

std::string RefusedName(std::string_view name, const std::filesystem::path& root) {
    return fmt::format("Refused resource name '{}': it may reach outside {}", Printable(name), root);
}

// Inside() compares against fully resolved paths, so the root is resolved the same way.
// weakly_canonical accepts a root that does not exist yet; if it fails, the path is only made
// absolute and tidied as text.
std::filesystem::path CanonicalRoot(const std::filesystem::path& root) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(root, error);
    if (error) {
        canonical = std::filesystem::absolute(root, error).lexically_normal();
    }
    // "res/" and "res" must compare alike in Inside().
    if (!canonical.has_filename() && canonical.has_parent_path() && canonical != canonical.root_path()) {
        // A path such as "/data/res/" ends in an empty element when iterated, which would match no
        // real file's path. A bare "/" is left as it is.
        canonical = canonical.parent_path();
    }
    return canonical;
}

}  // namespace

TextResources::TextResources(std::filesystem::path root) : root_(CanonicalRoot(root)) {}

bool TextResources::Inside(const std::filesystem::path& path) const {
    std::error_code error;
    // canonical follows links and needs an existing path, so anything that cannot be resolved
    // counts as outside.
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    if (error) {
        return false;
    }
    // Compares element by element, not as text: with root /data/res, the path /data/res2/a differs
    // at the second name and is outside, though the string starts the same. The root itself counts
    // as inside.
    const auto [rootEnd, pathEnd] = std::mismatch(root_.begin(), root_.end(), real.begin(), real.end());
    return rootEnd == root_.end();
}

std::optional<std::filesystem::path> TextResources::Resolve(std::string_view name) const {
    if (!IsSafeName(name)) {
        Debug::LogError(RefusedName(name, root_));
        return std::nullopt;
    }
    return root_ / std::filesystem::path(name);
}

TextResources::Located TextResources::Locate(std::string_view name) const {
    using Outcome = Located::Outcome;
    if (name.empty() || !IsSafeName(name)) {
        return {Outcome::Refused, {}};
    }
    const std::filesystem::path base = root_ / std::filesystem::path(name);
    std::vector<std::filesystem::path> candidates{base};
    for (const std::string_view extension : kExtensions) {
        // The extension is appended rather than substituted, so "v1.2" is tried as "v1.2.txt" and
        // keeps its ".2".
        candidates.emplace_back(base.string() + std::string(extension));
    }
    for (auto& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            // The first regular file ends the search, even if it is refused. Braced initialisers
            // run left to right, so Inside reads the path before it is moved from. A refusal keeps
            // the path, which lets Load tell a link leading out from a bad name.
            return {Inside(candidate) ? Outcome::Found : Outcome::Refused, std::move(candidate)};
        }
    }
    return {Outcome::Missing, {}};
}

std::optional<std::string> TextResources::Load(std::string_view name) const {
    // Locate would refuse this too, but the message would then speak of reaching outside the root.
    if (name.empty()) {
        Debug::LogError("Refused an empty resource name");
        return std::nullopt;
    }
    const Located located = Locate(name);
    switch (located.outcome) {
        case Located::Outcome::Refused:
            Debug::LogError(located.file.empty() ? RefusedName(name, root_)
                                                 : fmt::format("Refused resource {}: it leads outside {}",
                                                               located.file, root_));
            return std::nullopt;
        case Located::Outcome::Missing:
            Debug::LogWarning(fmt::format("Resource '{}' not found under {}", Printable(name), root_));
            return std::nullopt;
        case Located::Outcome::Found:
            break;
    }
    auto content = files::ReadAll(located.file);
    // The mark is three bytes at the front; left in, it would reach parsers as part of the text.
    // If ReadAll yields nothing, that result is passed on.
    if (content && std::string_view(*content).starts_with(kByteOrderMark)) {
        content->erase(0, kByteOrderMark.size());
    }
    return content;
}

std::vector<std::string> TextResources::List(std::string_view folder) const {
    const auto dir = Resolve(folder);
    if (!dir) {
        return {};
    }
    std::error_code error;
    if (!std::filesystem::is_directory(*dir, error)) {
        Debug::LogWarning(fmt::format("Resource folder '{}' not found under {}", Printable(folder), root_));
        return {};
    }
    if (!Inside(*dir)) {
        Debug::LogError(fmt::format("Refused resource folder {}: it leads outside {}", *dir, root_));
        return {};
    }

    // Brings "Levels", "Levels/" and "Levels//" to the one prefix "Levels/". For the root the
    // prefix stays empty, since a leading '/' would make the listed names unacceptable to Load.
    std::string prefix(folder);
    while (prefix.ends_with('/')) {
        prefix.pop_back();
    }
    if (!prefix.empty()) {
        prefix += '/';
    }
    std::vector<std::string> names;
    // The error_code forms keep a failing directory read from throwing; the loop stops and the
    // names gathered so far are still returned.
    for (std::filesystem::directory_iterator it(*dir, error), end; !error && it != end; it.increment(error)) {
        const std::string fileName = it->path().filename().string();
        std::error_code typeError;
        if (fileName.starts_with('.') || !it->is_regular_file(typeError)) {
            continue;
        }
        // stem drops only the last extension: "a.b.txt" is listed as "Levels/a.b".
        names.push_back(prefix + it->path().stem().string());
    }
    if (error) {
        Debug::LogError(fmt::format("Could not list resource folder {}: {}", *dir, error.message()));
    }
    // Directory order is unspecified, and "1.txt" beside "1.json" gives "1" twice. unique drops
    // only neighbours, so the sort has to come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace engine
