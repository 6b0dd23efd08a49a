/*
 * Packs plain values into a tagged, checksummed byte string, reads them back, and squeezes byte
 * strings through stb's zlib. Seal puts the tag and a checksum of the collected bytes in front of
 * them, and the ByteReader constructor checks both before anything else can be read. Nothing
 * stored tells one type from another, so reads must repeat the order and types of the puts.
 */
#include "engine/content/bytes.h"

#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>

// stb exports its compressor but declares it only in its implementation.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int size, int* outSize, int quality);

namespace Baked {
namespace {

// FNV-1a.
uint32_t Checksum(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (const unsigned char byte : bytes) hash = (hash ^ byte) * 16777619u;
  return hash;
}

// Takes over a C allocation: it is copied into the string, then freed even if that copy throws.
// Null counts as failure and throws `failure`.
std::string Adopt(void* allocated, int size, const char* failure) {
  const std::unique_ptr<void, decltype(&std::free)> owner(allocated, std::free);
  if (!owner) throw std::runtime_error(failure);
  return std::string(static_cast<const char*>(allocated), size);
}

}  // namespace

std::string ByteWriter::Seal(std::string_view tag) const {
  ByteWriter head;
  head.Put(Checksum(bytes_));
  return std::string(tag) + head.bytes_ + bytes_;
}

ByteReader::ByteReader(std::string_view file, std::string_view tag) : rest_(file) {
  if (Take(tag.size()) != tag) throw std::runtime_error("is of another format");
  const auto checksum = Get<uint32_t>();
  if (checksum != Checksum(rest_)) throw std::runtime_error("is damaged");
}

std::string_view ByteReader::Take(size_t count) {
  // Get copies straight from the view returned here, so the length must be checked first.
  if (count > rest_.size()) throw std::runtime_error("is cut short");
  const std::string_view taken = rest_.substr(0, count);
  rest_.remove_prefix(count);
  return taken;
}

std::string Deflate(std::string_view bytes) {
  constexpr int kEffort = 8;
  std::string input(bytes);
  int size = 0;
  void* deflated =
      stbi_zlib_compress(reinterpret_cast<unsigned char*>(input.data()), input.size(), &size, kEffort);
  return Adopt(deflated, size, "cannot be compressed");
}

std::string Inflate(std::string_view deflated) {
  int size = 0;
  void* bytes = stbi_zlib_decode_malloc(deflated.data(), deflated.size(), &size);
  return Adopt(bytes, size, "is damaged");
}

}  // namespace Baked
