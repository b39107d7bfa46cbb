#pragma once
// Each group of the pack is drawn by one generator.
#include "pack.hpp"

namespace artgen {

void AddCreatures(Pack& pack);
void AddLettering(Pack& pack);
void AddDigits(Pack& pack);
void AddHud(Pack& pack);
void AddDialogs(Pack& pack);
void AddBook(Pack& pack);
void AddEnding(Pack& pack);
void AddScene(Pack& pack);
void AddSounds(Pack& pack);

}  // namespace artgen
