// The saves of one frame are one commit, made after its hooks and sequences and before
// anything of it is drawn; writes that no save followed stay pending.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/scene.h"
#include "engine/host/host.h"
#include "engine/render/renderer.h"
#include "engine/store/preference_store.h"

namespace engine {
namespace {

// Keeps what was written apart from what was committed, and counts the commits.
struct TallyStore : PreferenceStore {
  std::map<std::string, int> pending, committed;
  int commits = 0;
  int GetInt(std::string_view key) override {
    auto it = pending.find(std::string(key));
    return it == pending.end() ? 0 : it->second;
  }
  std::string GetString(std::string_view) override { return {}; }
  bool HasKey(std::string_view key) override { return pending.count(std::string(key)) > 0; }
  void SetInt(std::string_view key, int value) override { pending[std::string(key)] = value; }
  void SetString(std::string_view, std::string_view) override {}
  void DeleteKey(std::string_view key) override { pending.erase(std::string(key)); }
  void Save() override {
    committed = pending;
    ++commits;
  }
  std::vector<std::pair<std::string, std::string>> Dump() override { return {}; }
};

// How many commits the store had made when the frame began to be drawn and when it was shown.
struct WatchingRenderer : Renderer {
  const TallyStore* store = nullptr;
  int at_draw = -1, at_present = -1;
  void BeginFrame(int, int, Color) override { at_draw = store->commits; }
  void DrawSprite(const Texture&, float, float, float, float, float, bool, bool, Color) override {}
  void DrawGui(const Texture&, Rect, Color) override {}
  bool Capture(const std::string&, std::string&) override { return false; }
  void Present() override { at_present = store->commits; }
  bool draws_pixels() const override { return false; }
};

// Saves from a frame hook, a sequence and, when asked, the GUI pass.
struct Saver : Component {
  bool save_in_frame = false, write_only = false, save_in_gui = false;
  Sequence SaveNextFrame() {
    co_await NextFrame();
    Prefs::SetInt("from a sequence", 3);
    Prefs::Save();
  }
  void OnFrame() override {
    if (write_only) Prefs::SetInt("unsaved", 9);
    if (!save_in_frame) return;
    for (int i = 1; i <= 2; ++i) {
      Prefs::SetInt("meal " + std::to_string(i), i);
      Prefs::Save();
    }
  }
  void OnGuiPass() override {
    if (!save_in_gui) return;
    Prefs::SetInt("from the gui", 4);
    Prefs::Save();
  }
};

class FrameSaves : public ::testing::Test {
 protected:
  FrameSaves() {
    renderer.store = &store;
    Prefs::Use(&store);
    saver = &host.scene().Create("saver").AddComponent<Saver>();
    host.Frame(1.0 / 60);  // scene start
  }
  ~FrameSaves() override { Prefs::Use(nullptr); }

  TallyStore store;
  WatchingRenderer renderer;
  SimulatedMixer mixer;
  Host host{renderer, mixer};
  Saver* saver = nullptr;
};

}  // namespace

TEST_F(FrameSaves, TheFramesSavesAreOneCommitMadeBeforeItIsDrawn) {
  saver->save_in_frame = true;
  saver->StartSequence(saver->SaveNextFrame());
  host.Frame(1.0 / 60);
  EXPECT_EQ(store.commits, 1);
  EXPECT_EQ(renderer.at_draw, 1);
  EXPECT_EQ(store.committed, (std::map<std::string, int>{{"from a sequence", 3}, {"meal 1", 1}, {"meal 2", 2}}));
  saver->save_in_frame = false;
  host.Frame(1.0 / 60);
  EXPECT_EQ(store.commits, 1) << "a frame without a save commits nothing";
}

TEST_F(FrameSaves, WritesThatNoSaveFollowedStayPendingUntilASaveComes) {
  saver->write_only = true;
  host.Frame(1.0 / 60);
  EXPECT_EQ(store.commits, 0);
  EXPECT_EQ(store.pending.count("unsaved"), 1u);
  saver->write_only = false;
  saver->save_in_frame = true;
  host.Frame(1.0 / 60);
  EXPECT_EQ(store.commits, 1);
  EXPECT_EQ(store.committed.count("unsaved"), 1u);
}

TEST_F(FrameSaves, ASaveOfTheGuiPassIsCommittedBeforeTheFrameIsShown) {
  saver->save_in_gui = true;
  host.Frame(1.0 / 60);
  EXPECT_EQ(renderer.at_draw, 0);
  EXPECT_EQ(renderer.at_present, 1);
  EXPECT_EQ(store.committed.count("from the gui"), 1u);
}

TEST_F(FrameSaves, ASaveOutsideAFrameCommitsAtOnce) {
  Prefs::SetInt("set by automation", 1);
  Prefs::Save();
  EXPECT_EQ(store.commits, 1);
  EXPECT_EQ(store.committed.count("set by automation"), 1u);
}

}  // namespace engine
