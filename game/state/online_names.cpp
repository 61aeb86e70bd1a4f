/*
 * Cleans outside text and packs or unpacks the display name, a two-letter code, a pass sign and
 * the name. Typed names and names read back both go through CleanName, which walks the text one
 * UTF-8 sequence at a time and copies whole sequences only. DisplayName joins its parts unchecked,
 * so callers pass it a code and a name that are already checked.
 */
#include "game/state/online_names.h"

#include <algorithm>
#include <cstdint>

namespace game {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The length of the valid UTF-8 sequence at text[at], 0 when there is none.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Indexed by sequence length: the smallest code point that needs that many bytes. The bytes C0
    // AF decode to 0x2F, below 0x80, so they are refused as an overlong form of '/'.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = codePoint < kSmallest[length];
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    const bool c1Control = codePoint >= 0x80 && codePoint <= 0x9F;
    if (overlong || surrogate || c1Control || codePoint > 0x10FFFF) {
        return 0;
    }
    return length;
}

}  // namespace

std::string OnlineNames::CleanName(std::string_view text) {
    std::string clean;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(text, at);
        // Only one byte is skipped, so a good character right after a cut-off sequence survives:
        // E2 41 loses E2 and keeps 'A'.
        if (length == 0) {
            ++at;  // a broken byte goes
            continue;
        }
        const char c = text[at];
        const bool dropped =
            length == 1 && (c == '<' || c == '>' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
        if (!dropped) {
            // Stops at the first character that does not fit instead of trying later, shorter
            // ones. With 31 bytes held, a 2-byte character would make 33, so the name ends at 31.
            if (clean.size() + length > MaxNameBytes) {
                break;
            }
            clean.append(text.substr(at, length));
        }
        at += length;
    }
    return clean;
}

std::string OnlineNames::CheckedCountryCode(std::string_view text) {
    if (text.size() != 2 || !IsAsciiLetter(text[0]) || !IsAsciiLetter(text[1])) {
        return {};
    }
    std::string code(text);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return code;
}

std::size_t OnlineNames::CharacterCount(std::string_view text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one per character in
    // valid text.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

OnlineNames::NameCheck OnlineNames::CheckPlayerName(std::string_view typed) {
    while (!typed.empty() && IsSpace(typed.front())) {
        typed.remove_prefix(1);
    }
    while (!typed.empty() && IsSpace(typed.back())) {
        typed.remove_suffix(1);
    }
    std::string name(typed);
    // Must come before CleanName, which drops tabs and line breaks as control characters: a tab
    // between "a" and "b" gives "a_b", not "ab".
    std::replace_if(name.begin(), name.end(), IsSpace, '_');
    name.erase(std::remove(name.begin(), name.end(), '#'), name.end());
    name = CleanName(name);
    // Measured after all removals, so "a#b" counts as 2 characters and is refused.
    if (CharacterCount(name) < MinNameCharacters) {
        return {false, {}, NameTooShortMessage};
    }
    return {true, std::move(name), {}};
}

std::string OnlineNames::DisplayName(std::string_view countryCode, bool hasBattlePass,
                                     std::string_view name) {
    return std::string(countryCode) + (hasBattlePass ? "+" : "-") + std::string(name);
}

OnlineNames::DisplayNameParts OnlineNames::ParseDisplayName(std::string_view displayName) {
    const auto tag = displayName.rfind('#');
    // A '#' at position 0 is not taken for a tag, since cutting there would leave nothing.
    // "US+Ann#1234" becomes "US+Ann", then name "Ann", code "US" and a pass.
    if (tag != std::string_view::npos && tag >= 1) {
        displayName = displayName.substr(0, tag);
    }
    // The size test comes first so that index 2 exists when it is read.
    if (displayName.size() < 3 || (displayName[2] != '+' && displayName[2] != '-')) {
        return {CleanName(displayName), {}, false};
    }
    return {CleanName(displayName.substr(3)), CheckedCountryCode(displayName.substr(0, 2)),
            displayName[2] == '+'};
}

}  // namespace game
