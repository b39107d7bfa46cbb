#pragma once
// Programs the start-up and memory figures run as processes of their own, as a player starts
// the game: in a window of SDL's dummy video driver, which can save every presented frame.
#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

struct Child {
  pid_t pid = -1;
  int output = -1;  // its standard output, to read; -1 when not kept
};

// Starts `argv` in `folder` with the dummy video driver, or with the video settings of `video`
// ("SDL_VIDEODRIVER=x11", "DISPLAY=:5") when given; `save_frames` makes the dummy driver write
// each presented frame there as a BMP file. Standard error goes nowhere.
Child Spawn(const std::vector<std::string>& argv, const std::string& folder, bool save_frames, bool keep_output,
            const std::vector<std::string>& video = {});
// Seconds from just before the start of `argv` to the creation of its first frame file; the
// process is killed then. A negative number when no frame came within `timeout` seconds.
double SecondsToFirstFrame(const std::vector<std::string>& argv, const std::string& folder, double timeout);
// The same on an X display whose screen is black and whose pixels are in the file `framebuffer`
// (32 bits each, at the file's end, `screen_w` wide): seconds to the first pixel that is not
// black in the middle of the screen, where the window opens; the screen is black again after.
double SecondsToFirstPixels(const std::vector<std::string>& argv, const std::string& folder,
                            const std::vector<std::string>& video, const std::string& framebuffer, int screen_w,
                            int screen_h, double timeout);
// Runs `argv` to its end and returns what it printed.
std::string Output(const std::vector<std::string>& argv, const std::string& folder,
                   const std::vector<std::string>& video = {});
void Kill(const Child& child);
// The path of this program, to start it again as a child.
std::string SelfExe();

}  // namespace bench
