/*
 * Presents a reward as a row of blocks, then flies its icons to their targets and closes.
 * DisplayReward fills and opens the panel, or queues the request while another is showing.
 * Collect, started by the claim button or by the opening sequence itself, launches CollectRoutine,
 * which sends off the icons, waits and calls Close. Close runs the listener and then shows the
 * next queued reward. Since the same objects serve each presentation, whatever a flight changes
 * must be reset before the next one.
 */
#include "game/meta/content_reward_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/formatting_utils.h"
#include "game/level_ui/look.h"
#include "game/meta/currency_counter.h"
#include "game/meta/iap_manager.h"
#include "game/meta/lives_widget.h"
#include "game/meta/reward_fly.h"
#include "game/meta/scene_lookup.h"
#include "game/meta/shop.h"
#include "game/meta/zarn_kit_iap_wrapper.h"
#include "service_kit/core/zarn_kit.h"

namespace game {

namespace tw = engine::tween;
namespace ui = engine::ui;

namespace {

// The glow's resting alpha, which Reset restores after a flight has faded it to 0.
constexpr float kGlowAlpha = 0.65f;
// A duration has no count to turn into icons, so any positive time flies up to three.
constexpr int kTimeIcons = 3;

// Only the alpha is tweened, from its value at the time, so the image keeps its colour. The tween
// is returned for callers to add a delay, an ease or a link.
tw::Tween Fade(ui::Image& image, float alpha, float duration) {
    return tw::To(
        image, [](ui::Image& i) { return i.color().a; }, [](ui::Image& i, float a) { i.SetAlpha(a); }, alpha,
        duration);
}

void ShrinkAway(ui::Graphic* graphic, float delay) {
    if (graphic != nullptr) {
        tw::DOScale(graphic->transform(), 0.0f, 0.4f).SetDelay(delay).SetLink(graphic->gameObject());
    }
}

// The first target of the list that is active in the scene, else `fallback`.
engine::Handle<ui::RectTransform> FirstActive(const std::vector<engine::Handle<ui::RectTransform>>& targets,
                                              const engine::Handle<ui::RectTransform>& fallback) {
    // The list's order is the preference. A target under an inactive parent is passed over as
    // well.
    for (const auto& target : targets) {
        if (ui::RectTransform* t = target.Get(); t != nullptr && t->gameObject().activeInHierarchy()) {
            return target;
        }
    }
    return fallback;
}

}  // namespace

// ------------------------------------------------------------------------------- RewardBlock

void RewardBlock::SetCount(int amount) {
    // The amount also limits the icons FlyIcon sends. Zero hides the block, and CollectRoutine
    // then skips it.
    amount_ = amount;
    engine::SetActive(Block, amount >= 1);
    if (ui::Text* text = AmountText.Get()) {
        text->SetText(look::Bold("+" + std::to_string(amount)));
    }
}

void RewardBlock::SetTime(int seconds) {
    // For 900 seconds amount_ becomes 3 and the text shows the time; for 0 the block is hidden and
    // nothing flies.
    amount_ = seconds > 0 ? kTimeIcons : 0;
    engine::SetActive(Block, seconds > 0);
    if (ui::Text* text = AmountText.Get()) {
        text->SetText(look::Bold(FormattingUtils::FormatTime(
            static_cast<float>(seconds), FormattingUtils::TimeFormat::MinSecShort, false)));
    }
}

// Undoes what a flight left behind. Each tween is killed before its values are set, or it would go
// on and overwrite them. The flying icons stay inactive until FlyIcon needs them.
void RewardBlock::Reset() {
    if (ui::RectTransform* icon = Icon.Get()) {
        tw::DOKill(*icon);
        icon->SetLocalPosition({0, 0, 0});
        icon->SetLocalScale({1, 1, 1});
    }
    if (ui::Image* glow = BackLight.Get()) {
        tw::DOKill(*glow);
        glow->SetAlpha(kGlowAlpha);
    }
    if (ui::Text* text = AmountText.Get()) {
        tw::DOKill(text->transform());
        text->transform().SetLocalScale({1, 1, 1});
    }
    for (const auto& handle : RewardIconsList) {
        if (ui::RectTransform* icon = handle.Get()) {
            tw::DOKill(*icon);
            icon->SetLocalPosition({0, 0, 0});
            icon->SetLocalScale({1, 1, 1});
            icon->gameObject().SetActive(false);
        }
    }
}

bool RewardBlock::IsShown() const {
    engine::GameObject* block = Block.Get();
    return block != nullptr && block->activeSelf();
}

void RewardBlock::FlyIcon(ContentRewardPanel& panel, float delay, engine::Handle<ui::RectTransform> target,
                          std::function<void()> onFinish) {
    std::vector<engine::Handle<ui::RectTransform>> flying;
    for (const auto& handle : RewardIconsList) {
        // With an amount of 2 and five icons in the list, the first two fly; with an amount of 50
        // all five do.
        if (static_cast<int>(flying.size()) >= amount_) {
            break;
        }
        if (ui::RectTransform* icon = handle.Get()) {
            icon->gameObject().SetActive(true);
            flying.push_back(handle);
        }
    }
    if (ui::RectTransform* icon = Icon.Get()) {
        // The block's own icon vanishes at once, as the flying icons take its place.
        icon->SetLocalScale({0, 0, 0});
    }
    ShrinkAway(AmountText.Get(), 0.4f);
    if (ui::Image* glow = BackLight.Get()) {
        Fade(*glow, 0, 0.4f).SetDelay(0.4f).SetLink(glow->gameObject());
    }
    panel.StartCoroutine(
        RewardFly::FlyIcons(std::move(flying), delay, std::move(target), std::move(onFinish)));
}

// ------------------------------------------------------------------------ ContentRewardPanel

void ContentRewardPanel::Awake() {
    KeepBackAlpha();
}

void ContentRewardPanel::KeepBackAlpha() {
    // Only the first call may read the alpha. The call also sets it to 0, so a second reading
    // would record 0 and the backdrop would never fade in again. Awake and Init both call this, in
    // whichever order they come.
    if (backAlphaKept_) {
        return;
    }
    backAlphaKept_ = true;
    if (ui::Image* image = back.Get()) {
        originalBackAlpha_ = image->color().a;
        image->SetAlpha(0);
    }
}

void ContentRewardPanel::Init() {
    KeepBackAlpha();
    if (ui::Button* claim = claimButton.Get()) {
        // Clearing first lets Init run again without one click claiming twice.
        claim->onClick.Clear();
        engine::Handle<ContentRewardPanel> self(this);
        claim->onClick.Add([self] {
            if (ContentRewardPanel* panel = self.Get()) {
                panel->OnClaimClick();
            }
        });
    }
    // Subscribes at most once. If the kit is not initialized yet, a later Init can still do it.
    if (!purchaseSubscription_ && kit::ZarnKit::Initialized()) {
        engine::Handle<ContentRewardPanel> self(this);
        purchaseSubscription_ =
            ZarnKitIAPWrapper::IAP().OnPurchaseCompleted.Add([self](const std::string& id) {
                if (ContentRewardPanel* panel = self.Get()) {
                    panel->OnPurchaseCompleted(id);
                }
            });
    }
}

void ContentRewardPanel::OnDestroy() {
    // The store is touched only while the kit is up; the id is dropped either way.
    if (purchaseSubscription_ && kit::ZarnKit::Initialized()) {
        ZarnKitIAPWrapper::IAP().OnPurchaseCompleted.Remove(*purchaseSubscription_);
    }
    purchaseSubscription_.reset();
}

bool ContentRewardPanel::IsShown() const {
    engine::GameObject* root = panelRoot.Get();
    return root != nullptr && root->activeSelf();
}

void ContentRewardPanel::DisplayReward(const RewardRemoteConfig& reward, bool hasNoAds, bool withButton,
                                       std::function<void()> completionListener, RewardPanelTheme theme) {
    if (IsShown()) {
        // Every presentation is shown and closes with its own listener, one after another.
        pending_.push_back(Pending{reward, hasNoAds, withButton, std::move(completionListener), theme});
        return;
    }
    KeepBackAlpha();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayContentRewardPanelOpen();
        audio->PlayWheelReward();
    }
    completionListener_ = std::move(completionListener);
    // Kept because the coins are flown later, in CollectRoutine, when the reward itself is no
    // longer at hand.
    coinsAmount_ = reward.coins;
    collecting_ = false;
    if (ui::Button* claim = claimButton.Get()) {
        claim->gameObject().SetActive(withButton);
    }

