#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "platform/platform.h"
#include "service_kit/ads/ads_service_initializer.h"
#include "service_kit/base/kit_events.h"
#include "service_kit/base/quendo_state.h"
#include "service_kit/core/analytics/analytics_fixture.h"
#include "service_kit/core/zarn_kit.h"
#include "support/dispatching_analytics.h"
#include "support/kit_fixture.h"

namespace ads_test {

// The game's consent dialog: open until the test answers it.
class ConsentDialogExtension final : public kit::ZarnKitExtension {
  public:
    engine::Routine OnPreInit() override { return {}; }
    engine::Routine ShowDefaultConsentDialog() override {
        ++shown;
        return [](const bool* done) -> engine::Routine {
            co_await engine::WaitUntil([done] { return *done; });
        }(&answered);
    }
    int shown = 0;
    bool answered = false;
};

// A kit booted with fresh ad stand-ins behind it, and an ads start-up of the test's own over
// them: its own facade, its analytics recorded, its remote ad and consent settings the test's.
class AdsTest : public test::KitTest {
  public:
    static constexpr const char* kAdvertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    static constexpr const char* kInterUnit = "unit-inter";
    static constexpr const char* kRewardedUnit = "unit-rewarded";
    static constexpr const char* kBannerUnit = "unit-banner";
    static constexpr const char* kMrecUnit = "unit-mrec";

  protected:
    // Boots the kit with this advertising id, then puts fresh stand-ins in for the ads.
    void BootKit(const std::string& advertisingId = kAdvertisingId) {
        platform::Current().publisherPlugin->SetAdvertisingLookup({advertisingId, 1, false});
        kit_ = &PlaceKit();
        ASSERT_TRUE(runner().RunUntil([] { return kit::ZarnKit::Initialized(); }, 400));
        auto services = platform::Current();
        services.adMediation = std::make_shared<platform::AdMediation>();
        services.headerBidding = std::make_shared<platform::HeaderBidding>();
        services.adQuality = std::make_shared<platform::AdQuality>();
        services.consent = std::make_shared<platform::ConsentInformation>();
        platform::Install(services);
        output_ = std::make_shared<analytics_test::RecordingOutput>();
        kit::ZarnKit::Logger().AddOutput(output_);
        SetRemote(remote_);
    }

    // The remote kit sections in force from now on.
    void SetRemote(const kit::RemoteGameConfig& remote) {
        remote_ = remote;
        kit::QuendoState::Instance().SetRemoteConfig(std::make_shared<kit::RemoteGameConfig>(remote),
                                                     std::nullopt, "v1");
    }

    static kit::AppMarketConfig Market(bool amazon = true) {
        kit::AppMarketConfig market;
        market.applovin = {"sdk", kBannerUnit, kInterUnit, kRewardedUnit, kMrecUnit};
        if (amazon) {
            market.amazon = {"amazon-app",      "aps-banner",   "aps-banner-tablet", "aps-inter-static",
                             "aps-inter-video", "aps-rewarded", "aps-mrec"};
        }
        return market;
    }

    // Starts an ads start-up over the stand-ins, as the kit's ads step does.
    void StartAds(kit::AppMarketConfig market = Market(), kit::ZarnKitExtension* extension = nullptr) {
        services_ = kit::ZarnKitBaseServices{&kit::ZarnKit::Logger(),
                                             &kit::ZarnKit::BuildInfoService(),
                                             &kit::ZarnKit::Data(),
                                             &analytics_,
                                             facade_.get(),
                                             &kit::ZarnKit::Threading(),
                                             extension};
        initializer_ = kit::AdsServiceInitializerFactory().Create({&services_, facade_, std::move(market)});
        std::shared_ptr<kit::IAdsService> service;
        startup_ = kit_->StartCoroutine(initializer_->Initialize(service));
        EXPECT_EQ(service, facade_);
    }
    // Boots and starts the ads; answers whether the facade then holds the real service.
    bool BootAndStart(kit::AppMarketConfig market = Market()) {
        BootKit();
        StartAds(std::move(market));
        return runner().RunUntil([this] { return !startup_.IsRunning(); }, 200) && facade_->IsInitialized();
    }

    // Steps frames until `seconds` of the engine's real time have passed.
    void Wait(double seconds) { runner().Advance(seconds); }
    // Steps until the engine's real time since start-up reaches `seconds`.
    void WaitUntilRealtime(double seconds) {
        runner().RunUntil([this, seconds] { return engine().realtimeSinceStartup() >= seconds - 1e-9; },
                          100000);
    }

    platform::AdMediation& max() const { return *platform::Current().adMediation; }
    platform::HeaderBidding& aps() const { return *platform::Current().headerBidding; }
    platform::AdQuality& appHarbr() const { return *platform::Current().adQuality; }
    platform::ConsentInformation& consent() const { return *platform::Current().consent; }

    template <class T>
    [[nodiscard]] std::vector<const T*> Events() const {
        return analytics_.Of<T>();
    }
    // The kit event records tracked so far, by type name without the namespace.
    [[nodiscard]] std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics_.events) {
            const std::string_view full = e.event->TypeName();
            names.emplace_back(full.substr(full.rfind('.') + 1));
        }
        return names;
    }
    [[nodiscard]] bool Has(const std::string& part) const { return output_->Has(part); }
    [[nodiscard]] int Count(const std::string& line) const { return output_->Count(line); }
    [[nodiscard]] std::vector<std::string> Lines() const { return output_->Lines(); }
    // Kit lines since the test's own start-up began that contain `part`.
    [[nodiscard]] int CountContaining(const std::string& part) const {
        int n = 0;
        for (const auto& line : Lines()) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    [[nodiscard]] std::size_t Loads(const char* call) const { return max().CallsNamed(call).size(); }

    kit::ZarnKit* kit_ = nullptr;
    kit::RemoteGameConfig remote_;
    test::DispatchingAnalytics analytics_;
    kit::ZarnKitBaseServices services_;
    std::shared_ptr<kit::LazyAdsService> facade_ = std::make_shared<kit::LazyAdsService>();
    std::unique_ptr<kit::IServiceInitializer<kit::IAdsService>> initializer_;
    engine::RoutineHandle startup_;
    std::shared_ptr<analytics_test::RecordingOutput> output_;
};

}  // namespace ads_test
