#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "tests/support/test_host.h"

using namespace engine;

namespace {

std::vector<std::string> trace;

struct Probe : Component {
  std::string tag;
  explicit Probe(std::string t) : tag(std::move(t)) {}
  void OnCreate() override { trace.push_back(tag + ":create"); }
  void OnSceneStart() override { trace.push_back(tag + ":start"); }
  void OnFrame() override { trace.push_back(tag + ":frame"); }
  void OnGuiPass() override { trace.push_back(tag + ":gui"); }
};

// Records where in the frame each wait resumes.
struct Waiter : Component {
  Sequence Run() {
    trace.push_back("seq:begin");
    co_await NextFrame();
    trace.push_back("seq:next");
    co_await EndOfFrame();
    trace.push_back("seq:end-of-frame");
    co_await WaitSeconds(0.05f);
    trace.push_back("seq:seconds");
  }
  void OnFrame() override { trace.push_back("waiter:frame"); }
  void OnGuiPass() override { trace.push_back("waiter:gui"); }
};

class FrameLoop : public ::testing::Test {
 protected:
  void SetUp() override { trace.clear(); }
  test::TestHost h;
};

}  // namespace

TEST_F(FrameLoop, CreationHooksBeforeSceneStartsThenFramesThenGui) {
  Scene& s = h.scene();
  s.BeginBuild();
  s.Create("a").AddComponent<Probe>("a");
  s.Create("b").AddComponent<Probe>("b");
  EXPECT_TRUE(trace.empty());  // creation hooks wait for the whole scene
  s.EndBuild();
  h.Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a:create", "b:create", "a:start", "b:start", "a:frame",
                                             "b:frame", "a:gui", "b:gui"}));
}

TEST_F(FrameLoop, InactiveAndDisabledComponentsSkipHooksUntilActive) {
  Scene& s = h.scene();
  auto& obj = s.Create("a");
  auto& p = obj.AddComponent<Probe>("a");
  obj.SetActive(false);
  h.Frames(1);
  EXPECT_EQ(trace, std::vector<std::string>{"a:create"});
  obj.SetActive(true);
  p.enabled = false;
  h.Frames(1);
  p.enabled = true;
  h.Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a:create", "a:start", "a:frame", "a:gui"}));
}

TEST_F(FrameLoop, SequenceWaitsResumeAtTheirStepsOfTheFrame) {
  auto& w = h.scene().Create("w").AddComponent<Waiter>();
  h.Frames(1);  // scene start
  trace.clear();
  w.StartSequence(w.Run());
  EXPECT_EQ(trace, std::vector<std::string>{"seq:begin"});  // ran at once up to its first wait
  trace.clear();
  h.Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"waiter:frame", "seq:next", "waiter:gui",
                                             "seq:end-of-frame"}));
  trace.clear();
  h.Frames(2, 0.02f);  // 0.04 s: not yet
  EXPECT_EQ(trace, (std::vector<std::string>{"waiter:frame", "waiter:gui", "waiter:frame",
                                             "waiter:gui"}));
  trace.clear();
  h.Frames(1, 0.02f);
  EXPECT_EQ(trace, (std::vector<std::string>{"waiter:frame", "seq:seconds", "waiter:gui"}));
  EXPECT_EQ(h.scene().sequences().live_count(), 0u);
}

TEST_F(FrameLoop, TimeScaleZeroFreezesTimedWaitsButNotFrameWaits) {
  struct Counter : Component {
    int next = 0, end = 0, seconds = 0;
    Sequence EveryFrame() {
      for (;;) {
        co_await NextFrame();
        ++next;
        co_await EndOfFrame();
        ++end;
      }
    }
    Sequence Timed() {
      co_await WaitSeconds(0.05);
      ++seconds;
    }
  };
  auto& c = h.scene().Create("c").AddComponent<Counter>();
  h.Frames(1);
  Time::time_scale = 0;
  c.StartSequence(c.EveryFrame());
  c.StartSequence(c.Timed());
  h.Frames(600);
  EXPECT_EQ(c.seconds, 0);
  EXPECT_EQ(c.next, 600);
  EXPECT_EQ(c.end, 600);
  EXPECT_FLOAT_EQ(Time::frame_time, 0);
  Time::time_scale = 1;  // frozen, not lost: it ends three frames after time runs again
  h.Frames(2);
  EXPECT_EQ(c.seconds, 0);
  h.Frames(1);
  EXPECT_EQ(c.seconds, 1);
}

