#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/resources/data_node.h"
#include "engine/resources/resources.h"
#include "game/state/data.h"

namespace game {
namespace {

constexpr char STORE_LINKS_PATH[] = "config/store_links";
constexpr char STORE_PAGE[] = "/store/apps/details";

}  // namespace

void Data::LoadStoreLinks() {
  engine::DataNode config = engine::Resources::LoadData(STORE_LINKS_PATH);
  const std::string host = config["store_host"].String();
  const std::string id = config["package_id"].String();
  if (host.empty() || id.empty()) {
    engine::Log::Write(std::string("Data: ") + STORE_LINKS_PATH +
                       " lacks store_host or package_id; the share text goes without a store link");
    return;
  }
  auto link = [&](const char* hl) { return host + STORE_PAGE + "?id=" + id + "&hl=" + hl; };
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
