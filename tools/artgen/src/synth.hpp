#pragma once
// A tiny additive synthesiser: notes and drum hits mixed into a mono buffer.
#include <cstdint>
#include <vector>

namespace artgen {

enum class Voice { Lead, Bell, Bass, Pad, Pluck };

class Track {
public:
  // `loop` wraps note tails that run past the end back onto the start, so the
  // music repeats without a click.
  Track(double seconds, bool loop);

  void Note(double start, double length, int midi, double amp, Voice voice);
  void Kick(double start, double amp);
  void Snare(double start, double amp);
  void Hat(double start, double amp);
  // A pitch sweep with a fast decay, for the sound effects.
  void Sweep(double start, double length, double from_hz, double to_hz, double amp);
  void Noise(double start, double length, double amp, double brightness);

  // Normalised to a comfortable peak, as 16-bit samples.
  std::vector<std::int16_t> Render(double peak) const;

private:
  void Add(long index, double value);
  std::vector<double> data_;
  bool loop_;
  std::uint32_t noise_ = 12345;
  double NextNoise();
};

double MidiHz(int midi);

}  // namespace artgen
