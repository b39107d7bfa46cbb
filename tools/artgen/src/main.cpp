// artgen: draws the game's default art and sound pack.
//   artgen --out DIR               write the pack and DIR/manifest.txt
//   artgen --contact-sheet DIR     write review sheets of every picture
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "contact_sheet.hpp"
#include "generators.hpp"
#include "text.hpp"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: artgen [--out DIR] [--contact-sheet DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out, sheets;
  for (int i = 1; i < argc; ++i) {
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argv[i], "--out") == 0 && has_value) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--contact-sheet") == 0 && has_value) {
      sheets = argv[++i];
    } else {
      return Usage();
    }
  }
  if (out.empty() && sheets.empty()) return Usage();

  const auto start = std::chrono::steady_clock::now();
  artgen::Pack pack(out, !sheets.empty());
  using Generator = void (*)(artgen::Pack&);
  const Generator generators[] = {artgen::AddCreatures, artgen::AddLettering, artgen::AddDigits,
                                  artgen::AddHud,       artgen::AddDialogs,   artgen::AddBook,
                                  artgen::AddEnding,    artgen::AddScene,     artgen::AddSounds};
  // Each group is independent: draw them side by side.
  {
    std::vector<std::jthread> workers;
    for (int i = 0; i < static_cast<int>(std::size(generators)); ++i)
      workers.emplace_back([&pack, &generators, i] {
        artgen::Pack::BeginGenerator(i);
        generators[i](pack);
      });
  }
  pack.WriteManifest();
  // A text too small for a phone, or spilling out of its frame, fails the build.
  if (!artgen::ReportTextFaults()) return 1;
  std::size_t sheet_count = 0;
  if (!sheets.empty()) sheet_count = artgen::WriteContactSheets(pack, sheets).size();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("artgen: %zu images, %zu sounds, %zu contact sheets in %.2f s\n", pack.images(),
              pack.sounds(), sheet_count, seconds);
  return 0;
}
