/*
 * Keeps the scheduled local notifications in line with the game's state. Init finds or creates the
 * single manager, which gets its controller once the player's level is high enough. From then on
 * changes in the events, settings, coins or wheel, and each pause or resume, clear the schedule
 * and build it again. The manager survives scene changes.
 */
#include "game/meta/notifications_manager.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/events/lava_event_util.h"
#include "game/meta/android_notifications_controller.h"
#include "game/state/adjustable_date_time.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/game_data.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace {

// A static inside a function is built on first use, so it does not depend on the order in which
// files set up their globals.
engine::Handle<NotificationsManager>& InstanceSlot() {
    static engine::Handle<NotificationsManager> instance;
    return instance;
}

NotificationsManager::ControllerFactory& Factory() {
    static NotificationsManager::ControllerFactory factory;
    return factory;
}

// A reschedule that keeps asking for another cannot hold the app: after this many passes the
// last one stands.
constexpr int kMaxPasses = 4;

}  // namespace

NotificationsManager* NotificationsManager::Instance() {
    return InstanceSlot().Get();
}

NotificationsManager& NotificationsManager::Place(engine::Engine& engine) {
    return engine.CreateGameObject("NotificationsManager").AddComponent<NotificationsManager>();
}

void NotificationsManager::Init(std::function<void()> onSuccess) {
    NotificationsManager* manager = Instance();
    if (manager == nullptr) {
        manager = &Place(engine::Engine::Current());
    }
    // onSuccess is dropped without a call if the controller already exists or the level is too
    // low.
    manager->InitInstance(std::move(onSuccess));
}

void NotificationsManager::SetControllerFactoryForTests(ControllerFactory factory) {
    Factory() = std::move(factory);
}

void NotificationsManager::Awake() {
    if (Instance() != nullptr) {
        engine::Debug::LogError("Two NotificationsManager");
        // The second manager leaves before isInstance_ is set, so its OnDestroy does not clear the
        // slot of the first.
        engine::Destroy(gameObject());
        return;
    }
    isInstance_ = true;
    InstanceSlot() = engine::Handle<NotificationsManager>(this);
    engine::DontDestroyOnLoad(gameObject());
}

void NotificationsManager::OnDestroy() {
    if (isInstance_) {
        InstanceSlot().Reset();
    }
}

void NotificationsManager::InitInstance(std::function<void()> onSuccess) {
    if (controller_ != nullptr) {
        return;
    }
    const int levelNumber = GameData::Inst().GetCurrentLevelNumber();
    // controller_ stays null here, so a later Init tries again: with a start level of 10, a call
    // at level 9 does nothing and one at level 10 goes through.
    if (levelNumber < ZarnKitConfigWrapper::GameConfig()->notificationsFromLevel) {
        return;
    }
    controller_ = Factory() ? Factory()() : std::make_unique<AndroidNotificationsController>();
    // The lava event tells of its new times; the notification setting, a free-coins claim and
    // the wheel's free spin (used or back) change what is due, whoever changes them. The
    // listeners outlive this object harmlessly.
    const engine::Handle<NotificationsManager> self(this);
    // Takes and ignores any arguments, so one lambda fits events with different signatures.
    const auto reschedule = [self](auto&&...) {
        if (self) {
            self->RescheduleNotifications();
        }
    };
    GameData& data = GameData::Inst();
    data.GetLavaEventData().OnRescheduleNotifications.Add(reschedule);
    data.GetSettings().OnNotifChanged().Add(reschedule);
    data.GetCoinsData().OnFreeCoinsClaimed().Add(reschedule);
    data.GetWheelOfFortuneData().OnFreeSpinChanged().Add(reschedule);
    if (const auto opened = controller_->GetLastRespondedNotificationData(); opened && !opened->empty()) {
        engine::Debug::Log("NOTIFICATION OPENED " + *opened);
        ZarnCustomAnalyticsEvents::Get().NotifOpened.Track(*opened);
    }
    controller_->InitPlatform(*this, std::move(onSuccess));
}

void NotificationsManager::RescheduleNotifications() {
    if (controller_ != nullptr) {
        ScheduleNotifications();
    }
}

// Runs on pause and on resume alike, since the delays count from the current moment.
void NotificationsManager::OnApplicationPause(bool /*paused*/) {
    RescheduleNotifications();
}

void NotificationsManager::ScheduleNotifications() {
    if (controller_ == nullptr) {
        return;
    }
    if (scheduling_) {
        // ScheduleAll can set off the lava event's own reschedule call and land here again. The
        // nested call just leaves a mark, and the outer loop makes another pass.
        askedAgain_ = true;
        return;
    }
    // Clears the flag on every way out, including the return inside the loop; a flag left set
    // would block all later scheduling.
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running(scheduling_);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        askedAgain_ = false;
        ScheduleAll();
        if (!askedAgain_) {
            return;
        }
    }
    askedAgain_ = false;
}

void NotificationsManager::ScheduleAll() {
    // Comes before the setting check, so switching notifications off also removes those already
    // scheduled.
    controller_->RemoveScheduledNotifications();
    GameData& data = GameData::Inst();
    if (!data.GetSettings().IsNotifOn()) {
        return;
    }
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const engine::DateTime now = AdjustableDateTime::Now();

    // Moved by whole hours into the allowed window on the same day, with the minutes kept. If
    // FirstHour were 9, 03:20 would become 09:20; if LastHour were 21, 23:40 would become 21:40.
    engine::DateTime comeBack = now.AddHours(config->notificationHoursDelay);
    if (comeBack.Hour() < FirstHour) {
        comeBack = comeBack.AddHours(FirstHour - comeBack.Hour());
    } else if (comeBack.Hour() > LastHour) {
        comeBack = comeBack.AddHours(-(comeBack.Hour() - LastHour));
    }
    Schedule(Delayed, comeBack, now, false);

    // May end an overrun event, which asks for another pass.
    if (LavaEventUtil::GetState() == LavaEventState::OnCooldown) {
        Schedule(Lava, now + LavaEventUtil::GetRemainingCooldown(), now, true);
    }
    const CurrencyData& coins = data.GetCoinsData();
    if (coins.IsFreeCoinsUnlocked()) {
        const engine::TimeSpan remaining = coins.GetFreeCoinsTimeRemaining();
        // With no time left the coins can already be claimed, so there is nothing to announce.
        if (remaining > engine::TimeSpan::Zero) {
            Schedule(FreeCoins, now + remaining, now, true);
        }
    }
    const WheelOfFortuneData& wheel = data.GetWheelOfFortuneData();
    if (wheel.IsUnlocked() && !wheel.FreeSpinAvailable()) {
        Schedule(Wheel, now + wheel.GetTimeToRefill(), now, true);
    }
}

void NotificationsManager::Schedule(const Kind& kind, engine::DateTime fireTime, engine::DateTime now,
                                    bool windowOnly) {
    // Timed reminders outside the window are dropped, not moved. LastHour itself still counts, up
    // to its last minute. The come-back reminder passes false because it was already shifted.
    if (windowOnly && (fireTime.Hour() < FirstHour || fireTime.Hour() > LastHour)) {
        return;
    }
    // The controller takes a delay in hours, not a date: 90 minutes ahead becomes 1.5.
    controller_->ScheduleNotification(kind.title, kind.body,
                                      static_cast<float>((fireTime - now).TotalHours()), kind.data, 0);
}

}  // namespace game
