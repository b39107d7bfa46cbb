#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "tests/support/files.h"
#include "tests/support/test_host.h"

using namespace engine;

namespace {

class ResourceStore : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WritePng(pack / "img/a.png", 4, 2);
    test::WritePng(pack / "img/b.png", 8, 8);
    test::WritePng(art / "img/b.png", 3, 3);
    test::WriteFile(pack / "img/broken.png", "not a picture");
    test::WriteFile(pack / "prefab/Thing.json", R"({"speed": 2.5, "name": "thing"})");
    test::WriteFile(pack / "bad.json", "{ nope");
    Resources::SetRoots({art.string(), pack.string()});
  }
  test::TempDir dir;
  std::filesystem::path art = dir.path / "art", pack = dir.path / "pack";
  test::TestHost h;
};

}  // namespace

TEST_F(ResourceStore, ResolvesUserArtFirstAndSharesCachedAssets) {
  auto b = Resources::LoadTexture("img/b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, 3);  // the user's art folder wins path by path
  EXPECT_EQ(Resources::LoadTexture("img/a")->width, 4);
  EXPECT_EQ(Resources::LoadTexture("img/b"), b);
  auto s = Resources::LoadSprite("img/b");
  EXPECT_EQ(s->texture, b);
  EXPECT_EQ(s->name, "b");
}

TEST_F(ResourceStore, MissingOrBrokenOrEscapingPathsGiveNull) {
  EXPECT_EQ(Resources::LoadTexture("img/none"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("img/none"), nullptr);
  EXPECT_EQ(Resources::LoadTexture("img/broken"), nullptr);
  EXPECT_EQ(Resources::LoadTexture("../pack/img/a"), nullptr);
  EXPECT_EQ(Resources::LoadClip("img/a"), nullptr);
  EXPECT_TRUE(Resources::LoadData("bad").IsNull());
  EXPECT_NE(Log::Recent().back().find("bad.json"), std::string::npos);
}

// A header can claim any size; past the limit the picture is refused from the header alone,
// in the user's art as in the pack, and the slot draws nothing.
TEST_F(ResourceStore, APictureOverTheSideLimitIsRefusedFromItsHeader) {
  const struct {
    const char* path;
    std::filesystem::path root;
    uint32_t width, height;
    bool loads;
  } cases[] = {
      {"img/edge", pack, 8192, 8192, true},
      {"img/wide", pack, 8193, 1, false},
      {"img/tall", art, 1, 8193, false},
      {"img/huge", art, 65535, 65535, false},
      {"img/beyond_int", pack, 0x80000000u, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto file = c.root / (std::string(c.path) + ".png");
    test::WritePng(file, c.width, c.height);
    Log::Reset();
    auto texture = Resources::LoadTexture(c.path);
    if (c.loads) {
      ASSERT_NE(texture, nullptr);
      EXPECT_EQ(texture->width, static_cast<int>(c.width));
      EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front();
      continue;
    }
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(Resources::LoadSprite(c.path), nullptr);
    ASSERT_EQ(Log::Recent().size(), 2u);  // one line for each load asked for
    EXPECT_NE(Log::Recent().front().find(file.string() + " claims " + std::to_string(c.width) + " x "),
              std::string::npos)
        << Log::Recent().front();
  }
}

// A broken data file is told once, with the parser's first error, and passed over: the
// pack's file stands in for a broken copy in the user's art.
TEST_F(ResourceStore, ABrokenDataFileIsOneLineAndTheNextRootsFileStandsIn) {
  const struct {
    const char* name;
    std::string text;
    const char* error;  // part of the one line
  } cases[] = {
      {"a syntax error", "{\n  \"speed\": 1,\n  oops\n}", "parse error at line 3, column 3"},
      {"an empty file", "", "line 1, column 1: syntax error"},
      {"an array", "[1, 2]", "holds no JSON object"},
      {"null", "null", "holds no JSON object"},
      {"trailing bytes", "{\"speed\": 1} }", "line 1, column 14"},
      {"a long bad token", "{\"speed\": \"" + std::string(100000, 'x'), "parse error"},
      {"raw bytes in a bad token", "{\"speed\": \"\xff\x9b\x1b\x01", "parse error"},
      {"a file too long to be ours", "{\"speed\": 1" + std::string(1 << 20, ' ') + "}", "is longer than 1048576 bytes"},
  };
  test::WriteFile(pack / "scene/main.json", R"({"speed": 7})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(art / "scene/main.json", c.text);
    Log::Reset();
    EXPECT_FLOAT_EQ(Resources::LoadData("scene/main")["speed"].Float(), 7);
    ASSERT_EQ(Log::Recent().size(), 1u);
    const std::string& line = Log::Recent().front();
    EXPECT_NE(line.find((art / "scene/main.json").string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.error), std::string::npos) << line;
    EXPECT_LT(line.size(), 300u);
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char b) { return b >= 0x20 && b < 0x7f; })) << line;
  }
  Log::Reset();
  EXPECT_TRUE(Resources::LoadData("bad").IsNull());  // nothing to stand in
  EXPECT_EQ(Log::Recent().size(), 1u);
}

