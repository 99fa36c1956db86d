/*
 * Counts the symbols that land in each square of the page, so that later ones in a square can be
 * turned further. SYMCEL leads the way: cell_number makes a key of the position, FNDDIC fetches
 * the count so far and STODIC stores it raised by one. The counts live in a binary search tree
 * whose nodes and free chain share the lent array. FMTDIC must run before the first lookup, or the
 * array's earlier contents would be read as links.
 */
#include "plot/symbol_cells.hpp"

#include <cmath>
#include <cstring>
#include <limits>

#include "io/edit.hpp"

namespace quorvex::plot {

static_assert(sizeof(float) == sizeof(int32_t), "a dictionary cell is one REAL of the work array");

namespace {

constexpr int32_t ROOT = 1, FIRST_FREE = 2, FREE_COUNT = 3;
// The cells of a node, from its index.
constexpr int32_t KEY_OF = 0, VALUE_OF = 1, SMALLER = 2, GREATER = 3;

}  // namespace

// Cells are numbered in 32 bits, so a longer array is used only up to that limit.
int32_t CellDictionary::NSIZE() const {
  const std::size_t size = work_.size();
  return size > std::size_t(std::numeric_limits<int32_t>::max())
             ? std::numeric_limits<int32_t>::max()
             : int32_t(size);
}

// The bits are copied, not converted, so any integer survives in a REAL's place. The 0 given
// outside the array reads as an empty link, which ends a search.
int32_t CellDictionary::cell(int32_t number) const {
  if (number < 1 || number > NSIZE()) return 0;
  int32_t value;
  std::memcpy(&value, &work_[std::size_t(number - 1)], sizeof value);
  return value;
}

void CellDictionary::set(int32_t number, int32_t value) {
  if (number < 1 || number > NSIZE()) return;
  std::memcpy(&work_[std::size_t(number - 1)], &value, sizeof value);
}

// Cell 2 alone makes exhausted() true; the tree itself stays until FMTDIC runs.
void CellDictionary::empty_before_next_use() {
  set(FIRST_FREE, 0);
}

// The upper bound leaves room for the three cells that follow a node's key.
bool CellDictionary::is_node(int32_t index) const {
  return index >= 4 && index % 4 == 0 && index <= NSIZE() - 3;
}

int CellDictionary::damaged(const char* routine, int32_t index) const {
  units_.write(io::SCREEN, std::string("-******** ROUTINE ") + routine +
                               " -- DICTIONARY DAMAGED, NO NODE AT" +
                               io::format_integer(index, 12));
  return DICTIONARY_ERROR;
}

int CellDictionary::FMTDIC() {
  const int32_t size = NSIZE();
  if (size < 7) {
    units_.write(io::SCREEN, "-******** ROUTINE FMTDIC -- SIZE OF ARRAY TOO SMALL:" +
                                 io::format_integer(size, 2));
    return DICTIONARY_ERROR;
  }
  // 12 cells give (12 - 3) / 4 = 2 nodes, at 4 and 8, with cell 12 left over; the free chain then
  // runs 4, 8, 0.
  const int32_t nodes = (size - 3) / 4;
  set(ROOT, 0);
  set(FIRST_FREE, 4);
  set(FREE_COUNT, nodes);
  for (int32_t k = 1; k < nodes; ++k) set(4 * k + KEY_OF, 4 * (k + 1));
  set(4 * nodes + KEY_OF, 0);
  return 0;
}

int CellDictionary::FNDDIC(int32_t KEY, int32_t DEFAULT, int32_t& VALUE) const {
  VALUE = DEFAULT;
  for (int32_t p = cell(ROOT); p != 0;) {
    if (!is_node(p)) return damaged("FNDDIC", p);
    const int32_t key = cell(p + KEY_OF);
    if (key == KEY) {
      VALUE = cell(p + VALUE_OF);
      return 0;
    }
    p = cell(p + (key < KEY ? GREATER : SMALLER));
  }
  return 0;
}

// A key already present is updated even when no node is free, because the free chain is looked at
// only after the walk. The tree is not rebalanced, so keys arriving in rising order form one long
// chain.
int CellDictionary::STODIC(int32_t KEY, int32_t VALUE) {
  // The link cell below which the new node goes (0: the tree is empty).
  int32_t link = 0;
  for (int32_t p = cell(ROOT); p != 0; p = cell(link)) {
    if (!is_node(p)) return damaged("STODIC", p);
    const int32_t key = cell(p + KEY_OF);
    if (key == KEY) {
      set(p + VALUE_OF, VALUE);
      return 0;
    }
    link = p + (key < KEY ? GREATER : SMALLER);
  }
  const int32_t p = cell(FIRST_FREE);
  if (p == 0) {
    units_.write(io::SCREEN, "-******** ROUTINE STODIC -- DICTIONARY FULL");
    return DICTIONARY_ERROR;
  }
  // Tested before the first write, so a broken free chain leaves the tree as it was.
  if (!is_node(p)) return damaged("STODIC", p);
  // The key cell of p still links to the next free node and must be read before KEY overwrites it.
  if (link != 0) set(link, p);
  set(FIRST_FREE, cell(p + KEY_OF));
  set(FREE_COUNT, cell(FREE_COUNT) - 1);
  set(p + KEY_OF, KEY);
  set(p + SMALLER, 0);
  set(p + GREATER, 0);
  if (cell(ROOT) == 0) set(ROOT, p);
  set(p + VALUE_OF, VALUE);
  return 0;
}

// With H 0.5 and XMAX 10 a row has 20 cells, so (2.6, 1.2) is column 5, row 2, key 45.
int32_t cell_number(float PX, float PY, float H, float XMAX) {
  // The quotients are worked in 64 bits before they are truncated: PY = 2.0 over H = 0.2 is
  // 9.99999985, row 9, though the decimals make it look like 10.
  const double column = std::trunc(double(PX) / H), row = std::trunc(double(PY) / H);
  // XMAX / H keeps its fraction until this truncation. The negated test below also catches a NaN,
  // which has no integer value.
  const double key = std::trunc(double(XMAX) / H * row + column);
  // A point far off the page (no window) still gets a cell, one at the end of the range.
  if (!(key >= double(std::numeric_limits<int32_t>::min())))
    return std::numeric_limits<int32_t>::min();
  if (key > double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(key);
}

int SYMCEL(const CellSymbol& symbol, CellDictionary& DICT, CellPlace& place) {
  const float PX = symbol.PX, PY = symbol.PY, H = symbol.H;
  float &CX = place.CX, &CY = place.CY, &SANGLE = place.SANGLE;
  int32_t& COUNT = place.COUNT;
  // Answered before anything is divided by H.
  if (H == 0.0f) {
    CX = PX;
    CY = PY;
    SANGLE = 0.0f;
    COUNT = 0;
    return 0;
  }
  const int32_t key = cell_number(PX, PY, H, symbol.XMAX);
  int32_t before = 0;
  if (int status = DICT.FNDDIC(key, 0, before); status != 0) return status;
  // The third symbol of a cell finds 2 before it: with ROTATE 30 it gets 60 degrees and the count
  // 3.
  SANGLE = float(double(before) * symbol.ROTATE);
  COUNT = before + 1;
  if (int status = DICT.STODIC(key, COUNT); status != 0) return status;
  // The cell centre, worked in 64 bits and stored as REALs.
  const double centre_x = std::trunc(double(PX) / H) * H + double(H) / 2.0;
  // PY 1.2 with H 0.5 lies in row 2, whose centre is 1.0 + 0.25 = 1.25.
  const double centre_y = std::trunc(double(PY) / H) * H + double(H) / 2.0;
  CX = float(centre_x);
  CY = float(centre_y);
  return 0;
}

}  // namespace quorvex::plot
