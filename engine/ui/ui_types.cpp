/*
 * Converts text between UTF-8 and code points and removes known markup tags. Decoding and
 * stripping both walk the bytes with one index that moves forward on each pass, so bad input
 * cannot stall them. Encoding appends one code point at a time to the caller's string.
 */
#include "engine/ui/ui_types.h"

#include <array>

namespace engine::ui {

std::u32string DecodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(kReplacement);  // cut short at the end
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            // Steps over the lead byte alone, so the byte that broke the sequence is read again as
            // a lead: E2 41 42 gives U+FFFD, 'A', 'B'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : text) {
        AppendUtf8(out, cp);
    }
    return out;
}

std::string StripRichText(std::string_view text) {
    // The entries ending in '=' match as prefixes, so their value can be anything up to the next
    // '>'. Matching is case-sensitive, and other tags stay in the text.
    static constexpr std::array<std::string_view, 8> kTags = {"<color=", "</color>", "<b>",    "</b>",
                                                              "<i>",     "</i>",     "<size=", "</size>"};
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            bool skipped = false;
            for (const auto tag : kTags) {
                if (text.substr(i, tag.size()) == tag) {
                    const auto close = text.find('>', i);
                    // Without a closing '>' the tag is kept as plain text, beginning with its '<'.
                    if (close != std::string_view::npos) {
                        i = close + 1;
                        skipped = true;
                    }
                    break;
                }
            }
            if (skipped) {
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

}  // namespace engine::ui
