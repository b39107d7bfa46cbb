#include "game/scene/game_setup.h"

#include "game/assets/textures.h"
#include "game/book/book.h"
#include "game/gui/gui_resources.h"
#include "game/platform/utils.h"
#include "game/platform/web_mediator.h"
#include "game/state/data.h"

namespace game {

void ResetStatics() {
  Data::Reset();
  Textures::Reset();
  GuiResources::Reset();
  WebMediator::Reset();
  Utils::Reset();
}

void RegisterTemplates() {
  WebMediator::RegisterTemplate();
  Book::RegisterTemplate();
}

}  // namespace game
