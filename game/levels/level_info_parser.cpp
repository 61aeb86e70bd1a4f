/*
 * Turns a level's text into a LevelInfo. The parser gathers the lines under each '#' header and
 * hands the block to that section's handler once the next header or the end of the text arrives.
 * The handlers all write into one LevelInfo, which is checked as a whole and moved out at the end.
 * #Board must come before #BoardTiles, because tiles are placed by the cell ids the board defines.
 * Malformed text throws at once, while faults of the finished level are logged together before one
 * throw. Values written "a;b" are blended by the complexity rate.
 */
#include "game/levels/level_info_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/rounding.h"

namespace game {

namespace {

// Real boards are about ten cells a side; the bound keeps a broken file from building a huge grid.
constexpr int kMaxBoardSide = 32;

// Being noreturn, it can end a function that owes a value, as in LookUpHeader, and code after a
// failed check may rely on the check.
[[noreturn]] void Fail(std::string message) {
    throw LevelParseError(std::move(message));
}

// A fixed ASCII set, so the locale has no say in what counts as blank.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

// Returns a view into the caller's text, empty when everything is blank; nothing is copied.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The pieces of a text between separators, one at a time and without copies: "a,,b" has three,
// an empty text one.
class Pieces {
  public:
    Pieces(std::string_view text, char separator) : rest_(text), separator_(separator) {}

    // False once the last piece has been given.
    bool Next(std::string_view& piece) {
        if (done_) {
            return false;
        }
        const std::size_t end = rest_.find(separator_);
        if (end == std::string_view::npos) {
            piece = rest_;
            done_ = true;
        } else {
            piece = rest_.substr(0, end);
            rest_.remove_prefix(end + 1);
        }
        return true;
    }

  private:
    std::string_view rest_;
    char separator_;
    // An empty rest_ cannot mark the end: after "a," the rest is empty, yet it is still owed as
    // the second piece.
    bool done_ = false;
};

// Must agree with Pieces, which gives one piece more than there are separators; ParseBoard relies
// on it to know the width before reading a cell.
std::size_t CountPieces(std::string_view text, char separator) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at;
}

// "[+-]digits[.digits][e[+-]digits]", also ".5" and "5.": the invariant number form, never the
// device's, and never "inf" or "nan".
bool IsDecimalSyntax(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const std::size_t intEnd = SkipDigits(text, at);
    std::size_t digits = intEnd - at;
    at = intEnd;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fracEnd = SkipDigits(text, at + 1);
        // `at` still stands on the point, hence the extra 1: for ".5" it is 2 - 0 - 1, one digit.
        // Adding both sides lets ".5" and "5." pass while a lone "." fails.
        digits += fracEnd - at - 1;
        at = fracEnd;
    }
    if (digits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const std::size_t expEnd = SkipDigits(text, at);
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (expEnd == at) {
            return false;
        }
        at = expEnd;
    }
    // Anything left over, as in "1.5x", makes the whole text invalid.
    return at == text.size();
}

// Accepts exactly one ';', so "1;2;3" fails. The halves are returned untrimmed, since the number
// parsers trim them.
std::pair<std::string_view, std::string_view> SplitPair(std::string_view text) {
    const std::size_t separator = text.find(';');
    if (separator == std::string_view::npos || text.find(';', separator + 1) != std::string_view::npos) {
        Fail(fmt::format("Invalid value pair: '{}'", text));
    }
    return {text.substr(0, separator), text.substr(separator + 1)};
}

// Narrows a blend computed in 64 bits and fails instead of wrapping; the text serves only the
// message.
int CheckedInt(std::int64_t value, std::string_view text) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail(fmt::format("Value out of range: '{}'", text));
    }
    return static_cast<int>(value);
}

// Has to run before a float is rounded to an integer, because converting an infinite or NaN value
// has no defined result.
float CheckedFloat(float value, std::string_view text) {
    if (!std::isfinite(value)) {
        Fail(fmt::format("Value out of range: '{}'", text));
    }
    return value;
}

// Prints the rows in stored order, bottom row first, so a message shows them the other way up from
// the level text.
std::string LayoutText(const TileLayout& layout) {
    std::string text = "[";
    for (std::size_t y = 0; y < layout.size(); ++y) {
        text += fmt::format("{}[{}]", y == 0 ? "" : ", ", fmt::join(layout[y], ", "));
    }
    return text + "]";
}

enum class Section {
    Board,
    BoardTiles,
    ForcedTiles,
    Settings,
    Targets,
    Weights,
    BoardFill,
    TileDivisions,
    DoubleFigureTileDivisions,
    RocketOnStartTypeWeights,
    RocketOnTileTypeWeights,
    RocketOnComboTypeWeights,
    LogicTileTutor,
    Changes,
};

