#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/json.h"
#include "platform/cloud_database.h"
#include "platform/cloud_types.h"
#include "platform/json_lines_log.h"

namespace platform {

enum class CloudCall {
    Initialize,
    SignIn,
    UpdatePlayerName,
    LoadItems,
    SaveItems,
    AddScore,
    GetScores,
    GetPlayerScore,
    GetVersions,
    GetVersionScores,
    GetVersionPlayerScore,
};
const char* CloudCallName(CloudCall call);

// What a test makes the next calls of one kind do instead of the normal answer.
struct CloudScript {
    std::optional<CloudError> error;  // fail with this; the call changes nothing
    bool neverAnswers = false;        // the call is lost
    double delaySeconds = 0;          // answer this much later, in the engine's unscaled time
};

// The cloud service: accounts (anonymous, by a Google ID token, by a Facebook access token, with
// a display name), each account's key-value items with write locks, and the boards "global" and
// "weekly" (a new version every Monday 00:00 UTC). Its data lives in a CloudDatabase in the cloud
// folder, so two data folders sharing one cloud folder are two devices of one player. Calls are
// made on the main thread and answer there in a later frame, as the real service's do; every
// call is recorded in "cloud_service.jsonl" in the data folder, tokens never.
class CloudService : public std::enable_shared_from_this<CloudService> {
  public:
    template <class T>
    using Done = std::function<void(CloudAnswer<T>)>;

    struct Options {
        // Empty: DefaultFolderName beside the data folder. A relative folder is taken from the
        // data folder's parent, so that data folders side by side share it.
        std::filesystem::path cloudFolder;
    };
    static constexpr const char* DefaultFolderName = "blomp-vevor-cloud";
    // The anonymous installation id of this data folder.
    static constexpr const char* SessionFileName = "cloud_session.json";
    static constexpr int MaxPageSize = 100;
    static constexpr std::size_t MaxItems = 100;
    static constexpr std::size_t MaxValueBytes = 4096;
    static constexpr std::size_t MaxNameBytes = 50;
    static constexpr int TokenLifetimeSeconds = 3600;

    // An empty data folder means the running engine's, read at each use.
    explicit CloudService(std::filesystem::path dataFolder = {});

    void Initialize(Options options, Done<Nothing> done);
    [[nodiscard]] bool IsInitialized() const { return db_ != nullptr; }
    // Where the data lives; empty in memory.
    [[nodiscard]] const std::filesystem::path& Folder() const { return folder_; }
    static std::filesystem::path ResolveFolder(const std::filesystem::path& setting,
                                               const std::filesystem::path& dataFolder);

    // Signing in while signed in anonymously: a new Google or Facebook identity joins the
    // anonymous account, a known one switches to its own account; an anonymous sign-in while
    // signed in keeps the session.
    void SignInAnonymously(Done<Nothing> done);
    void SignInWithGoogle(std::string idToken, Done<Nothing> done);
    void SignInWithFacebook(std::string accessToken, Done<Nothing> done);
    [[nodiscard]] bool IsSignedIn() const { return !account_.empty(); }
    [[nodiscard]] const std::string& PlayerId() const { return account_; }
    // At most MaxNameBytes, without white space or '#'.
    void UpdatePlayerName(std::string name, Done<Nothing> done);

    void LoadItems(Done<CloudItems> done);
    // Checked and written in one transaction; a lock that does not fit fails the whole save
    // with WriteLockConflict.
    void SaveItems(CloudWrites writes, Done<CloudLocks> done);

    void AddPlayerScore(std::string board, double score, Done<Nothing> done);
    void GetScores(std::string board, int offset, int limit, Done<std::vector<CloudEntry>> done);
    // EntryNotFound when the player has none.
    void GetPlayerScore(std::string board, Done<CloudEntry> done);
    // The finished versions with entries, the latest first; none for a board that never resets.
    void GetVersions(std::string board, Done<std::vector<CloudVersion>> done);
    void GetVersionScores(std::string board, std::string version, int offset, int limit,
                          Done<std::vector<CloudEntry>> done);
    void GetVersionPlayerScore(std::string board, std::string version, Done<CloudEntry> done);

    // For the identity stand-ins: a token that signs `subject` of `provider` in for an hour.
    // Any thread.
    std::string IssueProviderToken(const std::string& provider, const std::string& subject);

    // Scripting for tests. `times` < 0: every call of the kind from now on.
    void Script(CloudCall call, CloudScript script, int times = 1);
    void ClearScripts();
    // Every answer comes at least this much later (engine unscaled seconds).
    void SetAnswerDelay(double seconds);

    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }

    // The weekly board's version of a time: the Monday it belongs to, "yyyy-MM-dd".
    static engine::DateTime WeekStart(engine::DateTime utc);
    static std::string VersionId(engine::DateTime weekStart);

  private:
    struct Scripted {
        CloudScript script;
        int remaining;
    };
    struct IssuedToken {
        std::string provider;
        std::string subject;
        std::int64_t expiresUnix;
    };
    struct Board {
        bool weekly;
    };

    template <class T>
    void Answer(CloudCall call, engine::Json record, std::function<T(CloudService&)> work, Done<T> done);
    CloudScript TakeScript(CloudCall call);
    [[nodiscard]] std::filesystem::path DataFolder() const;
    std::string InstallationId();
    void SignInWithToken(const char* provider, std::string token, Done<Nothing> done);
    CloudDatabase& Db();
    const std::string& Account();
    static const Board& FindBoard(const std::string& id);
    static std::string CurrentVersion(const std::string& board);
    static void CheckPage(int offset, int limit);

    std::filesystem::path dataFolder_;
    std::filesystem::path folder_;
    std::unique_ptr<CloudDatabase> db_;
    std::string account_;
    std::string memoryInstallation_;
    double delay_ = 0;
    JsonLinesLog log_;
    mutable std::mutex mutex_;  // scripts and tokens
    std::map<CloudCall, std::deque<Scripted>> scripts_;
    std::map<std::string, IssuedToken> tokens_;
};

}  // namespace platform
