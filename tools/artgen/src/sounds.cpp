// Music and sound effects of the pack.
#include "generators.hpp"
#include "music.hpp"

namespace artgen {

namespace {

Track Bonk() {
  Track t(0.32, false);
  t.Sweep(0, 0.28, 620, 140, 0.8);
  t.Sweep(0, 0.2, 160, 60, 0.6);
  t.Noise(0, 0.03, 0.35, 0.95);
  return t;
}

Track Munch() {
  Track t(0.62, false);
  for (int i = 0; i < 3; ++i) {
    const double s = 0.02 + i * 0.19;
    t.Noise(s, 0.12, 0.55, 0.35);
    t.Sweep(s, 0.12, 300 - 30 * i, 170, 0.35);
  }
  return t;
}

Track Click() {
  Track t(0.08, false);
  t.Sweep(0, 0.06, 1500, 1100, 0.6);
  t.Noise(0, 0.01, 0.2, 0.95);
  return t;
}

}  // namespace

void AddSounds(Pack& pack) {
  pack.AddSound("sound/bgm_1", Compose(Tune::Field).Render(0.7), 1);
  pack.AddSound("sound/bgm_2", Compose(Tune::Tall).Render(0.7), 1);
  pack.AddSound("sound/bgm_ending", Compose(Tune::Ending).Render(0.7), 1);
  pack.AddSound("sound/se_attack", Bonk().Render(0.8), 1);
  pack.AddSound("sound/se_mix", Munch().Render(0.75), 1);
  pack.AddSound("sound/se_click", Click().Render(0.5), 1);
}

}  // namespace artgen
