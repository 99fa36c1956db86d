#include "triangulation/menu_screen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorvex::triangulation {
namespace {

// A screen record as it stands in its columns: the bold escapes take no room on the screen.
std::string plain(const std::string& record) {
  std::string text;
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (record[i] == '\x1b') {
      i = record.find('m', i);  // ESC "[1m" or ESC "[0m"
      if (i == std::string::npos) break;
      continue;
    }
    text += record[i];
  }
  return text;
}

std::string line_of(const TriangulationMenu& menu, std::string_view command) {
  for (const std::string& record : menu_screen(menu)) {
    const std::string text = plain(record);
    if (text.compare(1, command.size(), command) == 0) return text;
  }
  return "";
}

TEST(TriangulationMenuScreen, ValuesStandInTheirColumnsWithTheirTrailingBlanks) {
  TriangulationMenu menu;
  menu.input_name = std::string(30, 'I') + "JKLMNOP";
  menu.grouping = Grouping::first;
  menu.selection.types = {'B', 'A', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  // Columns count the carriage-control character as column 1.
  struct Case {
    std::string_view command;
    std::size_t column;
    std::string value;  // from that column to the end of the record
  };
  const Case cases[] = {
      {"Input", 49, std::string(30, 'I') + "JKLM"},
      {"TYpe", 48, " B A" + std::string(16, ' ')},
      {"Group", 46, "(FIRST/PREVIOUS bearing)  FIRST   "},
      {"Return", 15, "- RETURN TO MAIN MENU "},
      {"Output", 49, "NOT ESTABLISHED"},
  };
  for (const Case& c : cases) {
    const std::string text = line_of(menu, c.command);
    ASSERT_GE(text.size(), c.column) << c.command;
    EXPECT_EQ(text.substr(c.column - 1), c.value) << c.command;
  }
}

}  // namespace
}  // namespace quorvex::triangulation
