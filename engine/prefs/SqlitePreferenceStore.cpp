#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <array>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SqliteCheckpointer.h"
#include "engine/prefs/SqliteFileReader.h"
#include "engine/prefs/SqliteText.h"

namespace engine {

namespace fs = std::filesystem;

// The order matches kStatementSql below.
enum class SqlitePreferenceStore::Statement {
  Upsert,
  Delete,
  DeleteAll,
  List,
  Begin,
  Commit,
  Rollback,
  SyncFull,
  SyncNormal,
  Count
};

namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr long kWalSizeLimit = 4 * 1024 * 1024;

// Exactly one of int_value and str_value is set: the key's type is whichever was written last.
constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, str_value TEXT,"
    "CHECK ((int_value IS NULL) <> (str_value IS NULL))) WITHOUT ROWID";

constexpr std::array<const char*, 9> kStatementSql = {
    "INSERT INTO prefs(key, int_value, str_value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET "
    "int_value = excluded.int_value, str_value = excluded.str_value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, int_value, str_value FROM prefs ORDER BY key",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "PRAGMA synchronous = FULL",
    "PRAGMA synchronous = NORMAL",
};

// Why a file could not be opened, and whether the file itself is at fault (then it is moved aside)
// rather than the folder, a lock or the disk (then it is left alone).
struct OpenFailure {
  bool damaged = false;
  std::string reason;
};

bool isDamage(int code, bool fileExisted) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return true;
    case SQLITE_CANTOPEN:
      return fileExisted;  // there is a file, but it cannot be read
    default:
      return false;
  }
}

// Puts the statement back for its next use when the scope ends. Clearing the bindings matters: a
// value that failed to bind must not silently reuse the previous call's value.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty text must stay an empty text.
  sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// Moves a damaged file and its companions to <file>.damaged-<time>, returns the new name or sets
// the error. The -journal goes too: left next to a fresh file it could be "rolled back" into it.
fs::path moveAside(const fs::path& file, std::string& error) {
  const std::string stem = ".damaged-" + timestamp();
  fs::path backup = withSuffix(file, stem);
  std::error_code code;
  for (int n = 2; fs::exists(backup, code); ++n) backup = withSuffix(file, stem + "-" + std::to_string(n));
  fs::rename(file, backup, code);
  if (code) {
    error = code.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path companion = withSuffix(file, suffix);
    if (!fs::exists(companion, code)) continue;
    fs::rename(companion, withSuffix(backup, suffix), code);
    if (code && !fs::remove(companion, code)) {
      error = "cannot move " + companion.string() + ": " + code.message();
      return {};
    }
  }
  return backup;
}

bool canWrite(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

std::shared_ptr<PreferenceStore> memoryStore(const std::vector<PreferenceWrite>& values) {
  auto store = std::make_shared<MemoryPreferenceStore>();
  store->replaceAll(values);
  return store;
}

// The game cannot keep what it writes: it plays on a copy of what can be read, and says so once.
std::shared_ptr<PreferenceStore> playOnCopy(const fs::path& file, const std::string& problem) {
  const std::string lost = "; progress will not be kept this session";
  const SqliteFileReader::Result saved = SqliteFileReader::read(file);
  switch (saved.outcome) {
    case SqliteFileReader::Outcome::Read:
      Log::error(problem + "; playing on a copy of the saved game" + lost);
      return memoryStore(saved.values);
    case SqliteFileReader::Outcome::Missing:
      Log::error(problem + "; playing a new game" + lost);
      return memoryStore({});
    default:
      break;
  }
  const std::string unusable = problem + "; the saved game cannot be read (" + saved.reason + ")";
  for (const fs::path& backup : SaveBackups(file).newestFirst()) {
    SqliteFileReader::Result copy = SqliteFileReader::read(backup);
    if (copy.outcome != SqliteFileReader::Outcome::Read) continue;
    Log::error(unusable + "; playing on a copy of its backup " + backup.filename().string() + lost);
    return memoryStore(copy.values);
  }
  Log::error(unusable + " and has no sound backup; playing a new game" + lost);
  return memoryStore({});
}

}  // namespace

struct SqlitePreferenceStore::Connection {
  static_assert(kStatementSql.size() == static_cast<size_t>(Statement::Count));

