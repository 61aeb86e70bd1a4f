/*
 * Answers account, item and leaderboard calls from a local CloudDatabase, in a later frame on the
 * main thread. A public call packs its arguments into a work function for Answer, which takes a
 * test script, logs the call and has PostWhenDue hold the work until its time. The work checks the
 * session through Db or Account, uses the database, and returns a value or throws CloudFailure,
 * which becomes the answer's error. Initialize must have answered before other calls can succeed,
 * and all but the sign-ins then need a player too. The mutex guards only scripts and tokens; the
 * session belongs to the main thread.
 */
#include "platform/cloud_service.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "platform/outside_input.h"

namespace platform {

namespace {

// Runs `run` on the main thread in the first frame whose unscaled time reaches `due`.
void PostWhenDue(double due, std::function<void()> run) {
    auto* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) {
        return;  // no main thread to answer on
    }
    // Until `due` is reached the function posts itself again, one check per run. The lambda is
    // mutable so that `run` can be moved into the next post; in a const lambda std::move would
    // copy it each time.
    engine->Post([due, run = std::move(run)]() mutable {
        // The small tolerance counts a time that rounding left just under `due` as reached, which
        // saves a needless extra wait.
        if (engine::Engine::Current().time().unscaledTime + 1e-9 >= due) {
            run();
        } else {
            PostWhenDue(due, std::move(run));
        }
    });
}

// Work functions fail through this; Answer catches the CloudFailure and passes its kind and
// message to the caller's `done`.
[[noreturn]] void Throw(CloudErrorKind kind, std::string message) {
    throw CloudFailure{{kind, std::move(message)}};
}

// Accepts 1 to 64 bytes. The lambda takes unsigned char because std::isalnum is undefined for
// negative values, which a plain char can hold for bytes above 127.
bool IsKeyName(const std::string& key) {
    return !key.empty() && key.size() <= 64 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
}

// Collects the key names alone, so the call log shows which items a save touched without their
// values.
engine::Json Keys(const CloudWrites& writes) {
    engine::Json keys = engine::Json::array();
    for (const auto& [key, write] : writes) {
        keys.push_back(key);
    }
    return keys;
}

}  // namespace

// These names also go into the call log as "scripted", so renaming one changes what readers of the
// log see.
const char* CloudErrorKindName(CloudErrorKind kind) {
    switch (kind) {
        case CloudErrorKind::NotInitialized:
            return "NotInitialized";
        case CloudErrorKind::NotSignedIn:
            return "NotSignedIn";
        case CloudErrorKind::InvalidToken:
            return "InvalidToken";
        case CloudErrorKind::WriteLockConflict:
            return "WriteLockConflict";
        case CloudErrorKind::EntryNotFound:
            return "EntryNotFound";
        case CloudErrorKind::NotFound:
            return "NotFound";
        case CloudErrorKind::ScoreSubmissionRequired:
            return "ScoreSubmissionRequired";
        case CloudErrorKind::InvalidArgument:
            return "InvalidArgument";
        case CloudErrorKind::Transport:
            return "Transport";
        case CloudErrorKind::Service:
            return "Service";
    }
    // Reached only by a value that matches no enumerator. The switch has no default, so compilers
    // can warn when a new kind is not handled.
    return "Service";
}

// Gives for example "NotFound: no leaderboard daily".
std::string CloudError::Text() const {
    return std::string(CloudErrorKindName(kind)) + ": " + message;
}

const char* CloudCallName(CloudCall call) {
    switch (call) {
        case CloudCall::Initialize:
            return "Initialize";
        case CloudCall::SignIn:
            return "SignIn";
        case CloudCall::UpdatePlayerName:
            return "UpdatePlayerName";
        case CloudCall::LoadItems:
            return "LoadItems";
        case CloudCall::SaveItems:
            return "SaveItems";
        case CloudCall::AddScore:
            return "AddScore";
        case CloudCall::GetScores:
            return "GetScores";
        case CloudCall::GetPlayerScore:
            return "GetPlayerScore";
        case CloudCall::GetVersions:
            return "GetVersions";
        case CloudCall::GetVersionScores:
            return "GetVersionScores";
        case CloudCall::GetVersionPlayerScore:
            return "GetVersionPlayerScore";
    }
    return "Unknown";
}

