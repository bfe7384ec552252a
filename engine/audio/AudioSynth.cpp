#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<float> silence(double seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * AudioSynth::kSampleRate), 0.0f);
}

double timeOf(std::size_t i) { return static_cast<double>(i) / AudioSynth::kSampleRate; }

// Linear fade in over `attack` and out over `release`, so a sound never starts or stops on a jump.
double fades(double t, double length, double attack, double release) {
  return std::clamp(std::min(t / attack, (length - t) / release), 0.0, 1.0);
}

// A square-like tone from its first odd harmonics: bright without harsh aliasing at a low rate.
double softSquare(double phase) {
  return std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5;
}

// Adds one note to `out` starting at `start` seconds.
void addNote(std::vector<float>& out, double start, double seconds, double frequency, double amplitude) {
  const auto first = static_cast<std::size_t>(start * AudioSynth::kSampleRate);
  const auto count = static_cast<std::size_t>(seconds * AudioSynth::kSampleRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = timeOf(i);
    const double envelope = fades(t, seconds, 0.01, seconds * 0.6) * std::exp(-2.0 * t);
    const double voice = std::sin(kTwoPi * frequency * t) + 0.3 * std::sin(kTwoPi * 2 * frequency * t);
    out[first + i] += static_cast<float>(amplitude * envelope * voice);
  }
}

double noteFrequency(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

}  // namespace

std::shared_ptr<AudioClip> AudioSynth::coin(const std::string& name) {
  constexpr double kLength = 0.3, kSecond = 0.07;  // the second, higher note starts at 70 ms
  std::vector<float> out = silence(kLength);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const bool high = t >= kSecond;
    const double frequency = high ? 1318.5 : 987.8;  // E6 after B5
    const double local = high ? t - kSecond : t;
    const double envelope = fades(t, kLength, 0.003, 0.05) * std::exp(-(high ? 9.0 : 4.0) * local);
    out[i] = static_cast<float>(0.3 * envelope * softSquare(kTwoPi * frequency * t));
  }
  return std::make_shared<AudioClip>(name, kSampleRate, 1, std::move(out));
}

std::shared_ptr<AudioClip> AudioSynth::pop(const std::string& name) {
  constexpr double kLength = 0.12;
  std::vector<float> out = silence(kLength);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double frequency = 250 + 650 * std::exp(-t / 0.03);  // a quick fall from 900 Hz
    phase += kTwoPi * frequency / kSampleRate;
    out[i] = static_cast<float>(0.5 * fades(t, kLength, 0.002, 0.04) * std::sin(phase));
  }
  return std::make_shared<AudioClip>(name, kSampleRate, 1, std::move(out));
}

std::shared_ptr<AudioClip> AudioSynth::step(const std::string& name) {
  constexpr double kLength = 0.1;
  std::vector<float> out = silence(kLength);
  std::uint32_t noise = 0x2545F491u;  // a fixed seed: the same thud every run
  double lowPass = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    noise = noise * 1664525u + 1013904223u;
    const double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    lowPass += 0.15 * (white - lowPass);
    const double t = timeOf(i);
    out[i] = static_cast<float>(1.6 * fades(t, kLength, 0.002, 0.03) * std::exp(-t / 0.025) * lowPass);
  }
  return std::make_shared<AudioClip>(name, kSampleRate, 1, std::move(out));
}

namespace {
constexpr double kMusicBeat = 0.5;
constexpr int kMusicBeats = 16;

std::vector<float> musicSamples() {
  std::vector<float> out = silence(kMusicBeat * kMusicBeats);
  // A major pentatonic melody (semitones from A4; a large negative value is a rest) and a root per bar.
  constexpr std::array<int, kMusicBeats> kMelody{3, 7, 10, 7, 12, 10, 7, 5, 3, 5, 7, 10, 7, 5, 3, -99};
  constexpr std::array<int, 4> kBass{-21, -16, -14, -21};  // C3, F3, G3, C3
  for (int beat = 0; beat < kMusicBeats; ++beat) {
    if (kMelody[beat] > -50)
      addNote(out, beat * kMusicBeat, kMusicBeat * 0.95, noteFrequency(kMelody[beat]), 0.18);
    if (beat % 4 == 0)
      addNote(out, beat * kMusicBeat, kMusicBeat * 3.9, noteFrequency(kBass[beat / 4]), 0.22);
  }
  // The last notes fade out before the end, so the loop seam is silent.
  const std::size_t tail = static_cast<std::size_t>(0.05 * AudioSynth::kSampleRate);
  for (std::size_t i = 0; i < tail; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / tail;
  return out;
}
}  // namespace

// The longest clip by far: written out only once something plays it where it can be heard.
std::shared_ptr<AudioClip> AudioSynth::music(const std::string& name) {
  const auto frames = static_cast<std::size_t>(kMusicBeat * kMusicBeats * kSampleRate);
  return std::make_shared<AudioClip>(name, kSampleRate, 1, frames, &musicSamples);
}

std::shared_ptr<AudioClip> AudioSynth::tone(const std::string& name, double frequency, double seconds,
                                            float amplitude) {
  std::vector<float> out = silence(seconds);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    out[i] =
        static_cast<float>(amplitude * fades(t, seconds, 0.005, 0.005) * std::sin(kTwoPi * frequency * t));
  }
  return std::make_shared<AudioClip>(name, kSampleRate, 1, std::move(out));
}

}  // namespace engine
