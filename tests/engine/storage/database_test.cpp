/*
 * Checks that the SQLite store keeps what was committed and that play goes on when the disk fails
 * it. Tests write through one Database, drop it and open the path again, since only a fresh one
 * shows what reached the disk. Kills and the loss of root rights are played in forked children,
 * which the parent waits for before it looks. The fixture fails a test that leaves a problem in
 * the log, so expected ones must be taken out.
 */
#include "engine/storage/database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "tests/engine/storage/scratch_folder.h"

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class DatabaseTest : public testing::Test {
 protected:
  DatabaseTest() { Log::TakeProblems(); }
  ~DatabaseTest() override { EXPECT_THAT(Log::TakeProblems(), IsEmpty()); }

  ScratchFolder folder;
  std::filesystem::path file = folder / "store.db";
};

TEST_F(DatabaseTest, KeepsWhatWasCommittedWithItsType) {
  {
    Database database(file);
    database.Set("gold", 7);
    database.Set("volume", 1.0f);
    // Quotes in the key and a zero byte in the value must pass as plain data; the s suffix keeps
    // what follows the zero.
    database.Set("it's'; --", "12\0é"s);
    database.Set("erased", 1);
    database.Commit();
    database.Erase("erased");
    database.Commit();
    // Left uncommitted: closing must not save it, so 7 is read back below.
    database.Set("gold", 8);
    EXPECT_EQ(database.Get("gold", 0), 8);
  }
  {
    Database database(file);
    EXPECT_EQ(database.Get("gold", 0), 7);
    EXPECT_EQ(database.Get("volume", 0.0f), 1.0f);
    EXPECT_EQ(database.Get("it's'; --", ""s), "12\0é"s);
    EXPECT_EQ(database.Find("erased"), nullptr);
    // Types are not converted, so a float read as an int gives the fallback.
    EXPECT_EQ(database.Get("volume", -1), -1);
    EXPECT_EQ(database.Get("gold", "none"s), "none");
    database.Clear();
    database.Commit();
  }
  EXPECT_EQ(Database(file).Find("gold"), nullptr);
}

// Makes the process die halfway through its nth write to the store, counting from now.
void DieAtWrite(int count) {
  // Static, because only a lambda without captures turns into a function pointer. With a count of
  // 3, two writes go through whole, the third writes half its bytes and the process dies.
  static int writesLeft;
  writesLeft = count;
  const auto tornWrite = +[](int descriptor, const void* bytes, size_t size, off64_t offset) {
    const ssize_t written = pwrite(descriptor, bytes, --writesLeft > 0 ? size : size / 2, offset);
    if (writesLeft <= 0) raise(SIGKILL);
    return written;
  };
  sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
  // Which of the two calls SQLite uses depends on its build.
  for (const char* call : {"pwrite", "pwrite64"}) {
    system->xSetSystemCall(system, call, reinterpret_cast<sqlite3_syscall_ptr>(tornWrite));
  }
}

