#include "engine/storage/database.h"

#include <sqlite3.h>

#include <cctype>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace {

struct SqlError : std::runtime_error {
  explicit SqlError(int code) : std::runtime_error(sqlite3_errstr(code)), code(code) {}

  // The statements are fixed, so a plain error means that the tables are not ours.
  bool MeansDamage() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR; }

  int code;
};

void Check(int code) {
  if (code != SQLITE_OK) throw SqlError(code);
}

class Statement {
 public:
  Statement(sqlite3* connection, const char* sql) {
    Check(sqlite3_prepare_v2(connection, sql, -1, &statement_, nullptr));
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;

  // True while there is a row; after the last the statement can be bound and run again.
  bool Step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    Check(sqlite3_reset(statement_));
    return false;
  }

  void Bind(int index, int value) { Check(sqlite3_bind_int(statement_, index, value)); }
  void Bind(int index, float value) { Check(sqlite3_bind_double(statement_, index, value)); }
  // The text must outlive the next Step.
  void Bind(int index, const std::string& value) {
    Check(sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8));
  }

  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : std::string();
  }

  std::optional<Database::Value> Value(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int(statement_, column);
      case SQLITE_FLOAT:
        return static_cast<float>(sqlite3_column_double(statement_, column));
      case SQLITE_TEXT:
        return Text(column);
      default:
        return std::nullopt;
    }
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

// An open, checked file. Everything here throws SqlError.
class Database::Connection {
 public:
  enum class Mode {
    Write,
    Read,      // for a file or folder that cannot be written, with the write-ahead log if there is one
    ReadAsIs,  // when even the log cannot be read: the file alone, as the last clean quit left it
  };

  Connection(const fs::path& file, Mode mode) {
    sqlite3* handle = nullptr;
    const std::string path = fs::absolute(file).string();
    const int code = mode == Mode::Write ? sqlite3_open(path.c_str(), &handle)
                     : mode == Mode::Read
                         ? sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr)
                         : sqlite3_open_v2(("file:" + UriEscaped(path) + "?immutable=1").c_str(), &handle,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    handle_.reset(handle);
    Check(code);
    if (!IsIntact()) throw SqlError(SQLITE_CORRUPT);
    if (mode != Mode::Write) return;
    // Opening falls back to reading a file that it cannot write, and says nothing of it.
    if (sqlite3_db_readonly(handle, "main") == 1) throw SqlError(SQLITE_READONLY);
    // A new file holds nothing to lose, so it is made without waiting for the disk, which would hold up the
    // first start for longer than a frame. A power cut before the disk has it leaves a damaged file, which
    // is set aside like any other.
    if (!HasTable()) Run("PRAGMA synchronous = OFF");
    // With a write-ahead log a commit survives a crash without waiting for the disk in mid-frame.
    Run("PRAGMA journal_mode = WAL; CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY, value) WITHOUT "
        "ROWID;"
        "PRAGMA synchronous = NORMAL");
  }

  decltype(values_) ReadAll() {
    decltype(values_) values;
    if (!HasTable()) return values;  // a file that was never written to
    for (Statement rows(handle_.get(), "SELECT key, value FROM store"); rows.Step();) {
      if (auto value = rows.Value(1)) values.emplace(rows.Text(0), std::move(*value));
    }
    return values;
  }

