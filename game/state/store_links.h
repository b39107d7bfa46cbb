#pragma once
// The app market's details pages of this app and of the maker's other app, built
// from config/store_links (the store host and both package ids). Read when a
// link is needed: at start-up for the share text, and when a prompt opens one.
#include <string>
#include <string_view>

namespace game {

struct StoreLinks {
  static constexpr char PATH[] = "config/store_links";

  std::string host;
  std::string package_id;         // this app
  std::string tobrel_package_id;  // the app the cross-promotion panel points at

  static StoreLinks Load();
  // The details page of the app `id` in the market language `hl`; "" when the host or the id is missing.
  std::string DetailsPage(const std::string& id, std::string_view hl) const;
  // The market language for the system language: "ja", "es" or "pt", and "en" for any other.
  static std::string_view MarketLanguage();
};

}  // namespace game
