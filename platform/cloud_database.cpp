/*
 * Stores accounts, their sign-in identities, saved items and leaderboard scores in one SQLite
 * database, in a file or in memory. Open connects, checks an existing file without changing it,
 * then creates missing tables; a damaged file is moved aside and replaced once. The methods run
 * prepared statements on that one connection, and those that read before they write do so in a
 * transaction that rolls back if anything throws. While opening, SQLite errors travel as OpenError
 * with their code; they leave this code as CloudFailure, as do later statement errors.
 */
#include "platform/cloud_database.h"

#include <sqlite3.h>

#include <random>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/files.h"
#include "engine/log.h"

namespace platform {

namespace {

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw CloudFailure{{CloudErrorKind::Service,
                        std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "no database")}};
}

// One statement, reset after it is done so it never holds a lock.
class Stmt {
  public:
    Stmt(sqlite3* db, std::string_view sql) : db_(db) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
            Fail(db, "prepare");
        }
        stmt_.reset(raw);
    }
    Stmt& Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary such as a fresh
        // RandomToken can be bound.
        Check(
            sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
        return *this;
    }
    Stmt& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(stmt_.get(), index, value));
        return *this;
    }
    Stmt& Bind(int index, double value) {
        Check(sqlite3_bind_double(stmt_.get(), index, value));
        return *this;
    }
    // True means a row is ready and the statement stays active until it is stepped to its end;
    // false means it finished and was reset, keeping its bindings. A caller that stops at a row
    // calls Run before binding again, as SQLite refuses to bind an active statement.
    bool Step() {
        const int rc = sqlite3_step(stmt_.get());
        if (rc == SQLITE_ROW) {
            return true;
        }
        sqlite3_reset(stmt_.get());
        if (rc != SQLITE_DONE) {
            Fail(db_, "step");
        }
        return false;
    }
    void Run() {
        while (Step()) {
        }
    }
    [[nodiscard]] std::string Text(int column) const {
        const auto* text = sqlite3_column_text(stmt_.get(), column);
        // Asked after the text, so that the size is that of the UTF-8 form. Using it keeps zero
        // bytes inside the text, and the copy outlives the next step.
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), column));
        return text != nullptr ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
    }
    [[nodiscard]] std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_.get(), column); }
    [[nodiscard]] double Real(int column) const { return sqlite3_column_double(stmt_.get(), column); }

  private:
    void Check(int rc) {
        if (rc != SQLITE_OK) {
            Fail(db_, "bind");
        }
    }
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, StmtFinalize> stmt_;
};

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(db, "exec");
    }
}

// The primary keys carry the rules that the lookups and upserts rest on: one account per identity,
// one value per account and key, one total per board, version and account.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL DEFAULT '',"
    " tag TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS identities (provider TEXT NOT NULL, subject TEXT NOT NULL,"
    " account TEXT NOT NULL, PRIMARY KEY (provider, subject));"
    "CREATE TABLE IF NOT EXISTS items (account TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
    " lock TEXT NOT NULL, PRIMARY KEY (account, key));"
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, version TEXT NOT NULL, account TEXT NOT NULL,"
    " score REAL NOT NULL, reached INTEGER NOT NULL, PRIMARY KEY (board, version, account));";

// Ranks every entry of one version; the outer query picks rows of it.
constexpr const char* kRanked =
    "SELECT account, name, tag, score, rnk FROM (SELECT s.account AS account, a.name AS name,"
    " a.tag AS tag, s.score AS score, ROW_NUMBER() OVER (ORDER BY s.score DESC, s.reached ASC,"
    " s.account ASC) - 1 AS rnk FROM scores s JOIN accounts a ON a.id = s.account"
    " WHERE s.board = ?1 AND s.version = ?2) ";

CloudEntry EntryFrom(const Stmt& row) {
    // The column numbers follow the select list of kRanked: rank is column 4 and score column 3.
    // The shown name joins name and tag, so "Ann" with tag 0427 becomes "Ann#0427".
    return CloudEntry{row.Text(0), row.Text(1) + "#" + row.Text(2), row.Int(4), row.Real(3)};
}

