/*
 * Keeps int, float and string settings in a map in memory, backed by one SQLite table. Open
 * connects, checks the database and loads its rows; after that the getters and setters touch only
 * the map, and the setters and deletes note what changed. Save replays those notes in a single
 * transaction, and the destructor calls it too. SQLite failures travel as SqliteError within this
 * code and end as a log entry with either a fallback store or a false result.
 */
#include "engine/key_value_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace {

// Only thrown and caught inside this file.
class SqliteError : public std::runtime_error {
  public:
    SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    [[nodiscard]] int Code() const { return code_; }

  private:
    int code_;
};

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;

// The mask reduces an extended result code to its primary one, which Open later judges: 266 (a
// read error) becomes 10, SQLITE_IOERR. The message is copied into the exception, so it outlives
// the connection.
[[noreturn]] void Throw(sqlite3* db, int code) {
    throw SqliteError(code & 0xFF, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

void Exec(sqlite3* db, const char* sql) {
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        Throw(db, rc);
    }
}

// A prepared statement meant to be run many times: bind, then Step or Run, which leaves it ready
// for the next use. Parameters count from 1, result columns from 0.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql) : db_(db) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        stmt_.reset(raw);
        if (rc != SQLITE_OK) {
            Throw(db, rc);
        }
    }

    Statement& Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go away before
        // the statement runs.
        return Check(
            sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    }
    Statement& Bind(int index, std::int64_t value) {
        return Check(sqlite3_bind_int64(stmt_.get(), index, value));
    }
    Statement& Bind(int index, double value) { return Check(sqlite3_bind_double(stmt_.get(), index, value)); }

    // True while rows come; the statement is reset once done or failed, so it never holds a lock.
    bool Step() {
        const int rc = sqlite3_step(stmt_.get());
        if (rc == SQLITE_ROW) {
            return true;
        }
        sqlite3_reset(stmt_.get());
        // A reset alone keeps the old bindings. Clearing them makes parameters that the next use
        // leaves unbound NULL, which State::Write relies on.
        sqlite3_clear_bindings(stmt_.get());
        if (rc != SQLITE_DONE) {
            Throw(db_, rc);
        }
        return false;
    }
    // Runs to the end and discards any rows, which also brings about the reset in Step.
    void Run() {
        while (Step()) {
        }
    }

    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    [[nodiscard]] int Kind(int column) const { return sqlite3_column_type(stmt_.get(), column); }
    [[nodiscard]] bool IsNull(int column) const { return Kind(column) == SQLITE_NULL; }
    [[nodiscard]] std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_.get(), column); }
    [[nodiscard]] double Real(int column) const { return sqlite3_column_double(stmt_.get(), column); }
    [[nodiscard]] std::string Text(int column) const {
        // The text must be fetched before its size, because this call may convert the value to
        // UTF-8 and sqlite3_column_bytes then counts that form. Building from the size keeps
        // embedded zero bytes; NULL gives an empty string.
        const auto* text = sqlite3_column_text(stmt_.get(), column);
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), column));
        return text != nullptr ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
    }

  private:
    struct Finalize {
        void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
    };

    Statement& Check(int rc) {
        if (rc != SQLITE_OK) {
            // Drops what was already bound, so that a reused statement does not carry half of a
            // failed row into its next run.
            sqlite3_clear_bindings(stmt_.get());
            Throw(db_, rc);
        }
        return *this;
    }

    // Not owned; the connection has to outlive the use of the statement.
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalize> stmt_;
};

// The index is the type column's value; do not reorder.
using Value = std::variant<int, float, std::string>;

// One row per key: type tells which of the three value columns counts, and the other two stay
// NULL.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "int_value INTEGER, real_value REAL, text_value TEXT)";

}  // namespace

// The connection, its prepared statements and the values in memory. The member order matters: db
// is initialised before the statements prepared on it and destroyed after them. The prefs table
// must already exist, or preparing them throws.
struct KeyValueStore::State {
    explicit State(std::filesystem::path path, Db connection)
        : file(std::move(path)),
          db(std::move(connection)),
          upsert(db.get(),
                 "INSERT OR REPLACE INTO prefs (key, type, int_value, real_value, text_value) "
                 "VALUES (?1, ?2, ?3, ?4, ?5)"),
          erase(db.get(), "DELETE FROM prefs WHERE key = ?1"),
          eraseAll(db.get(), "DELETE FROM prefs") {}

    void Load();
    void Write(const std::string& key, const Value& value);