  sqlite3* db = nullptr;
  std::array<sqlite3_stmt*, kStatementSql.size()> statements{};

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
    sqlite3_close_v2(db);
  }

  sqlite3_stmt* operator[](Statement statement) const { return statements[static_cast<size_t>(statement)]; }
  std::string message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  // Opens, checks and sets up the file; null with the failure filled in if it cannot be used.
  static std::unique_ptr<Connection> open(const fs::path& file, bool fileExisted, int checkpointPages,
                                          OpenFailure& failure) {
    auto connection = std::make_unique<Connection>();
    if (!connection->setUp(file, fileExisted, checkpointPages, failure)) return nullptr;
    return connection;
  }

 private:
  static bool fail(bool damaged, std::string reason, OpenFailure& failure) {
    failure.damaged = damaged;
    failure.reason = std::move(reason);
    return false;
  }

  bool failWith(int code, bool fileExisted, OpenFailure& failure) {
    return fail(isDamage(code, fileExisted), message(), failure);
  }

  bool setUp(const fs::path& file, bool fileExisted, int checkpointPages, OpenFailure& failure) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) return failWith(code, fileExisted, failure);
    // Until the file has passed every check, closing must leave it and its WAL as they were found,
    // so that a damaged file is moved aside untouched.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite quietly opens a file it may not write read-only; the game could not save anything.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(false, "read-only file", failure);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    bool hasTable = false;
    if (!inspect(fileExisted, hasTable, failure)) return false;
    // A new file goes to WAL mode before its table is made: creating it in the default journal
    // mode and converting it after costs several waits for the disk.
    if (!fileExisted && !useWal(fileExisted, checkpointPages, failure)) return false;
    if (!createAndPrepare(fileExisted, hasTable, failure)) return false;
    if (fileExisted && !useWal(fileExisted, checkpointPages, failure)) return false;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
  }

  bool useWal(bool fileExisted, int checkpointPages, OpenFailure& failure) {
    std::string mode;
    int code = sqliteFirstText(db, "PRAGMA journal_mode = WAL", mode);
    if (code != SQLITE_OK) return failWith(code, fileExisted, failure);
    if (mode != "wal") return fail(false, "journal_mode=WAL answered '" + mode + "'", failure);
    // The size limit shrinks a WAL that a burst of writes let grow, once it starts over.
    const std::string pragmas =
        "PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = " + std::to_string(kWalSizeLimit) +
        "; PRAGMA wal_autocheckpoint = " + std::to_string(checkpointPages);
    code = sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return failWith(code, fileExisted, failure);
    return true;
  }

  // Only reads. The first read of a file that is not a database fails here.
  bool inspect(bool fileExisted, bool& hasTable, OpenFailure& failure) {
    std::string answer;
    int code = sqliteFirstText(db, "PRAGMA integrity_check", answer);
    if (code != SQLITE_OK) return failWith(code, fileExisted, failure);
    if (answer != "ok") return fail(true, "integrity check: " + sqliteIntegrityProblems(answer), failure);
    code = sqliteFirstText(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", answer);
    if (code != SQLITE_OK) return failWith(code, fileExisted, failure);
    hasTable = answer == "table";
    if (!answer.empty() && !hasTable)
      return fail(true, "wrong table layout: 'prefs' is a " + answer, failure);
    return true;
  }

  // Preparing on an existing table is the layout check: a plain SQL error means missing columns or
  // no primary key on the key.
  bool createAndPrepare(bool fileExisted, bool hasTable, OpenFailure& failure) {
    int code = hasTable ? SQLITE_OK : sqlite3_exec(db, kSchemaSql, nullptr, nullptr, nullptr);
    for (size_t i = 0; i < statements.size() && code == SQLITE_OK; ++i)
      code = sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr);
    if (code == SQLITE_OK) return true;
    if (code == SQLITE_ERROR && hasTable) return fail(true, "wrong table layout: " + message(), failure);
    return failWith(code, fileExisted, failure);
  }
};

std::shared_ptr<PreferenceStore> SqlitePreferenceStore::open(const fs::path& directory) {
  return open(directory, Settings{});
}

