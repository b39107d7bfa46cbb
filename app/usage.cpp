#include "app/usage.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/automation/script_runner.h"
#include "app/options.h"

namespace app {
namespace {

struct Row {
  std::string shown;
  std::string_view help;
};

// "  NAME ARGUMENTS   help", the help in one column.
void AddRows(std::string& text, const std::vector<Row>& rows) {
  size_t width = 0;
  for (const Row& row : rows) width = std::max(width, row.shown.size());
  for (const Row& row : rows) {
    text += "  " + row.shown;
    if (!row.help.empty()) text += std::string(width + 2 - row.shown.size(), ' ') + std::string(row.help);
    text += "\n";
  }
}

std::string Joined(std::string_view name, std::string_view arguments) {
  return arguments.empty() ? std::string(name) : std::string(name) + " " + std::string(arguments);
}

}  // namespace

std::string UsageText() {
  std::vector<Row> flags, commands;
  for (const Flag& f : Flags()) flags.push_back({Joined(f.name, f.argument), f.help});
  for (const ScriptCommand& c : ScriptRunner::Commands()) {
    commands.push_back({Joined(c.name, c.arguments), c.help});
    if (!c.other_arguments.empty()) commands.push_back({Joined(c.name, c.other_arguments), {}});
  }
  std::string text = "usage: pucco [flags]\n";
  AddRows(text, flags);
  text += "\nscript commands (--headless --script FILE), one a line, # starts a comment:\n";
  AddRows(text, commands);
  return text;
}

}  // namespace app