  // Makes the file agree with `values` on `keys`.
  void Write(const decltype(unsaved_)& keys, const decltype(values_)& values) {
    Run("BEGIN IMMEDIATE");
    try {
      Statement put(handle_.get(), "REPLACE INTO store (key, value) VALUES (?, ?)");
      Statement erase(handle_.get(), "DELETE FROM store WHERE key = ?");
      for (const std::string& key : keys) {
        const auto found = values.find(key);
        Statement& statement = found != values.end() ? put : erase;
        statement.Bind(1, key);
        if (found != values.end()) std::visit([&](const auto& value) { put.Bind(2, value); }, found->second);
        statement.Step();
      }
      Run("COMMIT");
    } catch (const SqlError&) {
      sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

 private:
  struct Closer {
    void operator()(sqlite3* handle) const { sqlite3_close(handle); }
  };

  void Run(const char* sql) { Check(sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr)); }

  bool IsIntact() {
    Statement check(handle_.get(), "PRAGMA integrity_check(1)");
    return check.Step() && check.Text(0) == "ok";
  }

  bool HasTable() {
    Statement table(handle_.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'store'");
    const bool found = table.Step();
    if (found) table.Step();
    return found;
  }

  // A path in a URI keeps only letters, digits and a few marks as they are.
  static std::string UriEscaped(std::string_view path) {
    std::string escaped;
    for (const unsigned char c : path) {
      if (std::isalnum(c) || std::string_view("/-_.~").find(c) != std::string_view::npos) {
        escaped += static_cast<char>(c);
      } else {
        escaped += fmt::format("%{:02X}", c);
      }
    }
    return escaped;
  }

  std::unique_ptr<sqlite3, Closer> handle_;
};

Database::Database() = default;
Database::~Database() = default;

Database::Database(const fs::path& file) : file_(file) {
  std::error_code ignored;  // opening reports it
  fs::create_directories(file.parent_path(), ignored);
  try {
    try {
      Open();
    } catch (const SqlError& error) {
      if (!error.MeansDamage()) throw;
      SetAside();
      Open();
    }
  } catch (const std::runtime_error& error) {
    ReportUnwritable(error.what());
    OpenToRead();
  }
}

void Database::Open() {
  auto connection = std::make_unique<Connection>(file_, Connection::Mode::Write);
  values_ = connection->ReadAll();
  connection_ = std::move(connection);
}

// The progress is shown, and played on in memory, even where it cannot be saved.
void Database::OpenToRead() {
  std::error_code ignored;
  if (!fs::exists(file_, ignored)) return;
  for (const auto mode : {Connection::Mode::Read, Connection::Mode::ReadAsIs}) {
    try {
      values_ = Connection(file_, mode).ReadAll();
      return;
    } catch (const SqlError&) {
      // the next way, or none
    }
  }
}

void Database::SetAside() {
  std::string aside = file_.string() + ".damaged";
  for (int copy = 2; fs::exists(aside); ++copy) aside = fmt::format("{}.damaged-{}", file_.string(), copy);
  fs::rename(file_, aside);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code absent;
    fs::rename(file_.string() + suffix, aside + suffix, absent);
  }
  Log::Problem(fmt::format("the saved game was damaged; starting afresh and keeping it as {}", aside));
}

const Database::Value* Database::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found != values_.end() ? &found->second : nullptr;
}

std::vector<std::string> Database::Keys() const {
  std::vector<std::string> keys;
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

void Database::Set(std::string_view key, Value value) {
  if (const Value* old = Find(key); old && *old == value) return;
  MarkChanged(key);
  values_.insert_or_assign(std::string(key), std::move(value));
}

void Database::Erase(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  MarkChanged(key);
  values_.erase(found);
}

void Database::Clear() {
  for (const auto& entry : values_) MarkChanged(entry.first);
  values_.clear();
}

void Database::Commit() {
  if (!std::exchange(changedSinceCommit_, false)) return;
  try {
    connection_->Write(unsaved_, values_);
    unsaved_.clear();
  } catch (const SqlError& error) {
    ReportUnwritable(error.what());
  }
}

void Database::MarkChanged(std::string_view key) {
  if (!connection_) return;
  unsaved_.emplace(key);
  changedSinceCommit_ = true;
}

void Database::ReportUnwritable(std::string_view reason) {
  if (std::exchange(reportedUnwritable_, true)) return;
  Log::Problem(fmt::format("progress cannot be saved to {}: {}", file_.string(), reason));
}
