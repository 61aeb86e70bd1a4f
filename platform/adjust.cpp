/*
 * Keeps an install's device id and latest attribution, and logs tracking calls. Start settles the
 * device id and the enabled state, then hands the attribution file to a worker thread;
 * ChangeAttribution sends a ready attribution down the same path. Deliver stores the attribution
 * before it calls the callback. One mutex guards the fields and is held only briefly, while a
 * second is held through a whole delivery, callback included. Workers use this object, so WaitIdle
 * must collect them before it goes.
 */
#include "platform/adjust.h"

#include <random>

#include "engine/files.h"
#include "engine/log.h"

namespace platform {

namespace {
// A missing key and a value of another type both give an empty string, so one odd field does not
// reject the document.
std::string Text(const engine::Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string NewDeviceId() {
    std::random_device device;
    std::mt19937_64 random(device());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // 16 divides the generator's range of 2^64 evenly, so the remainder favours no digit.
        id += kHex[random() % 16];
    }
    return id;
}
}  // namespace

Adjust::Adjust() : Adjust(JsonLinesLog::InDataFolder("adjust.jsonl")) {}
Adjust::Adjust(std::filesystem::path logFile, std::filesystem::path attributionFile)
    : log_(std::move(logFile)), attributionFile_(std::move(attributionFile)) {}

Adjust::~Adjust() {
    WaitIdle();
}

std::optional<AdjustAttribution> Adjust::ParseAttribution(const std::string& text) {
    const auto parsed = engine::ParseDocument(text).json;
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    const engine::Json& json = *parsed;
    AdjustAttribution a;
    a.adid = Text(json, "adid");
    a.network = Text(json, "network");
    a.campaign = Text(json, "campaign");
    a.adgroup = Text(json, "adgroup");
    a.creative = Text(json, "creative");
    a.trackerToken = Text(json, "trackerToken");
    a.costCurrency = Text(json, "costCurrency");
    // A cost given as text, such as "1.5" in quotes, is left unset, and an absent cost stays
    // distinct from a cost of 0.
    if (const auto it = json.find("costAmount"); it != json.end() && it->is_number()) {
        a.costAmount = it->get<double>();
    }
    return a;
}

std::string Adjust::LoadDeviceId() {
    // The id belongs to the install: kept in the data folder across launches.
    const auto file = JsonLinesLog::InDataFolder(DeviceIdFileName);
    if (!file.empty()) {
        // An empty file counts as no id and is overwritten below.
        if (auto stored = engine::files::ReadAll(file); stored && !stored->empty()) {
            return *stored;
        }
    }
    auto id = NewDeviceId();
    // With no path to write to, the id lasts only as long as this object keeps it.
    if (!file.empty()) {
        engine::files::WriteAtomically(file, id);
    }
    return id;
}

void Adjust::Start(const std::string& appToken, const std::string& environment,
                   AttributionCallback onAttributionChanged) {
    const bool enabled = !appToken.empty();
    // Files are read outside the lock: their errors are logged, and a log listener may ask back.
    std::string deviceId = enabled ? LoadDeviceId() : std::string();
    std::filesystem::path file;
    {
        const std::lock_guard lock(mutex_);
        enabled_ = enabled;
        callback_ = std::move(onAttributionChanged);
        // A second Start keeps the id of the first, so the id does not change while this object
        // lives.
        if (deviceId_.empty()) {
            deviceId_ = std::move(deviceId);
        }
        file = attributionFile_.empty() ? JsonLinesLog::InDataFolder(AttributionFileName) : attributionFile_;
    }
    log_.Append({{"call", "start"}, {"enabled", enabled}, {"environment", environment}});
    if (enabled && !file.empty()) {
        Deliver(std::nullopt, std::move(file));
    }
}

bool Adjust::IsEnabled() const {
    const std::lock_guard lock(mutex_);
    return enabled_;
}

std::string Adjust::Adid() const {
    const std::lock_guard lock(mutex_);
    return attribution_ && !attribution_->adid.empty() ? attribution_->adid : deviceId_;
}

std::optional<AdjustAttribution> Adjust::Attribution() const {
    const std::lock_guard lock(mutex_);
    return attribution_;
}

void Adjust::AddSessionCallbackParameter(const std::string& key, const std::string& value) {
    log_.Append({{"call", "sessionParameter"}, {"key", key}, {"value", value}});
}

void Adjust::TrackEvent(const std::string& eventToken) {
    if (IsEnabled()) {
        log_.Append({{"call", "event"}, {"token", eventToken}});
    }
}

void Adjust::TrackRevenue(const std::string& eventToken, double amount, const std::string& currency,
                          const std::string& transactionId) {
    if (IsEnabled()) {
        log_.Append({{"call", "revenue"},
                     {"token", eventToken},
                     {"amount", amount},
                     {"currency", currency},
                     {"transactionId", transactionId}});
    }
}

void Adjust::TrackAdRevenue(const AdjustAdRevenue& revenue) {
    if (IsEnabled()) {
        log_.Append({{"call", "adRevenue"},
                     {"source", revenue.source},
                     {"revenue", revenue.revenue},
                     {"currency", revenue.currency},
                     {"network", revenue.network},
                     {"adUnit", revenue.adUnit},
                     {"placement", revenue.placement}});
    }
}

void Adjust::ChangeAttribution(AdjustAttribution attribution) {
    Deliver(std::move(attribution), {});
}

// With an attribution the worker delivers it as given; without one it reads the file first.
void Adjust::Deliver(std::optional<AdjustAttribution> attribution, std::filesystem::path file) {
    std::thread worker([this, attribution = std::move(attribution), file = std::move(file)]() mutable {
        const std::lock_guard order(deliveryMutex_);
        if (!attribution) {
            const auto text = engine::files::ReadAll(file, engine::kMaxJsonBytes);
            if (!text) {
                return;  // no attribution yet: nothing to report
            }
            attribution = ParseAttribution(*text);
            if (!attribution) {
                engine::Debug::LogError("Adjust: " + file.filename().string() +
                                        " is not an attribution document; no attribution delivered");
                return;
            }
        }
        AttributionCallback callback;
        {
            const std::lock_guard lock(mutex_);
            attribution_ = attribution;
            // Copied so that it runs without mutex_ held: the callback may call Adid or
            // Attribution, which lock it.
            callback = callback_;
        }
        if (callback) {
            callback(*attribution);
        }
    });
    const std::lock_guard lock(mutex_);
    // Finished threads stay in the list until WaitIdle takes them, as a joinable std::thread must
    // be joined or detached before it is destroyed.
    deliveries_.push_back(std::move(worker));
}

void Adjust::WaitIdle() {
    std::vector<std::thread> running;
    {
        const std::lock_guard lock(mutex_);
        // Taken out under the lock but joined outside it, because a worker needs mutex_ to finish
        // its delivery and would otherwise never end.
        running.swap(deliveries_);
    }
    for (auto& t : running) {
        if (t.get_id() == std::this_thread::get_id()) {
            t.detach();  // a callback waiting for itself; it ends on its own
        } else {
            t.join();
        }
    }
}

void Adjust::DetachCallback() {
    // The wait comes first: a worker may already hold its own copy of the callback, which clearing
    // the field would not stop.
    WaitIdle();
    const std::lock_guard lock(mutex_);
    callback_ = nullptr;
}

}  // namespace platform
