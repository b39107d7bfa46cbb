#include "game/platform/web_mediator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "tests/support/game_fixture.h"

using game::WebMediator;

namespace {

class Bridge : public test::GameFixture {
 protected:
  // Only prepares the options and the file; each test calls Start itself, because platform and
  // settings have to be in place before the game starts.
  void SetUp() override {
    options.art_dir = (dir.path / "art").string();
    // Settings a build would configure; banner and interstitial units left unset.
    test::WriteFile(dir.path / "art/WebMediator.json", R"({
      "log_tag": "tag", "publisher_id": "pub", "privacy_policy_url": "https://example.com/privacy",
      "android": {"app": "app-id", "video": "video-id"}, "object_name": "Manager"})");
  }
  // Compares whole lines, so a line that carries a time stamp does not match and has to be checked
  // by its beginning.
  bool Logged(const std::string& line) {
    for (auto& l : engine::Log::Recent())
      if (l == line) return true;
    return false;
  }
};

}  // namespace

TEST_F(Bridge, NativeModeInstallsOnceAndCallsTheActivityByName) {
  options.platform = engine::Platform::Android;  // a phone: the bridge talks to the activity
  Start();
  EXPECT_EQ(WebMediator::GetPrivacyPolicy(), "");  // before installation
  Frames(1);  // the main controller installs the bridge at scene start
  WebMediator::Install(true);  // later installs change nothing
  // The second install neither switches the mode nor adds another WebMediator object.
  EXPECT_FALSE(WebMediator::no_native);
  EXPECT_EQ(scene().FindAll("WebMediator").size(), 1u);
  ASSERT_GE(activity.calls.size(), 1u);
  EXPECT_EQ(activity.calls[0].method, "Init");
  // The order is fixed: tag, publisher, four platform ids, policy address, object name. The two
  // ids missing from the file arrive as empty strings, so the later arguments keep their places.
  EXPECT_EQ(activity.calls[0].args,
            (std::vector<std::string>{"tag", "pub", "app-id", "", "", "video-id",
                                      "https://example.com/privacy", "Manager"}));

  struct Case {
    std::function<void()> call;
    std::vector<std::string> methods;
  };
  // A report mail is sent as a series of calls: one to begin the list, one per path, one to post.
  // Two paths give four calls, and an empty list still gives the first and the last.
  const Case cases[] = {
      {[] { WebMediator::ShowBanner(); }, {"showBanner"}},
      {[] { WebMediator::RemoveBanner(); }, {"removeBanner"}},
      {[] { WebMediator::LoadVideo(); }, {"loadVideo"}},
      {[] { WebMediator::PlayVideo(); }, {"showVideo"}},
      {[] { WebMediator::LoadInterstitial(); }, {"loadInterstitial"}},
      {[] { WebMediator::ShowInterstitial(); }, {"showInterstitial"}},
      {[] { WebMediator::SetConsentForm(); }, {"setConsentForm"}},
      {[] { WebMediator::Quit(); }, {"quit"}},
      {[] { WebMediator::DoTweet("hello", "/tmp/shot.png"); }, {"doTweet"}},
      {[] { WebMediator::SaveGallery("/tmp/shot.png"); }, {"doSaveGallery"}},
      {[] { WebMediator::PostReportMail({}); }, {"initFilePathData", "postReportMail"}},
      {[] { WebMediator::PostReportMail({"a.log", "b.log"}); },
       {"initFilePathData", "addFilePathData", "addFilePathData", "postReportMail"}},
      {[] { EXPECT_FALSE(WebMediator::ChkAmazon()); }, {"chkAmazon"}},
  };
  for (const Case& c : cases) {
    // Drops the calls recorded so far, Init among them, so the comparison sees this case alone.
    activity.calls.clear();
    c.call();
    std::vector<std::string> methods;
    for (auto& call : activity.calls) methods.push_back(call.method);
    EXPECT_EQ(methods, c.methods);
  }
  activity.calls.clear();
  WebMediator::PostReportMail({"a.log", "b.log"});
  // Index 0 is initFilePathData, so the paths start at index 1, in the order given.
  EXPECT_EQ(activity.calls[1].args, std::vector<std::string>{"a.log"});
  EXPECT_EQ(activity.calls[2].args, std::vector<std::string>{"b.log"});
  activity.calls.clear();
  WebMediator::DoTweet("hello", "/tmp/shot.png");
  EXPECT_EQ(activity.calls[0].args, (std::vector<std::string>{"hello", "/tmp/shot.png"}));

  activity.eea = true;
  EXPECT_TRUE(WebMediator::IsEEA());
  EXPECT_EQ(WebMediator::GetVersion(), "9.9");
  EXPECT_EQ(WebMediator::GetPrivacyPolicy(), "https://example.com/privacy");
  // Native mode waits for the activity: nothing imitates its callbacks.
  Seconds(1);
  EXPECT_FALSE(Logged("videoAdPlayed"));
}