std::shared_ptr<PreferenceStore> SqlitePreferenceStore::open(const fs::path& directory,
                                                             const Settings& settings) {
  const fs::path file = directory / kFileName;
  std::error_code code;
  fs::create_directories(directory, code);
  if (code)
    return playOnCopy(file,
                      "Cannot create the save folder " + directory.string() + " (" + code.message() + ")");
  const bool fileExisted = fs::exists(file, code);
  if (!canWrite(directory) || (fileExisted && !canWrite(file)))
    return playOnCopy(file, "Cannot write the save folder " + directory.string());

  OpenFailure failure;
  if (auto connection = Connection::open(file, fileExisted, settings.checkpointPages, failure)) {
    auto store = std::shared_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(std::move(connection), file, settings));
    std::string backupError;
    if (settings.keepBackups > 0 &&
        !SaveBackups(file).make(store->connection_->db, settings.keepBackups, backupError))
      Log::warning("Preferences: no backup of " + file.string() + " this start (" + backupError + ")");
    return store;
  }
  if (!failure.damaged)
    return playOnCopy(file,
                      "Cannot open the preferences file " + file.string() + " (" + failure.reason + ")");

  const std::string damaged = "Preferences file " + file.string() + " is damaged (" + failure.reason + ")";
  std::string moveError;
  const fs::path aside = moveAside(file, moveError);
  if (aside.empty()) return playOnCopy(file, damaged + " and could not be moved aside (" + moveError + ")");
  std::string outcome = damaged + "; moved it to " + aside.string();

  int skipped = 0;
  std::string restoreError;
  const std::optional<fs::path> restored = SaveBackups(file).restoreNewestSound(skipped, restoreError);
  if (restored) {
    outcome += "; restored the backup " + restored->filename().string() + " of an earlier start";
    if (skipped > 0) outcome += " (" + std::to_string(skipped) + " newer backups were damaged too)";
  } else {
    outcome += restoreError.empty() ? "; no sound backup" : "; " + restoreError;
  }
  OpenFailure fresh;
  if (auto connection = Connection::open(file, restored.has_value(), settings.checkpointPages, fresh)) {
    Log::error(outcome + (restored ? "" : "; starting with empty preferences"));
    return std::shared_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(std::move(connection), file, settings));
  }
  return playOnCopy(file, outcome + ", but the file cannot be opened (" + fresh.reason + ")");
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<Connection> connection, fs::path file,
                                             const Settings& settings)
    : connection_(std::move(connection)), file_(std::move(file)), settings_(settings) {
  loadValues();
  if (!settings_.checkpointInBackground) return;
  checkpointer_ = SqliteCheckpointer::start(file_, settings_.checkpointPages);
  if (checkpointer_) checkpointer_->watch(connection_->db);
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

void SqlitePreferenceStore::logFailure(std::string_view what) {
  Log::error("Preferences: cannot " + std::string(what) + " in " + file_.string() + " (" +
             connection_->message() + ")");
}

bool SqlitePreferenceStore::run(Statement statement) {
  sqlite3_stmt* prepared = (*connection_)[statement];
  ResetOnExit reset{prepared};
  int code = sqlite3_step(prepared);
  return code == SQLITE_DONE || code == SQLITE_ROW;
}

bool SqlitePreferenceStore::upsert(std::string_view key, const PreferenceValue& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) return upsertText(key, *text);
  sqlite3_stmt* statement = (*connection_)[Statement::Upsert];
  ResetOnExit reset{statement};
  bindText(statement, 1, key);
  sqlite3_bind_int(statement, 2, std::get<int>(value));
  return sqlite3_step(statement) == SQLITE_DONE;
}

bool SqlitePreferenceStore::upsertText(std::string_view key, std::string_view text) {
  sqlite3_stmt* statement = (*connection_)[Statement::Upsert];
  ResetOnExit reset{statement};
  bindText(statement, 1, key);
  bindText(statement, 3, text);
  return sqlite3_step(statement) == SQLITE_DONE;
}