// Members are initialized in the order of their declaration, so dataFolder_ must stay declared
// before log_, whose path is built from it. The log's place is chosen here, once.
CloudService::CloudService(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)),
      log_(dataFolder_.empty() ? JsonLinesLog::InDataFolder("cloud_service.jsonl")
                               : dataFolder_ / "cloud_service.jsonl") {}

// An empty result means there is no folder to write to: InstallationId then keeps its id in
// memory, and ResolveFolder returns the setting unchanged.
std::filesystem::path CloudService::DataFolder() const {
    if (!dataFolder_.empty()) {
        return dataFolder_;
    }
    auto* engine = engine::Engine::TryCurrent();
    return engine != nullptr ? engine->options().dataDir : std::filesystem::path();
}

// With the data folder "/saves/p1", the setting "shared" gives "/saves/shared" and an empty one
// gives DefaultFolderName inside "/saves". An absolute setting wins over both.
std::filesystem::path CloudService::ResolveFolder(const std::filesystem::path& setting,
                                                  const std::filesystem::path& dataFolder) {
    if (setting.is_absolute()) {
        return setting;
    }
    if (dataFolder.empty()) {
        return setting;  // empty: in memory
    }
    // Normalizing works on the text alone and removes "." and ".." parts, so that the parent taken
    // below is the real neighbour level. A trailing slash survives it, and parent_path would then
    // strip only the slash and put the cloud folder inside the data folder.
    auto data = dataFolder.lexically_normal();
    if (!data.has_filename()) {
        data = data.parent_path();  // "a/b/" names b
    }
    return data.parent_path() / (setting.empty() ? std::filesystem::path(DefaultFolderName) : setting);
}

engine::DateTime CloudService::WeekStart(engine::DateTime utc) {
    // Days since Monday, counting Sunday as 0: Monday gives (1 + 6) % 7 = 0, Wednesday (3 + 6) % 7
    // = 2 and Sunday (0 + 6) % 7 = 6, so Sunday still belongs to the week that began six days
    // earlier.
    const int sinceMonday = (static_cast<int>(utc.DayOfWeek()) + 6) % 7;
    return engine::DateTime::SpecifyKind(utc.Date().AddDays(-sinceMonday), engine::DateTimeKind::Utc);
}

// Keeps the date and drops the time. With the year first and fixed widths, the ids sort as text in
// order of time, which VersionsBefore relies on.
std::string CloudService::VersionId(engine::DateTime weekStart) {
    return weekStart.ToString().substr(0, 10);
}

// The map is static, so the returned reference stays valid. An unknown id throws, which makes this
// the check of a board name as well as the lookup.
const CloudService::Board& CloudService::FindBoard(const std::string& id) {
    static const std::map<std::string, Board> boards{{"global", {false}}, {"weekly", {true}}};
    const auto it = boards.find(id);
    if (it == boards.end()) {
        Throw(CloudErrorKind::NotFound, "no leaderboard " + id);
    }
    return it->second;
}

// A board that never resets keeps its scores under the empty version. The clock is read when the
// work runs, so a weekly score whose answer is delayed past Monday 00:00 UTC counts for the new
// week. An unknown board throws NotFound.
std::string CloudService::CurrentVersion(const std::string& board) {
    return FindBoard(board).weekly ? VersionId(WeekStart(engine::DateTime::UtcNow())) : std::string();
}

