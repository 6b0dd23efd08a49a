#include "engine/content/baked_sound.h"

#include <bit>
#include <complex>
#include <functional>
#include <stdexcept>

#include "engine/base/math.h"
#include "engine/content/bytes.h"

// Sound is cut into half-overlapping windows of two blocks, and each is turned into a spectrum (a modified
// cosine transform). Every band of the spectrum is rounded just finely enough for its own loudness to hide
// the error. A packed window is a 16-bit byte count and then, for each band, either a 0 bit (silent) or a 1
// bit, the rounding step, a Rice parameter and the Rice-coded values.

namespace Baked {
namespace {

constexpr int kBlock = Sound::kBlock;
constexpr int kHalf = kBlock / 2;
constexpr std::array kBandEdges{0, 8, 16, 24, 32, 48, 64, 80, 96, 128, 160, 192, 240, 288, 352, 416, 480};
constexpr int kStepBits = 6;
constexpr int kRiceBits = 3;
constexpr std::string_view kTag = "sound bank 1";

using Block = std::array<float, kBlock>;
using Complex = std::complex<float>;

struct Tables {
  Block window;  // the rising half
  std::array<Complex, kHalf> twist;
  std::array<Complex, kHalf / 2> roots;
  std::array<int, kHalf> bitReversed{};