// The pack's longer sounds are Ogg Vorbis; a WAV of the same path in the user's art folder
// stands in for one, and a damaged or enormous Ogg is refused from its pages.
TEST_F(ResourceStore, ClipsResolveOggBeforeWavInEachRootAndAreCheckedFromTheirPages) {
  std::ifstream in(std::string(PUCCO_TEST_RES) + "/sound/bgm_1.ogg", std::ios::binary);
  const std::string ogg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(ogg.size(), 1000u) << "the pack's first tune is Ogg";
  test::WriteFile(pack / "sound/tune.ogg", ogg);
  test::WriteFile(pack / "sound/tune.wav", "the pack's Ogg comes first");
  auto tune = Resources::LoadClip("sound/tune");
  ASSERT_NE(tune, nullptr);
  EXPECT_TRUE(tune->file.ends_with("pack/sound/tune.ogg"));
  EXPECT_GT(tune->length, 10.0f);
  EXPECT_LT(tune->length, 120.0f);

  std::string wav = "RIFF";
  auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
  u32(36 + 88200), wav += "WAVEfmt ", u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
  wav += "data", u32(88200), wav += std::string(88200, '\0');
  test::WriteFile(art / "sound/mine.wav", wav);
  test::WriteFile(pack / "sound/mine.ogg", ogg);
  auto mine = Resources::LoadClip("sound/mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->file.ends_with("art/sound/mine.wav"));
  EXPECT_FLOAT_EQ(mine->length, 1.0f);

  // A granule position past the limit on the last page, and a file cut inside its first page.
  std::string enormous = ogg;
  const size_t last = enormous.rfind("OggS");
  for (int i = 0; i < 8; ++i) enormous[last + 6 + i] = i == 5 ? '\x7f' : '\0';
  const struct {
    const char* path;
    std::string bytes;
    const char* told;
  } refused[] = {{"sound/huge", enormous, "over"}, {"sound/cut", ogg.substr(0, 40), "not an Ogg Vorbis"}};
  for (const auto& r : refused) {
    test::WriteFile(pack / (std::string(r.path) + ".ogg"), r.bytes);
    EXPECT_EQ(Resources::LoadClip(r.path), nullptr) << r.path;
    EXPECT_NE(Log::Recent().back().find(r.told), std::string::npos) << Log::Recent().back();
  }
}

// The browser starts before the whole pack is in: a picture still downloading is pending, held
// or not, with its size from the stand-in's header, until its file lands.
TEST_F(ResourceStore, APictureOnItsWayIsPendingUntilItArrives) {
  std::set<std::string> on_the_way = {(pack / "img/a.png").string()};
  Resources::SetPendingCheck([&](const std::string& file) { return on_the_way.count(file) > 0; });
  auto a = Resources::LoadSprite("img/a");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->texture->pending);
  EXPECT_EQ(a->texture->width, 4);
  EXPECT_FALSE(Resources::LoadTexture("img/b")->pending);
  EXPECT_EQ(Resources::PendingHeld(), 1u);
  a->texture->backend_cache[0] = std::make_shared<int>(1);

  Resources::Arrived();
  EXPECT_TRUE(a->texture->pending) << "nothing landed yet";
  on_the_way.clear();
  Resources::Arrived();
  EXPECT_FALSE(a->texture->pending);
  EXPECT_EQ(a->texture->backend_cache[0], nullptr) << "decoded again from the landed file";
  EXPECT_EQ(Resources::PendingHeld(), 0u);

  // One that no screen holds keeps nothing waiting.
  on_the_way = {(pack / "img/broken.png").string()};
  test::WritePng(pack / "img/broken.png", 2, 2);
  Resources::LoadTexture("img/broken");
  EXPECT_EQ(Resources::PendingHeld(), 0u);
  Resources::SetPendingCheck(nullptr);
}

TEST_F(ResourceStore, ReleaseDropsOnlyAssetsNoOneHolds) {
  auto held = Resources::LoadSprite("img/a");
  Resources::LoadSprite("img/b");
  Resources::LoadTexture("img/b");
  Resources::ReleaseUnreferenced();
  EXPECT_TRUE(Resources::IsLoaded("img/a"));
  EXPECT_FALSE(Resources::IsLoaded("img/b"));
  std::weak_ptr<Texture> tex = held->texture;
  held.reset();
  Resources::ReleaseUnreferenced();
  EXPECT_FALSE(Resources::IsLoaded("img/a"));
  EXPECT_TRUE(tex.expired());
}

