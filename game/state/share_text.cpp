#include "engine/core/log.h"
#include "engine/device/device.h"
#include "game/state/data.h"
#include "game/state/store_links.h"

namespace game {

void Data::LoadStoreLinks() {
  const StoreLinks links = StoreLinks::Load();
  auto link = [&](const char* hl) { return links.DetailsPage(links.package_id, hl); };
  if (link("en").empty()) {
    engine::Log::Write(std::string("Data: ") + StoreLinks::PATH +
                       " lacks store_host or package_id; the share text goes without a store link");
    return;
  }
  // The Japanese text points at the English page.
  LINK_ANDROID_JP = link("en");
  LINK_ANDROID_EN = link("en");
  LINK_ANDROID_ES = link("es");
  LINK_ANDROID_PT = link("pt");
}

std::string Data::GetTweetStr() {
  const std::string& language = engine::Device::language;
  std::string text;
  if (language == "ja")
    text.append(APP_ANDROID).append(TITLE_JP).append(LINK_ANDROID_JP).append(TAG_ANDROID_JP);
  else if (language == "pt")
    text.append(TITLE_EN).append(LINK_ANDROID_PT).append(TAG_ANDROID_EN);
  else if (prefix == "_es")
    text.append(TITLE_EN).append(LINK_ANDROID_ES).append(TAG_ANDROID_EN);
  else
    text.append(TITLE_EN).append(LINK_ANDROID_EN).append(TAG_ANDROID_EN);
  engine::Log::Write(text);
  return text;
}

}  // namespace game
