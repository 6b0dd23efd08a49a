#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The key-value store's back-end. Reads and writes go to memory; Commit takes the writes to disk together.
// It never throws: a damaged file is set aside, and an unwritable one is read if it can be and done without
// for writing; either is reported once with Log::Problem.
class Database {
 public:
  using Value = std::variant<int, float, std::string>;

  Database();  // in memory only
  explicit Database(const std::filesystem::path& file);
  ~Database();  // writes since the last Commit are dropped

  // Null when there is none. Valid until the key is next written.
  const Value* Find(std::string_view key) const;

  // `fallback` when there is no value, or one of another type.
  template <class T>
  T Get(std::string_view key, T fallback) const {
    const T* value = std::get_if<T>(Find(key));
    return value ? *value : fallback;
  }

  std::vector<std::string> Keys() const;

  void Set(std::string_view key, Value value);
  void Erase(std::string_view key);
  void Clear();

  // Stores every write since the last commit, or none of them; those are tried again with the next write.
  // Free when nothing has changed.
  void Commit();

  // Whether progress could not be saved at some point in this run, so that the game can say so.
  bool HasFailedToSave() const { return reportedUnwritable_; }

 private:
  class Connection;

  void Open();
  void OpenToRead();
  void SetAside();
  void MarkChanged(std::string_view key);
  void ReportUnwritable(std::string_view reason);

  std::filesystem::path file_;
  std::unique_ptr<Connection> connection_;  // null when playing on without a file
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> unsaved_;
  bool changedSinceCommit_ = false;
  bool reportedUnwritable_ = false;
};
