#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kit {

// The game reaches ads only through this. Callback bools: true when the ad was shown (for a
// rewarded ad: the reward is due).
class IAdsService {
  public:
    using Callback = std::function<void(bool)>;
    virtual ~IAdsService() = default;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowMrec() = 0;
    virtual void HideMrec() = 0;
    virtual void ShowInterstitial(const std::string& interstitialId, Callback callback) = 0;
    virtual void ShowInterstitialForced(const std::string& interstitialId, Callback callback) = 0;
    [[nodiscard]] virtual bool IsInterstitialReady() = 0;
    [[nodiscard]] virtual bool IsInterstitialReadyForShow() = 0;
    virtual void ShowRewardedAd(const std::string& rewardedAdId, Callback callback) = 0;
    [[nodiscard]] virtual bool IsRewardedAdReady() = 0;
};

// Shows nothing; remembers whether the banner and the MREC should be up for the real service.
class NoopAdsService final : public IAdsService {
  public:
    // Only the latest wish counts: ShowBanner followed by HideBanner leaves false, so nothing is
    // shown once the real service arrives.
    bool BannerShown = false;
    bool MrecShown = false;

    void ShowBanner() override { BannerShown = true; }
    void HideBanner() override { BannerShown = false; }
    void ShowMrec() override { MrecShown = true; }
    void HideMrec() override { MrecShown = false; }
    void ShowInterstitial(const std::string&, Callback) override {}
    void ShowInterstitialForced(const std::string&, Callback callback) override {
        if (callback) {
            callback(false);
        }
    }
    bool IsInterstitialReady() override { return false; }
    bool IsInterstitialReadyForShow() override { return false; }
    void ShowRewardedAd(const std::string&, Callback callback) override {
        // Invoking an empty std::function would throw std::bad_function_call, hence the check. The
        // false is delivered before this call returns and means that no reward is due.
        if (callback) {
            callback(false);
        }
    }
    bool IsRewardedAdReady() override { return false; }
    void SetUserConsentGranted(bool) {}
};

// The accessor's service for the whole process: forwards to the no-op until the real chain is
// installed, then to it.
class LazyAdsService final : public IAdsService {
  public:
    // Both pointers start on the same object, which is how the class knows that nothing real is
    // installed yet. Members are built in declaration order, so noop_ must stay declared before
    // impl_, or impl_ would copy a pointer not yet constructed.
    LazyAdsService() : noop_(std::make_shared<NoopAdsService>()), impl_(noop_) {}

    void Initialize(std::shared_ptr<IAdsService> impl) {
        // A null service is ignored and the one in force stays, so impl_ is never null and the
        // forwarding calls need no check.
        if (!impl) {
            return;
        }
        // True only for the first real service. The switch comes before the replay, so a call that
        // arrives back here during ShowBanner already reaches the new service.
        if (impl_ == noop_) {
            impl_ = std::move(impl);
            if (noop_->BannerShown) {
                impl_->ShowBanner();
            }
            if (noop_->MrecShown) {
                impl_->ShowMrec();
            }
        } else {
            // A later replacement gets no replay: the no-op stopped receiving calls at the first
            // switch, so its flags may be out of date.
            impl_ = std::move(impl);
        }
    }
    [[nodiscard]] bool IsInitialized() const { return impl_ != noop_; }

    void ShowBanner() override { impl_->ShowBanner(); }
    void HideBanner() override { impl_->HideBanner(); }
    void ShowMrec() override { impl_->ShowMrec(); }
    void HideMrec() override { impl_->HideMrec(); }
    void ShowInterstitial(const std::string& id, Callback callback) override {
        impl_->ShowInterstitial(id, std::move(callback));
    }
    void ShowInterstitialForced(const std::string& id, Callback callback) override {
        impl_->ShowInterstitialForced(id, std::move(callback));
    }
    bool IsInterstitialReady() override { return impl_->IsInterstitialReady(); }
    bool IsInterstitialReadyForShow() override { return impl_->IsInterstitialReadyForShow(); }
    void ShowRewardedAd(const std::string& id, Callback callback) override {
        impl_->ShowRewardedAd(id, std::move(callback));
    }
    bool IsRewardedAdReady() override { return impl_->IsRewardedAdReady(); }

  private:
    std::shared_ptr<NoopAdsService> noop_;
    std::shared_ptr<IAdsService> impl_;
};

}  // namespace kit