// A new section needs a row here, a larger array size and a case in Parser::Handle. Whole lines
// are compared, so "#Board" and "#BoardTiles" do not get mixed up and the order of the rows is
// free.
constexpr std::array<std::pair<std::string_view, Section>, 14> kHeaders = {{
    {"#Board", Section::Board},
    {"#BoardTiles", Section::BoardTiles},
    {"#ForcedTiles", Section::ForcedTiles},
    {"#Settings", Section::Settings},
    {"#Targets", Section::Targets},
    {"#Weights", Section::Weights},
    {"#BoardFill", Section::BoardFill},
    {"#TileDivisions", Section::TileDivisions},
    {"#DoubleFigureTileDivisions", Section::DoubleFigureTileDivisions},
    {"#RocketOnStartTypeWeights", Section::RocketOnStartTypeWeights},
    {"#RocketOnTileTypeWeights", Section::RocketOnTileTypeWeights},
    {"#RocketOnComboTypeWeights", Section::RocketOnComboTypeWeights},
    {"#LogicTileTutor", Section::LogicTileTutor},
    {"#Changes", Section::Changes},
}};

// Whether `text` reads `lower` (given in lower case) with A to Z folded: the format is plain ASCII.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    // The four-iterator form also compares lengths, so "froze" does not match "frozen".
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