    std::filesystem::path file;  // empty when the store only lives in memory
    Db db;
    Statement upsert;
    Statement erase;
    Statement eraseAll;
    std::map<std::string, Value, std::less<>> values;
    // A key in here but not in values is a pending delete; Save tells the two apart by that
    // lookup.
    std::set<std::string, std::less<>> dirty;  // written or deleted since the last save
    bool wipe = false;                         // DeleteAll since the last save
};

// Fills values from the table without marking anything dirty, so loading alone causes no write.
// Skipped rows stay in the database until their key is written or deleted, or the store is wiped.
void KeyValueStore::State::Load() {
    Statement select(db.get(), "SELECT key, type, int_value, real_value, text_value FROM prefs");
    // A row edited by hand or half-written reads as an absent key rather than as some number.
    const auto skip = [&](const std::string& key, std::string_view why) {
        Debug::LogWarning(fmt::format("Store {}: key '{}' {}; ignored", file, key, why));
    };
    while (select.Step()) {
        std::string key = select.Text(0);
        switch (select.Int(1)) {
            case 0: {
                if (select.Kind(2) != SQLITE_INTEGER) {
                    skip(key, "holds no int");
                    continue;
                }
                // Read at 64 bits and checked before narrowing: with a 32-bit int, 3000000000 is
                // skipped instead of turning into a negative number.
                const std::int64_t value = select.Int(2);
                if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                    skip(key, "holds an out-of-range int");
                    continue;
                }
                values.emplace(std::move(key), static_cast<int>(value));
                break;
            }
            case 1:
                if (select.Kind(3) != SQLITE_FLOAT && select.Kind(3) != SQLITE_INTEGER && !select.IsNull(3)) {
                    skip(key, "holds no float");
                    continue;
                }
                // SQLite stores NaN as NULL.
                values.emplace(std::move(key), select.IsNull(3) ? std::numeric_limits<float>::quiet_NaN()
                                                                : static_cast<float>(select.Real(3)));
                break;
            case 2:
                if (select.Kind(4) != SQLITE_TEXT) {
                    skip(key, "holds no text");
                    continue;
                }
                values.emplace(std::move(key), select.Text(4));
                break;
            default:
                skip(key, "has an unknown type");
                break;
        }
    }
}

// Binds the key, the type and just one value column. For 2.5f that is type 1 and real_value 2.5,
// with int_value and text_value NULL. The upsert replaces the whole row, so a key that changes
// type keeps nothing of its old value.
void KeyValueStore::State::Write(const std::string& key, const Value& value) {
    upsert.Bind(1, key).Bind(2, static_cast<std::int64_t>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        upsert.Bind(3, static_cast<std::int64_t>(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
        upsert.Bind(4, static_cast<double>(*f));
    } else {
        upsert.Bind(5, std::get<std::string>(value));
    }
    upsert.Run();
}

namespace {

// Opens the database and throws SqliteError unless it is sound and has a usable prefs table. The
// checks come before the journal mode and schema statements, so that a file which fails them is
// not altered by those.
Db Connect(const char* name) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name, &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes ownership before the result is checked: SQLite usually hands out a handle even when
    // opening fails, and it must still be closed.
    Db db(raw);
    if (rc != SQLITE_OK) {
        Throw(db.get(), rc);
    }
    // Waits up to 2000 milliseconds for another connection's lock before giving up with a busy
    // error.
    sqlite3_busy_timeout(db.get(), 2000);
    // Until the checks pass, closing must not fold a write-ahead log into the file: a file that
    // gets moved aside stays as it was.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A file that is not a database only shows itself on the first read.
    {
        Statement check(db.get(), "PRAGMA quick_check");
        // A sound database gives the single row "ok"; otherwise the rows describe problems, and
        // the first one becomes the error.
        while (check.Step()) {
            if (const std::string row = check.Text(0); row != "ok") {
                throw SqliteError(SQLITE_CORRUPT, "failed the integrity check: " + row);
            }
        }
    }
    {
        Statement exists(db.get(), "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
        if (exists.Step()) {
            // Finishes the query so that it is reset. Preparing the next statement is itself the
            // test: it throws if a column is missing, without reading a row.
            exists.Run();
            const Statement columns(db.get(),
                                    "SELECT key, type, int_value, real_value, text_value FROM prefs");
        }
    }
    // The file is accepted, so closing may fold the log into it again.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // Commits survive a killed process or a power cut: WAL with a full sync on every commit.
    Exec(db.get(), "PRAGMA journal_mode = WAL");
    Exec(db.get(), "PRAGMA synchronous = FULL");
    Exec(db.get(), std::string(kSchema).c_str());
    return db;
}

}  // namespace

// Tries in turn the file as it is, a fresh file after moving a bad one aside, and a store in
// memory. An empty path goes straight to memory.
std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
    const auto connect = [](const std::filesystem::path& path) {
        auto state = std::make_unique<State>(path, Connect(path.empty() ? ":memory:" : path.c_str()));
        state->Load();
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(state)));
    };
    const auto inMemory = [&](const std::string& why) {
        Debug::LogError(fmt::format(
            "Could not open the store {}: {}; settings are kept in memory for this run", file, why));
        return connect({});
    };

    std::error_code error;
    if (file.has_parent_path()) {
        // A failure here is not examined; it shows up when the connection cannot open the file.
        std::filesystem::create_directories(file.parent_path(), error);
    }
    try {
        return connect(file);
    } catch (const SqliteError& e) {
        // A passing error says nothing against the file's content, so the file is left in place.
        // Without a file there is nothing to move.
        if (files::IsPassingDatabaseError(e.Code()) || !std::filesystem::exists(file, error)) {
            return inMemory(e.what());
        }
        // The failed connection was closed while the exception unwound, so the file is no longer
        // open through it when it is moved.
        const auto aside = files::MoveDatabaseAside(file);
        if (!aside) {
            return inMemory(fmt::format("{}, and it could not be moved aside", e.what()));
        }
        Debug::LogError(
            fmt::format("The store {} was unreadable ({}); moved it to {} and started a fresh one", file,
                        e.what(), *aside));
    }
    try {
        return connect(file);
    } catch (const SqliteError& e) {
        return inMemory(e.what());
    }
}

