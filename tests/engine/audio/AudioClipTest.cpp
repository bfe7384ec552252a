// Clips: the synthesised set, WAV files of every supported sample layout, and refused files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "tests/engine/prefs/TempDirectory.h"

namespace engine {
namespace {

// Bytes of a WAV file with one format chunk and one data chunk.
std::vector<unsigned char> wavBytes(int format, int channels, int rate, int bits,
                                    const std::vector<unsigned char>& data) {
  // Numbers are stored with the low byte first, as the WAV format wants, whatever the host's own
  // byte order: a rate of 8000 is 0x1F40 and is written as 40 1F 00 00.
  std::vector<unsigned char> out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(t[i]));
  };
  tag("RIFF");
  // The RIFF size counts all that follows it: the WAVE tag, the 8-byte header and 16-byte body of
  // the format chunk, the 8-byte data header and the data. Four 16-bit samples give 36 + 8 = 44.
  u32(static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(static_cast<std::uint16_t>(format));
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame. Mono at 8000 Hz with 16 bits gives 16000 and 2; the
  // product comes before the division so that no fraction is lost early.
  u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
  u16(static_cast<std::uint16_t>(channels * bits / 8));
  u16(static_cast<std::uint16_t>(bits));
  tag("data");
  u32(static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// Each sample gives two bytes, low one first. Masking after the shift drops the sign extension, so
// -32768 becomes 00 80.
std::vector<unsigned char> pcm16(std::initializer_list<std::int16_t> values) {
  std::vector<unsigned char> out;
  for (std::int16_t v : values) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
  }
  return out;
}

// The stream is flushed and closed when it goes out of scope, so the whole file is on disk before
// a test loads it.
void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(AudioClipLibrary, SynthesisedClipsHaveTheirLengthsAndStartAndEndInSilence) {
  struct Case {
    const char* name;
    double length;
  };
  // A clip holds a whole number of samples, so its length is compared to within a millisecond and
  // not exactly.
  for (const Case& c : {Case{"coin", 0.3}, Case{"pop", 0.12}, Case{"step", 0.1}, Case{"music", 8.0}}) {
    SCOPED_TRACE(c.name);
    auto clip = AudioClipLibrary::instance().find(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), c.length, 1e-3);
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f) << "audible";
    EXPECT_LE(peak, 1.0f) << "never clips";
    // The first and last samples are close to zero because a jump from or to silence would be
    // heard as a click; front() and back() need a clip that is not empty.
    EXPECT_LT(std::abs(clip->samples().front()), 0.01f) << "no click at the start";
    EXPECT_LT(std::abs(clip->samples().back()), 0.01f) << "no click at the end (or at a loop's seam)";
  }
  // This compares pointers, not samples: both calls must hand out the same clip object.
  EXPECT_EQ(AudioClipLibrary::instance().find("coin"), AudioClipLibrary::instance().find("coin"))
      << "made once";
  EXPECT_EQ(AudioClipLibrary::instance().find("no such clip"), nullptr);
}

TEST(AudioClip, ValueAtInterpolatesAndLoopsAcrossTheSeam) {
  // Four samples at 4 Hz, so sample i sits at i / 4 s. Time 0.125 lies halfway between 0 and 0.5
  // and gives 0.25; looped, 1.25 wraps to 0.25 s, which is sample 1, and 0.875 lies halfway
  // between -1 and the first sample, 0.
  const AudioClip clip("ramp", 4, 1, {0.0f, 0.5f, 1.0f, -1.0f});
  EXPECT_FLOAT_EQ(clip.length(), 1.0);
  EXPECT_FLOAT_EQ(clip.valueAt(0.125, 0, false), 0.25f);
  EXPECT_FLOAT_EQ(clip.valueAt(1.0, 0, false), 0.0f) << "silence after the end";
  EXPECT_FLOAT_EQ(clip.valueAt(-0.1, 0, false), 0.0f);
  EXPECT_FLOAT_EQ(clip.valueAt(1.25, 0, true), 0.5f) << "wrapped";
  EXPECT_FLOAT_EQ(clip.valueAt(0.875, 0, true), -0.5f) << "between the last sample and the first";
}