std::string_view HeaderOf(Section section) {
    for (const auto& [header, s] : kHeaders) {
        if (s == section) {
            return header;
        }
    }
    return "";
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

// The value ends at a second '=', if there is one.
KeyValue SplitKeyValue(std::string_view line, Section section) {
    const std::size_t separator = line.find('=');
    if (separator == std::string_view::npos) {
        Fail(fmt::format("Expected key=value in {}, found: '{}'", HeaderOf(section), line));
    }
    const std::string_view value = line.substr(separator + 1);
    // Only the key is trimmed: "Seed = 5" gives "Seed" and " 5", and the number parsers trim the
    // rest. Without a second '=' the find returns npos and substr keeps the whole value.
    return {Trim(line.substr(0, separator)), value.substr(0, value.find('='))};
}

// Sets one of the four division weights; false for another key.
bool SetDivisionWeight(TileDivisionWeights& weights, std::string_view key, std::string_view value, float rate,
                       std::string_view prefix = "") {
    if (!key.starts_with(prefix)) {
        return false;
    }
    // With the prefix "DoubleFigure", the key "DoubleFigureDivisionOnePartWeight" is matched as
    // "DivisionOnePartWeight".
    key.remove_prefix(prefix.size());
    // The target is chosen before the value is parsed, so an unknown key returns false and the
    // caller can name it in its message, whatever its value looks like.
    float* target = nullptr;
    if (key == "DivisionOnePartWeight") {
        target = &weights.OnePart;
    } else if (key == "DivisionTwoPartsWeight") {
        target = &weights.TwoParts;
    } else if (key == "DivisionThreePartsWeight") {
        target = &weights.ThreeParts;
    } else if (key == "DivisionFourPartsWeight") {
        target = &weights.FourParts;
    } else {
        return false;
    }
    *target = LevelInfoParser::ParseFloatParamValue(value, rate);
    return true;
}

// An out-of-range rate is logged and clamped, 1.2 to 1, but does not mark the level as faulty, so
// parsing goes on.
float ClampedRate(float value, std::string_view name) {
    if (value < 0 || value > 1) {
        engine::Debug::LogError(fmt::format("{} must be in [0..1] range", name));
        return engine::Clamp(value, 0.0f, 1.0f);
    }
    return value;
}

// Serves a single Run, which moves info_ out. The seen flags and hasErrors_ carry what the
// handlers and Validate found back to Run.
class Parser {
  public:
    Parser(const LevelDesc& desc, float rate, const LevelParseSettings& settings)
        : desc_(desc), rate_(rate), settings_(settings) {
        // The configured defaults go in before any section is read, so a #Settings line overrides
        // them.
        info_.RocketOnStartChance = settings.rocketOnStartChanceDefault;
        info_.RocketOnTileChance = settings.rocketOnTileChanceDefault;
    }

    LevelInfo Run() {
        std::optional<Section> open;
        std::vector<std::string_view> lines;
        std::string_view text = desc_.text;
        // A final line feed ends the last line; it does not start an empty one.
        if (text.ends_with('\n')) {
            text.remove_suffix(1);
        }
        // Carriage returns count nowhere in a line: a text with any is read from a copy without them.
        std::string withoutReturns;
        if (text.find('\r') != std::string_view::npos) {
            withoutReturns = text;
            std::erase(withoutReturns, '\r');
            // From here on the line views point into this copy. It is declared outside the block
            // so that it outlives them.
            text = withoutReturns;
        }
        Pieces pieces(text, '\n');
        for (std::string_view line; pieces.Next(line);) {
            // Only a '#' in the first column starts a section; with a blank before it the line is
            // ordinary content of the open section.
            if (line.starts_with('#')) {
                if (open) {
                    // A block is handled when the next header shows up, so a handler sees all its
                    // lines at once. A section that appears twice is handled twice, and its
                    // handler decides whether that replaces, adds or fails.
                    Handle(*open, lines);
                }
                open = LookUpHeader(line);
                lines.clear();
                continue;
            }
            if (!open) {
                // This holds for a blank line too: nothing may stand before the first header.
                Fail(fmt::format("Level text must begin with a section header, found: '{}'", line));
            }
            lines.push_back(line);
        }
        // The last section has no header after it to trigger its handler.
        if (open) {
            Handle(*open, lines);
        }
        if (!boardSeen_) {
            Fail("Level has no #Board section");
        }
        if (!targetsSeen_) {
            Fail("Level has no #Targets section");
        }
        // Some checks compare sections, such as targets against MaxColors, and those may come in
        // either order, so checking waits until all are read.
        Validate();
        return std::move(info_);
    }

  private:
    static Section LookUpHeader(std::string_view line) {
        for (const auto& [header, section] : kHeaders) {
            // The match is exact: different case or a trailing blank makes the header unknown.
            if (line == header) {
                return section;
            }
        }
        Fail("No zone handler registered for: " + std::string(line));
    }

    void Handle(Section section, const std::vector<std::string_view>& lines) {
        switch (section) {
            case Section::Board:
                return ParseBoard(lines);
            case Section::BoardTiles:
                return ParseBoardTiles(lines);
            case Section::ForcedTiles:
                return ParseForcedTiles(lines);
            case Section::Settings:
                return ForEachKeyValue(section, lines, [this](KeyValue kv) { ParseSetting(kv); });
            case Section::Targets:
                return ParseTargets(lines);
            case Section::Weights:
                return ForEachKeyValue(section, lines, [this](KeyValue kv) { ParseWeight(kv); });
            case Section::BoardFill:
                return ForEachKeyValue(section, lines, [this](KeyValue kv) { ParseBoardFill(kv); });
            case Section::TileDivisions:
                return ParseDivisions(section, lines, info_.TileDivisionWeights);
            case Section::DoubleFigureTileDivisions:
                return ParseDivisions(section, lines, info_.DoubleFigureTileDivisionWeights);
            case Section::RocketOnStartTypeWeights:
                return ParseRocketWeights(section, lines, info_.RocketOnStartTypeWeights);
            case Section::RocketOnTileTypeWeights:
                return ParseRocketWeights(section, lines, info_.RocketOnTileTypeWeights);
            case Section::RocketOnComboTypeWeights:
                return ParseRocketWeights(section, lines, info_.RocketOnComboTypeWeights);
            case Section::LogicTileTutor:
                return ParseLogicTileTutor(lines);
            case Section::Changes:
                return ParseChanges(lines);
        }
    }

    template <class Fn>
    static void ForEachKeyValue(Section section, const std::vector<std::string_view>& lines, Fn&& fn) {
        for (const auto& line : lines) {
            fn(SplitKeyValue(line, section));
        }
    }

    void ParseBoard(const std::vector<std::string_view>& lines) {
        // Board tiles are stored by cell position, so a grid read after them could leave them on
        // cells they were not meant for.
        if (!info_.BoardTiles.empty()) {
            Fail("#Board must come before #BoardTiles");
        }
        if (lines.empty()) {
            Fail("Empty board");
        }
        const int height = static_cast<int>(lines.size());
        if (height > kMaxBoardSide) {
            Fail(fmt::format("Board has {} rows, at most {} are allowed", height, kMaxBoardSide));
        }
        // A second #Board before any board tile replaces the first, so the ids and free cells of
        // the old grid have to go.
        info_.CellIds.clear();
        info_.ForcedFreeCells.clear();
        info_.Vevor.assign(static_cast<std::size_t>(height), {});
        int width = 0;
        for (int line = 0; line < height; ++line) {
            const std::string_view text = lines[static_cast<std::size_t>(line)];
            if (Trim(text).empty()) {
                // Row numbers come from line numbers, so a blank line would shift the grid. For
                // the same reason no blank line may separate the grid from the next header.
                Fail("Blank line in #Board");
            }
            // A trailing comma counts as one more cell: "0,0," has three, and the empty one fails
            // later as an invalid integer.
            const int count = static_cast<int>(CountPieces(text, ','));
            const int y = height - 1 - line;
            if (line == 0) {
                width = count;
                if (width > kMaxBoardSide) {
                    Fail(fmt::format("Board has {} columns, at most {} are allowed", width, kMaxBoardSide));
                }
            } else if (count != width) {
                // The row named in the message is y, counted from the bottom, not the line's place
                // in the text.
                Fail(fmt::format("Not consistent field width. First row has {} cells, {} has {}", width, y,
                                 count));
            }
            auto& row = info_.Vevor[static_cast<std::size_t>(y)];
            row.reserve(static_cast<std::size_t>(width));
            Pieces cells(text, ',');
            for (std::string_view cell; cells.Next(cell);) {
                // The size is read before the cell is appended, so it equals the new cell's x.
                row.push_back(ParseCell(Trim(cell), static_cast<int>(row.size()), y));
            }
        }
        info_.FieldWidth = width;
        info_.FieldHeight = height;
        boardSeen_ = true;
    }

    CellInfo ParseCell(std::string_view text, int x, int y) {
        CellInfo cell(x, y);
        // A leading '-' is enough, whatever follows, so a negative code does not reach the switch
        // below.
        if (text.starts_with('-')) {
            cell.Type = CellType::Empty;
            return cell;
        }
        // No cell reads past its fourth field; the count covers them all.
        std::array<std::string_view, 4> fields;
        std::size_t fieldCount = 0;
        Pieces pieces(text, '_');
        for (std::string_view piece; pieces.Next(piece); ++fieldCount) {
            if (fieldCount < fields.size()) {
                fields[fieldCount] = piece;
            }
        }
        // Reads a required field: a missing or negative one fails with the whole cell's text in
        // the message.
        const auto field = [&](std::size_t i) {
            if (i >= fieldCount) {
                Fail(fmt::format("Missing parameter in cell: '{}'", text));
            }
            const int value = LevelInfoParser::ParseIntParam(fields[i]);
            if (value < 0) {
                Fail(fmt::format("Negative parameter in cell: '{}'", text));
            }
            return value;
        };
        // An id is optional. A cell without one is left out of ForcedFreeCells and cannot be named
        // in #BoardTiles.
        const auto optionalId = [&](std::size_t i) {
            if (i < fieldCount) {
                AddCellId(LevelInfoParser::ParseIntParam(fields[i]), cell.Position);
            }
        };
        const int code = LevelInfoParser::ParseIntParam(fields[0]);
        // These codes differ from CellType's: 1 means Frozen here but Empty there. As an example,
        // "4_2_6_9" gives a chained cell with CellParam 2, CellParam2 6 and cell id 9.
        switch (code) {
            case 0:
                cell.Type = CellType::Free;
                optionalId(1);
                break;
            case 1:
                cell.Type = CellType::Frozen;
                cell.CellParam = field(1);
                optionalId(2);
                break;
            case 2:
                // A locked cell takes no id, so a board tile cannot be assigned to it.
                cell.Type = CellType::Locked;
                cell.CellParam = field(1);
                break;
            case 3:
                // With rewardedTilesFromLevel at 10, the cell is Empty on level 9 and Rewarded
                // from level 10 on.
                cell.Type = settings_.currentLevelNumber < settings_.rewardedTilesFromLevel
                                ? CellType::Empty
                                : CellType::Rewarded;
                break;
            case 4:
                cell.Type = CellType::Chained;
                cell.CellParam = field(1);
                cell.CellParam2 = field(2);
                optionalId(3);
                break;
            default:
                Fail(fmt::format("Unknown cell type: {}", code));
        }
        return cell;
    }

    void AddCellId(int id, GridPos position) {
        // The position is recorded even for a negative id: "0_-1" forces the cell free without
        // naming it, and any number of cells may do so. Ids from 0 up must be unique, because
        // #BoardTiles finds its cell by them.
        info_.ForcedFreeCells.push_back(position);
        if (id >= 0 && !info_.CellIds.emplace(id, position).second) {
            Fail(fmt::format("Cell id used twice: {}", id));
        }
    }

    // Rows may differ in length here; FinishLayout has the finished shape checked as a whole.
    static std::vector<int> ParseLayoutRow(std::string_view line) {
        std::vector<int> row;
        Pieces parts(line, ',');
        for (std::string_view part; parts.Next(part);) {
            row.push_back(LevelInfoParser::ParseIntParam(part));
        }
        return row;
    }

    // Rows are written top first and stored bottom first.
    static TileLayout FinishLayout(std::vector<std::vector<int>> rowsTopFirst) {
        // The rows are moved, not copied, while the order is turned round: lines "1,2" and "3,4"
        // become layout[0] = {3, 4} and layout[1] = {1, 2}.
        TileLayout layout(std::make_move_iterator(rowsTopFirst.rbegin()),
                          std::make_move_iterator(rowsTopFirst.rend()));
        if (!IsSupportedTileLayout(layout)) {
            Fail("Unsupported tile layout: " + LayoutText(layout));
        }
        return layout;
    }

    void ParseBoardTiles(const std::vector<std::string_view>& lines) {
        if (!boardSeen_) {
            Fail("#Board must come before #BoardTiles");
        }
        // Set from the moment an id line is read until its tile is stored. It decides whether the
        // next non-blank line is read as an id or as a row of the tile.
        bool pending = false;
        int pendingId = 0;
        std::vector<std::vector<int>> rows;
        const auto finish = [&] {
            // The id was checked against CellIds when its line was read, so at() finds it.
            const GridPos position = info_.CellIds.at(pendingId);
            if (!info_.BoardTiles.emplace(position, FinishLayout(std::move(rows))).second) {
                Fail(fmt::format("Second board tile for cell id {}", pendingId));
            }
            pending = false;
            // The rows were moved from; clearing makes sure the next tile starts with none.
            rows.clear();
        };
        for (const auto& line : lines) {
            if (Trim(line).empty()) {
                // A blank line ends a tile only when it has rows. Between tiles, or between an id
                // and its first row, it is skipped.
                if (!rows.empty()) {
                    finish();
                }
                continue;
            }
            if (!pending) {
                pendingId = LevelInfoParser::ParseIntParam(line);
                if (!info_.CellIds.contains(pendingId)) {
                    Fail(fmt::format("Unknown cell id in #BoardTiles: {}", pendingId));
                }
                pending = true;
                continue;
            }
            rows.push_back(ParseLayoutRow(line));
        }
        // The section's last tile needs no blank line after it. An id with no rows at all is an
        // error.
        if (pending) {
            if (rows.empty()) {
                Fail(fmt::format("Board tile for cell id {} has no rows", pendingId));
            }
            finish();
        }
    }

    // Works like #BoardTiles without the id lines: one or more blank lines separate tiles, and
    // ForcedTiles keeps the order of the text.
    void ParseForcedTiles(const std::vector<std::string_view>& lines) {
        std::vector<std::vector<int>> rows;
        for (const auto& line : lines) {
            if (Trim(line).empty()) {
                if (!rows.empty()) {
                    info_.ForcedTiles.push_back(FinishLayout(std::move(rows)));
                    rows.clear();
                }
                continue;
            }
            rows.push_back(ParseLayoutRow(line));
        }
        if (!rows.empty()) {
            info_.ForcedTiles.push_back(FinishLayout(std::move(rows)));
        }
    }

    // Only the spawn rate and the two rocket chances accept an "a;b" pair; the other numbers must
    // be plain. A key given twice keeps its last value.
    void ParseSetting(KeyValue kv) {
        const auto [key, value] = kv;
        if (key == "RewardedTilesMaxCount") {
            info_.RewardedTilesMaxCount = LevelInfoParser::ParseIntParam(value);
        } else if (key == "PickupSlots") {
            info_.PickupSlots = LevelInfoParser::ParseIntParam(value);
        } else if (key == "MaxColors") {
            info_.MaxColors = LevelInfoParser::ParseIntParam(value);
        } else if (key == "Seed") {
            info_.Seed = LevelInfoParser::ParseIntParam(value);
        } else if (key == "RocketAdditionalSeed") {
            info_.RocketAdditionalSeed = LevelInfoParser::ParseIntParam(value);
        } else if (key == "InfiniteCycleTargetRate") {
            info_.InfiniteCycleTargetRate = LevelInfoParser::ParseFloatParam(value);
        } else if (key == "DoubleFigureSpawnRate") {
            info_.DoubleFigureSpawnRate =
                ClampedRate(LevelInfoParser::ParseFloatParamValue(value, rate_), "DoubleFigureSpawnRate");
        } else if (key == "RocketOnStartChance") {
            info_.RocketOnStartChance =
                ClampedRate(LevelInfoParser::ParseFloatParamValue(value, rate_), "RocketOnStartChance");
        } else if (key == "RocketOnTileChance") {
            info_.RocketOnTileChance =
                ClampedRate(LevelInfoParser::ParseFloatParamValue(value, rate_), "RocketOnTileChance");
        } else if (key == "Hardcore") {
            // The key alone sets the flag, and the value is not read. Hard and SuperHard share one
            // field, so the later line wins.
            info_.Flag = LevelFlag::Hard;
        } else if (key == "SuperHard") {
            info_.Flag = LevelFlag::SuperHard;
        } else {
            Fail(fmt::format("Unknown setting: {}", key));
        }
    }

    void ParseTargets(const std::vector<std::string_view>& lines) {
        // Starting afresh means a second #Targets block replaces the first instead of adding to
        // it.
        info_.TargetsInfo = LevelTargetsInfo{};
        for (const auto& line : lines) {
            const auto [key, value] = SplitKeyValue(line, Section::Targets);
            if (EqualsIgnoringCase(key, "frozen")) {
                info_.TargetsInfo.FrozenAmount = LevelInfoParser::ParseIntParam(value);
                continue;
            }
            // A key other than "frozen" must be a colour id; -1 stands for any colour, and lower
            // ids are left for Validate to report.
            const int colorId = LevelInfoParser::ParseIntParam(key);
            info_.TargetsInfo.AddTarget(colorId, LevelInfoParser::ParseTargetAmountValue(value, rate_));
        }
        // Set even when the section has no lines, so an empty #Targets counts as present.
        targetsSeen_ = true;
    }

    // A repeated "default" keeps the last value, while a repeated colour fails. The sign of a
    // weight is not checked until Validate.
    void ParseWeight(KeyValue kv) {
        const int weight = LevelInfoParser::ParseIntParam(kv.value);
        if (kv.key == "default") {
            info_.DefaultColorWeight = weight;
            return;
        }
        const int colorId = LevelInfoParser::ParseIntParam(kv.key);
        if (!info_.ColorWeights.emplace(colorId, weight).second) {
            Fail(fmt::format("Colour weight given twice: {}", colorId));
        }
    }

    void ParseBoardFill(KeyValue kv) {
        const auto [key, value] = kv;
        if (key == "BoardFillSeed") {
            info_.BoardFillSeed = LevelInfoParser::ParseIntParam(value);
        } else if (key == "BoardFillRate") {
            const float fillRate = LevelInfoParser::ParseFloatParamValue(value, rate_);
            // Logged without marking the level as faulty, so it still loads with the clamped rate:
            // 1.3 becomes 1.
            if (fillRate < 0 || fillRate > 1) {
                engine::Debug::LogError(
                    fmt::format("Invalid board fill rate, must be in [0..1] interval. Value: {}", fillRate));
            }
            info_.BoardFillRate = engine::Clamp(fillRate, 0.0f, 1.0f);
        } else if (!SetDivisionWeight(info_.BoardFillTileDivisionWeights, key, value, rate_)) {
            Fail(fmt::format("Unknown param: {}", key));
        }
    }

    // Serves both division sections, which use the same unprefixed keys. Weights that no line
    // names keep their value, 1 unless an earlier block changed it.
    void ParseDivisions(Section section, const std::vector<std::string_view>& lines,
                        TileDivisionWeights& weights) {
        for (const auto& line : lines) {
            const auto [key, value] = SplitKeyValue(line, section);
            if (!SetDivisionWeight(weights, key, value, rate_)) {
                Fail(fmt::format("Unknown param: {}", key));
            }
        }
    }

    // Types that are not named keep their default weights of 100, 10 and 1.
    void ParseRocketWeights(Section section, const std::vector<std::string_view>& lines,
                            RocketBoosterTypeWeights& weights) {
        for (const auto& line : lines) {
            const auto [key, value] = SplitKeyValue(line, section);
            if (key == "Single") {
                weights.Single = LevelInfoParser::ParseIntParamValue(value, rate_);
            } else if (key == "Double") {
                weights.Double = LevelInfoParser::ParseIntParamValue(value, rate_);
            } else if (key == "Triple") {
                weights.Triple = LevelInfoParser::ParseIntParamValue(value, rate_);
            } else {
                Fail(fmt::format("Unknown param: {}", key));
            }
        }
    }

    void ParseLogicTileTutor(const std::vector<std::string_view>& lines) {
        // Starts from the defaults, ShiftLeft at 0, 0, so a second block replaces the first
        // entirely. Whether the target lies on the board is checked in Validate, as #Board may
        // come later.
        LogicTileTutorInfo tutor;
        for (const auto& line : lines) {
            const auto [key, value] = SplitKeyValue(line, Section::LogicTileTutor);
            if (key == "Type") {
                const int n = LevelInfoParser::ParseIntParam(value);
                const auto type = LogicTileTutorInfo::TryParseTypeFromInt(n);
                if (!type) {
                    Fail(fmt::format("Unknown logic tile type: {}", n));
                }
                tutor.TileType = *type;
            } else if (key == "TargetX") {
                tutor.TargetX = LevelInfoParser::ParseIntParam(value);
            } else if (key == "TargetY") {
                tutor.TargetY = LevelInfoParser::ParseIntParam(value);
            } else {
                Fail(fmt::format("Unknown setting: {}", key));
            }
        }
        info_.LogicTileTutorInfo = tutor;
    }

    // One block describes one change; a level with several repeats the #Changes header, each time
    // with another TargetMove.
    void ParseChanges(const std::vector<std::string_view>& lines) {
        LevelChangeInfo change;
        for (const auto& line : lines) {
            const auto [key, value] = SplitKeyValue(line, Section::Changes);
            if (key == "TargetMove") {
                change.TargetMove = LevelInfoParser::ParseIntParamValue(value, rate_);
            } else if (key == "MaxColors") {
                change.MaxColors = LevelInfoParser::ParseIntParamValue(value, rate_);
            } else if (key == "DoubleFigureSpawnRate") {
                // This test has to come before the "DoubleFigure" prefix test, which the key would
                // also pass. The rate is not clamped, since a negative one means no change.
                change.DoubleFigureSpawnRate = LevelInfoParser::ParseFloatParamValue(value, rate_);
            } else if (key.starts_with("DoubleFigure")) {
                if (!SetDivisionWeight(change.ObtainDoubleFigureTileDivisionWeights(), key, value, rate_,
                                       "DoubleFigure")) {
                    Fail(fmt::format("Unknown param: {}", key));
                }
            } else if (!key.starts_with("Division") ||
                       !SetDivisionWeight(change.ObtainTileDivisionWeights(), key, value, rate_)) {
                Fail(fmt::format("Unknown param: {}", key));
            }
        }
        // TargetMove starts at 0, so this catches a block that leaves it out as well as a zero or
        // negative move.
        if (change.TargetMove <= 0) {
            Fail("Target Move not set for level change");
        }
        if (!info_.ChangesIndex) {
            info_.ChangesIndex.emplace();
        }
        // Read before change is given away, so that neither the key nor the message depends on a
        // moved-from object.
        const int move = change.TargetMove;
        if (!info_.ChangesIndex->emplace(move, std::move(change)).second) {
            Fail(fmt::format("Second level change for move {}", move));
        }
    }

    // Records a fault and carries on, unlike Fail, so one run can report several.
    void Error(const std::string& message) {
        engine::Debug::LogError(message);
        hasErrors_ = true;
    }

    // Reads the finished level without altering it. Each fault is logged by itself, and the single
    // throw comes at the end.
    void Validate() {
        // A default of 1 is taken as not given. That matters when colours remain without a weight
        // of their own, for instance three listed weights with MaxColors 5.
        if (!info_.ColorWeights.empty() && info_.DefaultColorWeight == 1 &&
            static_cast<int>(info_.ColorWeights.size()) < info_.MaxColors) {
            Error("Default weight is not set");
        }
        if (info_.BoardTiles.empty()) {
            for (const auto& target : info_.TargetsInfo.GetTargets()) {
                // Colour ids end at MaxColors - 1: with MaxColors 5, a target for colour 5 is
                // reported. The check is skipped when the level places board tiles.
                if (target.ColorId >= info_.MaxColors) {
                    Error(fmt::format("Invalid target set {}. Max target id: {}", target.ColorId,
                                      info_.MaxColors - 1));
                }
            }
        }
        // Faults the game could not survive later: each would crash, lock the level or make it
        // unwinnable.
        if (info_.MaxColors < 1 || info_.MaxColors > kMaxLevelColors) {
            Error(fmt::format("MaxColors must be in [1..{}]", kMaxLevelColors));
        }
        if (info_.PickupSlots < 1 || info_.PickupSlots > kMaxPickupSlots) {
            Error(fmt::format("PickupSlots must be in [1..{}]", kMaxPickupSlots));
        }
        if (info_.ChangesIndex) {
            for (const auto& [move, change] : *info_.ChangesIndex) {
                // Only the upper bound is checked, because 0 or less means the change leaves
                // MaxColors alone.
                if (change.MaxColors > kMaxLevelColors) {
                    Error(fmt::format("MaxColors of the change at move {} must be at most {}", move,
                                      kMaxLevelColors));
                }
            }
        }
        if (info_.DefaultColorWeight <= 0) {
            Error("Default color weight must be greater than 0");
        }
        for (const auto& [colorId, weight] : info_.ColorWeights) {
            // Zero is allowed for a listed colour, whereas the default above must be positive.
            if (weight < 0) {
                Error(fmt::format("Colour weight of {} must not be negative", colorId));
            }
        }
        // Target rows are stored as given, never merged, so this set is what finds repeats; -1
        // counts as an id like the others.
        std::set<int> targetColors;
        for (const auto& target : info_.TargetsInfo.GetTargets()) {
            if (target.ColorId < -1) {
                Error(fmt::format("Invalid target colour id: {}", target.ColorId));
            }
            if (!targetColors.insert(target.ColorId).second) {
                Error(fmt::format("Target colour {} is given twice", target.ColorId));
            }
            if (target.Amount < 0) {
                Error(fmt::format("Invalid target amount {} for colour {}", target.Amount, target.ColorId));
            }
        }
        const int frozenCells = CountCells(CellType::Frozen);
        // There can be no more frozen blocks to clear than frozen cells on the grid. A target of 0
        // passes on a board with none.
        if (info_.TargetsInfo.FrozenAmount < 0 || info_.TargetsInfo.FrozenAmount > frozenCells) {
            Error(fmt::format("Invalid frozen target {}: the board has {} frozen cells",
                              info_.TargetsInfo.FrozenAmount, frozenCells));
        }
        if (const auto& tutor = info_.LogicTileTutorInfo) {
            // A rewarded cell that was turned Empty for this level number is no valid target
            // either.
            if (!IsPlayableCell(tutor->TargetX, tutor->TargetY)) {
                Error(fmt::format("Logic tile tutor target {}, {} is not a cell of the board", tutor->TargetX,
                                  tutor->TargetY));
            }
            if (info_.PickupSlots < 2) {
                Error("Logic tile tutor needs at least two pickup slots");
            }
        }
        if (hasErrors_) {
            // The exception names only the level; the details are in the errors logged before it.
            Fail("Level " + desc_.name + " has errors");
        }
    }

    [[nodiscard]] int CountCells(CellType type) const {
        int count = 0;
        for (const auto& row : info_.Vevor) {
            count += static_cast<int>(
                std::count_if(row.begin(), row.end(), [type](const CellInfo& c) { return c.Type == type; }));
        }
        return count;
    }

    [[nodiscard]] bool IsPlayableCell(int x, int y) const {
        // The bounds are tested first because the grid is indexed unchecked, row before column.
        if (x < 0 || y < 0 || x >= info_.FieldWidth || y >= info_.FieldHeight) {
            return false;
        }
        return info_.Vevor[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].Type != CellType::Empty;
    }

    // Kept by reference, as the settings are, so both objects must outlive the parser;
    // ParseLevelInfo uses it within a single statement.
    const LevelDesc& desc_;
    float rate_;
    const LevelParseSettings& settings_;
    LevelInfo info_;
    bool boardSeen_ = false;
    bool targetsSeen_ = false;
    bool hasErrors_ = false;
};

}  // namespace