// A wait of N frames' length ends in its Nth frame, wherever it starts and however
// long the game has run.
TEST_F(FrameLoop, TimedWaitsEndInTheFirstFrameThatReachesThem) {
  struct Timer : Component {
    bool done = false;
    Sequence Run(double s) {
      co_await WaitSeconds(s);
      done = true;
    }
  };
  struct Case {
    const char* name;
    double clock;  // game time when the run begins
    double seconds;
    int frames;
  };
  const Case cases[] = {
      {"three seconds from the start", 0, 3, 180},
      {"a twentieth of a second", 0, 0.05, 3},
      {"a float tenth", 0, 0.1f, 6},
      {"three seconds after 146 hours", 146 * 3600.0 + 0.3, 3, 180},
      {"a twentieth after 146 hours", 146 * 3600.0 + 0.3, 0.05, 3},
      {"a twentieth after a year", 365 * 86400.0 + 0.7, 0.05, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::time = c.clock;
    auto& t = h.scene().Create(c.name).AddComponent<Timer>();
    for (int start = 0; start < 60; ++start) {  // every phase of a second's frames
      SCOPED_TRACE(start);
      t.done = false;
      t.StartSequence(t.Run(c.seconds));
      int frames = 0;
      while (!t.done && frames <= c.frames) {
        h.Frames(1);
        ++frames;
      }
      if (frames != c.frames) {
        ADD_FAILURE() << (frames > c.frames ? "still waiting after " : "ended after ") << frames << " frames, not "
                      << c.frames;
        break;
      }
      h.Frames(start % 7);
    }
  }
}

TEST_F(FrameLoop, WaitZeroSecondsMeansNextFrameAndStepIsCapped) {
  struct Zero : Component {
    int steps = 0;
    Sequence Run() {
      co_await WaitSeconds(0);
      ++steps;
    }
  };
  auto& z = h.scene().Create("z").AddComponent<Zero>();
  z.StartSequence(z.Run());
  EXPECT_EQ(z.steps, 0);
  h.Frames(1, 5.0f);
  EXPECT_EQ(z.steps, 1);
  EXPECT_FLOAT_EQ(Time::frame_time, Time::MAX_STEP);
}

TEST_F(FrameLoop, SequencesDieWithTheirComponentAndNestedSequencesRunInside) {
  struct Nest : Component {
    std::vector<int>* log;
    Sequence Inner(int v) {
      co_await NextFrame();
      log->push_back(v);
    }
    Sequence Outer() {
      co_await Inner(1);
      co_await Inner(2);
      log->push_back(3);
      co_await WaitSeconds(100);
      log->push_back(4);
    }
  };
  std::vector<int> log;
  auto& obj = h.scene().Create("n");
  auto& n = obj.AddComponent<Nest>();
  n.log = &log;
  n.StartSequence(n.Outer());
  h.Frames(3);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  h.scene().Destroy(obj);
  h.Frames(1);
  EXPECT_EQ(h.scene().Find("n"), nullptr);
  EXPECT_EQ(h.scene().sequences().live_count(), 0u);
  h.Frames(1, 0.1f);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST_F(FrameLoop, NativeMessagesWaitForTheDeliveryStepAndSendMessageRunsAtOnce) {
  struct Receiver : Component {
    std::vector<std::string>* log;
    void OnCreate() override {
      OnMessage("ping", [this](const std::string& a) { log->push_back("ping " + a); });
    }
    void OnFrame() override { log->push_back("frame"); }
  };
  std::vector<std::string> log;
  auto& r = h.scene().Create("rx").AddComponent<Receiver>();
  r.log = &log;
  h.Frames(1);
  log.clear();
  h.scene().QueueNativeMessage("rx", "ping", "late");
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(h.scene().SendMessage("rx", "ping", "now"));
  EXPECT_FALSE(h.scene().SendMessage("rx", "pong"));
  EXPECT_FALSE(h.scene().SendMessage("nobody", "ping"));
  h.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"ping now", "ping late", "frame"}));
}
