#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/object.h"
#include "game/board/blomp_attached_entity.h"
#include "game/board/inline_vector.h"
#include "game/board/rocket_entity.h"
#include "game/board/timed_value.h"

namespace game {

class BoardController;
class SeededRandom;

enum class RocketBoosterType : std::int32_t { Single = 0, Double = 1, Triple = 2 };

// The rockets a part carries: one, two or three side by side, each hunting a colour of its own.
// Kept across frames by weak handles: its figure may be dropped before anyone comes back to it.
class RocketGroup final : public BlompAttachedEntity, public engine::Object {
  public:
    static constexpr float kSpawnDuration = 0.5f;

    // Throws std::out_of_range, naming "rocketBoosterType", for a value outside the enumeration.
    explicit RocketGroup(RocketBoosterType type);

    // Draws each rocket's colour below the level's colour count, from `rnd` when given, else
    // from the platform's random source. (cellX, cellY): the cell of the part's tile now.
    void Init(BoardController& board, int cellX, int cellY, bool withSpawnAnimation, SeededRandom* rnd);
    [[nodiscard]] RocketBoosterType GetType() const { return type_; }
    [[nodiscard]] std::size_t Count() const { return rockets_.size(); }
    [[nodiscard]] RocketEntity& GetRocket(std::size_t i) const { return *rockets_[i]; }

    void SetIdleState() override;
    void SetOffState() override;
    void Activate() override;
    void Destroy() override;
    void SetOffsetZ(float offset) override { offsetZ_ = offset; }
    // The rockets hunt from where the tile stands when they fire, not where it stood when armed.
    void OnTileMoved(int cellX, int cellY) override;
    [[nodiscard]] float GetOffsetZ() const { return offsetZ_; }

    void Tick(double now) override;
    [[nodiscard]] std::optional<double> NextDueTime() const override;
    [[nodiscard]] bool IsFinished(double now) const override;

    // Until the level-start launch shows them again.
    void HideRockets() { hidden_ = true; }
    void ShowRockets() { hidden_ = false; }
    [[nodiscard]] bool RocketsHidden() const { return hidden_; }
    [[nodiscard]] float SpawnScaleAt(double now) const { return spawnScale_.ValueAt(now); }

  private:
    RocketBoosterType type_;
    InlineVector<std::unique_ptr<RocketEntity>, 3> rockets_;
    float offsetZ_ = 0;
    bool hidden_ = false;
    Timed<float> spawnScale_{1.0f};
};

}  // namespace game
