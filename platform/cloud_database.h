#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud_types.h"

namespace platform {

// The cloud service's own data, in one SQLite file in the cloud folder: accounts and the
// identities that reach them, each account's key-value items with their write locks, and board
// scores per version. Every data folder that opens the same folder sees the same accounts, as
// devices of one player do. Methods throw CloudFailure. One thread at a time.
class CloudDatabase {
  public:
    static constexpr const char* FileName = "cloud.sqlite";

    // An empty folder keeps the data in memory for this object's life.
    static std::unique_ptr<CloudDatabase> Open(const std::filesystem::path& folder);
    ~CloudDatabase();
    CloudDatabase(const CloudDatabase&) = delete;
    CloudDatabase& operator=(const CloudDatabase&) = delete;

    // The account of an identity ("anonymous", "google", "facebook" and a subject). A new
    // identity joins `linkTo` when it names an account without an identity of that provider,
    // otherwise it gets a new account.
    std::string AccountFor(const std::string& provider, const std::string& subject,
                           const std::string& linkTo);
    void SetName(const std::string& account, const std::string& name);

    CloudItems LoadItems(const std::string& account);
    // All writes in one transaction: one failed lock check leaves every item as it was and
    // throws WriteLockConflict.
    CloudLocks SaveItems(const std::string& account, const CloudWrites& writes);

    // Adds to the account's total on the board's version.
    void AddScore(const std::string& board, const std::string& version, const std::string& account,
                  double score, std::int64_t nowUnix);
    // Ranked by the score, the earlier holder of an equal score first.
    std::vector<CloudEntry> Page(const std::string& board, const std::string& version, int offset, int limit);
    std::optional<CloudEntry> EntryOf(const std::string& board, const std::string& version,
                                      const std::string& account);
    // Versions with entries that sort before `before`, the latest first.
    std::vector<std::string> VersionsBefore(const std::string& board, const std::string& before, int limit);
    bool HasVersion(const std::string& board, const std::string& version);

  private:
    struct State;
    explicit CloudDatabase(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Random characters of `alphabet` for ids, locks and tokens.
std::string RandomToken(std::size_t length,
                        std::string_view alphabet = "0123456789abcdefghijklmnopqrstuvwxyz");

}  // namespace platform
