// The field: meadow background, drifting clouds, and the book's consent button.
#include "generators.hpp"
#include "landscape.hpp"
#include "strings.hpp"
#include "text.hpp"

namespace artgen {

void AddScene(Pack& pack) {
  {
    // Upper ~40% pale sky, lower ~60% meadow where the herd walks, laid out on 1080 x 1920 and
    // drawn 1.375 times larger: the size the field shows it at on the 1080 x 1920 screen (a
    // world unit is 120 pixels there, the scene stretches the background over 12.375 x 22
    // units), so the usual frame copies it pixel for pixel.
    Canvas c(1485, 2640);
    cairo_t* cr = c.cr();
    cairo_scale(cr, 1.375, 1.375);
    const Box b{0, 0, 1080, 1920};
    DrawSky(cr, b, {Hex(0xa9dcf7), Hex(0xeaf8ff)});
    DrawSun(cr, 170, 190, 70);
    DrawCloud(cr, 860, 330, 260, pal::kWhite, 4);
    Rng rng(20240611);
    DrawMeadow(cr, b, 1920 * 0.4, Hex(0xa8dd78), rng, 150);
    pack.AddImage("img/field_back", "scene", c);
  }
  const struct { int w; int puffs; } kClouds[] = {{320, 4}, {240, 3}, {200, 3}};
  for (int i = 0; i < 3; ++i) {
    const int w = kClouds[i].w;
    Canvas c(w, static_cast<int>(w * 0.5));
    DrawCloud(c.cr(), w / 2.0, c.height() * 0.6, w * 0.9, pal::kWhite, kClouds[i].puffs);
    pack.AddImage("img/cloud_" + std::to_string(i + 1), "scene", c);
  }
  for (Lang lang : kAllLangs) {
    Canvas c(280, 80);
    DrawButton(c.cr(), {4, 4, 272, 72}, Hex(0x8a9ab8), txt::kPrivacy(lang), 26);
    pack.AddImage(std::string("img/optout") + Suffix(lang), "scene", c);
  }
}

}  // namespace artgen