// Limits from 1 to MaxPageSize pass, so 100 is accepted and 101 is not. An offset beyond the last
// entry is not checked here.
void CloudService::CheckPage(int offset, int limit) {
    if (offset < 0 || limit < 1 || limit > MaxPageSize) {
        Throw(CloudErrorKind::InvalidArgument, "page out of range");
    }
}

CloudDatabase& CloudService::Db() {
    if (!db_) {
        Throw(CloudErrorKind::NotInitialized, "the service is not initialized");
    }
    return *db_;
}

const std::string& CloudService::Account() {
    // Called only for its check, so that a call made before Initialize fails with NotInitialized
    // rather than NotSignedIn.
    Db();
    if (account_.empty()) {
        Throw(CloudErrorKind::NotSignedIn, "no player is signed in");
    }
    return account_;
}

// Scripts of one kind are used in the order they were added. Without one, the default CloudScript
// leads to the normal answer.
CloudScript CloudService::TakeScript(CloudCall call) {
    const std::lock_guard lock(mutex_);
    auto& queue = scripts_[call];
    if (queue.empty()) {
        return {};
    }
    CloudScript script = queue.front().script;
    // Copied above because pop_front destroys the entry. With `times` 2 the first call leaves 1
    // and the second leaves 0 and removes the script; a count of -1 is never lowered, so that
    // script stays in front and hides those behind it until ClearScripts.
    if (queue.front().remaining > 0 && --queue.front().remaining == 0) {
        queue.pop_front();
    }
    return script;
}

void CloudService::Script(CloudCall call, CloudScript script, int times) {
    const std::lock_guard lock(mutex_);
    scripts_[call].push_back({std::move(script), times < 0 ? -1 : times});
}

// Calls already made keep the script they took; the delay set by SetAnswerDelay stays too.
void CloudService::ClearScripts() {
    const std::lock_guard lock(mutex_);
    scripts_.clear();
}

// A negative delay becomes 0. Calls already made keep their due time.
void CloudService::SetAnswerDelay(double seconds) {
    delay_ = std::max(0.0, seconds);
}

// Splits a call in two: the script and the log are handled at once, while `work` and `done` run
// together when the answer is due. State therefore changes at answer time, and a call with a
// longer delay can take effect after one made later.
template <class T>
void CloudService::Answer(CloudCall call, engine::Json record, std::function<T(CloudService&)> work,
                          Done<T> done) {
    const CloudScript script = TakeScript(call);
    record["call"] = CloudCallName(call);
    if (script.error) {
        record["scripted"] = CloudErrorKindName(script.error->kind);
    }
    // Logged before anything can end the call, so calls that never answer are recorded as well.
    log_.Append(record);
    if (script.neverAnswers) {
        return;
    }
    auto* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) {
        return;
    }
    // The longer delay applies, not the sum: a script's 2 seconds under a service delay of 5 give
    // 5.
    const double due = engine->time().unscaledTime + std::max(script.delaySeconds, delay_);
    // Holding only a weak pointer keeps a waiting answer from prolonging the service's life. The
    // service must be owned by a shared_ptr; otherwise weak_from_this is empty and no answer
    // arrives. Once locked, `self` keeps the service alive through `done`, even if that drops the
    // last other owner.
    PostWhenDue(due, [weak = weak_from_this(), work = std::move(work), done = std::move(done),
                      error = script.error]() {
        const auto self = weak.lock();
        if (!self) {
            return;  // the service went away: so does its answer
        }
        CloudAnswer<T> answer;
        // A scripted error takes the place of `work`, so nothing is read or changed.
        if (error) {
            answer.error = error;
        } else {
            try {
                answer.value = work(*self);
            } catch (const CloudFailure& failure) {
                answer.error = failure.error;
            } catch (const std::exception& e) {
                // Other exceptions, such as one from std::stoi, reach the caller as Service
                // instead of escaping into the engine's frame.
                answer.error = CloudError{CloudErrorKind::Service, e.what()};
            }
        }
        // Outside the try block, so an exception thrown by `done` is not mistaken for a failed
        // call and answered twice.
        done(std::move(answer));
    });
}

