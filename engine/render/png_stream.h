#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"

// Encodes a picture as PNG a band of rows at a time, so that no more of the picture than a band need be held
// at once: a screen's photo is 8 MB of pixels and some 1 MB of PNG. Each row is filtered by the row above, as
// flat art mostly repeats it. Not for use from two threads at once.
class PngStream {
 public:
  explicit PngStream(Vec2i size);

  // Whole rows, top first, of red, green, blue and alpha bytes.
  void Add(std::span<const uint32_t> rows);
  // Once every row is in: the file.
  std::string Finish();

 private:
  void Filter(std::span<const uint32_t> row);
  void Compress(bool isLast);
  void Put(uint32_t bits, int count);
  void PutLiteral(int byte);
  void PutMatch(int length, int distance);

  Vec2i size_;
  int rowsIn_ = 0;
  std::vector<uint8_t> above_;  // the last row added, unfiltered
  // The filtered bytes not yet compressed, after as many already compressed as a match may reach back to.
  std::vector<uint8_t> data_;
  size_t dataStart_ = 0;         // the place of data_'s first byte in all the filtered bytes
  size_t next_ = 0;              // the place of the first byte not yet compressed
  std::vector<int64_t> head_;    // by hash of three bytes: the latest place where they began, or -1
  std::vector<int64_t> before_;  // by place within the window: the place before it with the same hash
  uint32_t adlerA_ = 1, adlerB_ = 0;
  uint64_t bits_ = 0;
  int bitCount_ = 0;
  std::string deflated_;
};
