/*
 * Shows the current level's number and difficulty flag in the lobby, with a bar for the way
 * between flagged levels. FlagOf reads and caches single flags, GetLevelFlag searches them in both
 * directions for the progress, and CalculateProgressBarFill turns that into a fill. Init draws
 * either the current level or, after a win in this session, the level just won; in the second case
 * Fly then animates to the current one and calls ShowFlag if it is flagged. Init has to come
 * before Fly, which starts from the state and bar colour Init left.
 */
#include "game/meta/lobby_level_widget.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/events/lobby_skill_widget.h"
#include "game/events/lobby_winstreak_widget.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/look.h"
#include "game/level_ui/win_panel_normal_mode.h"
#include "game/levels/level_producer.h"
#include "game/state/game_data.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace tw = engine::tween;

namespace {

constexpr int kSearch = 100;

// Each lookup parses a whole level, and a bar looks at up to 201: the flags are kept for the
// config they were read with.
struct FlagCache {
    std::shared_ptr<const ZarnKitGameConfig> config;
    std::map<int, LevelFlag> flags;
};

// One cache for all widgets, built on first use and emptied by ResetForTests.
FlagCache& Cache() {
    static FlagCache cache;
    return cache;
}

LevelFlag FlagOf(int levelIndex) {
    FlagCache& cache = Cache();
    auto config = ZarnKitConfigWrapper::GameConfig();
    if (config == nullptr) {
        config = std::make_shared<const ZarnKitGameConfig>();
    }
    // Configs are compared by pointer, so a new config object drops every flag read with the old
    // one. The cache shares ownership of its config, so that address cannot be reused by another
    // config while it is being compared.
    if (config != cache.config) {
        cache.flags.clear();
        cache.config = config;
    }
    if (const auto it = cache.flags.find(levelIndex); it != cache.flags.end()) {
        return it->second;
    }
    const LevelProducer producer(LevelProducerSources::From(engine::Engine::Current().resources(), *config,
                                                            GameData::Inst().GetCurrentLevelIndex()));
    std::string name;
    const LevelFlag flag = producer.GetLevelInfo(levelIndex, name).Flag;
    cache.flags.emplace(levelIndex, flag);
    return flag;
}

}  // namespace

void LobbyLevelWidget::ResetForTests() {
    Cache() = {};
}

LevelFlag LobbyLevelWidget::GetLevelFlag(float& progressToHard, int levelIndex) {
    // The look-ahead below counts on room above the index.
    levelIndex = std::clamp(levelIndex, 0, GameData::MaxLevelIndex);
    const LevelFlag own = FlagOf(levelIndex);
    // A flagged level is its own goal, so its progress is full and no search is needed.
    if (own != LevelFlag::None) {
        progressToHard = 1;
        return own;
    }
    int previous = levelIndex - 1;
    if (levelIndex == 0) {
        // Index 0 has nothing before it, so the start is put one step below. With the next flag at
        // index 4 the progress is (0 + 1) / (4 + 1) = 0.2 instead of zero.
        previous = -1;
    } else {
        int looked = 0;
        // Index 0 is never looked up: it bounds the stretch whether flagged or not, so its flag
        // would not change the distance.
        for (; previous >= 1 && looked < kSearch; --previous, ++looked) {
            if (FlagOf(previous) != LevelFlag::None) {
                break;
            }
        }
        // Stopped at index 0, or after 100 looks one below the last looked at.
        if (looked == kSearch) {
            previous = levelIndex - kSearch - 1;
        } else if (previous < 1) {
            previous = 0;
        }
    }
    // Stands when the look-ahead finds no flag: one past the last index looked at, mirroring the
    // limit of the backward search.
    int next = levelIndex + kSearch + 1;
    for (int i = levelIndex + 1; i <= levelIndex + kSearch; ++i) {
        if (FlagOf(i) != LevelFlag::None) {
            next = i;
            break;
        }
    }
    // For index 7 with flags at 4 and 9 this is (7 - 4) / (9 - 4) = 0.6. previous is below
    // levelIndex and next above it, so the divisor is at least 2 and the result lies strictly
    // between 0 and 1.
    progressToHard = static_cast<float>(levelIndex - previous) / static_cast<float>(next - previous);
    return LevelFlag::None;
}

