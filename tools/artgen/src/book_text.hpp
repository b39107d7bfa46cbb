#pragma once
// Names and notes of every form, as the collection book tells them.
#include "lang.hpp"

namespace artgen {

struct FormText {
  Words name;
  Words note;
};

// By form index (level + 8 * line, then the rare forms); index 8 repeats 0.
const FormText& BookText(int form);
// The hint of a rare form not met yet, one per creature line.
const Words& RareHint(int line);

}  // namespace artgen
