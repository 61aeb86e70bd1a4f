/*
 * Checks the rate-us dialog as a flow in two steps: a review request, then a launch if the request
 * succeeded. The flow runs on a host object, so the tests step frames to let it finish and count
 * requests and launches on a ReviewManager installed beforehand.
 */
#include <gtest/gtest.h>

#include "service_kit/base/app_store_service.h"
#include "support/kit_fixture.h"

namespace {

class AppStoreServiceTest : public test::KitTest {
  protected:
    engine::GameBehaviour& Host() {
        return engine().CreateGameObject("host").AddComponent<engine::GameBehaviour>();
    }
};

TEST_F(AppStoreServiceTest, ARequestErrorMeansNoLaunch) {
    auto review = std::make_shared<platform::ReviewManager>();
    // The scripted failure has to be set before the dialog is shown, as the request takes its
    // outcome from it.
    review->SetRequestOutcome({false, "not available"});
    platform::Services services;
    services.review = review;
    platform::Install(services);
    kit::AppStoreService service;
    service.ShowRateUsDialog(Host());
    runner().StepFrames(5);
    EXPECT_EQ(review->requests(), 1);
    EXPECT_EQ(review->launches(), 0);
    EXPECT_TRUE(Logged(engine::LogType::Log, "[AppStoreService] ZarnKit ShowRateUsDialog"));
}

TEST_F(AppStoreServiceTest, ASuccessfulRequestLaunchesTheFlowOnce) {
    auto review = std::make_shared<platform::ReviewManager>();
    platform::Services services;
    services.review = review;
    platform::Install(services);
    kit::AppStoreService service;
    service.ShowRateUsDialog(Host());
    runner().StepFrames(5);
    EXPECT_EQ(review->launches(), 1);
}

TEST_F(AppStoreServiceTest, TheFlowStopsWithItsHost) {
    auto review = std::make_shared<platform::ReviewManager>();
    platform::Services services;
    services.review = review;
    platform::Install(services);
    kit::AppStoreService service;
    auto& host = Host();
    service.ShowRateUsDialog(host);
    engine().DestroyImmediate(host.gameObject());
    runner().StepFrames(5);
    // The request is already made inside ShowRateUsDialog, before a frame runs, so it counts even
    // though the host is gone. The launch would have come in a later frame.
    EXPECT_EQ(review->requests(), 1);
    EXPECT_EQ(review->launches(), 0);
}

}  // namespace
