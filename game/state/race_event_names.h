#pragma once

#include <array>
#include <string>

namespace game {

// The rivals' display names, in case-insensitive alphabetical order.
class RaceEventNames {
  public:
    static constexpr std::size_t Count = 414;
    static const std::array<const char*, Count> Names;

    RaceEventNames() = delete;

    // One of the names, uniformly, from the engine's shared random.
    static std::string GetRandomName();
};

}  // namespace game
