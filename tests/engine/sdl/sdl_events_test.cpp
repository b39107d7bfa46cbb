#include "engine/sdl/sdl_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/device/device.h"

namespace engine {
namespace {

// A 540x960 window showing the 1080x1920 screen at half size.
class SdlEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Device::Reset();
  }
  void TearDown() override {
    Input::Reset();
    Device::Reset();
  }
  void Feed(const SDL_Event& e) { events.Feed(e, 540, 960, 1080, 1920); }
  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    Feed(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
    Feed(e);
  }
  void KeyUp(SDL_Keycode code, Uint32 type = SDL_KEYUP) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    Feed(e);
  }
  SdlEvents events;
};

TEST_F(SdlEventsTest, LeftMouseButtonIsThePrimaryButtonAtScreenPixels) {
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  Input::BeginFrame();
  EXPECT_TRUE(Input::ButtonDown());
  EXPECT_TRUE(Input::ButtonHeld());
  EXPECT_EQ(Input::Pointer(), (Vector2{540, 960}));

  Mouse(SDL_MOUSEMOTION, 135, 240);
  Input::BeginFrame();
  EXPECT_FALSE(Input::ButtonDown());
  EXPECT_TRUE(Input::ButtonHeld());
  EXPECT_EQ(Input::Pointer(), (Vector2{270, 1440}));

  Mouse(SDL_MOUSEBUTTONUP, 0, 960);
  Input::BeginFrame();
  EXPECT_TRUE(Input::ButtonReleased());
  EXPECT_FALSE(Input::ButtonHeld());
  EXPECT_EQ(Input::Pointer(), (Vector2{0, 0}));
}

TEST_F(SdlEventsTest, OtherButtonsAndMouseCopiesOfTouchesAreIgnored) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  Mouse(SDL_MOUSEMOTION, 10, 10, 0, SDL_TOUCH_MOUSEID);
  Input::BeginFrame();
  EXPECT_FALSE(Input::ButtonDown());
  EXPECT_EQ(Input::Pointer(), (Vector2{}));
}

TEST_F(SdlEventsTest, FirstFingerIsThePrimaryButtonAndOthersAreIgnored) {
  Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  Input::BeginFrame();
  EXPECT_TRUE(Input::ButtonDown());
  EXPECT_EQ(Input::Pointer(), (Vector2{540, 1440}));

  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
  Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
  Finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
  Input::BeginFrame();
  EXPECT_FALSE(Input::ButtonDown());
  EXPECT_FALSE(Input::ButtonReleased());
  EXPECT_TRUE(Input::ButtonHeld());
  EXPECT_EQ(Input::Pointer(), (Vector2{540, 1440}));

  Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
  Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
  Input::BeginFrame();
  EXPECT_TRUE(Input::ButtonReleased());
  EXPECT_EQ(Input::Pointer(), (Vector2{270, 960}));
}