TEST_F(DatabaseTest, APurchaseIsWholeOrAbsentWhicheverWriteKillsTheProcess) {
  const std::string skin(10'000, 's');  // spans several pages
  int deaths = 0;
  // Each round takes a new store and lets the child live one write longer, until one gets through
  // both commits and the close.
  for (bool survived = false; !survived;) {
    const auto store = folder / std::to_string(deaths);
    const pid_t child = fork();
    if (child == 0) {
      DieAtWrite(deaths + 1);
      {
        Database database(store);
        database.Set("gold", 100);
        database.Commit();
        database.Set("gold", 40);
        database.Set("skin", skin);
        database.Commit();
      }
      // Skips the fixture's destructor and the exit handlers, which are the parent's to run.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    survived = WIFEXITED(status);
    deaths += !survived;

    const Database database(store);
    const bool paid = database.Get("gold", 0) == 40;
    // Both were committed together, so the skin may be there only if its price was paid.
    EXPECT_EQ(database.Get("skin", ""s) == skin, paid) << "at write " << deaths;
    EXPECT_TRUE(paid || !survived);
  }
  // Were the replaced calls not in use, the first child would survive and the loop would prove
  // nothing.
  EXPECT_GT(deaths, 10);
}

TEST_F(DatabaseTest, ADamagedStoreIsKeptAsideAndPlayStartsAfresh) {
  {
    Database database(file);
    for (int i = 0; i < 1000; ++i) database.Set(fmt::format("level{}", i), i);
    database.Commit();
  }
  const std::string sound = *ReadFile(file);
  // Garbage, a file cut in half, and 100 bad bytes near the end of a file whose start and length
  // are right. Each is kept under a new name, so none replaces an earlier one.
  const std::pair<std::string, const char*> cases[] = {
      {std::string(5000, 'x'), "store.db.damaged"},
      {sound.substr(0, sound.size() / 2), "store.db.damaged-2"},
      {std::string(sound).replace(sound.size() - 4096, 100, 100, '\xff'), "store.db.damaged-3"}};
  for (const auto& [damaged, keptAs] : cases) {
    WriteFileSafely(file, damaged);
    {
      Database database(file);
      EXPECT_THAT(Log::TakeProblems(), ElementsAre(HasSubstr(keptAs)));
      EXPECT_TRUE(ReadFile(folder / keptAs) == damaged);
      EXPECT_EQ(database.Find("level1"), nullptr);
      database.Set("gold", 1);
      database.Commit();
    }
    EXPECT_EQ(Database(file).Get("gold", 0), 1);
  }
}

TEST_F(DatabaseTest, AStoreThatCannotBeOpenedIsReportedOnceAndPlayGoesOn) {
  WriteFileSafely(folder / "plain", "");
  // plain is a file, so nothing can be opened beneath it, and the values live in memory alone.
  Database database(folder / "plain/store.db");
  for (const int gold : {1, 2}) {
    database.Set("gold", gold);
    database.Commit();
    EXPECT_EQ(database.Get("gold", 0), gold);
  }
  EXPECT_THAT(Log::TakeProblems(), ElementsAre(HasSubstr("cannot be saved")));
}

// Root may write anywhere, so the reading is done by a child that is not root.
TEST_F(DatabaseTest, AReadOnlyStoreIsReadAndSaysOnceThatProgressCannotBeSaved) {
  namespace fs = std::filesystem;
  for (const bool quitCleanly : {true, false}) {
    const fs::path store = folder / (quitCleanly ? "quit" : "killed");
    const pid_t writer = fork();
    if (writer == 0) {
      auto database = std::make_unique<Database>(store / "store.db");
      database->Set("gold", 7);
      database->Commit();
      if (quitCleanly) database.reset();  // else the write-ahead log stays, as after a kill
      _exit(0);
    }
    waitpid(writer, nullptr, 0);
    for (const auto& entry : fs::recursive_directory_iterator(store)) {
      fs::permissions(entry, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    // Without write permission on the folder, SQLite cannot create its side files there either.
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const pid_t reader = fork();
    if (reader == 0) {
      // The group goes first, since a process that has given up root may no longer change it.
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
      Database database(store / "store.db");
      // The failure must be known on opening, before anything is committed.
      const bool read = database.Get("gold", 0) == 7 && database.HasFailedToSave();
      database.Set("gold", 8);
      database.Commit();
      const bool playsOn = database.Get("gold", 0) == 8;
      const auto problems = Log::TakeProblems();
      const bool saidOnce = problems.size() == 1 && problems[0].find("cannot be saved") != std::string::npos;
      _exit(read && playsOn && saidOnce ? 0 : 1);
    }
    int status = -1;
    waitpid(reader, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (quitCleanly ? "after a quit" : "after a kill");
    // Unless the user is root, the folder's contents can be deleted only with this permission
    // back.
    fs::permissions(store, fs::perms::owner_all);
    EXPECT_EQ(Database(store / "store.db").Get("gold", 0), 7);
  }
}

TEST_F(DatabaseTest, WritesRefusedByAFullDiskAreReportedOnceAndStoredWithTheNext) {
  {
    Database database(file);
    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    const rlimit full{0, roomy.rlim_max};
    // A write beyond the limit raises SIGXFSZ, which kills the process by default; ignored, it
    // lets the write fail with an error.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    for (const int gold : {1, 2}) {
      database.Set("gold", gold);
      database.Commit();
    }
    // Lifted before the checks, as the limit holds for every file the process writes, its output
    // included.
    setrlimit(RLIMIT_FSIZE, &roomy);
    std::signal(SIGXFSZ, handler);
    EXPECT_THAT(Log::TakeProblems(), ElementsAre(HasSubstr("cannot be saved")));
    // The next commit that succeeds also stores the gold of 2 that was refused.
    database.Set("keys", 3);
    database.Commit();
  }
  EXPECT_EQ(Database(file).Get("gold", 0), 2);
}

}  // namespace