std::optional<PreferenceValue> SqlitePreferenceStore::readValue(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

bool SqlitePreferenceStore::hasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void SqlitePreferenceStore::remember(std::string_view key, const PreferenceValue& value) {
  const auto found = values_.find(key);
  if (found != values_.end())
    found->second = value;
  else
    values_.emplace(std::string(key), value);
}

void SqlitePreferenceStore::writeText(std::string_view key, std::string_view text) {
  if (upsertText(key, text))
    keepText(values_, key, text);
  else
    logFailure("save '" + std::string(key) + "'");
}

void SqlitePreferenceStore::writeValue(std::string_view key, PreferenceValue value) {
  if (upsert(key, value))
    remember(key, value);
  else
    logFailure("save '" + std::string(key) + "'");
}

bool SqlitePreferenceStore::transaction(const std::vector<PreferenceWrite>& writes,
                                        bool deleteEverythingFirst) {
  bool written = run(Statement::Begin);
  if (written && deleteEverythingFirst) written = run(Statement::DeleteAll);
  for (size_t i = 0; written && i < writes.size(); ++i) written = upsert(writes[i].key, writes[i].value);
  if (written) written = run(Statement::Commit);
  // A failed COMMIT can leave the transaction open; some errors have rolled it back already.
  if (!written && !sqlite3_get_autocommit(connection_->db)) run(Statement::Rollback);
  return written;
}

void SqlitePreferenceStore::writeValues(const std::vector<PreferenceWrite>& writes) {
  // FULL for this one transaction, when asked: the WAL is synced to the disk before COMMIT returns,
  // so not even a power cut can lose the group. NORMAL already makes it all or nothing.
  if (settings_.durableGroups && !run(Statement::SyncFull))
    logFailure("switch to synchronous=FULL for a group write");
  if (transaction(writes, false)) {
    for (const PreferenceWrite& write : writes) remember(write.key, write.value);
  } else {
    std::string keys;
    for (const PreferenceWrite& write : writes) keys += (keys.empty() ? "'" : ", '") + write.key + "'";
    logFailure("save the group " + keys + ", none of it was written");
  }
  if (settings_.durableGroups) run(Statement::SyncNormal);
}

bool SqlitePreferenceStore::replaceAll(const std::vector<PreferenceWrite>& writes) {
  if (!transaction(writes, true)) {
    logFailure("replace the preferences, nothing was changed");
    return false;
  }
  values_.clear();
  for (const PreferenceWrite& write : writes) remember(write.key, write.value);
  return true;
}

void SqlitePreferenceStore::deleteKey(std::string_view key) {
  sqlite3_stmt* statement = (*connection_)[Statement::Delete];
  ResetOnExit reset{statement};
  bindText(statement, 1, key);
  if (sqlite3_step(statement) != SQLITE_DONE) {
    logFailure("delete '" + std::string(key) + "'");
    return;
  }
  if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
}

void SqlitePreferenceStore::deleteAll() {
  if (run(Statement::DeleteAll))
    values_.clear();
  else
    logFailure("delete all preferences");
}

void SqlitePreferenceStore::save() {
  // The background connection pauses meanwhile: two checkpoints at once would make this one busy.
  std::unique_lock<std::mutex> paused;
  if (checkpointer_) paused = checkpointer_->hold();
  // The C interface, not "PRAGMA wal_checkpoint": on a file created by this connection the pragma
  // answers "database table is locked" although nothing holds the file.
  int walFrames = 0;
  int copiedFrames = 0;
  const int code = sqlite3_wal_checkpoint_v2(connection_->db, "main", SQLITE_CHECKPOINT_TRUNCATE, &walFrames,
                                             &copiedFrames);
  if (code == SQLITE_BUSY) {
    // Another connection kept the checkpoint from finishing; nothing is lost.
    Log::warning("Preferences: checkpoint of " + file_.string() + " could not finish, the file is in use");
    return;
  }
  if (code != SQLITE_OK) logFailure("checkpoint");
}

long SqlitePreferenceStore::backgroundCheckpoints() const {
  return checkpointer_ ? checkpointer_->checkpoints() : 0;
}

std::vector<PreferenceWrite> SqlitePreferenceStore::values() {
  std::vector<PreferenceWrite> result;
  result.reserve(values_.size());
  for (const auto& [key, value] : values_) result.push_back({key, value});
  return result;
}

void SqlitePreferenceStore::loadValues() {
  sqlite3_stmt* statement = (*connection_)[Statement::List];
  ResetOnExit reset{statement};
  int code;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    PreferenceValue value = 0;
    if (sqlite3_column_type(statement, 1) != SQLITE_NULL)
      value = sqlite3_column_int(statement, 1);
    else
      value = sqliteColumnText(statement, 2);
    values_.emplace(sqliteColumnText(statement, 0), std::move(value));
  }
  if (code != SQLITE_DONE) logFailure("read the preferences");
}

}  // namespace engine