    // An earlier flight left this icon at its target with scale 0, so it is brought back before it
    // can be seen again.
    if (ui::RectTransform* icon = noAdsIcon.Get()) {
        tw::DOKill(*icon);
        icon->SetLocalPosition({0, 0, 0});
        icon->SetLocalScale({1, 1, 1});
    }
    if (ui::RectTransform* h = header.Get()) {
        tw::DOKill(*h);
        h->SetLocalScale({1, 1, 1});
    }
    if (ui::Image* glow = noAdsBackLight.Get()) {
        tw::DOKill(*glow);
        glow->SetAlpha(1);
    }
    for (RewardBlock* block : Blocks()) {
        block->Reset();
    }
    if (ui::Image* v = vignette.Get()) {
        tw::DOKill(*v);
        v->SetAlpha(1);
    }
    engine::SetActive(snowflakes, theme == RewardPanelTheme::Snowflakes);
    engine::SetActive(snowflakes2, theme == RewardPanelTheme::Snowflakes);
    engine::SetActive(snowflakes3, theme == RewardPanelTheme::Snowflakes);
    engine::SetActive(title, theme == RewardPanelTheme::Normal);
    engine::SetActive(titleBattlePassReward, theme == RewardPanelTheme::BattlePass);

    coinsReward.SetCount(reward.coins);
    hammersReward.SetCount(reward.hammers);
    shufflesReward.SetCount(reward.shuffles);
    tokensReward.SetCount(reward.tokens);
    wheelSpinsReward.SetCount(reward.wheelSpins);
    engine::SetActive(noAdsBlock, hasNoAds);
    livesSecondsReward.SetTime(reward.livesSeconds);
    // Must follow the calls that switch the blocks on and off, as it measures only the active
    // ones.
    FitLines();

