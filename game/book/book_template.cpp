// The template "prefab/Book": the book's object with its FixUI, and the consent
// button child "optout". Where the button sits and how it shrinks are the data
// file's lists, which name the template's objects.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/quoted.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/book/book.h"
#include "game/gui/fix_ui.h"
#include "game/state/data.h"

namespace game {

namespace {

constexpr const char* OPTOUT = "optout";
constexpr int OPTOUT_LAYER = 0;

// One log line naming the value; the template goes on with a neutral one.
void Report(const std::string& name, const std::string& problem) {
  engine::Log::Write(std::string(Book::BookPath) + ": " + name + " " + problem);
}

float Number(const engine::DataNode& node, const std::string& name) {
  const float v = node.Float(NAN);
  if (!std::isnan(v)) return v;
  Report(name, "needs a number; using 0");
  return 0;
}

engine::Vector2 Pair(const engine::DataNode& node, const std::string& name) {
  if (node.IsArray() && node.size() == 2) return {Number(node[0], name + ".0"), Number(node[1], name + ".1")};
  Report(name, "needs [x, y]; using [0, 0]");
  return {};
}

engine::GameObject& BuildOptout(engine::GameObject& book, const engine::DataNode& s) {
  engine::GameObject& obj = book.scene().Create(OPTOUT, &book);
  obj.layer = OPTOUT_LAYER;
  auto& sr = obj.AddComponent<engine::SpriteRenderer>();
  // The button's words are in the player's language.
  const std::string path = s["sprite"].String() + Data::prefix;
  sr.sprite = engine::Resources::LoadSprite(path);
  if (!sr.sprite) Report("optout.sprite", "names no picture: " + engine::Escaped(path, engine::PATH_BYTES));
  // A tint over 1 makes up for the half light the book puts on the field, so the live
  // button does not look switched off.
  if (s.Has("color")) sr.color = s["color"].Col({1, 1, 1, 1});
  obj.AddComponent<engine::BoxCollider2D>().size = Pair(s["collider"], "optout.collider");
  return obj;
}

// An object of the template by the name the lists give it; null (reported) for any other.
engine::GameObject* Named(const engine::DataNode& node, const std::string& name, engine::GameObject& book,
                          engine::GameObject& optout) {
  const std::string n = node.String();
  if (n == OPTOUT) return &optout;
  if (n == book.name) return &book;
  Report(name, "names no object of the template: " + engine::Quoted(n));
  return nullptr;
}

void ReadFixUI(FixUI& fix, const engine::DataNode& s, engine::GameObject& book, engine::GameObject& optout) {
  const engine::DataNode pins = s["fix_pos"];
  for (size_t i = 0; i < pins.size(); ++i) {
    const std::string name = "fix_pos." + std::to_string(i);
    const engine::DataNode pin = pins[i];
    engine::GameObject* obj = Named(pin["obj"], name + ".obj", book, optout);
    if (!obj) continue;
    fix.FixPosList.push_back({Number(pin["posx"], name + ".posx"), Number(pin["posy"], name + ".posy"), obj,
                              Number(pin["default_z"], name + ".default_z")});
  }
  const engine::DataNode groups = s["fix_scale"];
  for (size_t i = 0; i < groups.size(); ++i) {
    const std::string name = "fix_scale." + std::to_string(i);
    const engine::DataNode group = groups[i];
    FixUI::FixScale entry{Pair(group["reference"], name + ".reference"), {}};
    const engine::DataNode objects = group["objects"];
    for (size_t j = 0; j < objects.size(); ++j)
      if (engine::GameObject* obj = Named(objects[j], name + ".objects." + std::to_string(j), book, optout))
        entry.ObjList.push_back(obj);
    fix.FixScaleList.push_back(entry);
  }
}

}  // namespace

void Book::RegisterTemplate() {
  engine::Resources::RegisterTemplate(BookPath, [](engine::GameObject& obj, const engine::DataNode& s) {
    Book& book = obj.AddComponent<Book>();
    FixUI& fix = obj.AddComponent<FixUI>();
    book.optout = &BuildOptout(obj, s["optout"]);
    ReadFixUI(fix, s, obj, *book.optout);
  });
}

}  // namespace game