LevelParseSettings LevelParseSettings::From(const LevelGameConfig& config, int currentLevelIndex) {
    LevelParseSettings settings;
    settings.rocketOnStartChanceDefault = config.rocketOnStartChanceDefault;
    settings.rocketOnTileChanceDefault = config.rocketOnTileChanceDefault;
    settings.rewardedTilesFromLevel = config.rewardedTilesFromLevel;
    // The index counts from 0 and the number from 1, so index 9 is level 10, the form
    // rewardedTilesFromLevel is compared with.
    settings.currentLevelNumber = currentLevelIndex + 1;
    return settings;
}

LevelInfo LevelInfoParser::ParseLevelInfo(const LevelDesc& desc, float complexityRate,
                                          const LevelParseSettings& settings) {
    engine::Debug::Log("Parsing level " + desc.name);
    // Caught here so that an empty text gets its own message rather than the one about a missing
    // #Board.
    if (desc.text.empty()) {
        Fail("Empty level desc");
    }
    return Parser(desc, complexityRate, settings).Run();
}

int LevelInfoParser::ParseIntParam(std::string_view text) {
    std::string_view digits = Trim(text);
    // std::from_chars does not accept a leading '+', so it is removed by hand. The '-' test then
    // keeps "+-5" from being read as -5.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) {
            Fail(fmt::format("Invalid integer: '{}'", text));
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Covers an empty text, a value too large for int, and leftovers: "12x" stops at the 'x',
    // short of the end.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        Fail(fmt::format("Invalid integer: '{}'", text));
    }
    return value;
}