KeyValueStore::KeyValueStore(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Writes out pending changes. A failure is only logged here; a caller that needs the result must
// call Save first.
KeyValueStore::~KeyValueStore() {
    Save();
}

// The stored type must match, as nothing is converted: a key set with SetFloat gives the default
// here, just like an absent key. The other getters work the same way.
int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = state_->values.find(key);
    const int* value = it != state_->values.end() ? std::get_if<int>(&it->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = state_->values.find(key);
    const float* value = it != state_->values.end() ? std::get_if<float>(&it->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = state_->values.find(key);
    const std::string* value = it != state_->values.end() ? std::get_if<std::string>(&it->second) : nullptr;
    return value != nullptr ? *value : std::string(defaultValue);
}

namespace {
// The lookup takes the string_view directly, so a key string is built only for a new entry. An
// existing entry may change its type.
template <class Map>
void Assign(Map& values, std::string_view key, Value value) {
    if (const auto it = values.find(key); it != values.end()) {
        it->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
}
}  // namespace

// Changes memory only; the row is written by the next Save. Setting a key repeatedly keeps one
// dirty entry, and only the last value is written.
void KeyValueStore::SetInt(std::string_view key, int value) {
    Assign(state_->values, key, value);
    state_->dirty.emplace(key);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Assign(state_->values, key, value);
    state_->dirty.emplace(key);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Assign(state_->values, key, std::string(value));
    state_->dirty.emplace(key);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return state_->values.contains(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    if (const auto it = state_->values.find(key); it != state_->values.end()) {
        state_->values.erase(it);
    }
    // Also reaches rows Load() skipped.
    state_->dirty.emplace(key);
}

void KeyValueStore::DeleteAll() {
    state_->values.clear();
    // The wipe covers earlier changes. Keys set afterwards become dirty again, and Save writes
    // them after emptying the table.
    state_->dirty.clear();
    state_->wipe = true;
}

// Writes all pending changes or none. On failure the notes are kept, so a later call tries the
// same changes again.
bool KeyValueStore::Save() {
    State& s = *state_;
    if (!s.wipe && s.dirty.empty()) {
        return true;
    }
    try {
        // Takes the write lock at once, so a locked database fails before any change. It stands
        // outside the inner try because a failed BEGIN leaves nothing to roll back.
        Exec(s.db.get(), "BEGIN IMMEDIATE");
        try {
            if (s.wipe) {
                // Must come before the loop, or it would delete the rows just written.
                s.eraseAll.Run();
            }
            for (const std::string& key : s.dirty) {
                if (const auto it = s.values.find(key); it != s.values.end()) {
                    s.Write(key, it->second);
                } else {
                    s.erase.Bind(1, key).Run();
                }
            }
            Exec(s.db.get(), "COMMIT");
        } catch (const SqliteError&) {
            // Called directly and not through Exec, so that a failing rollback cannot replace the
            // error that led here.
            sqlite3_exec(s.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const SqliteError& e) {
        Debug::LogError(fmt::format("Could not save the store {}: {}", s.file, e.what()));
        return false;
    }
    // Reached only after the commit, when the table matches the noted changes.
    s.dirty.clear();
    s.wipe = false;
    return true;
}

}  // namespace engine