    engine::SetActive(panelRoot, true);
    // The old sequence may still hold an automatic collect, which would otherwise cut this
    // presentation short.
    seq_.Kill();
    seq_ = tw::MakeSequence();
    if (ui::RectTransform* scaler = contentScaler.Get()) {
        tw::DOKill(*scaler);
        scaler->SetLocalScale({0, 0, 1});
        seq_.Append(tw::DOScale(*scaler, 1.0f, OpenDuration).SetEase(tw::Ease::OutBack));
    } else {
        // Keeps the sequence equally long without a scaler, so the automatic collect comes at the
        // same moment.
        seq_.AppendInterval(OpenDuration);
    }
    if (ui::Image* b = back.Get()) {
        tw::DOKill(*b);
        b->SetAlpha(0);
        // Inserted at 0, the fade runs beside the scaling instead of after it.
        seq_.Insert(0, Fade(*b, originalBackAlpha_, OpenDuration).SetEase(tw::Ease::OutQuad));
    }
    // Without a button no click can come, so the sequence collects by itself. The handle covers a
    // panel destroyed in the meantime.
    if (!withButton) {
        engine::Handle<ContentRewardPanel> self(this);
        seq_.AppendInterval(AutoCollectDelay).AppendCallback([self] {
            if (ContentRewardPanel* panel = self.Get()) {
                panel->Collect();
            }
        });
    }
    seq_.SetLink(*this);
}

