#include "app/automation/line_reader.h"

namespace app {

LineRead ReadLine(std::istream& in, std::string& line, size_t max) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!in.good() || !buffer) return LineRead::End;
  for (bool any = false;; any = true) {
    int c = 0;
    try {
      c = buffer->sbumpc();
    } catch (...) {  // a file that opens and then cannot be read
      in.setstate(std::ios::badbit);
      return LineRead::End;
    }
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return any ? LineRead::Line : LineRead::End;
    }
    if (c == '\n') return LineRead::Line;
    if (line.size() == max) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace app
