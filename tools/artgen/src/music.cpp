#include "music.hpp"

#include <array>
#include <cstdlib>

#include "landscape.hpp"

namespace artgen {

namespace {

// Major scale steps; chords are written as scale degrees (0 = I, 4 = V, 5 = vi).
constexpr int kScale[7] = {0, 2, 4, 5, 7, 9, 11};

int Degree(int root_midi, int degree) {
  const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  return root_midi + 12 * octave + kScale[((degree % 7) + 7) % 7];
}

struct Song {
  double bpm;
  int key;  // MIDI note of the tonic
  std::array<int, 16> chords;
  int bars;
  Voice lead, comp;
  std::array<int, 8> rhythm_a, rhythm_b;  // eighth-note grid: 1 = a note starts
  bool drums;
  std::uint32_t seed;
};

// clang-format off
const Song kSongs[] = {
  // Field: bright and bouncy in C.
  {112, 60, {0, 4, 5, 3, 0, 3, 4, 0, 3, 4, 2, 5, 1, 4, 0, 0}, 16, Voice::Lead, Voice::Pluck,
   {1, 0, 1, 1, 1, 0, 1, 0}, {1, 1, 1, 0, 1, 0, 0, 0}, true, 7},
  // Tall: airy and gliding in G, on a mallet lead.
  {104, 55, {0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 2, 5, 1, 4, 0, 0}, 16, Voice::Bell, Voice::Pad,
   {1, 0, 0, 1, 1, 0, 1, 1}, {1, 0, 1, 0, 1, 1, 0, 0}, true, 21},
  // Ending: slow and warm in F, no drums.
  {84, 53, {3, 4, 2, 5, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 8, Voice::Bell, Voice::Pad,
   {1, 0, 0, 0, 1, 0, 1, 0}, {1, 0, 1, 0, 1, 0, 0, 0}, false, 5},
};
// clang-format on

}  // namespace

Track Compose(Tune tune) {
  const Song& s = kSongs[static_cast<int>(tune)];
  const double beat = 60.0 / s.bpm;
  const double bar = 4 * beat;
  Track track(s.bars * bar, tune != Tune::Ending);
  Rng rng(s.seed);
  int melody = 14;  // scale degree of the lead, kept near the top of the octave
  for (int b = 0; b < s.bars; ++b) {
    const int chord = s.chords[static_cast<std::size_t>(b)];
    const double t0 = b * bar;
    const bool last = b == s.bars - 1;
    // Chord: root, third, fifth held through the bar.
    for (int k = 0; k < 3; ++k) {
      const int note = Degree(s.key, chord + 2 * k);
      if (s.comp == Voice::Pad) {
        track.Note(t0, bar * 0.95, note, 0.07, Voice::Pad);
      } else {
        for (int beat_i = 0; beat_i < 4; ++beat_i)
          track.Note(t0 + beat_i * beat + beat * 0.5, beat * 0.3, note, 0.05, Voice::Pluck);
      }
    }
    // Bass: root and fifth, bouncing on the beat.
    const int root = Degree(s.key - 24, chord);
    for (int beat_i = 0; beat_i < 4; ++beat_i) {
      const int note = (beat_i % 2 == 0) ? root : Degree(s.key - 24, chord + 4);
      track.Note(t0 + beat_i * beat, beat * 0.8, note, tune == Tune::Ending ? 0.12 : 0.2, Voice::Bass);
    }
    if (s.drums) {
      for (int beat_i = 0; beat_i < 4; ++beat_i) {
        const double t = t0 + beat_i * beat;
        if (beat_i % 2 == 0) track.Kick(t, 0.35);
        else track.Snare(t, 0.12);
        track.Hat(t + beat * 0.5, 0.05);
      }
    }
    // Lead: chord tones on the strong eighths, steps between, phrase ends on the tonic.
    const auto& rhythm = (b % 4 == 3) ? s.rhythm_b : s.rhythm_a;
    for (int e = 0; e < 8; ++e) {
      if (!rhythm[static_cast<std::size_t>(e)]) continue;
      int len = 1;
      while (e + len < 8 && !rhythm[static_cast<std::size_t>(e + len)]) ++len;
      if (e % 2 == 0) {
        // Nearest chord tone above or below, chosen by the dice.
        int best = melody;
        for (int d = 0; d < 4; ++d) {
          const int up = melody + d, down = melody - d;
          const bool up_ok = ((up - chord) % 7 + 7) % 7 % 2 == 0 && ((up - chord) % 7 + 7) % 7 <= 4;
          const bool down_ok = ((down - chord) % 7 + 7) % 7 % 2 == 0 && ((down - chord) % 7 + 7) % 7 <= 4;
          if (up_ok && (rng.Next() < 0.5 || !down_ok)) { best = up; break; }
          if (down_ok) { best = down; break; }
        }
        melody = best;
      } else {
        melody += rng.Next() < 0.5 ? 1 : -1;
      }
      if (melody > 18) melody -= 2;
      if (melody < 9) melody += 2;
      if (last && e == 0) melody = 14;
      const double length = (last && e == 0) ? bar * 0.9 : len * beat * 0.5 * 0.9;
      track.Note(t0 + e * beat * 0.5, length, Degree(s.key, melody), 0.16, s.lead);
      if (last && e == 0) break;
    }
  }
  return track;
}

}  // namespace artgen