// Makes the row wide enough for its active lines and scales it down when they exceed LinesWidth.
// Three lines of 300 with a spacing of 20 need 940: in a room of 800 the row is 940 wide at a
// scale of about 0.85, in a room of 1000 it is 1000 wide at scale 1.
void ContentRewardPanel::FitLines() {
    ui::HorizontalLayoutGroup* row = lines.Get();
    ui::RectTransform* rect = row != nullptr ? ui::RectOf(*row) : nullptr;
    if (rect == nullptr) {
        return;
    }
    float width = 0;
    int shown = 0;
    for (const engine::Transform* child : rect->children()) {
        const auto* line = dynamic_cast<const ui::RectTransform*>(child);
        if (line != nullptr && child->gameObject().activeSelf()) {
            width += line->sizeDelta().x;
            ++shown;
        }
    }
    // The gaps are one fewer than the lines; the max keeps an empty row from getting a negative
    // width.
    width += row->spacing * static_cast<float>(std::max(shown - 1, 0));
    // The row as wide as its lines, drawn at the panel's width when that is less.
    const float room = LinesWidth;
    rect->SetSizeDelta({std::max(width, room), rect->sizeDelta().y});
    const float fit = width > room ? room / width : 1.0f;
    rect->SetLocalScale({fit, fit, 1});
}

// DisplayReward resets exactly these blocks, so a new block has to be listed here or it keeps the
// state of its last flight. The no-ads block is not a RewardBlock and is reset separately. The
// pointers are to members and live as long as the panel.
std::vector<RewardBlock*> ContentRewardPanel::Blocks() {
    return {&coinsReward,  &hammersReward,    &shufflesReward,
            &tokensReward, &wheelSpinsReward, &livesSecondsReward};
}

void ContentRewardPanel::OnClaimClick() {
    if (ui::Button* claim = claimButton.Get()) {
        claim->gameObject().SetActive(false);
    }
    Collect();
    AudioManager::PlayClick();
}

void ContentRewardPanel::Collect() {
    // collecting_ stays set until Close, so a click and the automatic collect cannot both start
    // the routine.
    if (collecting_ || !IsShown()) {
        return;
    }
    collecting_ = true;
    for (const engine::Handle<ui::Image>& image : {back, vignette}) {
        if (ui::Image* i = image.Get()) {
            Fade(*i, 0, 0.2f).SetDelay(0.35f).SetLink(i->gameObject());
        }
    }
    if (ui::RectTransform* h = header.Get()) {
        tw::DOScale(*h, 0.0f, 0.2f).SetDelay(0.35f).SetEase(tw::Ease::InQuad).SetLink(h->gameObject());
    }
    collectRoutine_ = StartCoroutine(CollectRoutine());
}

// Each shown block after the coins starts 0.1 s later than the one before. With hammers and tokens
// only, they start at 0 and 0.1 s, and the panel closes CloseWait after 0.2 s. The coins run on
// their own timing and add nothing to the delay.
engine::Routine ContentRewardPanel::CollectRoutine() {
    float delay = 0;
    if (coinsReward.IsShown()) {
        if (ui::Image* glow = coinsReward.BackLight.Get()) {
            Fade(*glow, 0, 0.4f).SetDelay(0.4f).SetLink(glow->gameObject());
        }
        ui::RectTransform* icon = coinsReward.Icon.Get();
        if (icon != nullptr) {
            tw::DOScale(*icon, 0.0f, 0.4f).SetDelay(0.4f).SetLink(icon->gameObject());
        }
        ShrinkAway(coinsReward.AmountText.Get(), 0.4f);
        if (CurrencyCounter* counter = SceneLookup::Coins(); counter != nullptr && icon != nullptr) {
            // On the counter, so the coins go on landing once the panel is gone.
            counter->StartCoroutine(counter->TweenCollect(icon, coinsAmount_, 1.5f, 0.7f));
        }
    }
    if (noAdsBlock && noAdsBlock->activeSelf()) {
        FlyNoAdsIcon(delay);
        // Nothing has raised the delay before this point, so assigning equals adding.
        delay = 0.1f;
    }
    if (hammersReward.IsShown()) {
        hammersReward.FlyIcon(*this, delay, FirstActive(hammerBoosterTargets, bottomFlyTarget), {});
        delay += 0.1f;
    }
    if (shufflesReward.IsShown()) {
        shufflesReward.FlyIcon(*this, delay, FirstActive(shuffleBoosterTargets, bottomFlyTarget), {});
        delay += 0.1f;
    }
    if (tokensReward.IsShown()) {
        // A missing token target falls back to the common one at the bottom; the callback is
        // passed along in both cases.
        tokensReward.FlyIcon(*this, delay, tokenFlyTarget ? tokenFlyTarget : bottomFlyTarget, onTokensLanded);
        delay += 0.1f;
    }
    if (wheelSpinsReward.IsShown()) {
        wheelSpinsReward.FlyIcon(*this, delay, wheelSpinFlyTarget ? wheelSpinFlyTarget : bottomFlyTarget,
                                 onWheelSpinsLanded);
        delay += 0.1f;
    }
    if (livesSecondsReward.IsShown()) {
        LivesWidget* lives = SceneLookup::Lives();
        engine::Handle<ui::RectTransform> target =
            lives != nullptr && lives->GetFlyTarget() != nullptr ? lives->GetFlyTarget() : bottomFlyTarget;
        livesSecondsReward.FlyIcon(*this, delay, target, {});
        delay += 0.1f;
    }
    // Real time, so a paused or slowed game clock does not keep the panel open.
    co_await engine::WaitForSecondsRealtime(delay + CloseWait);
    Close();
}

