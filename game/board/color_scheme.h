#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/material.h"
#include "engine/template.h"

namespace game {

// One skin of the board, as the designers would make it: the materials and colours of the board,
// cells, parts and covers, and the templates the level scene builds from it. The part colours
// stay the same hues in every scheme so that none two look alike; schemes shift the room around
// them. A part material holds its base colour as the main colour, and "_Highlight" and "_Rim".
struct ColorScheme {
    static constexpr const char* kHighlight = "_Highlight";
    static constexpr const char* kRim = "_Rim";

    std::string name;
    // A camera of the scheme's own whose settings and controller replace the level camera's.
    std::optional<engine::Template> camSettingsOverride;

    engine::Color backgroundTop;
    engine::Color backgroundBottom;
    engine::Material boardBack;
    engine::Color boardBackFailColor;
    engine::Color boardBackFailIntermediateColor;
    engine::Color boardBackWarningColor;
    engine::Material cellBack;
    engine::Color cellHighlight;
    engine::Color hintColor;
    engine::Material blompFailMaterial;
    std::vector<engine::Material> blompMaterials;
    std::vector<engine::Material> blompHighlightMaterials;
    std::vector<engine::Material> blompMergeParticleMaterials;
    // The level-target icons' colours, and the any-colour one.
    std::vector<engine::Color> blompTargets;
    engine::Color multiColorBlompTarget;

    // The covers, the hole and the tray.
    engine::Color lockPlate;
    engine::Color lockBody;
    engine::Color chainMetal;
    engine::Color icePlate;
    engine::Color iceGlint;
    engine::Color rewardedPlate;
    engine::Color holeColor;
    engine::Color trayPlate;
    engine::Color labelColor;
    engine::Color labelShadow;

    // The board of the level scene: its holder, its view and its touch receiver.
    engine::Template boardPrefab;
};

// The schemes the game ships, the first the default.
std::vector<ColorScheme> BuildColorSchemes();
const ColorScheme& DefaultColorScheme();

}  // namespace game
