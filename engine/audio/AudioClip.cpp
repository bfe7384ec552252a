/*
 * Holds a clip as interleaved float samples, either given at once or made by a function when first
 * read. Playback reads go through valueAt, which blends two neighbouring frames fetched by sample,
 * and sample makes the data if needed. WAV loading reads the file into memory, walks its chunks,
 * decodes the samples to floats and passes them to the first constructor. Load failures come back
 * as a null pointer with a message, whereas bad constructor arguments throw.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  if (sampleRate_ <= 0)
    throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(channels_) +
                                " channels (only 1 or 2 are played)");
  // Rounds down, so an incomplete last frame is cut off: 5 stereo samples become 2 frames and 4
  // samples.
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
  samples_.resize(frames_ * static_cast<std::size_t>(channels_));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
                     std::function<std::vector<float>()> make)
    : AudioClip(std::move(name), sampleRate, channels, std::vector<float>()) {
  // The delegated constructor checked the arguments and counted 0 frames from the empty vector;
  // the promised length replaces that, so it is known before any sample exists.
  frames_ = frames;
  make_ = std::move(make);
  made_.store(false, std::memory_order_release);
}

void AudioClip::make() const {
  // Threads that arrive together run the maker once and the others wait for it. If it throws, the
  // once flag stays unset and a later call tries again.
  std::call_once(once_, [this] {
    std::vector<float> made = make_ ? make_() : std::vector<float>();
    made.resize(frames_ * static_cast<std::size_t>(channels_), 0.0f);  // exactly the length promised
    samples_ = std::move(made);
    // Stored last, with release order, so a thread that sees true through an acquire load also
    // sees the finished samples.
    made_.store(true, std::memory_order_release);
  });
}

float AudioClip::sample(std::size_t frame, int channel) const {
  // Tested before ensureMade, so a read past the end does not cause the samples to be made.
  if (frame >= frames_) return 0.0f;
  ensureMade();
  // Mono answers every channel with its only one; for stereo the channel must be 0 or 1.
  const int c = channels_ == 1 ? 0 : channel;
  return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)];
}

float AudioClip::valueAt(double seconds, int channel, bool loop) const {
  // An empty clip has to leave here, as fmod by a zero length gives NaN.
  if (frames_ == 0) return 0.0f;
  double position = seconds * sampleRate_;
  const double total = static_cast<double>(frames_);
  if (loop) {
    position = std::fmod(position, total);
    // fmod keeps the sign of its first argument: with 8 frames, position -1 stays -1 and becomes 7
    // here.
    if (position < 0) position += total;
  } else if (position < 0 || position >= total) {
    return 0.0f;
  }
  const auto index = static_cast<std::size_t>(position);
  const auto fraction = static_cast<float>(position - static_cast<double>(index));
  std::size_t next = index + 1;
  // After the last frame a loop blends towards frame 0, while a single play holds the last value.
  if (next >= frames_) next = loop ? 0 : index;
  const float a = sample(index, channel);
  const float b = sample(next, channel);
  // At 4 frames per second, 0.375 s is position 1.5, so the result is the mean of frames 1 and 2.
  return a + (b - a) * fraction;
}

// --- WAV files ----------------------------------------------------------------------------------------

namespace {

struct WavFormat {
  int format = 0;  // 1 integer PCM, 3 IEEE float
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

// Built byte by byte, lowest first, so the result does not depend on the machine's byte order or
// on alignment.
std::uint32_t readU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t readU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// One sample as a float in [-1, 1].
float decodeSample(const unsigned char* p, const WavFormat& f) {
  if (f.format == 3) {
    float value;
    std::memcpy(&value, p, sizeof value);
    return value;
  }
  switch (f.bits) {
    // 8-bit WAV samples are unsigned with silence at 128, unlike the wider signed ones.
    case 8:
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(readU16(p))) / 32768.0f;
    case 24: {
      std::int32_t v = static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16);
      // Extends the sign of the 24-bit value: 0xFFFFFF is 16777215 and becomes -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    // Only 32-bit integers get here, because parseWav has already turned other widths away through
    // formatFault.
    default:
      return static_cast<float>(static_cast<std::int32_t>(readU32(p))) / 2147483648.0f;
  }
}

// Why this format cannot be played, or empty when it can.
std::string formatFault(const WavFormat& f) {
  if (f.format != 1 && f.format != 3) return "unsupported sample format " + std::to_string(f.format);
  if (f.channels != 1 && f.channels != 2) return std::to_string(f.channels) + " channels (only 1 or 2)";
  if (f.sampleRate <= 0) return "sample rate " + std::to_string(f.sampleRate);
  const bool pcmBits = f.format == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  // The widths let through are whole, non-zero bytes, which parseWav needs when it divides by the
  // stride.
  if (!pcmBits && !(f.format == 3 && f.bits == 32)) return std::to_string(f.bits) + "-bit samples";
  return {};
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::parseWav(const std::string& name,
                                               const std::vector<unsigned char>& bytes,
                                               const std::string& source, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = "audio clip '" + source + "': " + why;
    return nullptr;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("not a WAV file (no RIFF/WAVE header)");
  WavFormat format;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    const std::size_t size = readU32(chunk + 4);
    const std::size_t body = at + 8;
    // Compared by subtraction, which cannot wrap because the loop condition keeps body within the
    // file.
    if (size > bytes.size() - body)
      return fail("chunk '" + std::string(chunk, chunk + 4) + "' runs past the end");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return fail("format chunk too short");
      const unsigned char* f = bytes.data() + body;
      format.format = readU16(f);
      // The extensible layout keeps the real format in the first two bytes of its sub-format.
      if (format.format == 0xFFFE && size >= 26) format.format = readU16(f + 24);
      format.channels = readU16(f + 2);
      format.sampleRate = static_cast<int>(readU32(f + 4));
      format.bits = readU16(f + 14);
      if (std::string fault = formatFault(format); !fault.empty()) return fail(fault);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The format gives the sample width and channel count, so it must come first.
      if (!haveFormat) return fail("sample data before the format chunk");
      const std::size_t stride = static_cast<std::size_t>(format.bits / 8);
      // Bytes left over after the last whole sample are ignored.
      const std::size_t count = size / stride;
      std::vector<float> samples(count);
      for (std::size_t i = 0; i < count; ++i)
        samples[i] = decodeSample(bytes.data() + body + i * stride, format);
      return std::make_shared<AudioClip>(name, format.sampleRate, format.channels, std::move(samples));
    }
    // A 5-byte chunk at 12 has its body at 20 and the next header at 26, not 25.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  return fail(haveFormat ? "no sample data" : "no format chunk");
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::string& name, const std::string& path,
                                              std::string& error) {
  // Binary mode stops platforms that translate line endings from changing sample bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "audio clip '" + path + "': cannot open the file";
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parseWav(name, bytes, path, error);
}

}  // namespace engine
