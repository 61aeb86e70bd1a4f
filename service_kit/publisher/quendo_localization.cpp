/*
 * Picks a display language from the device's locale and answers text lookups from a table keyed by
 * text code and language. Setup fills the table and sets the language, and lookups then try that
 * language, then English, then give an empty string. An override changes only the language and
 * lasts until the next Setup or Reset. One mutex guards both the language and the table, and
 * platform calls and placeholder replacement are done outside it.
 */
#include "service_kit/publisher/quendo_localization.h"

#include <algorithm>
#include <array>
#include <exception>
#include <mutex>
#include <utility>

#include "engine/log.h"
#include "platform/platform.h"

namespace kit {

namespace {

// Both fields are read together in a lookup, so they share one mutex. Before the first Setup the
// table is empty and every lookup gives an empty string.
struct LocalizationState {
    std::mutex mutex;
    QuendoLanguages currentLanguage = QuendoLanguages::English;
    std::map<std::string, std::map<QuendoLanguages, std::string>> localizationTexts;
};

LocalizationState& State() {
    static LocalizationState state;
    return state;
}

// Indexed by the enum's number, so the order must follow QuendoLanguages exactly: English is 10
// and Hindi, the last, is 43. A new language needs its name at the matching position and a larger
// array size.
constexpr std::array<std::string_view, 44> kNames = {"Afrikaans",
                                                     "Arabic",
                                                     "Basque",
                                                     "Belarusian",
                                                     "Bulgarian",
                                                     "Catalan",
                                                     "Chinese",
                                                     "Czech",
                                                     "Danish",
                                                     "Dutch",
                                                     "English",
                                                     "Estonian",
                                                     "Faroese",
                                                     "Finnish",
                                                     "French",
                                                     "German",
                                                     "Greek",
                                                     "Hebrew",
                                                     "Hungarian",
                                                     "Icelandic",
                                                     "Indonesian",
                                                     "Italian",
                                                     "Japanese",
                                                     "Korean",
                                                     "Latvian",
                                                     "Lithuanian",
                                                     "Norwegian",
                                                     "Polish",
                                                     "Portuguese",
                                                     "Romanian",
                                                     "Russian",
                                                     "SerboCroatian",
                                                     "Slovak",
                                                     "Slovenian",
                                                     "Spanish",
                                                     "Swedish",
                                                     "Thai",
                                                     "Turkish",
                                                     "Ukrainian",
                                                     "Vietnamese",
                                                     "ChineseSimplified",
                                                     "ChineseTraditional",
                                                     "Unknown",
                                                     "Hindi"};

// ISO 639-1 codes of the languages the platform numbers; Hindi has no number there.
QuendoLanguages FromCode(std::string_view code) {
    // Several codes may share a language: "iw" and "in" are the older codes for Hebrew and
    // Indonesian, and "nb" and "nn" both count as Norwegian. "zh" gives plain Chinese, so the
    // simplified and traditional values are not reached from a locale code.
    static const std::map<std::string_view, QuendoLanguages> codes = {
        {"af", QuendoLanguages::Afrikaans},     {"ar", QuendoLanguages::Arabic},
        {"eu", QuendoLanguages::Basque},        {"be", QuendoLanguages::Belarusian},
        {"bg", QuendoLanguages::Bulgarian},     {"ca", QuendoLanguages::Catalan},
        {"zh", QuendoLanguages::Chinese},       {"cs", QuendoLanguages::Czech},
        {"da", QuendoLanguages::Danish},        {"nl", QuendoLanguages::Dutch},
        {"en", QuendoLanguages::English},       {"et", QuendoLanguages::Estonian},
        {"fo", QuendoLanguages::Faroese},       {"fi", QuendoLanguages::Finnish},
        {"fr", QuendoLanguages::French},        {"de", QuendoLanguages::German},
        {"el", QuendoLanguages::Greek},         {"he", QuendoLanguages::Hebrew},
        {"iw", QuendoLanguages::Hebrew},        {"hu", QuendoLanguages::Hungarian},
        {"is", QuendoLanguages::Icelandic},     {"id", QuendoLanguages::Indonesian},
        {"in", QuendoLanguages::Indonesian},    {"it", QuendoLanguages::Italian},
        {"ja", QuendoLanguages::Japanese},      {"ko", QuendoLanguages::Korean},
        {"lv", QuendoLanguages::Latvian},       {"lt", QuendoLanguages::Lithuanian},
        {"no", QuendoLanguages::Norwegian},     {"nb", QuendoLanguages::Norwegian},
        {"nn", QuendoLanguages::Norwegian},     {"pl", QuendoLanguages::Polish},
        {"pt", QuendoLanguages::Portuguese},    {"ro", QuendoLanguages::Romanian},
        {"ru", QuendoLanguages::Russian},       {"sh", QuendoLanguages::SerboCroatian},
        {"sr", QuendoLanguages::SerboCroatian}, {"hr", QuendoLanguages::SerboCroatian},
        {"sk", QuendoLanguages::Slovak},        {"sl", QuendoLanguages::Slovenian},
        {"es", QuendoLanguages::Spanish},       {"sv", QuendoLanguages::Swedish},
        {"th", QuendoLanguages::Thai},          {"tr", QuendoLanguages::Turkish},
        {"uk", QuendoLanguages::Ukrainian},     {"vi", QuendoLanguages::Vietnamese},
    };
    // The match is exact and case-sensitive: "en" is found, while "en-US", "EN" or an empty code
    // gives Unknown.
    const auto it = codes.find(code);
    return it == codes.end() ? QuendoLanguages::Unknown : it->second;
}

// The search resumes behind the inserted value, so a value that contains the pattern is not
// expanded again and the loop ends. With "{1}" replaced by "a{1}" at position 0, the next search
// starts at 4. The pattern must not be empty, since that would match at every position without
// end.
void ReplaceAll(std::string& text, std::string_view pattern, const std::string& value) {
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + value.size())) {
        text.replace(at, pattern.size(), value);
    }
}

}  // namespace

