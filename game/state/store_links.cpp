#include "game/state/store_links.h"

#include <array>

#include "engine/device/device.h"
#include "engine/resources/data_node.h"
#include "engine/resources/resources.h"

namespace game {

namespace {

constexpr char STORE_PAGE[] = "/store/apps/details";
// The market has pages in these languages; every other one gets the English page.
constexpr std::array<std::string_view, 3> MARKET_LANGUAGES = {"ja", "es", "pt"};

}  // namespace

StoreLinks StoreLinks::Load() {
  engine::DataNode config = engine::Resources::LoadData(PATH);
  return {config["store_host"].String(), config["package_id"].String(), config["tobrel_package_id"].String()};
}

std::string StoreLinks::DetailsPage(const std::string& id, std::string_view hl) const {
  if (host.empty() || id.empty()) return {};
  return host + STORE_PAGE + "?id=" + id + "&hl=" + std::string(hl);
}

std::string_view StoreLinks::MarketLanguage() {
  for (std::string_view hl : MARKET_LANGUAGES)
    if (engine::Device::language == hl) return hl;
  return "en";
}

}  // namespace game
