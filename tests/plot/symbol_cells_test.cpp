#include "plot/symbol_cells.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "io/console.hpp"
#include "io/units.hpp"
#include "records/point_table.hpp"

namespace quorvex::plot {
namespace {

class CellDictionaryTest : public ::testing::Test {
 protected:
  io::ScriptedInput keyboard{""};
  io::CapturedOutput screen;
  io::Console console{keyboard, screen};
  io::Units units{console};
};

// The point table that the plot menu lends holds 4001 nodes, chained in order, and starts out
// (all zero) as a dictionary still to be emptied.
TEST_F(CellDictionaryTest, ThePointTableHolds4001Nodes) {
  records::PointTable table;
  CellDictionary dict(units, table.storage());
  EXPECT_EQ(dict.NSIZE(), 16008);
  EXPECT_TRUE(dict.exhausted());
  ASSERT_EQ(dict.FMTDIC(), 0);
  EXPECT_FALSE(dict.exhausted());
  EXPECT_EQ(dict.cell(1), 0);
  EXPECT_EQ(dict.cell(2), 4);
  EXPECT_EQ(dict.cell(3), 4001);
  EXPECT_EQ(dict.cell(4), 8);
  EXPECT_EQ(dict.cell(16000), 16004);
  EXPECT_EQ(dict.cell(16004), 0);
  dict.empty_before_next_use();
  EXPECT_TRUE(dict.exhausted());
}

// Thousands of stores and look-ups of random keys (many repeated, negative ones too) agree
// with a map; the free count goes down by one for every new key.
TEST_F(CellDictionaryTest, AgreesWithAMap) {
  std::vector<float> work(16008);
  CellDictionary dict(units, work);
  ASSERT_EQ(dict.FMTDIC(), 0);
  std::map<int32_t, int32_t> truth;
  std::mt19937 random(14);
  std::uniform_int_distribution<int32_t> keys(-1500, 1500);
  for (int i = 0; i < 3000; ++i) {
    const int32_t key = keys(random);
    int32_t value = 0;
    ASSERT_EQ(dict.FNDDIC(key, -7, value), 0);
    EXPECT_EQ(value, truth.count(key) ? truth[key] : -7) << key;
    ASSERT_EQ(dict.STODIC(key, i), 0);
    truth[key] = i;
  }
  EXPECT_EQ(dict.cell(3), 4001 - int32_t(truth.size()));
  for (auto [key, stored] : truth) {
    int32_t value = 0;
    EXPECT_EQ(dict.FNDDIC(key, -7, value), 0);
    EXPECT_EQ(value, stored);
  }
  EXPECT_EQ(screen.text(), "");
}

// Three nodes in 15 cells: the tree as stored, a fourth key refused as a full dictionary (a
// known key still takes a new value), and an emptied dictionary that counts again from zero.
TEST_F(CellDictionaryTest, FillsUpAndIsEmptied) {
  std::vector<float> work(15);
  CellDictionary dict(units, work);
  ASSERT_EQ(dict.FMTDIC(), 0);
  EXPECT_EQ(dict.STODIC(5, 1), 0);
  EXPECT_EQ(dict.STODIC(2, 1), 0);
  EXPECT_EQ(dict.STODIC(9, 1), 0);
  const std::vector<int32_t> cells = {4, 0, 0, 5, 1, 8, 12, 2, 1, 0, 0, 9, 1, 0, 0};
  for (int32_t i = 1; i <= 15; ++i) EXPECT_EQ(dict.cell(i), cells[std::size_t(i - 1)]) << i;
  EXPECT_TRUE(dict.exhausted());

  EXPECT_EQ(dict.STODIC(7, 1), DICTIONARY_ERROR);
  EXPECT_EQ(screen.text(), "\n\n******** ROUTINE STODIC -- DICTIONARY FULL");
  int32_t value = 0;
  EXPECT_EQ(dict.FNDDIC(7, 0, value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(dict.STODIC(9, 2), 0);
  EXPECT_EQ(dict.FNDDIC(9, 0, value), 0);
  EXPECT_EQ(value, 2);

  ASSERT_EQ(dict.FMTDIC(), 0);
  EXPECT_EQ(dict.cell(3), 3);
  EXPECT_EQ(dict.FNDDIC(5, -1, value), 0);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(dict.STODIC(7, 1), 0);
  EXPECT_EQ(dict.cell(1), 4);
  EXPECT_EQ(dict.cell(4), 7);
}

// An array of fewer than 7 cells is refused; 7 cells hold one node. Links that are not nodes
// of the array (a work array last used for REALs) end the walk with an error, not a stray
// read.
TEST_F(CellDictionaryTest, SmallAndDamagedArrays) {
  std::vector<float> six(6), seven(7);
  CellDictionary too_small(units, six), one_node(units, seven);
  EXPECT_EQ(too_small.FMTDIC(), DICTIONARY_ERROR);
  EXPECT_EQ(screen.text(), "\n\n******** ROUTINE FMTDIC -- SIZE OF ARRAY TOO SMALL: 6");
  ASSERT_EQ(one_node.FMTDIC(), 0);
  EXPECT_EQ(one_node.cell(3), 1);
  EXPECT_EQ(one_node.cell(4), 0);
  EXPECT_EQ(one_node.STODIC(3, 1), 0);
  EXPECT_EQ(one_node.STODIC(4, 1), DICTIONARY_ERROR);

  screen.clear();
  std::vector<float> work(16008, 1234.5f);  // REALs, whose bits are no node indexes
  CellDictionary damaged(units, work);
  int32_t value = 0;
  EXPECT_EQ(damaged.FNDDIC(1, 3, value), DICTIONARY_ERROR);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(damaged.STODIC(1, 1), DICTIONARY_ERROR);
  EXPECT_NE(screen.text().find("ROUTINE FNDDIC -- DICTIONARY DAMAGED"), std::string::npos);
  EXPECT_NE(screen.text().find("ROUTINE STODIC -- DICTIONARY DAMAGED"), std::string::npos);
}

// With XMAX 8 and symbols 0.08 inch high the page has rows of 100 cells.
TEST(CellNumber, OneHundredCellsToARow) {
  struct Case {
    float px, py;
    int32_t key;
  };
  for (const Case& c : {Case{0.04f, 0.04f, 0}, Case{7.96f, 0.04f, 99}, Case{0.04f, 0.12f, 100},
                        Case{3.25f, 5.13f, 6440}, Case{7.99f, 5.99f, 7499}}) {
    EXPECT_EQ(cell_number(c.px, c.py, 0.08f, 8.0f), c.key) << c.px << " " << c.py;
  }
  // Far off the page (no window): held at the ends of the range.
  EXPECT_EQ(cell_number(1e30f, 1e30f, 0.08f, 8.0f), 2147483647);
  EXPECT_EQ(cell_number(-1e30f, 0.0f, 0.08f, 8.0f), -2147483647 - 1);
}

// Two points 0.05 inch apart in one cell share its centre, the second turned by ROTATE; two
// points 0.01 inch apart on either side of a cell border stay upright in cells of their own.
// Height 0 leaves a symbol where it is, unturned and uncounted.
TEST_F(CellDictionaryTest, NearPointsInOneCellAndAcrossABorder) {
  std::vector<float> work(16008);
  CellDictionary dict(units, work);
  ASSERT_EQ(dict.FMTDIC(), 0);
  struct Case {
    float px, py, cx, cy, angle;
    int32_t count;
  };
  const Case cases[] = {
      {0.01f, 0.02f, 0.04f, 0.04f, 0.0f, 1},
      {0.06f, 0.02f, 0.04f, 0.04f, 45.0f, 2},
      {0.075f, 1.0f, 0.04f, 1.0f, 0.0f, 1},
      {0.085f, 1.0f, 0.12f, 1.0f, 0.0f, 1},
  };
  for (const Case& c : cases) {
    CellPlace place{-1, -1, -1, -1};
    ASSERT_EQ(
        SYMCEL({.PX = c.px, .PY = c.py, .H = 0.08f, .ROTATE = 45.0f, .XMAX = 8.0f}, dict, place),
        0);
    EXPECT_FLOAT_EQ(place.CX, c.cx) << c.px;
    EXPECT_NEAR(place.CY, c.cy, 0.041f) << c.py;  // row 12's centre 1.0 is 0.04 from its border
    EXPECT_EQ(place.SANGLE, c.angle) << c.px;
    EXPECT_EQ(place.COUNT, c.count) << c.px;
  }
  const int32_t free_nodes = dict.cell(3);
  CellPlace place{-1, -1, -1, -1};
  ASSERT_EQ(
      SYMCEL({.PX = 0.06f, .PY = 0.02f, .H = 0.0f, .ROTATE = 45.0f, .XMAX = 8.0f}, dict, place), 0);
  EXPECT_EQ(place.CX, 0.06f);
  EXPECT_EQ(place.CY, 0.02f);
  EXPECT_EQ(place.SANGLE, 0.0f);
  EXPECT_EQ(place.COUNT, 0);
  EXPECT_EQ(dict.cell(3), free_nodes);
}

// The row, the column and the cell number are quotients truncated after they are worked out in
// 64 bits from their REALs. PY 2.0 over HEIGHT 0.2 is 2 / 0.200000003 = 9.99999985: row 9, whose
// centre is 9 * 0.2 + 0.1 = 1.9, not row 10 at 2.1. With HEIGHT 0.1 and XMAX 8 a row holds
// 8 / 0.100000001 = 79.9999988 cells, so column 0 of row 1 is cell trunc(79.9999988) = 79, the
// number of column 79 of row 0: a symbol there counts as the second of that cell.
TEST_F(CellDictionaryTest, RowsAndCellNumbersFromQuotientsIn64Bits) {
  std::vector<float> work(16008);
  CellDictionary dict(units, work);
  ASSERT_EQ(dict.FMTDIC(), 0);
  CellPlace place;
  ASSERT_EQ(
      SYMCEL({.PX = 0.05f, .PY = 2.0f, .H = 0.2f, .ROTATE = 45.0f, .XMAX = 8.0f}, dict, place), 0);
  EXPECT_EQ(place.CX, 0.1f);
  EXPECT_EQ(place.CY, 1.9f);
  EXPECT_EQ(place.COUNT, 1);

  EXPECT_EQ(cell_number(0.05f, 0.15f, 0.1f, 8.0f), 79);  // column 0, row 1
  EXPECT_EQ(cell_number(7.95f, 0.05f, 0.1f, 8.0f), 79);  // column 79, row 0
  ASSERT_EQ(
      SYMCEL({.PX = 7.95f, .PY = 0.05f, .H = 0.1f, .ROTATE = 45.0f, .XMAX = 8.0f}, dict, place), 0);
  ASSERT_EQ(
      SYMCEL({.PX = 0.05f, .PY = 0.15f, .H = 0.1f, .ROTATE = 45.0f, .XMAX = 8.0f}, dict, place), 0);
  EXPECT_EQ(place.COUNT, 2);
  EXPECT_EQ(place.SANGLE, 45.0f);
  EXPECT_EQ(place.CX, 0.05f);
  EXPECT_EQ(place.CY, 0.15f);
}

}  // namespace
}  // namespace quorvex::plot