float LevelInfoParser::ParseFloatParam(std::string_view text) {
    std::string_view number = Trim(text);
    // Checked first because std::from_chars would also accept "inf" and "nan". The check allows
    // one sign at most, so removing a '+' below cannot expose a second.
    if (!IsDecimalSyntax(number)) {
        Fail(fmt::format("Invalid number: '{}'", text));
    }
    if (number.starts_with('+')) {
        number.remove_prefix(1);
    }
    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size()) {
        Fail(fmt::format("Invalid number: '{}'", text));
    }
    return CheckedFloat(value, text);
}

int LevelInfoParser::ParseIntParamValue(std::string_view text, float rate) {
    if (text.find(';') == std::string_view::npos) {
        return ParseIntParam(text);
    }
    const auto [first, second] = SplitPair(text);
    // 64 bits keep b - a from overflowing when the two ends lie far apart, as with -2000000000 and
    // 2000000000.
    const std::int64_t a = ParseIntParam(first);
    const std::int64_t b = ParseIntParam(second);
    const float step = static_cast<float>(b - a) * rate;
    // The step is rounded before a is added: "11;16" at rate 0.5 has a step of 2.5, which rounds
    // to the even 2 and gives 13.
    return CheckedInt(a + engine::RoundToEven64(CheckedFloat(step, text)), text);
}

