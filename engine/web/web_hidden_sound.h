#pragma once
// A page the player has left (another tab, the phone's home screen) plays no sound: the
// browser's sound output is held while the page is hidden and goes on where it stopped when it
// is shown again. What the game plays and its sound switch stay as they are.
namespace engine {

class WebHiddenSound {
 public:
  // Once the mixer has opened SDL's sound output; a page hidden already goes quiet at once.
  static void Install();
};

}  // namespace engine