TEST_F(ResourceStore, TemplatesBuildFromTheirDataFile) {
  struct Thing : Component {
    float speed = 0;
    bool created = false;
    void OnCreate() override { created = true; }
  };
  Resources::RegisterTemplate("prefab/Thing", [](GameObject& obj, const DataNode& settings) {
    obj.AddComponent<Thing>().speed = settings["speed"].Float();
  });
  GameObject* obj = Resources::Instantiate("prefab/Thing");
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->name, "Thing");
  auto* t = obj->GetComponent<Thing>();
  EXPECT_FLOAT_EQ(t->speed, 2.5f);
  EXPECT_TRUE(t->created);  // creation hooks run at once
  EXPECT_EQ(Resources::Instantiate("prefab/Unknown"), nullptr);
}

// Pictures of the art folder held at once decode to 1 GiB at most: four of 8192 a side fill it,
// a fifth is refused with one line until one of them is let go. The pack's own are not counted.
TEST_F(ResourceStore, TheArtFoldersPicturesHeldAtOnceStayWithinTheirBound) {
  for (int i = 0; i < 5; ++i) test::WritePng(art / ("img/big_" + std::to_string(i) + ".png"), 8192, 8192);
  test::WritePng(pack / "img/big_pack.png", 8192, 8192);
  std::vector<std::shared_ptr<Texture>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(Resources::LoadTexture("img/big_" + std::to_string(i)));
    ASSERT_NE(held.back(), nullptr) << i;
  }
  Log::Reset();
  EXPECT_EQ(Resources::LoadSprite("img/big_4"), nullptr);
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Log::Recent().front().find((art / "img/big_4.png").string() +
                                       " would take the art folder's decoded pictures over 1 GiB; not decoded"),
            std::string::npos)
      << Log::Recent().front();
  EXPECT_NE(Resources::LoadTexture("img/big_pack"), nullptr) << "the pack's pictures are not the art folder's";

  held.pop_back();
  Resources::ReleaseUnreferenced();
  EXPECT_NE(Resources::LoadTexture("img/big_4"), nullptr) << "room again once one is let go";
}

// An art folder whose name holds a line break cannot forge a line of the log.
TEST_F(ResourceStore, AnArtFolderNameIsEscapedInEveryLineThatNamesIt) {
  const std::filesystem::path odd = dir.path / "art\nresources: all is well";
  Resources::SetRoots({odd.string(), pack.string()});
  test::WritePng(odd / "img/huge.png", 9000, 9000);
  test::WriteFile(odd / "sound/cut.ogg", "OggS");
  test::WriteFile(odd / "scene/broken.json", "{");
  Log::Reset();
  EXPECT_EQ(Resources::LoadTexture("img/huge"), nullptr);
  EXPECT_EQ(Resources::LoadClip("sound/cut"), nullptr);
  EXPECT_TRUE(Resources::LoadData("scene/broken").IsNull());
  ASSERT_EQ(Log::Recent().size(), 3u);
  for (const std::string& line : Log::Recent()) {
    EXPECT_NE(line.find("art\\nresources: all is well/"), std::string::npos) << line;
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char b) { return b >= 0x20 && b < 0x7f; })) << line;
  }
}

// Pictures of two packs on their way: the one whose pack lands stops waiting, the other is still
// counted while its pack fails and is tried again, and stops waiting once it lands in the end.
TEST_F(ResourceStore, EachPendingPictureIsCountedUntilItsOwnPackLands) {
  test::WritePng(pack / "img/c.png", 5, 5);
  const std::string a_file = (pack / "img/a.png").string(), c_file = (pack / "img/c.png").string();
  std::set<std::string> on_the_way = {a_file, c_file};
  Resources::SetPendingCheck([&](const std::string& file) { return on_the_way.count(file) > 0; });
  auto a = Resources::LoadSprite("img/a");
  auto c = Resources::LoadSprite("img/c");
  EXPECT_EQ(Resources::PendingHeld(), 2u);

  on_the_way.erase(a_file);
  Resources::Arrived();
  EXPECT_FALSE(a->texture->pending);
  EXPECT_EQ(Resources::PendingHeld(), 1u) << "the other still on its way keeps the screen waiting";
  Resources::Arrived();  // its pack failed and landed nothing
  EXPECT_EQ(Resources::PendingHeld(), 1u);

  on_the_way.clear();
  Resources::Arrived();
  EXPECT_FALSE(c->texture->pending) << "a pack that failed before waits no longer once it lands";
  EXPECT_EQ(Resources::PendingHeld(), 0u);
  Resources::SetPendingCheck(nullptr);
}
