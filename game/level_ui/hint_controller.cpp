#include "game/level_ui/hint_controller.h"

#include <algorithm>
#include <optional>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/board/board_entity.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/level_targets_widget.h"
#include "game/level_ui/ui_manager.h"
#include "game/state/designer_settings.h"

namespace game {

namespace {

// World units beyond a cell's edge the board's plate reaches, and half a tray slot's plate.
constexpr float kPlatePad = 0.16f;
constexpr float kSlotHalf = 1.05f;
// Below this share of its size the hint moves to the other band, if that one is taller; it is
// never drawn smaller than the last.
constexpr float kReadableFit = 0.8f;
constexpr float kSmallestFit = 0.6f;

// A free band of the screen, by its lower and upper edge (screen y).
struct Band {
    float bottom = 0;
    float top = 0;
    [[nodiscard]] float Height() const { return top - bottom; }
};

// The band between the board and the tray, and the one between the targets strip and the board,
// when the level has them.
struct Bands {
    Band under;
    std::optional<Band> over;
};

std::optional<Bands> FreeBands() {
    GameManager* manager = GameManager::Instance();
    BoardEntity* board = manager != nullptr ? manager->GetBoard() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (board == nullptr || camera == nullptr || board->GetTilesPickupArea().GetActiveSlots().empty()) {
        return std::nullopt;
    }
    const engine::Vector3 first = board->CellWorldPos({0, 0});
    const int rows = board->GetFieldHeight();
    const float cell = rows > 1 ? board->CellWorldPos({0, 1}).y - first.y : 1.0f;
    const float boardBottom = first.y - cell * (0.5f + kPlatePad);
    const float boardTop = first.y + cell * (static_cast<float>(rows) - 0.5f + kPlatePad);
    const TilesPickupArea& tray = board->GetTilesPickupArea();
    float trayTop = tray.SlotWorldPos(tray.GetActiveSlots().front()).y + kSlotHalf;
    for (const TilePickupSlot& slot : tray.GetActiveSlots()) {
        trayTop = std::max(trayTop, tray.SlotWorldPos(slot).y + kSlotHalf);
    }
    const auto screenY = [&](float y) { return camera->WorldToScreenPoint({first.x, y, 0}).y; };
    Bands bands{{screenY(trayTop), screenY(boardBottom)}, std::nullopt};
    UiManager* ui = manager->GetUiManager();
    const GamePanel* panel = ui != nullptr ? ui->GetGamePanel() : nullptr;
    const LevelTargetsWidget* targets = panel != nullptr ? panel->GetLevelTargetsWidget() : nullptr;
    if (const engine::ui::RectTransform* strip =
            targets != nullptr ? engine::ui::RectOf(*targets) : nullptr) {
        bands.over = Band{screenY(boardTop), strip->screenRect().y};
    }
    return bands;
}

}  // namespace

void HintController::Awake() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || !manager->IsSessionCreated()) {
        return;
    }
    manager_ = manager;
    session_ = &manager->GetSessionData();
    engine::Handle<HintController> self(this);
    subscription_ = session_->OnGameplayStarted.Add([self] {
        if (HintController* controller = self.Get()) {
            controller->HideHint();
        }
    });
}

void HintController::TryShowAfterDelay(float seconds) {
    StopCoroutine(showCo_);
    showCo_ = StartCoroutine(ShowAfter(seconds));
}

engine::Routine HintController::ShowAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    showCo_ = {};
    SetActive(true);
}

void HintController::HideHint() {
    if (showCo_.IsRunning()) {
        StopCoroutine(showCo_);
    }
    showCo_ = {};
    SetActive(false);
    Unsubscribe();
}

void HintController::Unsubscribe() {
    if (subscription_ && manager_) {
        session_->OnGameplayStarted.Remove(*subscription_);
    }
    subscription_.reset();
}

void HintController::SetActive(bool active) {
    if (engine::GameObject* shown = hint.Get()) {
        shown->SetActive(active);
        if (active) {
            PlaceInTheGap();
        }
    }
}

void HintController::LateUpdate() {
    if (IsHintShown()) {
        PlaceInTheGap();
    }
}

void HintController::PlaceInTheGap() {
    engine::ui::RectTransform* rect = engine::ui::RectOf(*this);
    const auto bands = FreeBands();
    if (rect == nullptr || !bands) {
        return;
    }
    // Between the board and the tray; over the board when that band is the only one that holds
    // it at a readable size.
    const float scale = rect->lossyScale().y / std::max(rect->localScale().y, 0.0001f);
    const float height = std::max(rect->size().y * scale, 1.0f);
    const auto fitOf = [&](const Band& band) { return std::min(band.Height() * 0.9f / height, 1.0f); };
    Band band = bands->under;
    if (fitOf(band) < kReadableFit && bands->over && fitOf(*bands->over) > fitOf(band)) {
        band = *bands->over;
    }
    if (band.Height() <= 0) {
        return;
    }
    const float fit = std::max(fitOf(band), kSmallestFit);
    rect->SetLocalScale({fit, fit, 1});
    const engine::Vector3 at = rect->position();
    const float middle = (band.top + band.bottom) / 2;
    rect->SetPosition({at.x, middle - (0.5f - rect->pivot().y) * height * fit, at.z});
}

void HintController::SetHintType(HintType type) {
    if (type == HintType::MatchColors && hintText) {
        hintText->SetText(
            LoadDesignerSettings<GameSettingsScriptable>(GameSettingsScriptable::Resource).matchColors);
    }
}

bool HintController::IsHintShown() const {
    const engine::GameObject* shown = hint.Get();
    return shown != nullptr && shown->activeInHierarchy();
}

}  // namespace game