float LobbyLevelWidget::CalculateProgressBarFill(float progressToHard) {
    // Maps 0..1 onto 0.09..0.91 and clamps what lies outside: 0.6 gives 0.09 + 0.82 * 0.6 = 0.582.
    return progressToHard < 0 ? MinFill : MinFill + (1 - 2 * MinFill) * std::min(progressToHard, 1.0f);
}

void LobbyLevelWidget::Init() {
    if (engine::GameObject* streak = winstreakWidget.Get()) {
        if (auto* badge = streak->GetComponent<LobbyWinstreakWidget>()) {
            badge->Init();
        }
    }
    if (engine::GameObject* skill = skillWidget.Get()) {
        if (auto* badge = skill->GetComponent<LobbySkillWidget>()) {
            badge->Init();
        }
    }
    if (engine::ui::Image* bar = hardLevelProgress.Get()) {
        // Taken before Fly tints the bar; the last colour tween there returns to it.
        originalFillColor_ = bar->color();
    }
    const int index = GameData::Inst().GetCurrentLevelIndex();
    if (WinPanelNormalMode::LevelCompletedThisSession) {
        // The level just won, until the step to the next one flies.
        engine::SetActive(hardLevelBadge, false);
        engine::SetActive(superHardLevelBadge, false);
        engine::SetActive(superHardLevelBar, false);
        if (engine::ui::RectTransform* target = hardLevelTarget.Get()) {
            target->gameObject().SetActive(true);
        }
        if (engine::ui::Text* text = levelText.Get()) {
            // The index is zero-based and has already moved on to the next level, so the won
            // level's number equals it. After winning level 7 the index is 7: this shows "LEVEL 7"
            // and Fly changes it to "LEVEL 8".
            text->SetText(look::Bold("LEVEL " + std::to_string(index)));
        }
        float progress = 0;
        const LevelFlag won = index >= 1 ? GetLevelFlag(progress, index - 1) : LevelFlag::None;
        if (engine::ui::Image* bar = hardLevelProgress.Get()) {
            // A flagged level reports progress 1, which would draw a nearly full bar. Having won
            // it, the player starts a new stretch, so the bar begins at its minimum and Fly fills
            // it from there.
            bar->SetFillAmount(won != LevelFlag::None ? MinFill : CalculateProgressBarFill(progress));
        }
        return;
    }
    if (engine::ui::Text* text = levelText.Get()) {
        text->SetText(look::Bold("LEVEL " + std::to_string(index + 1)));
    }
    float progress = 0;
    const LevelFlag flag = GetLevelFlag(progress, index);
    engine::SetActive(hardLevelBadge, flag == LevelFlag::Hard);
    engine::SetActive(superHardLevelBadge, flag == LevelFlag::SuperHard);
    engine::SetActive(superHardLevelBar, flag == LevelFlag::SuperHard);
    if (engine::ui::RectTransform* target = hardLevelTarget.Get()) {
        target->gameObject().SetActive(flag == LevelFlag::None);
    }
    engine::SetActive(hardLevelCaption, flag == LevelFlag::None);
    if (engine::ui::Image* bar = hardLevelProgress.Get()) {
        // On a flagged level progress is 1, so the bar stands at its upper limit of 0.91.
        bar->SetFillAmount(CalculateProgressBarFill(progress));
    }
}

bool LobbyLevelWidget::ShouldFlyAnything() {
    // The same condition by which Init chose to draw the won level, so Fly has a step to show only
    // then.
    return WinPanelNormalMode::LevelCompletedThisSession;
}

