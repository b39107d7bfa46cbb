#pragma once
// The pack's pictures that arrive after the start: packs.js downloads them, the store asks it
// which files are still stand-ins, and the frame loop holds a screen that would show one.
namespace engine {

class WebPacks {
 public:
  // Gives the store the page's answer to "is this file still on its way?".
  static void Install();
  // The other packs follow the first frame, so that they do not delay it.
  static void StartLater();
  // Shows or hides the page's sign that the screen waits for its pictures; a change only.
  static void ShowWaiting(bool waiting);

 private:
  static inline bool shown_ = false;
};

}  // namespace engine
