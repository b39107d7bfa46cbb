// The README's lists of flags and of script commands say what the command line's own tables
// hold: the same names, spelt with the same arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/automation/script_runner.h"
#include "app/options.h"

namespace {

// Each test turns one README table and the matching table in the program into sets of "name
// arguments" strings and compares them whole, so an entry missing on either side fails. Row order
// and repeats don't count. The README is found from this source file's path, three levels up, so a
// relative __FILE__ has to resolve from the working directory.
std::string Readme() {
  const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  std::ifstream in(root / "README.md");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The code spans in the first column of the table under `heading`, each "\|" read as "|".
std::vector<std::string> FirstColumn(const std::string& readme, const std::string& heading) {
  std::vector<std::string> spans;
  // The heading must fill its whole line. If it isn't found, the empty result makes the comparison
  // fail against a table with entries.
  const size_t at = readme.find("\n" + heading + "\n");
  if (at == std::string::npos) return spans;
  std::istringstream lines(readme.substr(at + heading.size() + 2));
  bool in_table = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] != '|') {
      if (in_table) break;
      continue;
    }
    in_table = true;
    // Starts past the row's leading bar; the cell ends at the first bar with no backslash before
    // it.
    size_t end = 1;
    while (end < line.size() && !(line[end] == '|' && line[end - 1] != '\\')) ++end;
    const std::string cell = line.substr(1, end - 1);
    for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
      const size_t close = cell.find('`', open + 1);
      std::string span = cell.substr(open + 1, close - open - 1);
      for (size_t bar; (bar = span.find("\\|")) != std::string::npos;) span.erase(bar, 1);
      spans.push_back(span);
      open = close + 1;
    }
  }
  return spans;
}

// A name without arguments gets no trailing space, to match its bare code span.
std::string Joined(std::string_view name, std::string_view arguments) {
  return arguments.empty() ? std::string(name) : std::string(name) + " " + std::string(arguments);
}

}  // namespace

TEST(ReadmeLists, TheFlagsAreTheCommandLinesTable) {
  std::set<std::string> listed;
  // A row may name flags that go together, as `--headless --script FILE`.
  for (const std::string& span : FirstColumn(Readme(), "## Flags"))
    for (size_t from = 0; from < span.size();) {
      // "--headless --script FILE" splits at index 10 into "--headless" and, from 11, "--script
      // FILE"; an argument stays with its flag.
      const size_t next = span.find(" --", from);
      listed.insert(span.substr(from, next - from));
      from = next == std::string::npos ? span.size() : next + 1;
    }
  std::set<std::string> table;
  for (const app::Flag& flag : app::Flags()) table.insert(Joined(flag.name, flag.argument));
  EXPECT_EQ(listed, table);
}

TEST(ReadmeLists, TheScriptCommandsAreTheRunnersTable) {
  const std::vector<std::string> spans = FirstColumn(Readme(), "## Headless automation");
  const std::set<std::string> listed(spans.begin(), spans.end());
  std::set<std::string> table;
  for (const app::ScriptCommand& command : app::ScriptRunner::Commands()) {
    table.insert(Joined(command.name, command.arguments));
    // A command with a second form needs both spellings in the README.
    if (!command.other_arguments.empty()) table.insert(Joined(command.name, command.other_arguments));
  }
  EXPECT_EQ(listed, table);
}
