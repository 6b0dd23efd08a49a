/*
 * Encodes a picture as PNG while its rows arrive, without keeping all of them raw. Add filters
 * rows into data_ and has Compress turn them into deflate bits; Finish compresses the tail, closes
 * the block and wraps the result in chunks. Places such as next_ and those in head_ count from the
 * start of the filtered stream, so data_ is read at place - dataStart_. The rows added must come
 * to exactly the height given to the constructor before Finish is called.
 */
#include "engine/render/png_stream.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

constexpr size_t kWindow = 32768;  // how far back a match may reach
constexpr int kMinMatch = 3, kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr int kTries = 8;  // places looked at for each match
constexpr int kFilterUp = 2;

// Deflate's lengths 3 to 258 and distances 1 to 32768, by code: the least of each and its extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Huffman codes go out first bit first, while the rest of deflate goes out lowest bit first.
uint32_t Reversed(uint32_t code, int count) {
  // Reversed(6, 3) turns 110 into 011, which is 3.
  uint32_t reversed = 0;
  for (int i = 0; i < count; ++i) reversed |= (code >> i & 1) << (count - 1 - i);
  return reversed;
}

// Keeps the top 15 bits of the product as an index into head_. Different bytes may share a hash,
// so Compress still compares the bytes themselves.
uint32_t Hash(const uint8_t* at) {
  const uint32_t three = at[0] | at[1] << 8 | at[2] << 16;
  return (three * 2654435761u) >> (32 - kHashBits);
}

uint32_t Crc(std::string_view bytes, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> kTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  crc = ~crc;
  for (const char byte : bytes) crc = kTable[(crc ^ static_cast<uint8_t>(byte)) & 255] ^ (crc >> 8);
  return ~crc;
}

void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so it starts here.
  const size_t typeAt = out.size();
  out.append(type);
  out.append(data);
  PutBigEndian(out, Crc(std::string_view(out).substr(typeAt)));
}

}  // namespace

PngStream::PngStream(Vec2i size)
    : size_(size),
      above_(static_cast<size_t>(size.x) * 4),
      head_(size_t{1} << kHashBits, -1),
      before_(kWindow, -1) {
  if (size.x <= 0 || size.y <= 0) throw std::runtime_error("the picture cannot be encoded");
  deflated_ = {'\x78', '\x01'};  // deflate with a 32 KB window, then a check of the header
  Put(1, 1);                     // the last block, and the only one
  Put(1, 2);                     // with the fixed codes
}

void PngStream::Add(std::span<const uint32_t> rows) {
  const size_t width = size_.x;
  if (rows.size() % width != 0 || rowsIn_ + static_cast<int>(rows.size() / width) > size_.y)
    throw std::runtime_error("the picture cannot be encoded");
  for (size_t at = 0; at < rows.size(); at += width) Filter(rows.subspan(at, width));
  Compress(false);
}

void PngStream::Filter(std::span<const uint32_t> row) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(row.data());
  data_.push_back(kFilterUp);
  // The difference wraps modulo 256: 5 under a 10 gives 251. A row equal to the one above becomes
  // all zeros, which compress well. For the first row above_ still holds zeros.
  for (size_t i = 0; i < above_.size(); ++i) data_.push_back(static_cast<uint8_t>(bytes[i] - above_[i]));
  std::copy_n(bytes, above_.size(), above_.begin());
  ++rowsIn_;
}

