#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/json.h"
#include "service_kit/core/config/remote_game_config.h"

namespace kit {

// A record of the game's own from the game object's text as the kit applies it: parsed over the
// record's defaults (the defaults alone when the text is refused), then range-checked.
template <class T>
requires std::is_base_of_v<ZarnKitConfig, T> T ReadCustomConfig(std::string_view text) {
    auto parsed = engine::ParseJson<T>(text, "game_config");
    T record = parsed ? std::move(*parsed) : T{};
    record.CheckRanges();
    return record;
}

class IDataService {
  public:
    virtual ~IDataService() = default;
    [[nodiscard]] virtual std::string InitialConfigVersion() const = 0;
    [[nodiscard]] virtual std::string CurrentConfigVersion() const = 0;
    [[nodiscard]] virtual std::int32_t SessionSerialNumber() const = 0;
    [[nodiscard]] virtual bool IsFirstGameStart() const = 0;
    [[nodiscard]] virtual AdConfig GetAdConfig() const = 0;
    // The whole kit record in force; the game reads its own record through GetCustomConfig.
    [[nodiscard]] virtual std::shared_ptr<const RemoteGameConfig> GameConfig() const = 0;
    [[nodiscard]] virtual std::vector<CpaEvent> CpaEvents() const = 0;
    [[nodiscard]] virtual kit::SessionTracking GetSessionTracking() const = 0;
    [[nodiscard]] virtual kit::AnrWatchdogConfig GetAnrWatchdogConfig() const = 0;
    [[nodiscard]] virtual kit::CmpConfig GetCmpConfig() const = 0;
    [[nodiscard]] virtual std::vector<IapProduct> IapProducts() const = 0;
    virtual std::int32_t GenerateNextSessionSerialNumber() = 0;

    // A record of the game's own parsed from the game object, cached per type for the process;
    // null while no game object text is present (a later call tries again).
    template <class T>
    std::shared_ptr<const T> GetCustomConfig() {
        auto cached = FindCached(typeid(T));
        if (cached) {
            return std::dynamic_pointer_cast<const T>(cached);
        }
        const auto text = GameObjectText();
        if (!text) {
            return nullptr;
        }
        auto record = std::make_shared<const T>(ReadCustomConfig<T>(*text));
        return std::dynamic_pointer_cast<const T>(StoreCached(typeid(T), record));
    }
    // Puts `record` in the place of the cached record of its type for the rest of the process
    // (the game's debug overrides of remote values).
    template <class T>
    void ReplaceCustomConfig(std::shared_ptr<const T> record) {
        ReplaceCached(typeid(T), std::move(record));
    }

  protected:
    [[nodiscard]] virtual std::shared_ptr<const ZarnKitConfig> FindCached(std::type_index type) const = 0;
    virtual std::shared_ptr<const ZarnKitConfig> StoreCached(std::type_index type,
                                                             std::shared_ptr<const ZarnKitConfig> record) = 0;
    virtual void ReplaceCached(std::type_index type, std::shared_ptr<const ZarnKitConfig> record) = 0;
    [[nodiscard]] virtual std::optional<std::string> GameObjectText() const = 0;
};

// Launch and session counting, config versions, and the kit's remote-config sections.
class DataService final : public IDataService {
  public:
    static constexpr const char* InitialVersionKey = "game.initial_version";
    static constexpr const char* SessionNumberKey = "game.session_number";

    DataService();

    [[nodiscard]] std::string InitialConfigVersion() const override { return initialConfigVersion_; }
    [[nodiscard]] std::string CurrentConfigVersion() const override { return currentConfigVersion_; }
    [[nodiscard]] std::int32_t SessionSerialNumber() const override { return sessionSerialNumber_; }
    [[nodiscard]] bool IsFirstGameStart() const override { return isFirstGameStart_; }
    [[nodiscard]] AdConfig GetAdConfig() const override;
    [[nodiscard]] std::shared_ptr<const RemoteGameConfig> GameConfig() const override;
    [[nodiscard]] std::vector<CpaEvent> CpaEvents() const override;
    [[nodiscard]] kit::SessionTracking GetSessionTracking() const override;
    [[nodiscard]] kit::AnrWatchdogConfig GetAnrWatchdogConfig() const override;
    [[nodiscard]] kit::CmpConfig GetCmpConfig() const override;
    [[nodiscard]] std::vector<IapProduct> IapProducts() const override;
    std::int32_t GenerateNextSessionSerialNumber() override;

  protected:
    [[nodiscard]] std::shared_ptr<const ZarnKitConfig> FindCached(std::type_index type) const override;
    std::shared_ptr<const ZarnKitConfig> StoreCached(std::type_index type,
                                                     std::shared_ptr<const ZarnKitConfig> record) override;
    void ReplaceCached(std::type_index type, std::shared_ptr<const ZarnKitConfig> record) override;
    [[nodiscard]] std::optional<std::string> GameObjectText() const override;

  private:
    static std::int32_t NextSerialNumber();

    std::string initialConfigVersion_;
    std::string currentConfigVersion_;
    std::int32_t sessionSerialNumber_ = 0;
    bool isFirstGameStart_ = false;
    mutable std::mutex cacheMutex_;
    std::unordered_map<std::type_index, std::shared_ptr<const ZarnKitConfig>> customConfigs_;
};

struct BuildInfoConfig {
    std::string BuildHash;
    std::string BranchName;
};

class IBuildInfoService {
  public:
    virtual ~IBuildInfoService() = default;
    [[nodiscard]] virtual bool IsAvailable() const = 0;
    [[nodiscard]] virtual const BuildInfoConfig* BuildInfo() const = 0;
};

// The commit and branch shipped with the build in the text resource "build_info".
class BuildInfoService final : public IBuildInfoService {
  public:
    static constexpr const char* BuildInfoFileName = "build_info";
    // Throws when the resource is there but is not a build-info document.
    BuildInfoService();
    [[nodiscard]] bool IsAvailable() const override { return available_; }
    [[nodiscard]] const BuildInfoConfig* BuildInfo() const override { return available_ ? &info_ : nullptr; }

  private:
    bool available_ = false;
    BuildInfoConfig info_;
};

}  // namespace kit
