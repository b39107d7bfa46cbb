// The collection book as the player meets it: opened from the status icon over the
// dimmed field, pages and books turned with its buttons, the consent button in the
// EEA only, and closed back to a field that answers again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/automation/state_json.h"
#include "engine/core/log.h"
#include "engine/render/render_settings.h"
#include "engine/resources/resources.h"
#include "game/book/book.h"
#include "tests/game/flow/hud_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

using game::Book;
using game::Data;
using game::Textures;
namespace keys = game::keys;

struct Reached {
  int line, level;
};

class BookScreen : public test::HudFixture {
 protected:
  // A saved game at `level` of `line` with these forms reached; in rare form `rare_form` when given.
  void StartAt(int line, int level, std::vector<Reached> reached, int rare_form = -1) {
    StartWith(level, 0, 0, [&] {
      engine::Prefs::SetInt(keys::PUCCO_TYPE, line);
      for (Reached r : reached) engine::Prefs::SetInt(keys::LevelEnabled(r.line, r.level), 1);
      if (rare_form >= 0) {
        engine::Prefs::SetInt(keys::RARE, 1);
        engine::Prefs::SetInt(keys::RARE_LEEVL, rare_form);
        engine::Prefs::SetInt(keys::RareEnabled(rare_form), 1);
      }
    });
  }
  // Every form of the line up to `level`.
  static std::vector<Reached> UpTo(int line, int level, std::vector<Reached> more = {}) {
    for (int l = 0; l <= level; ++l) more.push_back({line, l});
    return more;
  }
  Book& book() {
    if (!game_main().book) {
      ADD_FAILURE() << "the book is not open";
      std::abort();
    }
    return *game_main().book;
  }
  void OpenBook() {
    TapIn(G::icon_status);
    ASSERT_NE(game_main().book, nullptr);
  }
  int PageAfter(const Widget& button) {
    TapIn(button);
    return book().page;
  }
  // A quick click: the press and the release arrive before the same frame.
  void QuickClick(const Widget& w) {
    const engine::Vector2 c = Centre(w->rect);
    const engine::Vector2 p{c.x, engine::Screen::height - c.y};
    engine::Input::FeedButton(true, p);
    engine::Input::FeedButton(false, p);
    Frames(2);
  }
  float Alpha(const game::TextureSlot& picture, const Widget& w) {
    const test::GuiDraw* d = Drawn(picture, w);
    return d ? d->color.a : -1;
  }
  // Where the consent button is drawn, as a finger would find it (screen pixels from the bottom-left).
  engine::Vector2 OptoutOnScreen() {
    const engine::Vector3 s = scene().main_camera()->WorldToScreen(book().optout->transform().position());
    return {s.x, s.y};
  }
  bool Logged(const std::string& line) {
    const auto& log = engine::Log::Recent();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  bool Called(const std::string& method) {
    return std::any_of(activity.calls.begin(), activity.calls.end(),
                       [&](const engine::NativeCall& c) { return c.method == method; });
  }
};

}  // namespace

