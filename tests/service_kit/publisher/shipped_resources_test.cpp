/*
 * Runs the engine on the resources folder named by the build and checks that the settings and
 * fallback configuration found there load and apply. An engine is started first, then the kit's
 * static loaders are called and their results read back. The loaded configuration lands in the
 * QuendoState singleton, which the fixture therefore resets both before and after a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/text_resources.h"
#include "service_kit/core/config/app_registry_settings.h"
#include "service_kit/publisher/quendo_app_settings.h"
#include "service_kit/publisher/quendo_remote_config.h"
#include "service_kit/publisher/quendo_state.h"
#include "support/host_test_support.h"

namespace {

// The app's own resources folder, as the build ships it.
class ShippedResourcesTest : public ::testing::Test {
  protected:
    ShippedResourcesTest() : engine_(Options()) { kit::QuendoState::Instance().Reset(); }
    ~ShippedResourcesTest() override { kit::QuendoState::Instance().Reset(); }

    engine::EngineOptions Options() const {
        engine::EngineOptions options;
        options.dataDir = data_.Path();
        options.resourcesDir = BLOMP_DEFAULT_RESOURCES_DIR;
        options.echoLogToConsole = false;
        return options;
    }

    // Must stay declared before engine_: Options() reads this path while engine_ is being
    // constructed. The reverse order of destruction also ends the engine before its data folder
    // object.
    host_test::TempDir data_;
    engine::Engine engine_;
};

TEST_F(ShippedResourcesTest, TheAppSettingsNameNoServerAndATokenOfThePublishersForm) {
    const auto settings = kit::AppSettingsResolver::Load().quendo;
    EXPECT_EQ(settings.configServerUrl, "") << "the shipped game runs on its shipped configuration";
    EXPECT_EQ(settings.serverUrl, "");
    EXPECT_EQ(settings.appToken.size(), 837U);
    // Only the form is checked: two dots, so three parts.
    EXPECT_EQ(std::count(settings.appToken.begin(), settings.appToken.end(), '.'), 2);
}

TEST_F(ShippedResourcesTest, TheFallbackConfigurationOfThisVersionShipsAndApplies) {
    const auto registry = engine::ParseJson<kit::AppRegistrySettings>(
        engine_.resources().Load(kit::AppRegistrySettingsResolver::SettingsResourceName).value_or(""),
        "settings");
    ASSERT_TRUE(registry.has_value());
    const std::string gameId = registry->config.android.googlePlay.quendoGameId;

    // The game id and engine version together give the resource's name, so a change of either
    // needs a resource under the new name.
    kit::QuendoRemoteConfig::LoadLocalGameConfig(gameId, engine_.options().version);
    EXPECT_FALSE(kit::QuendoRemoteConfig::version().empty())
        << "ship resources/" << kit::QuendoRemoteConfig::CacheName(gameId, engine_.options().version)
        << ".json";
    EXPECT_TRUE(kit::QuendoState::Instance().remoteConfigJson().has_value());
}

TEST(LaunchSettingsTest, AConfigServerGivenAtLaunchTakesThePlaceOfBothServers) {
    const host_test::TempDir data;
    engine::EngineOptions options;
    options.dataDir = data.Path();
    options.resourcesDir = BLOMP_DEFAULT_RESOURCES_DIR;
    options.echoLogToConsole = false;
    // The setting has to be in the options before the engine is constructed from them. This one
    // value is expected in both server fields.
    options.launchSettings[kit::AppSettingsResolver::ConfigServerSetting] = "http://127.0.0.1:8787";
    const engine::Engine engine(options);
    const auto settings = kit::AppSettingsResolver::Load().quendo;
    EXPECT_EQ(settings.configServerUrl, "http://127.0.0.1:8787");
    EXPECT_EQ(settings.serverUrl, "http://127.0.0.1:8787");
    EXPECT_EQ(settings.appToken.size(), 837U) << "the token stays the resource's";
}

}  // namespace
