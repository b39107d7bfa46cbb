#include "synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "wav.hpp"

namespace artgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct Envelope {
  double attack, decay, sustain, release;
};

// Each voice: its harmonics (amplitude of partial 1, 2, 3, 4) and envelope.
struct VoiceShape {
  double partials[4];
  Envelope env;
  double vibrato;
};

constexpr VoiceShape kVoices[] = {
    {{1.0, 0.25, 0.12, 0.05}, {0.02, 0.15, 0.7, 0.12}, 0.004},  // Lead: soft flute-like
    {{1.0, 0.0, 0.3, 0.0}, {0.003, 0.5, 0.15, 0.4}, 0.0},       // Bell: mallet
    {{1.0, 0.45, 0.1, 0.0}, {0.01, 0.2, 0.6, 0.08}, 0.0},       // Bass
    {{1.0, 0.3, 0.15, 0.08}, {0.3, 0.4, 0.8, 0.6}, 0.003},      // Pad
    {{1.0, 0.5, 0.25, 0.12}, {0.004, 0.25, 0.1, 0.1}, 0.0},     // Pluck
};

double Level(const Envelope& e, double t, double length) {
  if (t < e.attack) return t / e.attack;
  double v = e.sustain;
  if (t < e.attack + e.decay) v = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
  if (t > length) v *= std::max(0.0, 1 - (t - length) / e.release);
  return v;
}

}  // namespace

double MidiHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Track::Track(double seconds, bool loop) : data_(static_cast<std::size_t>(seconds * kSampleRate)), loop_(loop) {}

void Track::Add(long index, double value) {
  const long n = static_cast<long>(data_.size());
  if (loop_) index %= n;
  if (index >= 0 && index < n) data_[static_cast<std::size_t>(index)] += value;
}

double Track::NextNoise() {
  noise_ = noise_ * 1664525u + 1013904223u;
  return (noise_ >> 8) / 8388608.0 - 1.0;
}

// One cycle of a voice's harmonic mix, so a note costs a table look-up per sample.
const std::vector<double>& WaveTable(Voice voice) {
  constexpr int kSize = 4096;
  static const auto tables = [] {
    std::array<std::vector<double>, std::size(kVoices)> t;
    for (std::size_t v = 0; v < t.size(); ++v) {
      t[v].resize(kSize);
      for (int i = 0; i < kSize; ++i)
        for (int p = 0; p < 4; ++p) t[v][i] += kVoices[v].partials[p] * std::sin(kTwoPi * (p + 1) * i / kSize);
    }
    return t;
  }();
  return tables[static_cast<std::size_t>(voice)];
}

void Track::Note(double start, double length, int midi, double amp, Voice voice) {
  const VoiceShape& v = kVoices[static_cast<int>(voice)];
  const std::vector<double>& table = WaveTable(voice);
  const double size = static_cast<double>(table.size());
  const double step = MidiHz(midi) * size / kSampleRate;
  const long first = static_cast<long>(start * kSampleRate);
  const long count = static_cast<long>((length + v.env.release) * kSampleRate);
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double wobble = v.vibrato > 0 ? 1 + v.vibrato * std::sin(kTwoPi * 5.5 * t) : 1;
    phase += step * wobble;
    if (phase >= size) phase -= size;
    Add(first + i, amp * Level(v.env, t, length) * table[static_cast<std::size_t>(phase)]);
  }
}

void Track::Kick(double start, double amp) { Sweep(start, 0.22, 130, 45, amp); }

void Track::Snare(double start, double amp) {
  Noise(start, 0.16, amp * 0.7, 0.6);
  Sweep(start, 0.08, 260, 180, amp * 0.3);
}

void Track::Hat(double start, double amp) { Noise(start, 0.04, amp, 0.95); }

void Track::Sweep(double start, double length, double from_hz, double to_hz, double amp) {
  const long first = static_cast<long>(start * kSampleRate);
  const long count = static_cast<long>(length * kSampleRate);
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    phase += kTwoPi * (from_hz + (to_hz - from_hz) * t) / kSampleRate;
    Add(first + i, amp * std::pow(1 - t, 2.2) * std::min(1.0, i / 40.0) * std::sin(phase));
  }
}

void Track::Noise(double start, double length, double amp, double brightness) {
  const long first = static_cast<long>(start * kSampleRate);
  const long count = static_cast<long>(length * kSampleRate);
  double low = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    const double n = NextNoise();
    low += (n - low) * (1 - brightness * 0.9);  // one-pole low-pass; bright keeps the hiss
    const double s = brightness > 0.8 ? n - low : low;
    Add(first + i, amp * std::pow(1 - t, 3) * s);
  }
}

std::vector<std::int16_t> Track::Render(double peak) const {
  double top = 1e-9;
  for (double v : data_) top = std::max(top, std::abs(v));
  const double k = peak / top * 32767.0;
  std::vector<std::int16_t> out(data_.size());
  for (std::size_t i = 0; i < data_.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(data_[i] * k, -32767.0, 32767.0)));
  return out;
}

}  // namespace artgen