void CloudService::Initialize(Options options, Done<Nothing> done) {
    Answer<Nothing>(
        CloudCall::Initialize, {},
        [options = std::move(options)](CloudService& self) {
            // A repeated Initialize succeeds but ignores its options and keeps the open database.
            // If Open throws, db_ stays null and a later call can try again.
            if (!self.db_) {
                self.folder_ = ResolveFolder(options.cloudFolder, self.DataFolder());
                self.db_ = CloudDatabase::Open(self.folder_);
            }
            return Nothing{};
        },
        std::move(done));
}

// The id is the subject of the anonymous identity, so returning the same one leads back to the
// same account.
std::string CloudService::InstallationId() {
    const auto folder = DataFolder();
    if (folder.empty()) {
        if (memoryInstallation_.empty()) {
            memoryInstallation_ = RandomToken(24);
        }
        return memoryInstallation_;
    }
    const auto file = folder / SessionFileName;
    std::error_code ec;
    // With the error code overload a failed check does not throw; it counts as no file, and a new
    // id is made.
    if (std::filesystem::exists(file, ec)) {
        const auto json = ReadOutsideJsonFile(file);
        if (json && json->is_object() && json->contains("installation") &&
            (*json)["installation"].is_string()) {
            auto id = (*json)["installation"].get<std::string>();
            // An id that is empty or longer than 64 bytes counts as damage, like a missing or
            // non-string field.
            if (!id.empty() && id.size() <= 64) {
                return id;
            }
        }
        engine::Debug::LogWarning("Cloud session file is damaged; a new anonymous player starts");
    }
    std::string id = RandomToken(24);
    engine::files::EnsureDirectory(folder);
    // Stored before it is returned, so the next start finds the id that the account was made with.
    // It replaces a damaged file.
    engine::files::WriteAtomically(file, engine::Json{{"installation", id}}.dump());
    return id;
}

void CloudService::SignInAnonymously(Done<Nothing> done) {
    Answer<Nothing>(
        CloudCall::SignIn, {{"provider", "anonymous"}},
        [](CloudService& self) {
            // Fetched first, so that a sign-in before Initialize fails without creating a session
            // file.
            auto& db = self.Db();
            // Any session is kept, including a Google or Facebook one.
            if (self.account_.empty()) {
                self.account_ = db.AccountFor("anonymous", self.InstallationId(), {});
            }
            return Nothing{};
        },
        std::move(done));
}

void CloudService::SignInWithToken(const char* provider, std::string token, Done<Nothing> done) {
    Answer<Nothing>(
        CloudCall::SignIn, {{"provider", provider}},
        [provider = std::string(provider), token = std::move(token)](CloudService& self) {
            auto& db = self.Db();
            std::optional<IssuedToken> issued;
            {
                // The lock covers only the copy of the token's data, because IssueProviderToken
                // may run on another thread; the database work below runs without it.
                const std::lock_guard lock(self.mutex_);
                if (const auto it = self.tokens_.find(token); it != self.tokens_.end()) {
                    issued = it->second;
                }
            }
            // Unknown, foreign and expired tokens all get the same error. Expiry is judged when
            // the answer runs: a token issued at second 1000 expires at 4600 and is already
            // refused in that second.
            if (!issued || issued->provider != provider ||
                issued->expiresUnix <= engine::DateTime::UtcNow().ToUnixSeconds()) {
                Throw(CloudErrorKind::InvalidToken, "the " + provider + " token is not valid");
            }
            // Passing the current account lets AccountFor join a new identity to it. A throw
            // leaves the old session in place.
            self.account_ = db.AccountFor(provider, issued->subject, self.account_);
            return Nothing{};
        },
        std::move(done));
}

