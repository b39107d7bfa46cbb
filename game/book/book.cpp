#include "game/book/book.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/assets/textures.h"
#include "game/flow/game_main.h"
#include "game/gui/fix_ui.h"
#include "game/gui/gui_resources.h"
#include "game/platform/utils.h"
#include "game/platform/web_mediator.h"
#include "game/state/data.h"

namespace game {

namespace {

using G = GuiResources;

constexpr engine::Color DIMMED_FIELD = {0.5f, 0.5f, 0.5f, 1};
constexpr int LAST_PAGE = Data::LEVEL_MAX - 1;
constexpr int LAST_RARE_PAGE = Data::RARE_MAX - 1;
constexpr int OPTOUT_LAYER_MASK = 1;  // layer 0
constexpr const char* OPTOUT = "optout";

enum Shelf { LINE_0 = 0, LINE_1 = 1, RARE = 2 };  // index of page_prev

bool Hit(const G::Slot<GuiUtils>& button, engine::Vector2 p) { return button && button->Contains(p); }

bool Reached(int line, int level) { return Data::level_enabled[line][level] == Data::YES; }

// The line-1 book starts at the second form: its first page is the line-0 book's.
int FirstPage(int book_type) { return book_type == 1 ? 1 : 0; }

}  // namespace

void Book::Open(GameMain* gm) {
  engine::Camera* camera = game_object().scene().main_camera();
  fix_ui = game_object().GetComponent<FixUI>();
  if (fix_ui) {
    fix_ui->target = camera;
    // Fitted now, not a frame late, so the consent button never shows at the world's centre.
    fix_ui->SetFixPosList();
    fix_ui->SetScale();
  }
  found_light_ = engine::RenderSettings::ambient_light;
  engine::RenderSettings::ambient_light = DIMMED_FIELD;
  game_main = gm;
  first_to_click = true;
  page = Data::level;
  book_type = Data::pucco_type;
  rare_type = Data::rare;
  page_prev = {0, 1, 0};
  if (rare_type == 1) {
    page = Data::rare_level;
    page_prev[RARE] = page;
  } else if (book_type != 0) {
    page_prev[LINE_1] = page;
  } else {
    page_prev[LINE_0] = page;
  }
  Textures::StartBook();
  Textures::ChangeBookPage(rare_type, book_type, page);
  G::StartBook();
  G::ChangeBookPage(rare_type, book_type, page);
  // The consent button is offered only in the European Economic Area.
  if (optout && !WebMediator::IsEEA()) optout->SetActive(false);
  running = true;
  WebMediator::LoadInterstitial();
}

void Book::Close() {
  WebMediator::ShowInterstitial();
  // The light the book found goes back, the last level-up's dark too; one that a sequence set
  // while the book was open stays.
  if (engine::RenderSettings::ambient_light == DIMMED_FIELD) engine::RenderSettings::ambient_light = found_light_;
  page = 0;
  running = false;
  Textures::StopBook();
  if (game_main) {
    game_main->book = nullptr;
    game_main->running = true;
  }
  game_object().scene().Destroy(game_object());
}

// The change button cycles line-0 book, line-1 book, rare book, and back to the line-0 book.
int Book::InvalidBookChg(bool page_chg) {
  if (page_chg && rare_type == 1) {
    page_prev[RARE] = page;
    page = page_prev[LINE_0];
    book_type = 0;
    rare_type = 0;
    return BOOK_TO_1;
  }
  if (book_type == 1) {
    // The rare book is always reachable from the line-1 book.
    if (page_chg) {
      page_prev[LINE_1] = page;
      page = page_prev[RARE];
      rare_type = 1;
    }
    return BOOK_TO_RARE;
  }
  if (book_type != 0) return BOOK_TO_NONE;
  // The line-1 book opens once its second form has been reached.
  if (!Reached(1, 1)) return BOOK_TO_NONE;
  if (!page_chg) return BOOK_TO_2;
  page_prev[LINE_0] = page;
  page = page_prev[LINE_1];
  book_type = 1;
  rare_type = 0;
  return BOOK_TO_2;
}

bool Book::IsvalidNextDraw() const {
  if (page + 1 > LAST_PAGE) return false;
  return Reached(book_type, page + 1);
}

bool Book::IsValidRareBook() const {
  for (const auto& line : Data::level_enabled)
    for (int e : line)
      if (e == 0) return false;
  return true;
}

void Book::OnFrame() {
  if (!running) return;
  const engine::Vector2 p = GuiPoint(engine::Input::Pointer());
  if (engine::Input::ButtonReleased()) Released(p);
  else if (engine::Input::ButtonDown()) Pressed(p);
}

// The buttons answer on release, tested back, previous, next, change; the first hit wins.
void Book::Released(engine::Vector2 p) {
  if (Hit(G::book_b_back, p)) {
    Close();
    return;
  }
  bool changed = false;
  if (Hit(G::book_b_prev, p)) changed = TurnPrev();
  else if (Hit(G::book_b_next, p)) changed = TurnNext();
  else if (Hit(G::book_b_type, p)) changed = InvalidBookChg(true) != BOOK_TO_NONE;
  else TouchOptout();
  if (changed) ShowPage();
}

// The click sounds on the press. These tests are the normal book's in every book, so in
// the rare book the next button clicks by the current line's reached forms.
void Book::Pressed(engine::Vector2 p) const {
  const bool click = Hit(G::book_b_back, p) || (Hit(G::book_b_prev, p) && page > 0) ||
                     (Hit(G::book_b_next, p) && page < LAST_PAGE && Reached(book_type, page + 1)) ||
                     Hit(G::book_b_type, p);
  if (click && game_main) game_main->PlayClick();
}

bool Book::TurnPrev() {
  const int first = rare_type == 1 ? 0 : FirstPage(book_type);
  if (page <= first) return false;
  --page;
  return true;
}

bool Book::TurnNext() {
  if (rare_type == 1) {
    if (page + 1 > LAST_RARE_PAGE) return false;
  } else if (page >= LAST_PAGE || !Reached(book_type, page + 1)) {
    return false;
  }
  ++page;
  return true;
}

void Book::TouchOptout() const {
  if (!optout || !optout->active_self()) return;
  engine::Camera* camera = game_object().scene().main_camera();
  engine::GameObject* obj = camera ? Utils::GetObject(*camera, OPTOUT_LAYER_MASK) : nullptr;
  if (obj && obj->name == OPTOUT) WebMediator::SetConsentForm();
}

void Book::ShowPage() const {
  Textures::ChangeBookPage(rare_type, book_type, page);
  G::ChangeBookPage(rare_type, book_type, page);
}

}  // namespace game