// What the game sees in one frame: the button's edge or state, then the pointer.
std::string FrameState() {
  Vector2 p = Input::Pointer();
  const char* b = Input::ButtonDown() ? "down" : Input::ButtonReleased() ? "up" : Input::ButtonHeld() ? "held" : "-";
  return std::string(b) + " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// Events that arrive between two frames, however quick, reach the game one edge a frame.
TEST_F(SdlEventsTest, EveryPressAndReleaseGetsItsOwnFrame) {
  struct Event {
    Uint32 type;
    int x, y;  // window pixels; a finger's are scaled to the window
    SDL_FingerID finger = 1;  // each new touch gets a new one
  };
  struct Case {
    const char* name;
    std::vector<std::vector<Event>> batches;  // what arrives before each frame
    std::vector<std::string> frames;
  };
  const Event down{SDL_MOUSEBUTTONDOWN, 270, 480}, up{SDL_MOUSEBUTTONUP, 270, 480};
  const Case cases[] = {
      {"a quick click", {{down, up}}, {"down 540,960", "up 540,960", "- 540,960"}},
      {"press, release, press",
       {{{SDL_MOUSEBUTTONDOWN, 100, 100}, {SDL_MOUSEBUTTONUP, 100, 100}, {SDL_MOUSEBUTTONDOWN, 200, 200}}},
       {"down 200,1720", "up 200,1720", "down 400,1520", "held 400,1520"}},
      {"a drag released in its frame, each edge where it happened",
       {{{SDL_MOUSEMOTION, 10, 10}, {SDL_MOUSEBUTTONDOWN, 0, 0}, {SDL_MOUSEMOTION, 135, 240},
         {SDL_MOUSEBUTTONUP, 270, 480}, {SDL_MOUSEMOTION, 10, 10}}},
       {"down 0,1920", "up 540,960", "- 20,1900"}},
      {"a release and a new press while held", {{down}, {up, down}}, {"down 540,960", "up 540,960", "down 540,960"}},
      {"a finger's tap",
       {{{SDL_FINGERDOWN, 270, 480}, {SDL_FINGERUP, 270, 480}}},
       {"down 540,960", "up 540,960", "- 540,960"}},
      {"a click in each frame", {{down}, {up}, {down}, {up}}, {"down 540,960", "up 540,960", "down 540,960", "up 540,960"}},
      {"a second finger tap after the first",
       {{{SDL_FINGERDOWN, 270, 480, 1}}, {{SDL_FINGERUP, 270, 480, 1}}, {{SDL_FINGERDOWN, 100, 100, 2}},
        {{SDL_FINGERUP, 100, 100, 2}}},
       {"down 540,960", "up 540,960", "down 200,1720", "up 200,1720"}},
      {"two finger taps between two frames",
       {{{SDL_FINGERDOWN, 270, 480, 1}, {SDL_FINGERUP, 270, 480, 1}, {SDL_FINGERDOWN, 100, 100, 2},
         {SDL_FINGERUP, 100, 100, 2}}},
       {"down 540,960", "up 540,960", "down 200,1720", "up 200,1720", "- 200,1720"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input::Reset();
    events = SdlEvents{};
    std::vector<std::string> seen;
    for (size_t frame = 0; frame < c.frames.size(); ++frame) {
      if (frame < c.batches.size())
        for (const Event& e : c.batches[frame]) {
          if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP) Finger(e.type, e.finger, e.x / 540.0f, e.y / 960.0f);
          else Mouse(e.type, e.x, e.y);
        }
      Input::BeginFrame();
      seen.push_back(FrameState());
    }
    EXPECT_EQ(seen, c.frames);
  }
}

TEST_F(SdlEventsTest, AStallOfClicksNeverLeavesTheButtonHeld) {
  for (int i = 0; i < 100; ++i) {
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    Mouse(SDL_MOUSEMOTION, 200, 400);
    Mouse(SDL_MOUSEBUTTONUP, 270, 480);
  }
  int presses = 0, releases = 0;
  for (int frame = 0; frame < 300; ++frame) {
    Input::BeginFrame();
    presses += Input::ButtonDown();
    releases += Input::ButtonReleased();
  }
  EXPECT_GT(presses, 10);  // the queue holds more clicks than a hand makes in a stall
  EXPECT_EQ(presses, releases);
  EXPECT_FALSE(Input::ButtonHeld());
}

TEST_F(SdlEventsTest, KeyReleasesMapToEngineKeys) {
  struct Case {
    SDL_Keycode code;
    bool escape, space;
  };
  const Case cases[] = {{SDLK_ESCAPE, true, false},
                        {SDLK_AC_BACK, true, false},
                        {SDLK_SPACE, false, true},
                        {SDLK_a, false, false}};
  for (const Case& c : cases) {
    KeyUp(c.code);
    Input::BeginFrame();
    EXPECT_EQ(Input::KeyReleased(Key::Escape), c.escape) << SDL_GetKeyName(c.code);
    EXPECT_EQ(Input::KeyReleased(Key::Space), c.space) << SDL_GetKeyName(c.code);
  }
  KeyUp(SDLK_ESCAPE, SDL_KEYDOWN);
  Input::BeginFrame();
  EXPECT_FALSE(Input::KeyReleased(Key::Escape)) << "a press is not a release";
}

TEST_F(SdlEventsTest, ClosingTheWindowQuits) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Feed(e);
  EXPECT_TRUE(Device::quit_requested);
}

}  // namespace
}  // namespace engine
