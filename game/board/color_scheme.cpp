/*
 * Turns compact hex tables into full ColorScheme values. Each Room row supplies the background,
 * board, cell, tray and warning colours of one scheme, while kParts and the literals in Make are
 * shared by all schemes. Make combines the two and attaches the template that builds the board
 * object, so a scheme carries both its look and its board. BuildColorSchemes returns fresh values,
 * and DefaultColorScheme keeps one for the rest of the run.
 */
#include "game/board/color_scheme.h"

#include <array>

#include "engine/game_object.h"
#include "game/board/board_holder.h"
#include "game/board/board_presenter.h"

namespace game {

namespace {

using engine::Color;
using engine::Material;

// Splits 0xRRGGBB into channels from 0 to 1: 0xF25C6B holds 242, 92 and 107, so red is about
// 0.949. Alpha comes separately, as bits above the low 24 are ignored.
constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// A row's position in kParts becomes its index in the scheme's per-colour lists, so reordering
// rows recolours existing ids.
struct PartHues {
    unsigned base;
    unsigned highlight;
    unsigned rim;
};

// Seven hues that stay apart for the common kinds of colour blindness, then three more for long
// colour lists.
constexpr std::array<PartHues, 10> kParts{{
    {0xF25C6B, 0xFF8C97, 0xB83A48},
    {0xFCCC40, 0xFFE07D, 0xC79A1E},
    {0x3FB6F2, 0x7FD2FA, 0x2382B8},
    {0x6BD66B, 0x9CEB9C, 0x3E9E44},
    {0xB36BF2, 0xCF9CFA, 0x7E43B8},
    {0xFF9A3C, 0xFFBD7D, 0xC46D1A},
    {0xF27FC2, 0xFAA9D8, 0xB8508E},
    {0x4FD1C5, 0x8BE8DF, 0x2E9C92},
    {0xC8C8D8, 0xE6E6F0, 0x9696AD},
    {0xB5835A, 0xD6A77F, 0x85603F},
}};

// Filled by position in BuildColorSchemes, so the field order must match the seven numbers after
// each name.
struct Room {
    const char* name;
    unsigned top;
    unsigned bottom;
    unsigned board;
    unsigned cell;
    unsigned highlight;
    unsigned tray;
    unsigned warning;
};

engine::Template BoardTemplate() {
    return engine::Template("Board",
                            [](engine::Engine& engine, engine::Transform* parent) -> engine::GameObject& {
                                engine::GameObject& board = engine.CreateGameObject("Board");
                                if (parent != nullptr) {
                                    board.transform().SetParent(parent, false);
                                }
                                // The holder is added first because the presenter and the input
                                // receiver are both initialised with it.
                                auto& holder = board.AddComponent<BoardHolder>();
                                board.AddComponent<BoardPresenter>().Init(holder);
                                board.AddComponent<InputReceiver>().Init(holder);
                                return board;
                            });
}

ColorScheme Make(const Room& room) {
    ColorScheme s;
    s.name = room.name;
    s.backgroundTop = Hex(room.top);
    s.backgroundBottom = Hex(room.bottom);
    s.boardBack = Material("BoardBack", Hex(room.board));
    s.boardBackWarningColor = Hex(room.warning);
    s.boardBackFailColor = Hex(0xA3304A);
    s.boardBackFailIntermediateColor = Hex(0x5E2538);
    s.cellBack = Material("CellBack", Hex(room.cell));
    s.cellHighlight = Hex(room.highlight);
    s.hintColor = Hex(0x8C96F0);
    s.blompFailMaterial = Material("BlompFail", Hex(0x7D8096));
    s.blompFailMaterial.SetColor(ColorScheme::kHighlight, Hex(0x9A9DB0));
    s.blompFailMaterial.SetColor(ColorScheme::kRim, Hex(0x55586B));
    // Each list gains one entry per row, so the four stay equally long and one colour id reads
    // matching entries from each.
    for (const PartHues& hues : kParts) {
        Material part("Blomp", Hex(hues.base));
        part.SetColor(ColorScheme::kHighlight, Hex(hues.highlight));
        part.SetColor(ColorScheme::kRim, Hex(hues.rim));
        s.blompMaterials.push_back(part);
        Material lit("BlompHighlight", Hex(hues.highlight));
        lit.SetColor(ColorScheme::kHighlight, Color::White());
        lit.SetColor(ColorScheme::kRim, Hex(hues.base));
        s.blompHighlightMaterials.push_back(lit);
        s.blompMergeParticleMaterials.emplace_back("BlompMergeParticles", Hex(hues.highlight, 0.9f));
        s.blompTargets.push_back(Hex(hues.base));
    }
    s.multiColorBlompTarget = Color::White();
    s.lockPlate = Hex(0x4E5578);
    s.lockBody = Hex(0xFFC933);
    s.chainMetal = Hex(0xC9D1E6);
    s.icePlate = Hex(0xBFE6FF, 0.62f);
    s.iceGlint = Color::White();
    s.rewardedPlate = Hex(0x3F8CF2);
    s.holeColor = Hex(0x07081A);
    s.trayPlate = Hex(room.tray);
    s.labelColor = Color::White();
    s.labelShadow = Hex(0x0E1024, 0.85f);
    s.boardPrefab = BoardTemplate();
    return s;
}

}  // namespace

std::vector<ColorScheme> BuildColorSchemes() {
    return {
        Make({"Night", 0x1B1F3B, 0x111427, 0x2A2F55, 0x333854, 0x4B5496, 0x23284A, 0x6B2A44}),
        Make({"Plum", 0x2B1A3F, 0x150D22, 0x3B2856, 0x46335F, 0x6A4E96, 0x2E2044, 0x6E2A4A}),
        Make({"Lagoon", 0x123444, 0x0A1B24, 0x1D4656, 0x275464, 0x3C7C92, 0x183A48, 0x5E2E40}),
    };
}

const ColorScheme& DefaultColorScheme() {
    // Built on the first call and kept afterwards, so the returned reference stays valid for
    // callers that hold on to it.
    static const ColorScheme scheme = BuildColorSchemes().front();
    return scheme;
}

}  // namespace game