std::string_view LanguageName(QuendoLanguages language) {
    // A negative number becomes a huge index in the unsigned cast, so the single upper bound check
    // covers both ends.
    const auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

const std::vector<QuendoLanguages>& QuendoLocalization::SupportedLanguages() {
    // Goes together with the columns Setup reads: a language added here also needs a column in
    // LocalizationData and a put call, or its lookups fall back to English.
    static const std::vector<QuendoLanguages> languages = {QuendoLanguages::Arabic,
                                                           QuendoLanguages::German,
                                                           QuendoLanguages::English,
                                                           QuendoLanguages::French,
                                                           QuendoLanguages::Italian,
                                                           QuendoLanguages::Japanese,
                                                           QuendoLanguages::Korean,
                                                           QuendoLanguages::Portuguese,
                                                           QuendoLanguages::Russian,
                                                           QuendoLanguages::Spanish,
                                                           QuendoLanguages::Turkish,
                                                           QuendoLanguages::Chinese,
                                                           QuendoLanguages::ChineseTraditional,
                                                           QuendoLanguages::ChineseSimplified,
                                                           QuendoLanguages::Hindi};
    return languages;
}

// Sets the language even when there are no rows, which also discards an earlier override. Rows are
// merged by code: codes that are not in the new list keep their old texts.
void QuendoLocalization::Setup(const std::vector<LocalizationData>& localizationDatas) {
    // The platform has no number for Hindi, so its locale code decides that one.
    const std::string code = GetNativeSystemLanguage();
    QuendoLanguages language = FromCode(code);
    if (language == QuendoLanguages::Unknown) {
        // A code the table does not know goes to English silently. The warning below is for known
        // languages outside the supported list: "sv" gives Swedish, which is logged and then
        // replaced by English.
        language = code == "hi" ? QuendoLanguages::Hindi : QuendoLanguages::English;
    }
    const auto& supported = SupportedLanguages();
    if (std::find(supported.begin(), supported.end(), language) == supported.end()) {
        engine::Debug::LogWarning("Lanugage: " + std::string(LanguageName(language)) +
                                  " is not supported! Changing to English!");
        language = QuendoLanguages::English;
    }

    auto& state = State();
    // Taken only after the language is settled, so neither the platform call nor the warning runs
    // with the mutex held.
    const std::lock_guard lock(state.mutex);
    state.currentLanguage = language;
    for (const auto& row : localizationDatas) {
        std::map<QuendoLanguages, std::string> texts;
        // Stores one column under each language passed. An absent column leaves no entry, which is
        // what lets a lookup fall back to English; an empty string is stored as a text and
        // therefore blocks that fallback.
        const auto put = [&texts](const std::optional<std::string>& text, auto... languages) {
            if (text) {
                ((texts[languages] = *text), ...);
            }
        };
        put(row.ar, QuendoLanguages::Arabic);
        put(row.de, QuendoLanguages::German);
        put(row.en, QuendoLanguages::English);
        put(row.fr, QuendoLanguages::French);
        put(row.it, QuendoLanguages::Italian);
        // Column names are not the locale codes used above: this one is "jp" where the locale is
        // "ja", and Spanish is "sp" where the locale is "es".
        put(row.jp, QuendoLanguages::Japanese);
        put(row.ko, QuendoLanguages::Korean);
        put(row.pt, QuendoLanguages::Portuguese);
        put(row.ru, QuendoLanguages::Russian);
        put(row.sp, QuendoLanguages::Spanish);
        put(row.tr, QuendoLanguages::Turkish);
        // One column serves all three Chinese values, so overriding to simplified or traditional
        // finds a text just as the "zh" locale does.
        put(row.zh, QuendoLanguages::Chinese, QuendoLanguages::ChineseTraditional,
            QuendoLanguages::ChineseSimplified);
        put(row.hi, QuendoLanguages::Hindi);
        // Replaces the whole row for this code, so a language missing from the new row loses its
        // earlier text. When a code occurs twice in the list, the last row wins.
        state.localizationTexts[row.code] = std::move(texts);
    }
}

std::string QuendoLocalization::GetLocalizedText(const std::string& key, const Value& val1, const Value& val2,
                                                 const Value& val3, const Value& val4, const Value& val5) {
    std::string text;
    {
        auto& state = State();
        const std::lock_guard lock(state.mutex);
        // Looked up with find because operator[] would add an empty row for each unknown key.
        const auto row = state.localizationTexts.find(key);
        if (row == state.localizationTexts.end()) {
            return {};
        }
        // Falls back per text, not per table: with French selected, a row lacking French shows
        // English while other rows stay French.
        auto it = row->second.find(state.currentLanguage);
        if (it == row->second.end()) {
            it = row->second.find(QuendoLanguages::English);
        }
        if (it == row->second.end()) {
            return {};
        }
        // Copied while the lock is held, because a later Setup may replace the row; the
        // replacements below then work on this private copy.
        text = it->second;
    }
    const std::array<const Value*, 5> values = {&val1, &val2, &val3, &val4, &val5};
    for (std::size_t n = 0; n < values.size(); ++n) {
        if (*values[n]) {
            // Placeholders count from 1 while the array counts from 0. "Level {1} of {2}" with "3"
            // and "10" gives "Level 3 of 10"; without the second value, "{2}" stays in the text.
            ReplaceAll(text, "{" + std::to_string(n + 1) + "}", **values[n]);
        }
    }
    return text;
}

// Accepts a language outside the supported list too; its lookups then find no text of their own
// and use English.
void QuendoLocalization::OverrideLanguage(QuendoLanguages language) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    state.currentLanguage = language;
}

QuendoLanguages QuendoLocalization::CurrentLanguage() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.currentLanguage;
}

std::string QuendoLocalization::GetNativeSystemLanguage() {
    try {
        return platform::Current().publisherPlugin->DefaultLocaleLanguage();
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        // The empty code maps to Unknown, so a failed platform call makes Setup choose English.
        return {};
    }
}

// Asks the platform on each call and ignores any override, so it can differ from CurrentLanguage.
// A "hi" locale gives Unknown here, although Setup selects Hindi for it.
QuendoLanguages QuendoLocalization::SystemLanguage() {
    return FromCode(GetNativeSystemLanguage());
}

// Returns to the state before the first Setup; the language is not read from the device again
// until Setup runs.
void QuendoLocalization::Reset() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    state.currentLanguage = QuendoLanguages::English;
    state.localizationTexts.clear();
}

}  // namespace kit