// Rolls back unless committed.
class Transaction {
  public:
    // IMMEDIATE takes the write lock at the start, so what a transaction reads cannot be changed
    // by another process before it writes.
    explicit Transaction(sqlite3* db) : db_(db) { Exec(db_, "BEGIN IMMEDIATE"); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() {
        if (!done_) {
            // The result is ignored, since a destructor running during an exception must not throw
            // another.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    void Commit() {
        Exec(db_, "COMMIT");
        // Set only after COMMIT succeeded; if Exec throws, the destructor still rolls back.
        done_ = true;
    }

  private:
    sqlite3* db_;
    bool done_ = false;
};

// Raised while a file is opened and checked; the code tells a damaged file from a passing trouble.
class OpenError : public std::runtime_error {
  public:
    // The low byte of an extended SQLite code is its primary code: 266, a read error, becomes 10,
    // SQLITE_IOERR.
    OpenError(int code, const std::string& what) : std::runtime_error(what), code_(code & 0xFF) {}
    [[nodiscard]] int Code() const { return code_; }

  private:
    int code_;
};

void Check(sqlite3* db, int rc, std::string_view step) {
    if (rc != SQLITE_OK) {
        throw OpenError(rc,
                        std::string(step) + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    }
}

// The columns each table must have; a table of that name with others is another program's.
constexpr std::pair<const char*, const char*> kTables[] = {
    {"accounts", "id, name, tag"},
    {"identities", "provider, subject, account"},
    {"items", "account, key, value, lock"},
    {"scores", "board, version, account, score, reached"},
};

// Reads the file's structure and our tables' shape without writing to it, so that a damaged file
// moved aside stays as it was.
void CheckSound(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    Check(db, sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr), "check");
    std::unique_ptr<sqlite3_stmt, StmtFinalize> check(raw);
    for (int rc = sqlite3_step(raw); rc != SQLITE_DONE; rc = sqlite3_step(raw)) {
        if (rc != SQLITE_ROW) {
            Check(db, rc, "check");
        }
        const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        if (row == nullptr || std::string_view(row) != "ok") {
            throw OpenError(SQLITE_CORRUPT, std::string("integrity check: ") + (row != nullptr ? row : "?"));
        }
    }
    for (const auto& [table, columns] : kTables) {
        sqlite3_stmt* found = nullptr;
        Check(db,
              sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1", -1,
                                 &found, nullptr),
              "check");
        const std::unique_ptr<sqlite3_stmt, StmtFinalize> exists(found);
        sqlite3_bind_text(found, 1, table, -1, SQLITE_STATIC);
        const int rc = sqlite3_step(found);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            Check(db, rc, "check");
        }
        if (rc == SQLITE_DONE) {
            continue;  // made below
        }
        sqlite3_stmt* probe = nullptr;
        const std::string sql = std::string("SELECT ") + columns + " FROM " + table;
        // Preparing compiles the query without running it, which is enough to fail on a missing
        // column. Extra columns go unnoticed.
        const int shape = sqlite3_prepare_v2(db, sql.c_str(), -1, &probe, nullptr);
        const std::unique_ptr<sqlite3_stmt, StmtFinalize> columnsOf(probe);
        Check(db, shape, std::string("table ") + table);
    }
}

std::unique_ptr<sqlite3, DbClose> Connect(const std::string& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the check, because SQLite usually returns a handle even when opening fails, and
    // that must be closed too.
    std::unique_ptr<sqlite3, DbClose> db(raw);
    Check(raw, rc, "open");
    // Devices in other processes share the file: they wait for each other's writes.
    sqlite3_busy_timeout(raw, 3000);
    // While the file is being checked, closing the connection must not fold the write-ahead log
    // into it: CheckSound may throw, and the file should then stay unchanged. Normal behaviour
    // returns once the check passes.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CheckSound(raw);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // Switching to WAL and creating tables can write to the file, so both wait until the check has
    // passed.
    Check(raw, sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), "exec");
    Check(raw, sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr), "exec");
    return db;
}

}  // namespace

// The alphabet must not be empty: its size less one is the highest index drawn, and 0 - 1 would
// wrap to a huge number. The generator is seeded once per thread, so threads share no state.
std::string RandomToken(std::size_t length, std::string_view alphabet) {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string token(length, '0');
    for (char& c : token) {
        c = alphabet[pick(generator)];
    }
    return token;
}

struct CloudDatabase::State {
    std::unique_ptr<sqlite3, DbClose> db;
};

