// The ending screen: backdrop, the four ending descriptions, the story
// pictures of the two last endings and the closing lines.
#include <string>

#include "creature_draw.hpp"
#include "generators.hpp"
#include "landscape.hpp"
#include "text.hpp"

namespace artgen {

namespace {

struct EndingDesc {
  int form;  // the creature shown on the card
  Words title;
  Words text;
};

// clang-format off
const EndingDesc kDescs[] = {
  {6, {"エンディング1「のはらの ぬし」", "Ending 1: Lord of the Meadow", "Final 1: Señor del prado"},
   {"まんまるに そだった プッコは\nのはらいちばんの ぬしに なりました。\nきょうも みんなを みまもっています。",
    "Your round pucco grew into the lord of\nthe meadow. It watches over everyone\nfrom the sunny hill, day after day.",
    "Tu pucco redondo se convirtió en el señor\ndel prado. Cuida de todos desde la colina\nsoleada, día tras día."}},
  {14, {"エンディング2「くもに とどく せ」", "Ending 2: Tall as the Clouds", "Final 2: Alto como las nubes"},
   {"すらりと そだった プッコは\nくもに とどくほど おおきく なりました。\nそらの うえから のはらを ながめています。",
    "Your tall pucco grew so big it can touch\nthe clouds. It gazes down on the meadow\nfrom high above.",
    "Tu pucco alto creció tanto que toca las\nnubes. Contempla el prado desde\nallá arriba."}},
  {7, {"エンディング3「きんいろの おうさま」", "Ending 3: The Golden King", "Final 3: El rey dorado"},
   {"ライバルに かった プッコは\nきんいろの おうかんを かぶりました。\nのはらに あたらしい いちにちが はじまります。",
    "Your pucco beat its rival and put on\nthe golden crown. A new day begins\nin the meadow.",
    "Tu pucco venció a su rival y se puso\nla corona dorada. Un nuevo día\nempieza en el prado."}},
  {15, {"エンディング4「そらの たびびと」", "Ending 4: Traveller of the Sky", "Final 4: Viajero del cielo"},
   {"ライバルに かった プッコは\nくもの からだで そらへ のぼりました。\nいつでも そらから あいに きてくれます。",
    "Your pucco beat its rival and rose into\nthe sky on a body of cloud. Look up:\nit still comes to visit.",
    "Tu pucco venció a su rival y subió al cielo\ncon un cuerpo de nube. Mira arriba:\naún viene a visitarte."}},
};

const Words kClosing[] = {
  {"そして プッコは しあわせに くらしました", "And the pucco lived happily ever after", "Y el pucco vivió feliz para siempre"},
  {"おしまい ― まだ みていない エンディングが まってるよ！", "The End — more endings are waiting for you!", "Fin — ¡aún te esperan más finales!"},
  {"すべての エンディングを みたよ！ ありがとう！", "You saw every ending! Thank you!", "¡Viste todos los finales! ¡Gracias!"},
};
const char* kRetryHint = "Tap the green arrow to raise a new pucco!";
// clang-format on

// One story picture: sky, ground, the final form and a few friends.
struct Story {
  SkyColors sky;
  bool sun, moon, ground;
  int form;
  Pose pose;
  double x, y, h;  // creature box: centre x, feet y, height (fractions of the picture)
  int friends;
};

const Story kStories[2][4] = {
    {{{Hex(0xa9dcf7), Hex(0xf2fbff)}, true, false, true, 7, Pose::Stay1, 0.5, 0.86, 0.62, 3},
     {{Hex(0xffb37a), Hex(0xffe6b8)}, true, false, true, 7, Pose::Walk1, 0.58, 0.88, 0.55, 2},
     {{Hex(0x2d2f6a), Hex(0x6a6aa8)}, false, true, true, 7, Pose::Stay2, 0.5, 0.88, 0.52, 4},
     {{Hex(0xbfe8ff), Hex(0xfff6dc)}, true, false, true, 0, Pose::Stay1, 0.5, 0.88, 0.3, 5}},
    {{{Hex(0xa9dcf7), Hex(0xf2fbff)}, true, false, true, 15, Pose::Stay1, 0.5, 0.7, 0.45, 3},
     {{Hex(0x8fc8f0), Hex(0xe6f6ff)}, true, false, false, 15, Pose::Walk1, 0.55, 0.72, 0.5, 0},
     {{Hex(0x2d2f6a), Hex(0x6a6aa8)}, false, true, false, 15, Pose::Stay2, 0.45, 0.74, 0.45, 0},
     {{Hex(0xbfe8ff), Hex(0xfff6dc)}, true, false, true, 8, Pose::Stay1, 0.5, 0.88, 0.3, 5}},
};

void AddStory(Pack& pack, int line, int page) {
  const Story& s = kStories[line][page];
  Canvas c(UiPixels(640), UiPixels(400));
  cairo_t* cr = c.cr();
  const Box b{0, 0, double(c.width()), double(c.height())};
  RoundRectPath(cr, b.Inset(6), 40);
  cairo_save(cr);
  cairo_clip(cr);
  DrawSky(cr, b, s.sky);
  if (s.sun) DrawSun(cr, b.w * 0.82, b.h * 0.2, b.h * 0.08);
  if (s.moon) {
    EllipsePath(cr, b.w * 0.8, b.h * 0.2, b.h * 0.08, b.h * 0.08);
    SetColor(cr, Hex(0xfff3b0));
    cairo_fill(cr);
    Rng stars(900 + page);
    for (int i = 0; i < 30; ++i) DrawSparkle(cr, stars.Range(0, b.w), stars.Range(0, b.h * 0.55), 5, pal::kWhite);
  }
  Rng rng(77 + 10 * line + page);
  if (s.ground) {
    DrawMeadow(cr, b, b.h * 0.6, s.moon ? Hex(0x5a8a6a) : Hex(0xa8dd78), rng, 40);
  } else {
    for (int i = 0; i < 4; ++i)
      DrawCloud(cr, b.w * (0.1 + 0.27 * i), b.h * (0.88 - 0.05 * (i % 2)), b.w * 0.36, pal::kWhite, 4);
  }
  for (int i = 0; i < s.friends; ++i) {
    const double fx = (i % 2 == 0) ? 0.08 + 0.09 * i : 0.9 - 0.08 * i;
    DrawCreatureInBox(cr, 0, i % 2 ? Pose::Stay2 : Pose::Walk1, b.w * fx - b.h * 0.1, b.h * 0.62 + b.h * 0.04 * (i % 3),
                      b.h * 0.2, b.h * 0.26);
  }
  const double h = b.h * s.h;
  DrawCreatureInBox(cr, s.form, s.pose, b.w * s.x - h, b.h * s.y - h, 2 * h, h);
  cairo_restore(cr);
  RoundRectPath(cr, b.Inset(6), 40);
  SetColor(cr, pal::kCream);
  cairo_set_line_width(cr, 12);
  cairo_stroke_preserve(cr);
  SetColor(cr, pal::kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  const std::string name = std::string("img/a_ending/pucco_") + (line == 0 ? "A" : "B") + "_end_" + std::to_string(page + 1);
  pack.AddImage(name, "ending", c);
}

// The backdrop is stretched over ten screens from the top-left corner, so a screen shows
// only its corner, 64 / (screen width) of each side: 30 of its 512 rows on a 1080-wide phone,
// 21 on a 1536-wide tablet, 61 on a 540-wide one, stretched 35 to 110 times. Any detail there
// would be a smear, so the corner is a plain night gradient, deeper the wider the screen; the
// moon and the stars are drawn over it at the size they are shown (the ending's sky).
void AddBackdrop(Pack& pack) {
  constexpr int kSide = 512;  // loaded at start: small enough to cost nothing there
  struct Stop {
    double row;
    Rgb color;
  };
  const Stop stops[] = {{0, Hex(0x1b1e4d)}, {21, Hex(0x2c2a68)}, {30, Hex(0x3b3175)}, {45, Hex(0x563f85)},
                        {61, Hex(0x6a4a8c)}};
  Canvas c(kSide, kSide);
  cairo_t* cr = c.cr();
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kSide);
  for (const Stop& st : stops)
    cairo_pattern_add_color_stop_rgb(sky, st.row / kSide, st.color.r, st.color.g, st.color.b);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  pack.AddImage("img/a_ending/ending_back", "ending", c);
}

// The ending sky's moon and its star, drawn over the backdrop at the size a screen shows them.
void AddSkyLights(Pack& pack) {
  const auto halo = [](cairo_t* cr, double c, double r, Rgb color, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, r);
    cairo_pattern_add_color_stop_rgba(g, 0, color.r, color.g, color.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.5, color.r, color.g, color.b, alpha * 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, color.r, color.g, color.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, c, c, r, 0, 2 * 3.14159265);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  };
  {
    // As large as a 1536-wide tablet shows it; every phone shows it smaller.
    Canvas c(448, 448);
    cairo_t* cr = c.cr();
    cairo_scale(cr, 448 / 384.0, 448 / 384.0);
    halo(cr, 192, 192, Hex(0xfff2c0), 0.45);
    EllipsePath(cr, 192, 192, 78, 78);
    SetColor(cr, Hex(0xfff3b8));
    cairo_fill(cr);
    // A few soft seas on its face.
    const double seas[][3] = {{165, 170, 16}, {214, 158, 11}, {205, 215, 20}, {160, 222, 9}};
    for (const auto& m : seas) {
      EllipsePath(cr, m[0], m[1], m[2], m[2]);
      SetColor(cr, Hex(0xeedc98), 0.8);
      cairo_fill(cr);
    }
    pack.AddImage("img/a_effect/moon", "ending", c);
  }
  {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    halo(cr, 48, 48, Hex(0xdfe6ff), 0.55);
    DrawSparkle(cr, 48, 48, 40, pal::kWhite);
    EllipsePath(cr, 48, 48, 7, 7);
    SetColor(cr, pal::kWhite);
    cairo_fill(cr);
    pack.AddImage("img/a_effect/star", "ending", c);
  }
}

void AddDesc(Pack& pack, int ending, Lang lang) {
  const EndingDesc& d = kDescs[ending];
  Canvas c(UiPixels(476.4), UiPixels(512.4));
  cairo_t* cr = c.cr();
  const Box b{0, 0, double(c.width()), double(c.height())};
  DrawPanel(cr, b, b.w * 0.07);
  DrawText(cr, d.title(lang), b.Part(0.09, 0.075, 0.82, 0.09), b.h * 0.05, {Hex(0xd9772a), 3, pal::kWhite});
  // A little scene of its own, the form filling it from the meadow up.
  const Box stage = b.Part(0.12, 0.18, 0.76, 0.43);
  RoundRectPath(cr, stage, stage.h * 0.16);
  cairo_save(cr);
  cairo_clip(cr);
  DrawSky(cr, stage, {Hex(0xa9dcf7), Hex(0xf2fbff)});
  Rng rng(500 + ending);
  DrawMeadow(cr, stage, stage.y + stage.h * 0.68, Hex(0xa8dd78), rng, 8);
  DrawSun(cr, stage.x + stage.w * 0.86, stage.y + stage.h * 0.18, stage.h * 0.09);
  DrawCreatureInBox(cr, d.form, Pose::Stay1, stage.x - stage.w * 0.1, stage.y + stage.h * 0.02, stage.w * 1.2,
                    stage.h * 0.96);
  cairo_restore(cr);
  RoundRectPath(cr, stage, stage.h * 0.16);
  SetColor(cr, Hex(0xe2c79a));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  DrawParagraph(cr, d.text(lang), b.Part(0.09, 0.63, 0.82, 0.29), b.h * 0.042, {pal::kInk});
  pack.AddImage(std::string("img/a_ending") + Suffix(lang) + "/ending_desc_" + std::to_string(ending + 1), "ending", c);
}

// Closing lines are drawn straight over the dark backdrop: white with a soft rim.
void AddLine(Pack& pack, const std::string& path, const char* text) {
  Canvas c(UiPixels(397), UiPixels(50));
  DrawParagraph(c.cr(), text, {8, 6, c.width() - 16.0, c.height() - 12.0}, c.height() * 0.42,
           {pal::kWhite, 4, Hex(0x4a3a7a)});
  pack.AddImage(path, "ending", c);
}

}  // namespace

void AddEnding(Pack& pack) {
  AddBackdrop(pack);
  AddSkyLights(pack);
  for (int line = 0; line < 2; ++line)
    for (int page = 0; page < 4; ++page) AddStory(pack, line, page);
  for (Lang lang : kAllLangs) {
    const std::string folder = std::string("img/a_ending") + Suffix(lang) + "/ending_";
    for (int e = 0; e < 4; ++e) AddDesc(pack, e, lang);
    for (int i = 0; i < 3; ++i) AddLine(pack, folder + std::to_string(i + 1), kClosing[i](lang));
  }
  // Only English devices show this extra line.
  AddLine(pack, "img/a_ending_en/ending_4", kRetryHint);
}

}  // namespace artgen