// With a delay of 0 the icon grows to 1.2 until 0.4 s, moves from 0.2 to 0.6 s and shrinks from
// 0.4 to 0.6 s, so it vanishes just as it arrives. The shrinking starts when the growing ends, so
// the two never compete for the scale.
void ContentRewardPanel::FlyNoAdsIcon(float delay) {
    if (ui::Image* glow = noAdsBackLight.Get()) {
        Fade(*glow, 0, 0.4f).SetDelay(0.4f).SetLink(glow->gameObject());
    }
    ui::RectTransform* icon = noAdsIcon.Get();
    ui::RectTransform* target = bottomFlyTarget.Get();
    // Without a target the glow still fades, but the icon stays where it is until the panel
    // closes.
    if (icon == nullptr || target == nullptr) {
        return;
    }
    tw::DOScale(*icon, 1.2f, 0.4f).SetDelay(delay).SetLink(icon->gameObject());
    tw::DOMove(*icon, target->transform().position(), 0.4f)
        .SetDelay(delay + 0.2f)
        .SetLink(icon->gameObject())
        .OnComplete([] {
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlayBoosterCollect();
            }
        });
    tw::DOScale(*icon, 0.0f, 0.2f).SetDelay(delay + 0.4f).SetLink(icon->gameObject());
}

void ContentRewardPanel::Close() {
    collecting_ = false;
    engine::SetActive(panelRoot, false);
    // Moved out before the call, because the listener may call DisplayReward, which stores a new
    // one in the member. The panel is already hidden by then, so such a call opens at once and is
    // not queued.
    std::function<void()> listener = std::move(completionListener_);
    completionListener_ = nullptr;
    if (listener) {
        listener();
    }
    // If the listener has opened the panel again, the queue waits for the Close of that
    // presentation.
    if (!pending_.empty() && !IsShown()) {
        // Taken off the queue before it is shown, so it cannot be presented twice.
        Pending next = std::move(pending_.front());
        pending_.pop_front();
        DisplayReward(next.reward, next.hasNoAds, next.withButton, std::move(next.listener), next.theme);
    }
}

void ContentRewardPanel::OnPurchaseCompleted(const std::string& productId) {
    const RewardRemoteConfig reward = IAPManager::ResolveReward(productId);
    // A product without a reward of its own opens nothing.
    if (reward == RewardRemoteConfig::Empty()) {
        return;
    }
    // Shown without a button, so it collects by itself. The chain offer hears the same event and,
    // if open, waits for this panel to close before it removes the bought block.
    DisplayReward(reward, IAPManager::HasNoAds(productId), false, {}, RewardPanelTheme::Normal);
    if (Shop* shop = SceneLookup::CoinsShop(); shop != nullptr && shop->IsShown()) {
        shop->Hide();
    }
}

}  // namespace game
