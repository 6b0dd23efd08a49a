#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The building blocks of the binary formats. Values are laid down as they lie in memory: content is baked by
// the build that reads it, and every target is little-endian.
namespace Baked {

template <class T>
concept PlainData = std::is_trivially_copyable_v<T>;

class ByteWriter {
 public:
  template <PlainData T>
  void Put(const T& value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }

  void PutText(std::string_view text) {
    Put<uint32_t>(text.size());
    bytes_ += text;
  }

  template <PlainData T>
  void PutArray(const std::vector<T>& items) {
    PutText({reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T)});
  }

  // The file: `tag`, which names the format and its version, a checksum, and all that was put.
  std::string Seal(std::string_view tag) const;

 private:
  std::string bytes_;
};

// Throws std::runtime_error for a file of another kind, a damaged one, and reading past the end.
class ByteReader {
 public:
  ByteReader(std::string_view file, std::string_view tag);  // `file` must outlive the reader

  template <PlainData T>
  T Get() {
    T value;
    std::memcpy(static_cast<void*>(&value), Take(sizeof value).data(), sizeof value);
    return value;
  }

  std::string_view GetText() { return Take(Get<uint32_t>()); }

  template <PlainData T>
  std::vector<T> GetArray() {
    const std::string_view bytes = GetText();
    std::vector<T> items(bytes.size() / sizeof(T));
    bytes.copy(reinterpret_cast<char*>(items.data()), items.size() * sizeof(T));
    return items;
  }

 private:
  std::string_view Take(size_t count);

  std::string_view rest_;
};

std::string Deflate(std::string_view bytes);
std::string Inflate(std::string_view deflated);  // throws std::runtime_error

}  // namespace Baked
