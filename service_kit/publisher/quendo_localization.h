#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace kit {

// 0 to 42 follow the platform's system-language numbering.
enum class QuendoLanguages : std::int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Hugarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};

std::string_view LanguageName(QuendoLanguages language);

// One row of the configuration's localization table. A column that is absent (or null) gives
// the row no text for its languages, so they fall back to English.
struct LocalizationData {
    std::string code;
    std::optional<std::string> ar;
    std::optional<std::string> de;
    std::optional<std::string> en;
    std::optional<std::string> fr;
    std::optional<std::string> hi;
    std::optional<std::string> it;
    std::optional<std::string> jp;
    std::optional<std::string> ko;
    std::optional<std::string> pt;
    std::optional<std::string> ru;
    std::optional<std::string> sp;
    std::optional<std::string> tr;
    std::optional<std::string> zh;
};
BLOMP_JSON_RECORD(LocalizationData, code, ar, de, en, fr, hi, it, jp, ko, pt, ru, sp, tr, zh);

// The display language and the texts per key of the configuration in force. Main thread.
class QuendoLocalization {
  public:
    using Value = std::optional<std::string>;

    static const std::vector<QuendoLanguages>& SupportedLanguages();

    // Takes the device's language afresh and lays the rows over the table.
    static void Setup(const std::vector<LocalizationData>& localizationDatas);
    // "" for a key without a row; "{1}".."{5}" are replaced by the values that are given.
    static std::string GetLocalizedText(const std::string& key, const Value& val1 = std::nullopt,
                                        const Value& val2 = std::nullopt, const Value& val3 = std::nullopt,
                                        const Value& val4 = std::nullopt, const Value& val5 = std::nullopt);
    static void OverrideLanguage(QuendoLanguages language);
    static QuendoLanguages CurrentLanguage();
    // The default locale's two-letter code; "" (with the error logged) when it cannot be read.
    static std::string GetNativeSystemLanguage();
    // The device's language as the platform numbers it; Unknown for languages it has no number for.
    static QuendoLanguages SystemLanguage();

    // A fresh process's values (tests).
    static void Reset();
};

}  // namespace kit