TEST(AudioClip, ReadsEverySupportedWavLayout) {
  struct Case {
    const char* what;
    int format, channels, rate, bits;
    std::vector<unsigned char> data;
    std::vector<float> expected;  // interleaved
  };
  float half = 0.5f;
  std::vector<unsigned char> floatData(8);
  // The floats are copied as raw bytes, so they match the file's byte order on a little-endian
  // host.
  std::memcpy(floatData.data(), &half, 4);
  float minusOne = -1.0f;
  std::memcpy(floatData.data() + 4, &minusOne, 4);
  // Integer samples are divided by half their range: 16384 / 32768 = 0.5, and 0x400000 / 0x800000
  // = 0.5 for 24 bits. 8-bit samples are unsigned around 128, so 192 gives 64 / 128 = 0.5 and 255
  // gives 127 / 128. Format 3 holds floats, which come through unscaled.
  const std::vector<Case> cases{
      {"16-bit mono", 1, 1, 8000, 16, pcm16({0, 16384, -32768}), {0.0f, 0.5f, -1.0f}},
      {"8-bit stereo", 1, 2, 11025, 8, {128, 192, 0, 255}, {0.0f, 0.5f, -1.0f, 127.0f / 128}},
      {"24-bit mono", 1, 1, 22050, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0x80}, {0.5f, -1.0f}},
      {"float mono", 3, 1, 44100, 32, floatData, {0.5f, -1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto clip =
        AudioClip::parseWav("x", wavBytes(c.format, c.channels, c.rate, c.bits, c.data), "x.wav", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), c.rate);
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(clip->samples().size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(clip->samples()[i], c.expected[i], 1e-6);
    // Samples are interleaved, so the length counts frames: the stereo case has 4 samples, 2
    // frames, and lasts 2 / 11025 s.
    EXPECT_NEAR(clip->length(), static_cast<double>(c.expected.size()) / c.channels / c.rate, 1e-12);
  }
}

TEST(AudioClip, RefusesBrokenFilesWithOneLine) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    const char* message;
  };
  // The data header still promises 8 bytes, but only 5 are left after the cut.
  std::vector<unsigned char> truncated = wavBytes(1, 1, 8000, 16, pcm16({1, 2, 3, 4}));
  truncated.resize(truncated.size() - 3);
  const std::vector<Case> cases{
      {"not a WAV", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV file"},
      {"three channels", wavBytes(1, 3, 8000, 16, pcm16({0, 0, 0})), "3 channels (only 1 or 2)"},
      {"compressed", wavBytes(2, 1, 8000, 4, {0}), "unsupported sample format 2"},
      {"12-bit", wavBytes(1, 1, 8000, 12, {0, 0}), "12-bit samples"},
      {"truncated", truncated, "chunk 'data' runs past the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_EQ(AudioClip::parseWav("x", c.bytes, "sounds/bad.wav", error), nullptr);
    // The message names the path given as the third argument, not the clip's name "x".
    EXPECT_THAT(error, ::testing::StartsWith("audio clip 'sounds/bad.wav': "));
    EXPECT_THAT(error, ::testing::HasSubstr(c.message));
  }
  std::string error;
  EXPECT_EQ(AudioClip::loadWav("x", "no/such/file.wav", error), nullptr);
  EXPECT_EQ(error, "audio clip 'no/such/file.wav': cannot open the file");
}

TEST(AudioClipLibrary, LoadsAFolderOfWavFilesByNameAndSkipsBrokenOnes) {
  test::TempDirectory dir;
  writeFile(dir.path() / "folder-chime.wav",
            wavBytes(1, 1, 8000, 16, pcm16(std::initializer_list<std::int16_t>({0, 100, 200, 300}))));
  writeFile(dir.path() / "folder-broken.wav", {'n', 'o', 'p', 'e'});
  writeFile(dir.path() / "folder-notes.txt", {'x'});
  LogCapture log;
  // The library is one shared instance, so the "folder-" prefix keeps these clips apart from names
  // such as "coin".
  AudioClipLibrary& library = AudioClipLibrary::instance();
  // Only the sound WAV file counts: the broken one is logged and left out, and the text file is
  // not a clip.
  EXPECT_EQ(library.loadFolder(dir.path().string()), 1);
  auto clip = library.find("folder-chime");
  ASSERT_NE(clip, nullptr);
  EXPECT_DOUBLE_EQ(clip->length(), 4.0 / 8000);
  EXPECT_EQ(library.find("folder-broken"), nullptr);
  EXPECT_TRUE(log.contains("folder-broken.wav': not a WAV file"));
  // A folder that does not exist loads nothing and returns 0.
  EXPECT_EQ(library.loadFolder((dir.path() / "missing").string()), 0);
}

}  // namespace
}  // namespace engine
