#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace engine {

// Channel by channel, as a tint applies to a colour.
constexpr Color MultiplyColors(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The look of a shape: a name and a few named colours, the main one tinting what is drawn.
// A plain value: copies are independent.
class Material {
  public:
    static constexpr std::string_view kMainColor = "_Color";

    Material() = default;
    explicit Material(std::string name, Color main = Color::White()) : name_(std::move(name)) {
        SetColor(main);
    }

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The main colour; white when unset.
    [[nodiscard]] Color color() const { return GetColor(kMainColor, Color::White()); }
    void SetColor(Color value) { SetColor(kMainColor, value); }

    [[nodiscard]] bool HasColor(std::string_view property) const;
    [[nodiscard]] Color GetColor(std::string_view property, Color fallback = Color::Clear()) const;
    void SetColor(std::string_view property, Color value);
    [[nodiscard]] const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }

    // `from` with each of its colours moved towards the same colour of `to` (t clamped to 0..1);
    // a colour `to` lacks stays as it is.
    static Material Lerp(const Material& from, const Material& to, float t);

    bool operator==(const Material&) const = default;

  private:
    std::string name_;
    std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace engine
