/*
 * Packs a picture into byte codes for runs and single colours, which are then deflated, and
 * unpacks it band by band. Split alone decides where runs begin, and both ChoosePalette and Of go
 * through it, so the palette ranks just the colours that will be written singly. UnpackInBands and
 * CodeReader mirror the lambdas in Of byte for byte, so a change to the code ranges or to either
 * side must be made in both, and data already packed becomes unreadable.
 */
#include "engine/content/bitmap.h"

#include <algorithm>
#include <unordered_map>

#include "engine/content/bytes.h"

namespace Baked {
namespace {

// A code's first byte, by the range it falls in. A run's length is its place in the range plus one; the last
// place means that more length follows, seven bits a byte.
constexpr int kRepeat = 0;       // repeats the pixel before
constexpr int kCopyAbove = 24;   // copies from the row above
constexpr int kShortIndex = 48;  // one of the commonest colours
constexpr int kLongIndex = 224;  // with one more byte, any other colour of the palette
constexpr int kLiteral = 255;    // four bytes of colour follow

// Holds for both kinds of run, so the repeat and copy ranges must stay equally wide.
constexpr size_t kRunCodes = kCopyAbove - kRepeat;
constexpr size_t kShortIndices = kLongIndex - kShortIndex;
// 176 indices of one byte and 31 * 256 of two make 8112 colours.
constexpr size_t kMostColours = kShortIndices + (kLiteral - kLongIndex) * 256;

// Walks the pixels as runs, and as single colours where no run starts.
void Split(const Bitmap& bitmap, auto&& onRun, auto&& onColour) {
  const auto& pixels = bitmap.pixels;
  for (size_t at = 0; at < pixels.size();) {
    // Counts the pixels from here on that equal the one `distance` before them. The two stretches
    // may overlap, so a run can be longer than `distance`. The first row has nothing above it and
    // yields no copies.
    const auto matchingBack = [&](size_t distance) -> size_t {
      if (at < distance) return 0;
      const auto here = pixels.begin() + at;
      return std::mismatch(here, pixels.end(), here - distance).first - here;
    };
    const size_t repeats = matchingBack(1);
    const size_t copies = matchingBack(bitmap.size.x);
    const size_t length = std::max(repeats, copies);
    if (length == 0) {
      onColour(pixels[at++]);
    } else {
      onRun(copies >= repeats ? kCopyAbove : kRepeat, length);
      at += length;
    }
  }
}

std::vector<uint32_t> ChoosePalette(const Bitmap& bitmap) {
  std::unordered_map<uint32_t, int> uses;
  Split(
      bitmap, [](int, size_t) {}, [&](uint32_t colour) { ++uses[colour]; });
  std::vector<std::pair<int, uint32_t>> ranked;
  for (const auto& [colour, count] : uses) {
    // A colour used once takes five bytes as a literal, and at least as many as a palette entry
    // plus its index.
    if (count > 1) ranked.emplace_back(count, colour);
  }
  // Equal counts are ordered by colour, so the hash map's order does not affect the result.
  std::ranges::sort(ranked, std::greater());
  std::vector<uint32_t> palette(std::min(ranked.size(), kMostColours));
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = ranked[i].second;
  return palette;
}

void Require(bool sound) {
  if (!sound) throw std::runtime_error("has a damaged picture");
}

class CodeReader {
 public:
  explicit CodeReader(std::string_view codes) : rest_(codes) {}

  uint32_t Byte() {
    Require(!rest_.empty());
    const unsigned char byte = rest_.front();
    rest_.remove_prefix(1);
    return byte;
  }

  size_t RunLength(size_t place) {
    size_t length = place + 1;
    bool more = length == kRunCodes;
    for (int shift = 0; more; shift += 7) {
      // Allows five further bytes, at shifts 0 to 28, so damaged data cannot push the shift past
      // the width of the length.
      Require(shift < 32);
      const size_t byte = Byte();
      length += (byte & 127) << shift;
      more = byte > 127;
    }
    return length;
  }