void CloudService::SignInWithGoogle(std::string idToken, Done<Nothing> done) {
    SignInWithToken("google", std::move(idToken), std::move(done));
}

void CloudService::SignInWithFacebook(std::string accessToken, Done<Nothing> done) {
    SignInWithToken("facebook", std::move(accessToken), std::move(done));
}

// The expiry is fixed at issue and using the token does not extend it.
std::string CloudService::IssueProviderToken(const std::string& provider, const std::string& subject) {
    std::string token = RandomToken(40);
    const std::lock_guard lock(mutex_);
    tokens_[token] = {provider, subject, engine::DateTime::UtcNow().ToUnixSeconds() + TokenLifetimeSeconds};
    return token;
}

void CloudService::UpdatePlayerName(std::string name, Done<Nothing> done) {
    Answer<Nothing>(
        CloudCall::UpdatePlayerName, {{"bytes", name.size()}},
        [name = std::move(name)](CloudService& self) {
            const auto& account = self.Account();
            // The limit counts bytes, so 25 two-byte UTF-8 letters fill it. As in IsKeyName,
            // unsigned char keeps the character tests defined.
            const bool bad = name.empty() || name.size() > MaxNameBytes ||
                             std::any_of(name.begin(), name.end(), [](unsigned char c) {
                                 return std::isspace(c) != 0 || std::iscntrl(c) != 0 || c == '#';
                             });
            if (bad) {
                Throw(CloudErrorKind::InvalidArgument, "the player name is not allowed");
            }
            self.Db().SetName(account, name);
            return Nothing{};
        },
        std::move(done));
}

void CloudService::LoadItems(Done<CloudItems> done) {
    Answer<CloudItems>(
        CloudCall::LoadItems, {}, [](CloudService& self) { return self.Db().LoadItems(self.Account()); },
        std::move(done));
}

void CloudService::SaveItems(CloudWrites writes, Done<CloudLocks> done) {
    // Built in its own statement because `writes` is moved into the lambda below, and the order in
    // which arguments are evaluated is not fixed.
    engine::Json record{{"keys", Keys(writes)}};
    Answer<CloudLocks>(
        CloudCall::SaveItems, std::move(record),
        [writes = std::move(writes)](CloudService& self) {
            const auto& account = self.Account();
            if (writes.empty() || writes.size() > MaxItems) {
                Throw(CloudErrorKind::InvalidArgument, "a save holds 1 to 100 items");
            }
            // Every item is checked before the database is touched, so one bad key or a value of
            // 4097 bytes fails the save with nothing written.
            for (const auto& [key, write] : writes) {
                if (!IsKeyName(key) || write.value.size() > MaxValueBytes) {
                    Throw(CloudErrorKind::InvalidArgument, "item " + key + " is not allowed");
                }
            }
            return self.Db().SaveItems(account, writes);
        },
        std::move(done));
}

void CloudService::AddPlayerScore(std::string board, double score, Done<Nothing> done) {
    engine::Json record{{"board", board}, {"score", score}};
    Answer<Nothing>(
        CloudCall::AddScore, std::move(record),
        [board = std::move(board), score](CloudService& self) {
            const auto& account = self.Account();
            // NaN compares false with everything, so the range test alone would let it through.
            // Negative scores down to -1e9 are accepted; the limit applies to each added score,
            // not to the total.
            if (!std::isfinite(score) || std::fabs(score) > 1e9) {
                Throw(CloudErrorKind::InvalidArgument, "score out of range");
            }
            self.Db().AddScore(board, CurrentVersion(board), account, score,
                               engine::DateTime::UtcNow().ToUnixSeconds());
            return Nothing{};
        },
        std::move(done));
}