CloudDatabase::CloudDatabase(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here, after State, because unique_ptr needs the complete type to delete it.
CloudDatabase::~CloudDatabase() = default;

// An empty folder gives a database in memory, gone with the object. Otherwise a second attempt
// follows only when the file was judged damaged and moved aside.
std::unique_ptr<CloudDatabase> CloudDatabase::Open(const std::filesystem::path& folder) {
    const auto open = [](const std::string& file) {
        auto state = std::make_unique<State>();
        state->db = Connect(file);
        return std::unique_ptr<CloudDatabase>(new CloudDatabase(std::move(state)));
    };
    const auto failed = [](const std::string& what) { return CloudFailure{{CloudErrorKind::Service, what}}; };
    if (folder.empty()) {
        try {
            return open(":memory:");
        } catch (const OpenError& e) {
            throw failed(e.what());
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        throw failed("cannot create the cloud folder: " + ec.message());
    }
    const std::filesystem::path file = folder / FileName;
    try {
        return open(file.string());
    } catch (const OpenError& e) {
        // Kept in place, a damaged file would keep the online features off at every start.
        if (engine::files::IsPassingDatabaseError(e.Code()) || !std::filesystem::exists(file, ec)) {
            throw failed(e.what());
        }
        const auto aside = engine::files::MoveDatabaseAside(file);
        if (!aside) {
            throw failed(fmt::format("the cloud database {} is damaged ({}) and could not be moved aside",
                                     file, e.what()));
        }
        engine::Debug::LogError(
            fmt::format("The cloud database {} was damaged ({}); moved it to {} and started a fresh one",
                        file, e.what(), *aside));
    }
    try {
        return open(file.string());
    } catch (const OpenError& e) {
        throw failed(e.what());
    }
}

// Finds the account of an identity or makes one. A known identity wins over linkTo. A new one
// joins linkTo unless that account already has an identity of the same provider; then it gets a
// fresh account. Say linkTo is A, which already has an identity of provider p1: a second p1
// subject gets a new account, while a first p2 subject joins A.
std::string CloudDatabase::AccountFor(const std::string& provider, const std::string& subject,
                                      const std::string& linkTo) {
    sqlite3* db = state_->db.get();
    Transaction transaction(db);
    Stmt find(db, "SELECT account FROM identities WHERE provider = ?1 AND subject = ?2");
    find.Bind(1, provider).Bind(2, subject);
    if (find.Step()) {
        std::string account = find.Text(0);
        find.Run();
        transaction.Commit();
        return account;
    }
    std::string account;
    if (!linkTo.empty()) {
        Stmt taken(db, "SELECT 1 FROM identities WHERE account = ?1 AND provider = ?2");
        taken.Bind(1, linkTo).Bind(2, provider);
        if (!taken.Step()) {
            account = linkTo;
        } else {
            taken.Run();
        }
    }
    if (account.empty()) {
        account = RandomToken(20);
        Stmt insert(db, "INSERT INTO accounts (id, tag) VALUES (?1, ?2)");
        insert.Bind(1, account).Bind(2, RandomToken(4, "0123456789")).Run();
    }
    Stmt link(db, "INSERT INTO identities (provider, subject, account) VALUES (?1, ?2, ?3)");
    link.Bind(1, provider).Bind(2, subject).Bind(3, account).Run();
    transaction.Commit();
    return account;
}

void CloudDatabase::SetName(const std::string& account, const std::string& name) {
    Stmt(state_->db.get(), "UPDATE accounts SET name = ?2 WHERE id = ?1")
        .Bind(1, account)
        .Bind(2, name)
        .Run();
}

CloudItems CloudDatabase::LoadItems(const std::string& account) {
    Stmt rows(state_->db.get(), "SELECT key, value, lock FROM items WHERE account = ?1");
    rows.Bind(1, account);
    CloudItems items;
    while (rows.Step()) {
        items[rows.Text(0)] = CloudItem{rows.Text(1), rows.Text(2)};
    }
    return items;
}

// Writes all items or none. The first pass compares the write locks that are to be checked, so a
// mismatch throws before anything is stored; the second stores every value under a fresh lock,
// which the caller gets back for its next checked write.
CloudLocks CloudDatabase::SaveItems(const std::string& account, const CloudWrites& writes) {
    sqlite3* db = state_->db.get();
    Transaction transaction(db);
    Stmt lockOf(db, "SELECT lock FROM items WHERE account = ?1 AND key = ?2");
    for (const auto& [key, write] : writes) {
        if (write.check == WriteLockCheck::None) {
            continue;
        }
        lockOf.Bind(1, account).Bind(2, key);
        std::optional<std::string> stored;
        if (lockOf.Step()) {
            stored = lockOf.Text(0);
            // Ends the lookup so that the next key can be bound.
            lockOf.Run();
        }
        // Absent fits only a key with no row. The other check needs a row with the same lock, so a
        // key that was never saved conflicts.
        const bool fits = write.check == WriteLockCheck::Absent
                              ? !stored.has_value()
                              : stored.has_value() && *stored == write.writeLock;
        if (!fits) {
            throw CloudFailure{
                {CloudErrorKind::WriteLockConflict, "the write lock of " + key + " does not match"}};
        }
    }
    CloudLocks locks;
    Stmt upsert(db,
                "INSERT INTO items (account, key, value, lock) VALUES (?1, ?2, ?3, ?4) "
                "ON CONFLICT (account, key) DO UPDATE SET value = excluded.value, lock = excluded.lock");
    for (const auto& [key, write] : writes) {
        std::string lock = RandomToken(16);
        upsert.Bind(1, account).Bind(2, key).Bind(3, write.value).Bind(4, lock).Run();
        locks[key] = std::move(lock);
    }
    transaction.Commit();
    return locks;
}

// Adds to the account's total; the time moves with it only for a gain. For example, 10 at time 100
// and then 5 at time 200 give 15 reached at 200, and a further 0 at time 300 leaves both as they
// are.
void CloudDatabase::AddScore(const std::string& board, const std::string& version, const std::string& account,
                             double score, std::int64_t nowUnix) {
    // A score of 0 enters the player without moving them ahead of those who reached it earlier.
    Stmt(state_->db.get(),
         "INSERT INTO scores (board, version, account, score, reached) VALUES (?1, ?2, ?3, ?4, ?5) "
         "ON CONFLICT (board, version, account) DO UPDATE SET score = score + excluded.score,"
         " reached = CASE WHEN excluded.score > 0 THEN excluded.reached ELSE reached END")
        .Bind(1, board)
        .Bind(2, version)
        .Bind(3, account)
        .Bind(4, score)
        .Bind(5, nowUnix)
        .Run();
}

// Offset is compared with the zero-based rank, so offset 20 and limit 10 give ranks 20 to 29.
// Between equal scores the earlier reached time ranks first, then the smaller account id.
std::vector<CloudEntry> CloudDatabase::Page(const std::string& board, const std::string& version, int offset,
                                            int limit) {
    Stmt rows(state_->db.get(), std::string(kRanked) + "WHERE rnk >= ?3 ORDER BY rnk LIMIT ?4");
    rows.Bind(1, board).Bind(2, version).Bind(3, std::int64_t{offset}).Bind(4, std::int64_t{limit});
    std::vector<CloudEntry> entries;
    while (rows.Step()) {
        entries.push_back(EntryFrom(rows));
    }
    return entries;
}

// The account is picked in the outer query, after ranking; filtering inside would rank it among
// itself alone and give 0 each time.
std::optional<CloudEntry> CloudDatabase::EntryOf(const std::string& board, const std::string& version,
                                                 const std::string& account) {
    Stmt row(state_->db.get(), std::string(kRanked) + "WHERE account = ?3");
    row.Bind(1, board).Bind(2, version).Bind(3, account);
    if (!row.Step()) {
        return std::nullopt;
    }
    CloudEntry entry = EntryFrom(row);
    row.Run();
    return entry;
}

// Versions compare as text, highest first, leaving out the given one. Zero-padded names sort as
// their numbers do: w09 comes before w10, whereas w9 would come after it.
std::vector<std::string> CloudDatabase::VersionsBefore(const std::string& board, const std::string& before,
                                                       int limit) {
    Stmt rows(state_->db.get(),
              "SELECT DISTINCT version FROM scores WHERE board = ?1 AND version < ?2 ORDER BY version DESC "
              "LIMIT ?3");
    rows.Bind(1, board).Bind(2, before).Bind(3, std::int64_t{limit});
    std::vector<std::string> versions;
    while (rows.Step()) {
        versions.push_back(rows.Text(0));
    }
    return versions;
}

bool CloudDatabase::HasVersion(const std::string& board, const std::string& version) {
    Stmt row(state_->db.get(), "SELECT 1 FROM scores WHERE board = ?1 AND version = ?2 LIMIT 1");
    row.Bind(1, board).Bind(2, version);
    const bool found = row.Step();
    if (found) {
        row.Run();
    }
    return found;
}

}  // namespace platform
