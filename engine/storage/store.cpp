/*
 * Gives typed access by key to the run's Database. Writes stay in its memory until someone calls
 * Commit through Backend.
 */
#include "engine/storage/store.h"

#include "engine/app/app.h"
#include "engine/base/math.h"
#include "engine/base/per_run.h"
#include "engine/storage/database.h"

namespace {

struct OpenStore {
  Database database{App::DataFolder() / "store.db"};
};

}  // namespace

Database& Store::Backend() { return PerRun<OpenStore>().database; }

int Store::GetInt(std::string_view key, int fallback) { return Backend().Get(key, fallback); }
float Store::GetFloat(std::string_view key, float fallback) { return Backend().Get(key, fallback); }

std::string Store::GetString(std::string_view key, std::string_view fallback) {
  // Get takes its type from the fallback, which must therefore be a std::string, as Value holds.
  return Backend().Get(key, std::string(fallback));
}

// A missing key reads as 0, the first item.
int Store::GetIndex(std::string_view key, int count) { return IndexOrFirst(GetInt(key), count); }

void Store::SetInt(std::string_view key, int value) { Backend().Set(key, value); }
void Store::SetFloat(std::string_view key, float value) { Backend().Set(key, value); }
void Store::SetString(std::string_view key, std::string value) { Backend().Set(key, std::move(value)); }

// Tests the pointer, so a stored 0 counts as present.
bool Store::Has(std::string_view key) { return Backend().Find(key); }
void Store::Erase(std::string_view key) { Backend().Erase(key); }