void CloudService::GetScores(std::string board, int offset, int limit, Done<std::vector<CloudEntry>> done) {
    engine::Json record{{"board", board}, {"offset", offset}, {"limit", limit}};
    Answer<std::vector<CloudEntry>>(
        CloudCall::GetScores, std::move(record),
        [board = std::move(board), offset, limit](CloudService& self) {
            // The player is not needed for the page; the call only enforces initialization and
            // sign-in.
            self.Account();
            CheckPage(offset, limit);
            return self.Db().Page(board, CurrentVersion(board), offset, limit);
        },
        std::move(done));
}

void CloudService::GetPlayerScore(std::string board, Done<CloudEntry> done) {
    engine::Json record{{"board", board}};
    Answer<CloudEntry>(
        CloudCall::GetPlayerScore, std::move(record),
        [board = std::move(board)](CloudService& self) {
            const auto& account = self.Account();
            auto entry = self.Db().EntryOf(board, CurrentVersion(board), account);
            // Having no entry is an error here, so a successful answer always holds a real one.
            if (!entry) {
                Throw(CloudErrorKind::EntryNotFound, "the player has no entry");
            }
            return *entry;
        },
        std::move(done));
}

void CloudService::GetVersions(std::string board, Done<std::vector<CloudVersion>> done) {
    engine::Json record{{"board", board}};
    Answer<std::vector<CloudVersion>>(
        CloudCall::GetVersions, std::move(record),
        [board = std::move(board)](CloudService& self) {
            self.Account();
            std::vector<CloudVersion> versions;
            // FindBoard still throws for an unknown board, so an empty list means a known one.
            if (!FindBoard(board).weekly) {
                return versions;
            }
            // Asking for versions before the current one leaves out the running week; at most 20
            // come back.
            for (const auto& id : self.Db().VersionsBefore(board, CurrentVersion(board), 20)) {
                // Reads "yyyy-MM-dd" by position: the year from 0, the month from 5 and the day
                // from 8, skipping the dashes.
                const auto year = std::stoi(id.substr(0, 4));
                const auto month = std::stoi(id.substr(5, 2));
                const auto day = std::stoi(id.substr(8, 2));
                const engine::DateTime start(year, month, day, engine::DateTimeKind::Utc);
                // The end is the Monday on which the next version starts.
                versions.push_back({id, start, start.AddDays(7)});
            }
            return versions;
        },
        std::move(done));
}

void CloudService::GetVersionScores(std::string board, std::string version, int offset, int limit,
                                    Done<std::vector<CloudEntry>> done) {
    engine::Json record{{"board", board}, {"version", version}, {"offset", offset}, {"limit", limit}};
    Answer<std::vector<CloudEntry>>(
        CloudCall::GetVersionScores, std::move(record),
        [board = std::move(board), version = std::move(version), offset, limit](CloudService& self) {
            self.Account();
            CheckPage(offset, limit);
            // Only the check matters: an unknown board is reported as such and not as a missing
            // version.
            FindBoard(board);
            if (!self.Db().HasVersion(board, version)) {
                Throw(CloudErrorKind::NotFound, "no version " + version);
            }
            return self.Db().Page(board, version, offset, limit);
        },
        std::move(done));
}

void CloudService::GetVersionPlayerScore(std::string board, std::string version, Done<CloudEntry> done) {
    engine::Json record{{"board", board}, {"version", version}};
    Answer<CloudEntry>(
        CloudCall::GetVersionPlayerScore, std::move(record),
        [board = std::move(board), version = std::move(version)](CloudService& self) {
            const auto& account = self.Account();
            // The order of the checks decides the error: first the board, then the version, both
            // NotFound, and last the player's entry as EntryNotFound.
            FindBoard(board);
            if (!self.Db().HasVersion(board, version)) {
                Throw(CloudErrorKind::NotFound, "no version " + version);
            }
            auto entry = self.Db().EntryOf(board, version, account);
            if (!entry) {
                Throw(CloudErrorKind::EntryNotFound, "the player has no entry in " + version);
            }
            return *entry;
        },
        std::move(done));
}

}  // namespace platform