TEST_F(BookScreen, OpensAtThePlayersCurrentFormWithItsOwnPicture) {
  const struct Case {
    const char* name;
    int line, level, rare_form;
    int book_type, rare_type, page;
    std::array<int, 3> page_prev;
    const char* desc;
    const char* tab;
    const game::SpriteSlot* picture;
  } cases[] = {
      {"line 0", 0, 3, -1, 0, 0, 3, {3, 1, 0}, "img/a_book_1/book_desc_4", "img/a_button/book_1", &Textures::pucco_walk_1},
      {"line 1", 1, 5, -1, 1, 0, 5, {0, 5, 0}, "img/a_book_2/book_desc_6", "img/a_button/book_2", &Textures::pucco_stay_1},
      {"rare", 0, 4, 2, 0, 1, 2, {0, 1, 2}, "img/a_book_1/book_desc_rare_2", "img/a_button/book_3",
       &Textures::pucco_stay_1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAt(c.line, c.level, UpTo(c.line, c.level), c.rare_form);
    OpenBook();
    EXPECT_FALSE(game_main().running);
    EXPECT_EQ(book().book_type, c.book_type);
    EXPECT_EQ(book().rare_type, c.rare_type);
    EXPECT_EQ(book().page, c.page);
    EXPECT_EQ(book().page_prev, c.page_prev);
    ASSERT_TRUE(Textures::book_desc && *c.picture);
    EXPECT_EQ(Textures::book_desc->path, c.desc);
    EXPECT_EQ(Textures::book_type->path, c.tab);
    // The current form's picture is the sprite the field already holds.
    EXPECT_EQ(Textures::book_pucco, (*c.picture)->texture);
    EXPECT_TRUE(Shows(Textures::book_pucco, G::book_pucco));
    EXPECT_TRUE(Shows(Textures::book_current, G::book_current));
    EXPECT_EQ(G::book_num_level->current, c.page + 1);

    const nlohmann::json state = app::BuildState(scene());
    EXPECT_EQ(state["Book"]["page"], c.page);
    EXPECT_EQ(state["Book"]["book_type"], c.book_type);
    EXPECT_EQ(state["Book"]["rare_type"], c.rare_type);
    EXPECT_TRUE(state["GuiResources"].contains("book_back"));
    EXPECT_TRUE(state["GuiResources"].contains("book_num_w"));
    game.reset();
  }
}

TEST_F(BookScreen, EachBookTurnsWithinItsPagesAndStopsAtALockedForm) {
  // Line 0 at level 3: the fifth form is not reached, so next stops at page 3.
  StartAt(0, 3, UpTo(0, 3));
  OpenBook();
  EXPECT_FLOAT_EQ(Alpha(Textures::next, G::book_b_next), 0.2f);  // dimmed
  EXPECT_EQ(PageAfter(G::book_b_next), 3);
  for (int want : {2, 1, 0}) EXPECT_EQ(PageAfter(G::book_b_prev), want);
  EXPECT_FALSE(Shows(Textures::prev, G::book_b_prev)) << "no previous page on page 0";
  // Hidden and dead there: it turns nothing and gives no click.
  Frames(30);
  ASSERT_FALSE(click().IsPlaying());
  EXPECT_EQ(PageAfter(G::book_b_prev), 0);
  EXPECT_FALSE(click().IsPlaying());
  EXPECT_FLOAT_EQ(Alpha(Textures::next, G::book_b_next), 1);
  for (int want : {1, 2, 3, 3}) EXPECT_EQ(PageAfter(G::book_b_next), want);

  // The line-1 book starts at its second form: prev is hidden there and does nothing, yet clicks.
  StartAt(1, 2, UpTo(1, 2));
  OpenBook();
  EXPECT_EQ(PageAfter(G::book_b_prev), 1);
  EXPECT_FALSE(Shows(Textures::prev, G::book_b_prev));
  Frames(30);
  ASSERT_FALSE(click().IsPlaying());
  EXPECT_EQ(PageAfter(G::book_b_prev), 1);
  EXPECT_TRUE(click().IsPlaying());

  // The rare book: prev disappears on page 0 and next on page 3; neither is ever dimmed.
  StartAt(0, 2, UpTo(0, 2), 0);
  OpenBook();
  EXPECT_FALSE(Shows(Textures::prev, G::book_b_prev));
  EXPECT_FLOAT_EQ(Alpha(Textures::next, G::book_b_next), 1);
  for (int want : {1, 2, 3, 3}) EXPECT_EQ(PageAfter(G::book_b_next), want);
  EXPECT_FALSE(Shows(Textures::next, G::book_b_next));
  EXPECT_TRUE(Shows(Textures::prev, G::book_b_prev));
  // A form not found yet is a dark silhouette with placeholder marks.
  const test::GuiDraw* silhouette = Drawn(Textures::book_pucco, G::book_pucco);
  ASSERT_NE(silhouette, nullptr);
  EXPECT_FLOAT_EQ(silhouette->color.r, 0);
  EXPECT_FLOAT_EQ(silhouette->color.a, 0.3f);
  EXPECT_TRUE(Shows(Textures::mark_none, G::book_num_h_none));
  EXPECT_EQ(Textures::book_desc->path, "img/a_book_2/book_desc_rare_1_cond");
}

TEST_F(BookScreen, QuickClicksTurnAPageEach) {
  StartAt(0, 7, UpTo(0, 7));
  OpenBook();
  for (int i = 0; i < 7; ++i) QuickClick(G::book_b_prev);
  EXPECT_EQ(book().page, 0);
  for (int i = 0; i < 5; ++i) QuickClick(G::book_b_next);
  EXPECT_EQ(book().page, 5);
  QuickClick(G::book_b_back);
  EXPECT_EQ(game_main().book, nullptr);
}

TEST_F(BookScreen, TheChangeButtonCyclesTheBooksAndEachReopensWhereItWasLeft) {
  // The second line is locked until its second form is reached: the button is dimmed and does nothing.
  StartAt(0, 4, UpTo(0, 4));
  OpenBook();
  EXPECT_FLOAT_EQ(Alpha(Textures::book_to, G::book_b_type), 0.2f);
  EXPECT_EQ(book().InvalidBookChg(false), Book::BOOK_TO_NONE);
  EXPECT_EQ(PageAfter(G::book_b_type), 4);
  EXPECT_EQ(book().book_type, 0);

  StartAt(0, 4, UpTo(0, 4, UpTo(1, 3)));
  OpenBook();
  EXPECT_FLOAT_EQ(Alpha(Textures::book_to, G::book_b_type), 1);
  struct Step {
    const Widget* button;
    int book_type, rare_type, page;
    const char* tab;
  };
  const Step steps[] = {
      {&G::book_b_type, 1, 0, 1, "img/a_button/book_2"},  // the line-1 book first opens at page 1
      {&G::book_b_next, 1, 0, 2, "img/a_button/book_2"},
      {&G::book_b_type, 1, 1, 0, "img/a_button/book_3"},  // the rare book, at page 0
      {&G::book_b_next, 1, 1, 1, "img/a_button/book_3"},
      {&G::book_b_type, 0, 0, 4, "img/a_button/book_1"},  // back in the line-0 book where it was left
      {&G::book_b_type, 1, 0, 2, "img/a_button/book_2"},
      {&G::book_b_type, 1, 1, 1, "img/a_button/book_3"},
  };
  for (const Step& s : steps) {
    TapIn(*s.button);
    EXPECT_EQ(book().book_type, s.book_type);
    EXPECT_EQ(book().rare_type, s.rare_type);
    EXPECT_EQ(book().page, s.page);
    EXPECT_EQ(Textures::book_type->path, s.tab);
    EXPECT_TRUE(Shows(Textures::book_type, G::book_type));
  }

  // From a rare form the book opens on the rare book, and the button leads to page 0 of line 0.
  StartAt(1, 3, UpTo(1, 3), 1);
  OpenBook();
  EXPECT_EQ(book().rare_type, 1);
  TapIn(G::book_b_type);
  EXPECT_EQ(book().rare_type, 0);
  EXPECT_EQ(book().book_type, 0);
  EXPECT_EQ(book().page, 0);
}

TEST_F(BookScreen, APageTurnLetsThePreviousPagesPicturesGo) {
  StartAt(0, 5, UpTo(0, 5, UpTo(1, 2)));
  OpenBook();
  TapIn(G::book_b_prev);
  TapIn(G::book_b_prev);
  ASSERT_EQ(book().page, 3);
  const std::vector<std::string> page_3 = {Textures::book_desc->path, Textures::book_pucco->path,
                                           Textures::book_class->path};
  EXPECT_EQ(page_3[1], "img/a_pucco_1_4/pucco_4_walk_1");
  for (const std::string& path : page_3) EXPECT_TRUE(engine::Resources::IsLoaded(path)) << path;
  TapIn(G::book_b_prev);
  for (const std::string& path : page_3) EXPECT_FALSE(engine::Resources::IsLoaded(path)) << path;
  EXPECT_TRUE(engine::Resources::IsLoaded("img/a_pucco_1_3/pucco_3_walk_1"));
  // The volume tab goes with its book.
  TapIn(G::book_b_type);
  EXPECT_FALSE(engine::Resources::IsLoaded("img/a_button/book_1"));
  TapIn(G::book_b_back);
  Frames(1);
  EXPECT_FALSE(engine::Resources::IsLoaded("img/a_book/book_back"));
  EXPECT_FALSE(engine::Resources::IsLoaded("img/a_pucco_1_3/pucco_3_walk_1"));
  EXPECT_TRUE(engine::Resources::IsLoaded("img/a_pucco_1_6/pucco_6_walk_1")) << "the field keeps its own";
}

TEST_F(BookScreen, TheConsentButtonShowsInTheEEAOnlyAndOpensTheForm) {
  const struct Case {
    engine::Platform platform;
    bool eea, shown;
  } cases[] = {
      {engine::Platform::Desktop, true, false},  // the desktop's bridge never asks
      {engine::Platform::Android, false, false},
      {engine::Platform::Android, true, true},
      {engine::Platform::IOS, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.platform) << c.eea);
    options.platform = c.platform;
    activity.eea = c.eea;
    StartAt(0, 1, UpTo(0, 1));
    OpenBook();
    ASSERT_NE(book().optout, nullptr);
    EXPECT_EQ(book().optout->active_self(), c.shown);
    EXPECT_EQ(app::BuildState(scene())["Book"]["optout"], c.shown);
    const engine::Vector2 at = OptoutOnScreen();
    // Pinned above the book, clear of its panel and the tab above it.
    EXPECT_LT(engine::Screen::height - at.y, G::book_turn->rect.top);
    engine::Input::FeedButton(true, at);
    Frames(1);
    engine::Input::FeedButton(false, at);
    Frames(1);
    EXPECT_EQ(Called("setConsentForm"), c.shown);
    EXPECT_NE(game_main().book, nullptr) << "the tap leaves the book open";
    game.reset();
    activity.calls.clear();
  }
}

