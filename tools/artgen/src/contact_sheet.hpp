#pragma once
// Review sheets: every picture of a group on labelled tiles.
#include <filesystem>

#include "pack.hpp"

namespace artgen {

// Writes DIR/<group>_<page>.png for each group of the pack; returns the files written.
std::vector<std::filesystem::path> WriteContactSheets(const Pack& pack, const std::filesystem::path& dir);

}  // namespace artgen