  uint32_t Colour(size_t code, const std::vector<uint32_t>& palette) {
    if (code == kLiteral) {
      uint32_t colour = 0;
      for (int shift = 0; shift < 32; shift += 8) colour |= Byte() << shift;
      return colour;
    }
    // Code 225 followed by 68 is index 176 + 256 + 68 = 500.
    const size_t index =
        code < kLongIndex ? code - kShortIndex : kShortIndices + (code - kLongIndex) * 256 + Byte();
    Require(index < palette.size());
    return palette[index];
  }

 private:
  std::string_view rest_;
};

}  // namespace

PackedBitmap PackedBitmap::Of(const Bitmap& bitmap) {
  std::vector<uint32_t> palette = ChoosePalette(bitmap);
  std::unordered_map<uint32_t, size_t> indexOf;
  for (size_t i = 0; i < palette.size(); ++i) indexOf[palette[i]] = i;

  std::string codes;
  // Keeps the low eight bits only, which the callers below count on when they pass larger values.
  const auto put = [&](size_t byte) { codes.push_back(static_cast<char>(byte)); };
  // The rest of a long run goes out lowest seven bits first. A repeat of 300 becomes 23, then 276
  // as 148 and 2, which reads back as 24 + 20 + 2 * 128. A run of exactly 24 still needs a closing
  // 0.
  const auto putRun = [&](int kind, size_t length) {
    put(kind + std::min(length, kRunCodes) - 1);
    if (length < kRunCodes) return;
    for (length -= kRunCodes; length > 127; length >>= 7) put(length | 128);
    put(length);
  };
  const auto putColour = [&](uint32_t colour) {
    const auto found = indexOf.find(colour);
    if (found == indexOf.end()) {
      put(kLiteral);
      for (int shift = 0; shift < 32; shift += 8) put(colour >> shift);
    } else if (found->second < kShortIndices) {
      put(kShortIndex + found->second);
    } else {
      put(kLongIndex + (found->second - kShortIndices) / 256);
      put(found->second - kShortIndices);
    }
  };
  Split(bitmap, putRun, putColour);
  return {bitmap.size, std::move(palette), Deflate(codes)};
}

// `bandHeight` must be positive. The span given to `take` is overwritten by the next band, so
// `take` must copy whatever it wants to keep.
void PackedBitmap::UnpackInBands(int bandHeight,
                                 const std::function<void(int, std::span<const uint32_t>)>& take) const {
  const std::string inflated = Inflate(codes);
  CodeReader reader(inflated);
  const size_t width = size.x;
  std::vector<uint32_t> buffer(width * (1 + bandHeight));  // the row above the band, then the band
  uint32_t* const band = buffer.data() + width;
  // Kept outside the loop, since a run may go on into the next band.
  size_t runLeft = 0;
  bool repeats = false;
  for (int top = 0; top < size.y; top += bandHeight) {
    uint32_t* const end = band + width * std::min(bandHeight, size.y - top);
    for (uint32_t* at = band; at < end;) {
      if (runLeft == 0) {
        const uint32_t code = reader.Byte();
        if (code >= kShortIndex) {
          *at++ = reader.Colour(code, palette);
          continue;
        }
        repeats = code < kCopyAbove;
        runLeft = reader.RunLength(code % kRunCodes);
      }
      // A row at most, since a longer copy reads what it has just written.
      const size_t count = std::min({runLeft, width, static_cast<size_t>(end - at)});
      // At the start of a band, `at[-1]` is the last pixel of the row above, which lies just
      // before it in the buffer.
      at = repeats ? std::fill_n(at, count, at[-1]) : std::copy_n(at - width, count, at);
      runLeft -= count;
    }
    take(top, {band, end});
    // The band's last row becomes the row above for the next one.
    std::copy(end - width, end, buffer.data());
  }
}

Bitmap PackedBitmap::Unpack() const {
  Bitmap bitmap(size);
  UnpackInBands(
      64, [&](int top, std::span<const uint32_t> band) { std::ranges::copy(band, &bitmap.At(0, top)); });
  return bitmap;
}

}  // namespace Baked