TEST_F(BookScreen, ClosingRestoresTheLightAndTheFieldsInputAndShowsTheInterstitial) {
  for (engine::Platform platform : {engine::Platform::Desktop, engine::Platform::Android}) {
    SCOPED_TRACE(static_cast<int>(platform));
    options.platform = platform;
    StartAt(0, 1, UpTo(0, 1));
    OpenBook();
    EXPECT_EQ(engine::RenderSettings::ambient_light, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // The main screen hides its icons and takes no taps while the book is open.
    EXPECT_FALSE(Shows(Textures::icon_status, G::icon_status));
    EXPECT_TRUE(Shows(Textures::energy_str, G::energy_str));
    const int volume_off = Data::volume_off;
    TapIn(G::icon_volume);
    EXPECT_EQ(Data::volume_off, volume_off);

    TapIn(G::book_b_back);
    EXPECT_EQ(engine::RenderSettings::ambient_light, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(game_main().book, nullptr);
    EXPECT_TRUE(game_main().running);
    EXPECT_EQ(scene().Find("Book"), nullptr);
    EXPECT_EQ(scene().Find("optout"), nullptr);
    if (platform == engine::Platform::Android) {
      EXPECT_TRUE(Called("loadInterstitial"));
      EXPECT_TRUE(Called("showInterstitial"));
    } else {
      Seconds(0.2f);  // the stand-in answers as the activity would
      EXPECT_TRUE(Logged("interstitialAdShowed <Call From Native.>"));
    }
    EXPECT_TRUE(Shows(Textures::icon_status, G::icon_status));
    TapIn(G::icon_volume);
    EXPECT_NE(Data::volume_off, volume_off) << "the field answers again";
    // And the book opens again.
    OpenBook();
    EXPECT_EQ(book().page, 1);
    game.reset();
    activity.calls.clear();
  }
}

TEST_F(BookScreen, AnOpenBookAllocatesNothingFrameToFrame) {
  Start();
  Frames(1);
  clock.Advance(200);
  Frames(60 * 20);  // the herd is back and the pools have warmed up
  OpenBook();
  Frames(60);
  test::AllocationCounter counter;
  Frames(60 * 5);
  EXPECT_EQ(counter.count(), 0u);
}