// Greedy matching over a window of 32 KB, up to where a match might yet run on into rows still to come.
void PngStream::Compress(bool isLast) {
  const size_t end = dataStart_ + data_.size();
  // Holding back the last 258 bytes lets each match tried before the final call reach the full
  // length.
  const size_t until = isLast ? end : end > kMaxMatch ? end - kMaxMatch : 0;
  const auto byteAt = [&](size_t place) { return data_[place - dataStart_]; };
  for (; next_ < until;) {
    const size_t left = end - next_;
    int bestLength = 0;
    size_t bestDistance = 0;
    if (left >= kMinMatch) {
      const uint32_t hash = Hash(&data_[next_ - dataStart_]);
      int64_t candidate = head_[hash];
      const int most = static_cast<int>(std::min<size_t>(left, kMaxMatch));
      // Goes from the newest place to older ones through before_, a ring one window long. Beyond
      // the window a place's slot has been taken over by a newer one and its bytes may be gone
      // from data_, so the walk must stop there.
      for (int tries = 0; tries < kTries && candidate >= 0 && next_ - candidate <= kWindow; ++tries) {
        const uint8_t* from = &data_[candidate - dataStart_];
        const uint8_t* here = &data_[next_ - dataStart_];
        // The two stretches may overlap: a run of one byte matches at distance 1, reading bytes
        // that the match itself covers.
        int length = 0;
        while (length < most && from[length] == here[length]) ++length;
        if (length > bestLength) std::tie(bestLength, bestDistance) = std::pair(length, next_ - candidate);
        if (length == most) break;
        candidate = before_[candidate % kWindow];
      }
    }
    const int taken = bestLength >= kMinMatch ? bestLength : 1;
    if (bestLength >= kMinMatch) {
      PutMatch(bestLength, static_cast<int>(bestDistance));
    } else {
      PutLiteral(byteAt(next_));
    }
    // Each byte taken, matched or not, goes into the checksum and, if three bytes are left to
    // hash, into the chains, so that later matches can start inside this one.
    for (int i = 0; i < taken; ++i, ++next_) {
      const uint8_t sum = byteAt(next_);
      adlerA_ = (adlerA_ + sum) % 65521;
      adlerB_ = (adlerB_ + adlerA_) % 65521;
      if (end - next_ < kMinMatch) continue;
      const uint32_t hash = Hash(&data_[next_ - dataStart_]);
      before_[next_ % kWindow] = head_[hash];
      head_[hash] = static_cast<int64_t>(next_);
    }
  }
  // Keeps what a match may still reach back to.
  const size_t keepFrom = next_ > kWindow ? next_ - kWindow : 0;
  if (keepFrom > dataStart_) {
    data_.erase(data_.begin(), data_.begin() + static_cast<ptrdiff_t>(keepFrom - dataStart_));
    dataStart_ = keepFrom;
  }
}

void PngStream::Put(uint32_t bits, int count) {
  // At most 7 bits are left waiting by earlier calls, so the 64 bits have ample room for the new
  // ones.
  bits_ |= static_cast<uint64_t>(bits) << bitCount_;
  bitCount_ += count;
  for (; bitCount_ >= 8; bitCount_ -= 8, bits_ >>= 8) deflated_.push_back(static_cast<char>(bits_ & 255));
}

void PngStream::PutLiteral(int byte) {
  // Deflate's fixed codes give 0 to 143 eight bits from 0x30, and 144 to 255 nine bits from 0x190,
  // so 200 has the code 0x1c8.
  if (byte < 144) {
    Put(Reversed(0x30 + byte, 8), 8);
  } else {
    Put(Reversed(0x190 + byte - 144, 9), 9);
  }
}

void PngStream::PutMatch(int length, int distance) {
  // upper_bound finds the first base beyond the length, and the one before it is the code. Length
  // 20 falls under base 19, code 12: symbol 269, then 1 in two extra bits, which go out
  // unreversed. Length 258 has a code of its own with no extra bits.
  const int lengthCode =
      static_cast<int>(std::ranges::upper_bound(kLengthBase, length) - kLengthBase.begin()) - 1;
  const int symbol = 257 + lengthCode;
  if (symbol < 280) {
    Put(Reversed(symbol - 256, 7), 7);
  } else {
    Put(Reversed(0xc0 + symbol - 280, 8), 8);
  }
  Put(length - kLengthBase[lengthCode], kLengthExtra[lengthCode]);
  // Distance 100 falls under base 97, code 13, with 3 in five extra bits.
  const int distanceCode =
      static_cast<int>(std::ranges::upper_bound(kDistanceBase, distance) - kDistanceBase.begin()) - 1;
  Put(Reversed(distanceCode, 5), 5);
  Put(distance - kDistanceBase[distanceCode], kDistanceExtra[distanceCode]);
}

std::string PngStream::Finish() {
  if (rowsIn_ != size_.y) throw std::runtime_error("the picture cannot be encoded");
  Compress(true);
  Put(0, 7);  // the end of the block
  // Fills up the last byte, as the checksum must start on a whole one.
  if (bitCount_ > 0) Put(0, 8 - bitCount_);
  PutBigEndian(deflated_, adlerB_ << 16 | adlerA_);

  std::string header;
  PutBigEndian(header, size_.x);
  PutBigEndian(header, size_.y);
  header += {8, 6, 0, 0, 0};  // eight bits a channel, red, green, blue and alpha; no interlacing
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", deflated_);
  PutChunk(png, "IEND", {});
  deflated_.clear();
  return png;
}