float LevelInfoParser::ParseFloatParamValue(std::string_view text, float rate) {
    if (text.find(';') == std::string_view::npos) {
        return ParseFloatParam(text);
    }
    const auto [first, second] = SplitPair(text);
    const float a = ParseFloatParam(first);
    const float b = ParseFloatParam(second);
    // Rate 0 gives the first number and rate 1 the second: "0.2;0.6" at 0.5 is about 0.4. The rate
    // is not clamped, so one outside 0..1 leads past the ends.
    const float step = (b - a) * rate;
    return CheckedFloat(a + step, text);
}

int LevelInfoParser::ParseTargetAmountValue(std::string_view text, float rate) {
    if (text.find(';') == std::string_view::npos) {
        return ParseIntParam(text);
    }
    const auto [first, second] = SplitPair(text);
    const std::int64_t a = ParseIntParam(first);
    const std::int64_t b = ParseIntParam(second);
    const float step = static_cast<float>(b - a) * rate;
    // Here the sum is rounded, not the step, so halves can fall differently from
    // ParseIntParamValue: "11;16" at rate 0.5 is 13.5, which rounds to the even 14 instead of 13.
    // The two functions are therefore not interchangeable.
    const float sum = static_cast<float>(a) + step;
    return CheckedInt(engine::RoundToEven64(CheckedFloat(sum, text)), text);
}

}  // namespace game