TEST_F(Bridge, NoNativeModeLogsAndImitatesTheCallbacks) {
  Start();
  Frames(1);  // the desktop has no activity: the bridge is installed without it
  EXPECT_TRUE(WebMediator::no_native);
  EXPECT_TRUE(activity.calls.empty());
  bool installed = false;
  for (auto& l : engine::Log::Recent()) installed |= l.starts_with("InstallPlatform t:");
  EXPECT_TRUE(installed);

  WebMediator::LoadVideo();  // answered within the call
  // Reading the last line works without running a frame because this callback is logged before
  // LoadVideo returns.
  EXPECT_EQ(engine::Log::Recent().back(), "videoAdLoaded");

  WebMediator::PlayVideo();
  Frames(5);  // 0.083 s
  EXPECT_FALSE(Logged("videoAdPlayed"));
  // Seven frames make 0.117 s, so the delay is pinned between that and the 0.083 s above.
  Frames(2);
  EXPECT_TRUE(Logged("videoAdPlayed"));

  WebMediator::LoadInterstitial();
  EXPECT_TRUE(engine::Log::Recent().back().starts_with("no_native: LoadInterstitial t:"));
  Seconds(0.2f);
  EXPECT_TRUE(Logged("interstitialAdLoaded <Call From Native.>"));

  // Without an activity to ask, the answer is false.
  EXPECT_FALSE(WebMediator::IsEEA());
  WebMediator::ShowBanner();
  WebMediator::SetConsentForm();
  EXPECT_TRUE(activity.calls.empty());

  // With the time scale at 0 the delayed callbacks never come.
  engine::Time::time_scale = 0;
  // The delays run on scaled game time, so three seconds of frames at scale 0 bring them no
  // nearer.
  WebMediator::ShowInterstitial();
  Seconds(3);
  EXPECT_FALSE(Logged("interstitialAdShowed <Call From Native.>"));
}

// Without the activity each request logs its own line, if any, and answers with the callback the
// activity would send: within the call where the game relies on it, else 0.1 s of game time later.
TEST_F(Bridge, NoNativeRequestsLogAndAnswerEachAsTheActivityWould) {
  Start();
  Frames(1);
  struct Case {
    const char* name;
    void (*call)();
    const char* log;     // or null
    const char* answer;  // the receiver's log line of the callback, or null
    bool at_once;
  };
  const Case cases[] = {
      {"ShowInterstitial", WebMediator::ShowInterstitial, "no_native: ShowInterstitial",
       "interstitialAdShowed <Call From Native.>", false},
      {"LoadInterstitial", WebMediator::LoadInterstitial, "no_native: LoadInterstitial",
       "interstitialAdLoaded <Call From Native.>", false},
      {"PlayVideo", WebMediator::PlayVideo, nullptr, "videoAdPlayed", false},
      {"LoadVideo", WebMediator::LoadVideo, nullptr, "videoAdLoaded", true},
      {"ShowBanner", WebMediator::ShowBanner, nullptr, nullptr, false},
      {"RemoveBanner", WebMediator::RemoveBanner, nullptr, nullptr, false},
      {"SetConsentForm", WebMediator::SetConsentForm, "SetContentForm...", nullptr, false},
  };
  // A stamped line loses its " t:" and the millisecond.
  auto lines = [] {
    std::vector<std::string> out;
    for (const std::string& l : engine::Log::Recent()) out.push_back(l.substr(0, l.rfind(" t:")));
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::Reset();
    c.call();
    std::vector<std::string> expected;
    if (c.log) expected.push_back(c.log);
    if (c.answer && c.at_once) expected.push_back(c.answer);
    EXPECT_EQ(lines(), expected);
    Frames(5);  // 0.083 s: a later answer has not come yet
    EXPECT_EQ(lines(), expected);
    Frames(2);
    if (c.answer && !c.at_once) expected.push_back(c.answer);
    EXPECT_EQ(lines(), expected);
  }
  EXPECT_TRUE(activity.calls.empty());
}

// Settings of another kind than text are read as empty, and all of them are named in one line.
TEST_F(Bridge, SettingsOfAnotherKindAreOneLineAndReadAsEmpty) {
  test::WriteFile(dir.path / "art/WebMediator.json", R"({
    "log_tag": 7, "publisher_id": "pub", "privacy_policy_url": ["https://example.com"],
    "android": {"app": "app-id", "video": {"id": 1}}, "ios": "none", "object_name": "Manager"})");
  options.platform = engine::Platform::Android;
  Start();
  Frames(1);
  ASSERT_GE(activity.calls.size(), 1u);
  // Each value of the wrong kind becomes an empty string in its own place, while its sound
  // neighbours "pub", "app-id" and "Manager" still get through.
  EXPECT_EQ(activity.calls[0].args,
            (std::vector<std::string>{"", "pub", "app-id", "", "", "", "", "Manager"}));
  int lines = 0;
  for (auto& l : engine::Log::Recent()) {
    if (!l.starts_with("WebMediator: ")) continue;
    ++lines;
    // Nested settings are named by their path. The list includes ios although the platform is
    // Android, and leaves out the ids that are simply absent, since a missing setting is no error.
    EXPECT_NE(l.find("read as empty: log_tag, privacy_policy_url, android.video, ios"), std::string::npos) << l;
  }
  EXPECT_EQ(lines, 1);
}

// A settings file that does not parse is named in one line of plain text, whatever bytes it holds.
TEST_F(Bridge, ABrokenSettingsFileIsOneLineOfPlainText) {
  // The string never closes, so parsing fails, and the bytes in it would spoil a log line if they
  // were copied as they are.
  test::WriteFile(dir.path / "art/WebMediator.json", "{\"log_tag\": \"\xff\x1b[2J\x9b\x01\n");
  options.platform = engine::Platform::Android;
  Start();
  Frames(1);
  int lines = 0;
  for (auto& l : engine::Log::Recent()) {
    if (l.find("WebMediator.json") == std::string::npos) continue;
    ++lines;
    // Accepts 0x20 to 0x7e. A byte of 0x80 or more fails whether char is signed or not: it is
    // either negative or too large.
    EXPECT_TRUE(std::all_of(l.begin(), l.end(), [](char b) { return b >= 0x20 && b < 0x7f; })) << l;
  }
  EXPECT_EQ(lines, 1);
  ASSERT_GE(activity.calls.size(), 1u);
  // Index 7 is the object name, which the broken file does not contain.
  EXPECT_EQ(activity.calls[0].args[7], "Manager") << "the pack's settings stand in";
}
