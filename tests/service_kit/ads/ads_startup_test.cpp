/*
 * Runs the ads start-up from consent to a started mediation and checks what each path logs,
 * reports and leaves switched on. Tests follow one pattern: boot the kit, adjust the remote
 * configuration and the scripted services, call StartAds, then step the engine until the start-up
 * routine stops. Scripts have to be in place before StartAds, since the routine meets them as it
 * runs. Time limits are measured on a separate wall clock that the tests move by hand. The last
 * fixture boots the whole kit to see the ads step among the others.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "service_kit/ads/ads_fixture.h"
#include "support/engine_fixture.h"

namespace {

using ads_test::AdsTest;
using platform::consent::FormAnswer;
using platform::consent::FormError;
using platform::consent::Status;
using platform::consent::UpdateScript;

constexpr const char* kZeroId = "00000000-0000-0000-0000-000000000000";

// One path through the consent flow. The fields up to form are what the test sets up, the rest is
// what it expects; the defaults describe a user with an advertising id who agrees to the form.
struct ConsentCase {
    std::string name;
    bool cmpEnabled = true;
    bool enabledForEmptyIdfa = false;
    std::string advertisingId = AdsTest::kAdvertisingId;
    UpdateScript update;
    FormAnswer form = FormAnswer::Agree;
    // What the flow does.
    bool asksConsentService = true;
    // Only the events of the consent service path belong here. The extra ConsentInitEvent of the
    // game's dialog is added by the test whenever dialogReason is set.
    std::vector<std::string> consentEvents;
    std::string line;          // a log line the path writes
    std::string dialogReason;  // empty: the game's dialog is not shown
    bool hasUserConsent = false;
};

class ConsentPathTest : public AdsTest, public ::testing::WithParamInterface<ConsentCase> {};

// Whatever the consent step finds, the ads must end up started exactly once. The cases differ in
// the consent flag passed on, the events sent and whether the game's own dialog was needed.
TEST_P(ConsentPathTest, EndsInTheAdsStartWithTheConsentItFound) {
    const ConsentCase& c = GetParam();
    BootKit(c.advertisingId);
    remote_.cmp = {c.cmpEnabled, c.enabledForEmptyIdfa};
    SetRemote(remote_);
    consent().ScriptUpdate(c.update);
    // The form error is scripted for each case but matters only where the form answers Error; it
    // then shows up in the log as "[3/form broke]".
    consent().ScriptForm({c.form, FormError{3, "form broke"}});
    ads_test::ConsentDialogExtension extension;
    StartAds(Market(), &extension);

    bool timedOut = false;
    // The frame limit keeps a stuck start-up from hanging the test; the assertion after the loop
    // then reports it.
    for (int frame = 0; frame < 600 && startup_.IsRunning(); ++frame) {
        // For an update that never answers, the wall clock is moved past the wait once, and only
        // after the consent service has been called. Moving it earlier would pass the time before
        // the wait had begun.
        if (!c.update.answers && !timedOut && !consent().Calls().empty()) {
            wall_->Advance(kit::AdsServiceInitializer::ConsentUpdateTimeoutSeconds);
            timedOut = true;
        }
        // The dialog counts as answered from the step after it was shown, so the flow has to wait
        // for the answer at least once.
        extension.answered = extension.shown > 0;
        runner().Step();
    }
    ASSERT_FALSE(startup_.IsRunning());
    EXPECT_TRUE(facade_->IsInitialized());
    EXPECT_EQ(max().CallsNamed("InitializeSdk").size(), 1u) << "one chain, one mediation start";
    EXPECT_EQ(max().HasUserConsent(), c.hasUserConsent);
    EXPECT_EQ(!consent().CallsNamed("Update").empty(), c.asksConsentService);
    EXPECT_TRUE(Has(c.line)) << c.line;

    std::vector<std::string> consentEvents;
    // The name prefix picks the consent events out of everything sent and keeps their order, which
    // the final comparison relies on.
    for (const auto& name : EventNames()) {
        if (name.starts_with("Consent")) {
            consentEvents.push_back(name);
        }
    }
    // For UpdateError the table lists ConsentInitEvent and ConsentErrorEvent, and the reason "form
    // error" adds a second ConsentInitEvent, so three events are expected in that order.
    auto expected = c.consentEvents;
    if (!c.dialogReason.empty()) {
        expected.push_back("ConsentInitEvent");  // "default", as the game's dialog opens
        EXPECT_TRUE(Has("[AdsService] CMP show default dialog : " + c.dialogReason));
        EXPECT_EQ(extension.shown, 1);
        EXPECT_EQ(Events<kit::ConsentInitEvent>().back()->ConsentType, "default");
    } else {
        EXPECT_EQ(extension.shown, 0);
    }
    EXPECT_EQ(consentEvents, expected);
}

// An update that answers without an error and with the given status.
UpdateScript Answer(Status status) {
    return {true, std::nullopt, status};
}

constexpr const char* kId = AdsTest::kAdvertisingId;
constexpr const char* kInit = "ConsentInitEvent";
constexpr const char* kStatus = "ConsentStatusEvent";
constexpr const char* kGranted = "ConsentGrantedEvent";
constexpr const char* kError = "ConsentErrorEvent";
// The status is Obtained although the update fails. The error has to win: the UpdateError row
// expects a ConsentErrorEvent and no ConsentStatusEvent.
const UpdateScript kOffline{true, FormError{7, "offline"}, Status::Obtained};
// The first field is false, so no answer ever comes. This row ends through the timeout and is
// logged with code -1.
const UpdateScript kSilent{false, std::nullopt, Status::Obtained};

// name, CMP on, on for an empty id, advertising id, update, form; then what the path does:
// asks the service, consent events, a line, the game's dialog reason, has-user-consent.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, ConsentPathTest, ::testing::Values(
    ConsentCase{"SwitchedOff", false, false, kId, Answer(Status::Obtained), FormAnswer::Agree,
                false, {}, "log [AdsService] CMP disabled", "configuration", false},
    ConsentCase{"NoAdvertisingId", true, false, kZeroId, Answer(Status::Obtained), FormAnswer::Agree,
                false, {}, "log [AdsService] CMP disabled for an empty IDFA", "empty IDFA", false},
    ConsentCase{"NoAdvertisingIdButAllowed", true, true, kZeroId, Answer(Status::Obtained), FormAnswer::Agree,
                true, {kInit, kStatus}, "log [AdsService] CMP consent status : Obtained", "", true},
    ConsentCase{"Obtained", true, false, kId, Answer(Status::Obtained), FormAnswer::Agree,
                true, {kInit, kStatus}, "log [AdsService] CMP consent status : Obtained", "", true},
    ConsentCase{"NotRequired", true, false, kId, Answer(Status::NotRequired), FormAnswer::Agree,
                true, {kInit, kStatus}, "log [AdsService] CMP consent status : NotRequired", "form status", true},
    ConsentCase{"Unknown", true, false, kId, Answer(Status::Unknown), FormAnswer::Agree,
                true, {kInit, kStatus}, "log [AdsService] CMP consent status : Unknown", "form status", false},
    ConsentCase{"FormAgreed", true, false, kId, Answer(Status::Required), FormAnswer::Agree,
                true, {kInit, kStatus, kGranted}, "log [AdsService] CMP consent granted", "", true},
    ConsentCase{"FormDeclined", true, false, kId, Answer(Status::Required), FormAnswer::Decline,
                true, {kInit, kStatus, kGranted}, "log [AdsService] CMP consent granted", "", false},
    ConsentCase{"FormError", true, false, kId, Answer(Status::Required), FormAnswer::Error,
                true, {kInit, kStatus, kError}, "warning [AdsService] CMP form error [3/form broke]", "", false},
    ConsentCase{"UpdateError", true, false, kId, kOffline, FormAnswer::Agree,
                true, {kInit, kError}, "warning [AdsService] CMP error [7/offline]", "form error", false},
    ConsentCase{"UpdateNeverAnswers", true, false, kId, kSilent, FormAnswer::Agree,
                true, {kInit, kError}, "warning [AdsService] CMP error [-1/", "form error", false}),
    test::CaseName{});
// clang-format on

TEST_F(AdsTest, ConsentErrorsCarryTheirKindAndCode) {
    BootKit();
    consent().ScriptUpdate({true, FormError{7, "offline"}, Status::Obtained});
    StartAds();
    // The start-up routine is finished when it stops running, whether or not ads came up, so the
    // tests check the facade separately.
    ASSERT_TRUE(runner().RunUntil([this] { return !startup_.IsRunning(); }));
    ASSERT_EQ(Events<kit::ConsentErrorEvent>().size(), 1u);
    EXPECT_EQ(Events<kit::ConsentErrorEvent>()[0]->Type, "generic");
    EXPECT_EQ(Events<kit::ConsentErrorEvent>()[0]->ErrorCode, 7);
    // "UMP" marks the event of the consent service, where the game's dialog sends "default" in the
    // same event type.
    EXPECT_EQ(Events<kit::ConsentInitEvent>()[0]->ConsentType, "UMP");
}

TEST_F(AdsTest, WithoutAGameDialogEveryDialogPathStartsTheAdsAtOnce) {
    BootKit(kZeroId);
    // No extension is passed, so a path that would open the game's dialog has nobody to ask. It
    // goes straight on to the mediation and sends no ConsentInitEvent.
    StartAds();
    ASSERT_TRUE(runner().RunUntil([this] { return !startup_.IsRunning(); }));
    EXPECT_TRUE(facade_->IsInitialized());
    EXPECT_FALSE(Has("CMP show default dialog"));
    EXPECT_TRUE(Events<kit::ConsentInitEvent>().empty());
}

TEST_F(AdsTest, AStartedMediationLoadsEverySlotAndReportsItsNetworks) {
    BootKit();
    // The three values say whether the mediation answers, whether the start succeeded, and the
    // country it reports. That country must reach both the kit's configuration and the log key.
    max().ScriptStart({true, true, "FR"});
    StartAds();
    ASSERT_TRUE(runner().RunUntil([this] { return !startup_.IsRunning(); }));
    ASSERT_TRUE(facade_->IsInitialized());
    EXPECT_EQ(kit::MaxSdkConfiguration::CountryCode(), "FR");
    EXPECT_TRUE(Has("key Country=FR"));
    ASSERT_EQ(Events<kit::ApplovinMaxInitStatusEvent>().size(), 1u);
    EXPECT_EQ(Events<kit::ApplovinMaxInitStatusEvent>()[0]->availableMediatedNetworks.size(),
              max().AvailableMediatedNetworks().size());
    EXPECT_TRUE(Has("log [ZarnKitBoot] MAX initialized @ "));
    // Exactly one call per slot: a second would mean that start-up requested the same ad twice.
    for (const char* call : {"CreateBanner", "CreateMRec", "LoadInterstitial", "LoadRewardedAd"}) {
        EXPECT_EQ(Loads(call), 1u) << call;
    }
}

TEST_F(AdsTest, WithEverySlotOffTheFacadeStillGetsTheService) {
    BootKit();
    // Switching the slots off must not count as a failed start. The facade gets its service, each
    // slot named below is reported once, and no load call goes out.
    remote_.adConfig.adSlots = {false, false, false, false, false};
    SetRemote(remote_);
    StartAds();
    ASSERT_TRUE(runner().RunUntil([this] { return !startup_.IsRunning(); }));
    EXPECT_TRUE(facade_->IsInitialized());
    for (const char* slot : {"Banner", "MREC", "Interstitial", "Rewarded"}) {
        EXPECT_EQ(Count(std::string("warning [AdsService] AD ") + slot + " slot disabled"), 1) << slot;
    }
    for (const char* call : {"CreateBanner", "CreateMRec", "LoadInterstitial", "LoadRewardedAd"}) {
        EXPECT_EQ(Loads(call), 0u) << call;
    }
}

TEST_F(AdsTest, AFailedMediationStartEndsTheStepWithAdsOff) {
    BootKit();
    max().ScriptStart({true, false, ""});
    StartAds();
    // The mediation does answer here, only with a failure, so the step ends without the wall clock
    // being moved.
    ASSERT_TRUE(runner().RunUntil([this] { return !startup_.IsRunning(); }, 60));
    EXPECT_FALSE(facade_->IsInitialized());
    EXPECT_TRUE(Has("error [AdsService] MaxSdk initialization failure"));
    EXPECT_TRUE(Events<kit::ApplovinMaxInitStatusEvent>().empty());
    EXPECT_EQ(Loads("LoadInterstitial"), 0u);
    bool answered = false;
    // Starts as true so that the false checked below can only have come from the callback. A
    // caller waiting for a reward must hear back even when ads are off.
    bool earned = true;
    facade_->ShowRewardedAd("ad_rewarded_add_live", [&](bool ok) {
        answered = true;
        earned = ok;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(earned);
}

TEST_F(AdsTest, AMediationThatNeverAnswersEndsTheStepAfterItsWallTimeLimit) {
    BootKit();
    max().ScriptStart({false, true, "US"});
    StartAds();
    // Game time alone never ends the wait: the limit counts wall time.
    runner().Advance(60);
    EXPECT_TRUE(startup_.IsRunning());
    // Stops half a second short of the limit, where the routine must still be waiting. The later
    // 0.5 brings the wall clock to exactly the limit, and that has to be enough to end the wait.
    wall_->Advance(kit::AdsServiceInitializer::MaxSdkStartTimeoutSeconds - 0.5);
    runner().Advance(0.5);
    EXPECT_TRUE(startup_.IsRunning());
    wall_->Advance(0.5);
    ASSERT_TRUE(runner().RunUntil([this] { return !startup_.IsRunning(); }, 30));
    EXPECT_FALSE(facade_->IsInitialized());
    EXPECT_TRUE(Has("error [AdsService] MaxSdk initialization timed out | Ads are off for this session"));

    // A late answer finds the start-up gone.
    max().onSdkInitialized.Invoke({true, "US"});
    // Gives a late reaction two frames to show itself before the checks that nothing was
    // initialized or loaded.
    runner().StepFrames(2);
    EXPECT_FALSE(facade_->IsInitialized());
    EXPECT_EQ(Loads("LoadInterstitial"), 0u);
}

TEST_F(AdsTest, AdQualityWithoutAKeyIsLoggedAndAdsStartAnyway) {
    BootKit();
    remote_.adConfig.appHarbr = {true, "", 30};
    SetRemote(remote_);
    StartAds();
    ASSERT_TRUE(runner().RunUntil([this] { return !startup_.IsRunning(); }));
    EXPECT_TRUE(facade_->IsInitialized());
    EXPECT_TRUE(Has("error [AdsService] AppHarbr initialization failed"));
    // The failure must be noticed before the ad quality service is called, so its record holds no
    // initialization at all.
    EXPECT_TRUE(appHarbr().CallsNamed("InitializeForMediation").empty());
}

TEST_F(AdsTest, AdQualityStartsBeforeConsentAndReportsItsAnswer) {
    BootKit();
    // The values are the switch, the key and the limit on full-screen ads in seconds; the 20 is
    // found again in the recorded call.
    remote_.adConfig.appHarbr = {true, "harbr-key", 20};
    SetRemote(remote_);
    StartAds();
    ASSERT_TRUE(runner().RunUntil([this] { return !startup_.IsRunning(); }));
    const auto calls = appHarbr().Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0]["call"], "InitializeForMediation");
    EXPECT_EQ(calls[0]["limitFullscreenAdsInSeconds"], 20);
    EXPECT_TRUE(Has("log [ZarnKitBoot] AppHarbr initialized @ "));
    EXPECT_TRUE(Has("key AppHarbr="));
}

TEST_F(AdsTest, AnAdQualityErrorIsLoggedWithItsText) {
    BootKit();
    remote_.adConfig.appHarbr = {true, "harbr-key", 30};
    SetRemote(remote_);
    // An error from the ad quality service is logged with its text in brackets, and the ads start
    // regardless.
    appHarbr().ScriptInitError("bad key");
    StartAds();
    ASSERT_TRUE(runner().RunUntil([this] { return !startup_.IsRunning(); }));
    EXPECT_TRUE(facade_->IsInitialized());
    EXPECT_TRUE(Has("error [AdsService] AppHarbr initialization failed: [bad key]"));
}

TEST_F(AdsTest, ASecondStartUpOverAnInstalledFacadeBuildsNoSecondChain) {
    ASSERT_TRUE(BootAndStart());
    // Keeps the first initializer alive while StartAds sets up another, so the facade installed by
    // the first start is still in use when the second arrives.
    auto first = std::move(initializer_);
    remote_.cmp.enabled = false;  // this path asks for the chain at once
    SetRemote(remote_);
    StartAds();
    ASSERT_TRUE(runner().RunUntil([this] { return !startup_.IsRunning(); }));
    EXPECT_EQ(Count("warning [AdsService] AdsService already initialized"), 1);
    // The count covers both starts: the first made the one call, and the second stopped at the
    // warning without reaching the mediation.
    EXPECT_EQ(max().CallsNamed("InitializeSdk").size(), 1u);
}

// Uses the general kit fixture, so the ads are started by the kit's own boot and not by a direct
// StartAds.
class KitAdsStepTest : public test::KitTest {};

TEST_F(KitAdsStepTest, ABannerShownBeforeStartUpReachesTheRealChain) {
    // Written before Boot, which reads the ad unit ids from it; "b1" is the id that the banner
    // call must carry at the end.
    env_.Write("ZarnKitSettings.json", R"({"version": 7, "config": {"android": {"googlePlay": {
        "quendoGameId": "g1", "applovin": {"adUnitBanner": "b1", "adUnitInterstitial": "i1",
        "adUnitRewarded": "r1", "adUnitMrec": "m1"}}}}})");
    // Called before there is a mediation to show anything. The request has to be remembered and
    // passed on once the real chain is installed, exactly once.
    kit::ZarnKit::Ads().ShowBanner();
    ASSERT_TRUE(Boot(400));
    EXPECT_TRUE(kit::ZarnKit::Ads().IsInitialized());
    const auto shown = platform::Current().adMediation->CallsNamed("ShowBanner");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["adUnitId"], "b1");
    EXPECT_TRUE(platform::Current().adMediation->IsBannerShown());
}

TEST_F(KitAdsStepTest, TheKitWaitsForTheAdsBeforeItGoesOn) {
    // The mediation never answers and the wall clock is not moved, so the ads step cannot end and
    // the kit must not report itself as initialized.
    platform::Current().adMediation->ScriptStart({false, true, "US"});
    PlaceKit();
    runner().Advance(5);
    EXPECT_FALSE(kit::ZarnKit::Initialized()) << "the ads step still waits";
    EXPECT_FALSE(kit::ZarnKit::Ads().IsInitialized());
}

}  // namespace