void LobbyLevelWidget::Fly() {
    const int index = GameData::Inst().GetCurrentLevelIndex();
    float progress = 0;
    const LevelFlag flag = GetLevelFlag(progress, index);
    // Times are seconds from the start. The bar fills from 0.2 to 1.2, is tinted from 0.55 to 0.75
    // and fades back from 0.85, so the two colour tweens never overlap. The label grows from 1.0
    // to 1.2, changes its number at that peak and shrinks until 1.4.
    tw::Sequence sequence = tw::MakeSequence();
    if (engine::ui::Image* bar = hardLevelProgress.Get()) {
        sequence.Insert(0.2f, tw::To(
                                  *bar, [](engine::ui::Image& i) { return i.fillAmount(); },
                                  [](engine::ui::Image& i, float v) { i.SetFillAmount(v); },
                                  CalculateProgressBarFill(progress), 1.0f)
                                  .SetEase(tw::Ease::InQuint));
        const auto color = [](engine::ui::Image& i) { return i.color(); };
        const auto setColor = [](engine::ui::Image& i, engine::Color c) { i.SetColor(c); };
        sequence.Insert(0.55f, tw::DOColor(*bar, color, setColor, hightightFillColor, 0.2f));
        sequence.Insert(0.85f, tw::DOColor(*bar, color, setColor, originalFillColor_, 1.0f));
    }
    if (engine::ui::Text* text = levelText.Get()) {
        engine::Transform& label = text->transform();
        sequence.Insert(1.0f, tw::DOScale(label, 1.15f, 0.2f).SetEase(tw::Ease::OutQuad));
        // Captures a handle, not the pointer, since the label may be gone by the time the callback
        // runs.
        sequence.InsertCallback(1.2f, [handle = engine::Handle<engine::ui::Text>(text), index] {
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlayLobbyLevelLabelPump();
            }
            if (engine::ui::Text* shown = handle.Get()) {
                shown->SetText(look::Bold("LEVEL " + std::to_string(index + 1)));
            }
        });
        sequence.Insert(1.2f, tw::DOScale(label, 1.0f, 0.2f).SetEase(tw::Ease::InQuad));
    }
    if (flag != LevelFlag::None) {
        sequence.InsertCallback(1.1f, [handle = engine::Handle<LobbyLevelWidget>(this), flag] {
            if (LobbyLevelWidget* widget = handle.Get()) {
                widget->ShowFlag(flag);
            }
        });
    }
    sequence.SetLink(gameObject());
}

void LobbyLevelWidget::ShowFlag(LevelFlag flag) {
    engine::ui::RectTransform* target = hardLevelTarget.Get();
    // Anything but SuperHard counts as Hard here, so the caller must rule out None first, as Fly
    // does.
    engine::GameObject* badge =
        flag == LevelFlag::SuperHard ? superHardLevelBadge.Get() : hardLevelBadge.Get();
    tw::Sequence sequence = tw::MakeSequence();
    // The target flies to the badge's place while growing and fading out. The badge is still
    // hidden then and serves only as a position.
    if (target != nullptr && badge != nullptr) {
        sequence.Insert(0,
                        tw::DOMove(*target, badge->transform().position(), 0.6f).SetEase(tw::Ease::OutCubic));
        sequence.Insert(0, tw::DOScale(*target, 3.0f, 1.4f).SetEase(tw::Ease::InQuad));
    }
    if (engine::ui::CanvasGroup* group = hardLevelTargetCanvasGroup.Get()) {
        sequence.Insert(0, tw::To(
                               *group, [](engine::ui::CanvasGroup& g) { return g.alpha; },
                               [](engine::ui::CanvasGroup& g, float a) { g.alpha = a; }, 0.0f, 1.5f));
    }
    // The badge appears at 0.25 s, while the target is still on its way (0.6 s) and not yet faded
    // (1.5 s), so the one blends into the other.
    sequence.InsertCallback(0.25f, [handle = engine::Handle<LobbyLevelWidget>(this), flag] {
        LobbyLevelWidget* widget = handle.Get();
        if (widget == nullptr) {
            return;
        }
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlayLobbyHardFlagAppearance();
        }
        engine::GameObject* shown =
            flag == LevelFlag::SuperHard ? widget->superHardLevelBadge.Get() : widget->hardLevelBadge.Get();
        if (shown != nullptr) {
            shown->SetActive(true);
            // The flag's entrance.
            shown->transform().SetLocalScale({0.2f, 0.2f, 1});
            tw::DOScale(shown->transform(), 1.0f, 0.4f).SetEase(tw::Ease::OutBack).SetLink(*shown);
        }
        if (flag == LevelFlag::SuperHard) {
            engine::SetActive(widget->superHardLevelBar, true);
        }
    });
    sequence.SetLink(gameObject());
}

}  // namespace game
