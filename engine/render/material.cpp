/*
 * Keeps a material's colours as a list of name and value pairs, searched from the front, and
 * blends two materials by matching names.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace engine {

bool Material::HasColor(std::string_view property) const {
    return std::any_of(colors_.begin(), colors_.end(), [&](const auto& c) { return c.first == property; });
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    for (const auto& [name, value] : colors_) {
        if (name == property) {
            return value;
        }
    }
    return fallback;
}

void Material::SetColor(std::string_view property, Color value) {
    for (auto& [name, current] : colors_) {
        if (name == property) {
            current = value;
            return;
        }
    }
    // Reached only when no entry has this name, so setting a colour twice leaves one entry.
    colors_.emplace_back(std::string(property), value);
}

// The result has the properties of `from`: a colour missing in `to` stays unblended, and one found
// only in `to` is left out.
Material Material::Lerp(const Material& from, const Material& to, float t) {
    Material out = from;
    for (auto& [name, value] : out.colors_) {
        if (to.HasColor(name)) {
            value = Color::Lerp(value, to.GetColor(name), t);
        }
    }
    return out;
}

}  // namespace engine