  Tables() {
    for (int i = 0; i < kBlock; ++i) {
      window[i] = std::sin(kPi / 2 * std::pow(std::sin(kPi / 2 * (i + 0.5f) / kBlock), 2.0f));
    }
    for (int i = 0; i < kHalf; ++i) {
      twist[i] = std::polar(std::pow(2.0f / kBlock, 0.25f), -kPi * (i + 0.125f) / kBlock);
      bitReversed[i] = bitReversed[i / 2] / 2 + i % 2 * kHalf / 2;
    }
    for (int i = 0; i < kHalf / 2; ++i) roots[i] = std::polar(1.0f, -2 * kPi * i / kHalf);
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

// The orthonormal type-IV cosine transform, which is its own inverse, by way of an FFT of half the size.
void Transform(Block& values) {
  const Tables& tables = GetTables();
  std::array<Complex, kHalf> z;
  for (int i = 0; i < kHalf; ++i) {
    z[tables.bitReversed[i]] = Complex(values[2 * i], values[kBlock - 1 - 2 * i]) * tables.twist[i];
  }
  for (int span = 1; span < kHalf; span *= 2) {
    const int stride = kHalf / 2 / span;
    for (int start = 0; start < kHalf; start += 2 * span) {
      for (int i = 0; i < span; ++i) {
        const Complex odd = z[start + span + i] * tables.roots[i * stride];
        z[start + span + i] = z[start + i] - odd;
        z[start + i] += odd;
      }
    }
  }
  for (int i = 0; i < kHalf; ++i) {
    const Complex value = z[i] * tables.twist[i];
    values[2 * i] = value.real();
    values[kBlock - 1 - 2 * i] = -value.imag();
  }
}

// Mixes the two sides of a block as the windows that cross in it do; its own inverse. Afterwards the first
// half belongs to the window that ends here and the second to the one that begins.
void Fold(Block& block) {
  const Block& window = GetTables().window;
  for (int i = 0, j = kBlock - 1; i < j; ++i, --j) {
    const float early = block[i], late = block[j];
    block[i] = early * window[j] + late * window[i];
    block[j] = early * window[i] - late * window[j];
  }
}

class BitWriter {
 public:
  void Put(uint32_t value, int bits) {
    for (int i = 0; i < bits; ++i, ++count_) {
      if (count_ % 8 == 0) bytes.push_back(0);
      bytes.back() |= static_cast<char>((value >> i & 1) << count_ % 8);
    }
  }

  std::string bytes;

 private:
  int count_ = 0;
};

// Reads zeros past the end, so damaged data is noise at worst.
class BitReader {
 public:
  explicit BitReader(std::string_view bytes) : bytes_(bytes) {}

  uint32_t Get(int bits) {
    uint32_t value = 0;
    for (int i = 0; i < bits && count_ / 8 < bytes_.size(); ++i, ++count_) {
      value |= (bytes_[count_ / 8] >> count_ % 8 & 1u) << i;
    }
    return value;
  }

 private:
  std::string_view bytes_;
  size_t count_ = 0;
};

// Steps are 3 dB apart.
float StepSize(int step) { return std::exp2(step / 2.0f - 16); }

float Rms(std::span<const float> values) {
  float sum = 0;
  for (float value : values) sum += value * value;
  return std::sqrt(sum / values.size());
}

void PackBand(std::span<const float> band, float stepSize, BitWriter& out) {
  const int step = std::clamp<int>(std::lround((std::log2(stepSize) + 16) * 2), 0, (1 << kStepBits) - 1);
  std::vector<int> values;
  int total = 0;
  for (float value : band) {
    values.push_back(std::lround(value / StepSize(step)));
    total += std::abs(values.back());
  }
  out.Put(total > 0, 1);
  if (total == 0) return;
  const int rice = std::min<int>(std::bit_width(total / band.size() / 2), (1 << kRiceBits) - 1);
  out.Put(step, kStepBits);
  out.Put(rice, kRiceBits);
  for (int value : values) {
    for (int high = std::abs(value) >> rice; high > 0; --high) out.Put(1, 1);
    out.Put(0, 1);
    out.Put(std::abs(value), rice);
    if (value != 0) out.Put(value < 0, 1);
  }
}

std::string PackSpectrum(const Block& spectrum) {
  // Steps as shares of what masks them: the band itself, the whole window, and the quietest audible sound.
  constexpr float kOfBand = 0.1f, kOfBandAtTop = 0.8f, kOfWindow = 0.07f, kFloor = 0.001f;
  const float least = std::max(Rms(spectrum) * kOfWindow, kFloor);
  BitWriter out;
  for (size_t i = 0; i + 1 < kBandEdges.size(); ++i) {
    const std::span<const float> band(&spectrum[kBandEdges[i]], &spectrum[kBandEdges[i + 1]]);
    const float share = kOfBand * std::pow(kOfBandAtTop / kOfBand, i / (kBandEdges.size() - 2.0f));
    PackBand(band, std::max(Rms(band) * share, least), out);
  }
  return out.bytes;
}

Block UnpackSpectrum(std::string_view bytes) {
  Block spectrum{};
  BitReader in(bytes);
  for (size_t band = 0; band + 1 < kBandEdges.size(); ++band) {
    if (!in.Get(1)) continue;
    const float stepSize = StepSize(in.Get(kStepBits));
    const int rice = in.Get(kRiceBits);
    for (int i = kBandEdges[band]; i < kBandEdges[band + 1]; ++i) {
      int value = 0;
      while (in.Get(1)) ++value;
      value = value << rice | in.Get(rice);
      if (value != 0) spectrum[i] = (in.Get(1) ? -value : value) * stepSize;
    }
  }
  return spectrum;
}

int WindowCount(int length) { return (length - 1) / kBlock + 2; }

void PutWindow(std::string& out, std::string_view window) {
  out += static_cast<char>(window.size());
  out += static_cast<char>(window.size() >> 8);
  out += window;
}

std::string_view WindowAt(std::string_view bytes, size_t start) {
  if (start + 2 > bytes.size()) throw std::runtime_error("the sound data is cut short");
  return bytes.substr(start + 2, static_cast<uint8_t>(bytes[start]) | static_cast<uint8_t>(bytes[start + 1])
                                                                          << 8);
}

}  // namespace

Sound Sound::Pack(std::span<const float> samples, bool loops) {
  const int length = Count(samples);
  auto foldedBlock = [&](int index) {
    Block block{};
    for (int i = 0; i < kBlock && length > 0; ++i) {
      const int at = index * kBlock + i;
      if (loops || (at >= 0 && at < length)) block[i] = samples[(at % length + length) % length];
    }
    Fold(block);
    return block;
  };

  std::string bytes;
  Block before = foldedBlock(-1);
  for (int window = 0; window < WindowCount(length); ++window) {
    const Block after = foldedBlock(window);
    Block spectrum;
    std::reverse_copy(after.begin(), after.begin() + kHalf, spectrum.begin());
    std::transform(before.rbegin(), before.rbegin() + kHalf, spectrum.begin() + kHalf, std::negate());
    Transform(spectrum);
    PutWindow(bytes, PackSpectrum(spectrum));
    before = after;
  }
  return Sound(length, std::move(bytes));
}

Sound::Sound(int length, std::string bytes) : length_(length), bytes_(std::move(bytes)) {
  if (length < 0) throw std::runtime_error("a sound has a negative length");
  for (size_t start = 0; Count(windowStarts_) < WindowCount(length);
       start += 2 + WindowAt(bytes_, start).size()) {
    windowStarts_.push_back(start);
  }
}

std::vector<float> Sound::Unpack() const {
  SoundReader reader(*this);
  std::vector<float> samples(length_);
  for (int i = 0; i < length_; ++i) samples[i] = reader.At(i);
  return samples;
}

void SoundReader::Load(int block) {
  if (block != block_ + 1) Advance(block);
  Advance(block + 1);
  Fold(samples_);
  block_ = block;
}

void SoundReader::Advance(int window) {
  Block values = UnpackSpectrum(WindowAt(sound_->bytes_, sound_->windowStarts_[window]));
  Transform(values);
  std::copy(overlap_.begin(), overlap_.end(), samples_.begin());
  std::transform(values.rbegin(), values.rbegin() + kHalf, samples_.begin() + kHalf, std::negate());
  std::reverse_copy(values.begin(), values.begin() + kHalf, overlap_.begin());
}

SoundBank SoundBank::Decode(std::string_view file) {
  ByteReader in(file, kTag);
  SoundBank bank;
  for (auto left = in.Get<uint32_t>(); left > 0; --left) {
    const std::string_view name = in.GetText();
    const int length = in.Get<int32_t>();
    bank.sounds.emplace(name, Sound(length, std::string(in.GetText())));
  }
  return bank;
}

std::string SoundBank::Encode() const {
  ByteWriter out;
  out.Put<uint32_t>(sounds.size());
  for (const auto& [name, sound] : sounds) {
    out.PutText(name);
    out.Put<int32_t>(sound.Length());
    out.PutText(sound.Bytes());
  }
  return out.Seal(kTag);
}

}  // namespace Baked
