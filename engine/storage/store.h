#pragma once

#include <string>
#include <string_view>

class Database;

// The key-value store. Reads come from memory; a frame's writes reach the disk together or not at all.
// A value of another type reads as the fallback.
namespace Store {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

// A stored position among `count` items; the first when it is out of range.
int GetIndex(std::string_view key, int count);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string value);

bool Has(std::string_view key);
void Erase(std::string_view key);

// For the App and for tools.
Database& Backend();

}  // namespace Store
