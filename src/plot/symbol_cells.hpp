// The symbol cells of a rotated symbol plot: the page cut into squares as large as the symbol,
// and the count of symbols that fell into each, kept in a search tree inside a work array that
// the plot menu lends (the point table's REALs).
//   FMTDIC  makes the array an empty dictionary
//   FNDDIC  the count stored under a cell number, or a default
//   STODIC  stores a count under a cell number
//   SYMCEL  moves a symbol to the centre of its cell and gives its angle and number there
#pragma once

#include <cstdint>
#include <span>

#include "io/units.hpp"

namespace quorvex::plot {

// The status of a dictionary that cannot do its work (array too small, full or damaged). The
// plot sizes of this program never reach it; it is reported on the console and the symbol
// plot ends.
constexpr int DICTIONARY_ERROR = 8;

// The dictionary in the lent array, seen as 32-bit integer cells numbered from 1:
//   cell 1  the root node (0: empty tree)
//   cell 2  the first free node (0: none left, or the array is yet to be emptied)
//   cell 3  the number of free nodes
//   node J (J = 4, 8, ..., 4 * NNODES): key J, value J+1, smaller keys J+2, greater keys J+3
// where NNODES = (NSIZE - 3) / 4 (4001 for the 16008 REALs of the point table). A free node's
// key cell links to the next free node. The integers are stored bit for bit in the REALs.
class CellDictionary {
 public:
  CellDictionary(io::Units& units, std::span<float> work) : units_(units), work_(work) {}

  int32_t NSIZE() const;

  // Empties the dictionary: no root, every node free and chained in order. An array of fewer
  // than 7 cells is refused on the console with DICTIONARY_ERROR.
  int FMTDIC();
  // VALUE := the value stored under KEY, or DEFAULT when there is none. DICTIONARY_ERROR (and
  // DEFAULT) when the walk meets a link that is not a node of the array.
  int FNDDIC(int32_t KEY, int32_t DEFAULT, int32_t& VALUE) const;
  // Stores VALUE under KEY, replacing an earlier value, or in a new leaf taken from the free
  // nodes. DICTIONARY_ERROR when no node is free or a link is damaged; nothing is stored then.
  int STODIC(int32_t KEY, int32_t VALUE);

  // True when the next rotated symbol must empty the dictionary first (no free node).
  bool exhausted() const { return cell(2) == 0; }
  // Marks the dictionary to be emptied before its next use (the plot menu's ROTATE command and
  // the end of every symbol plot).
  void empty_before_next_use();

  // Cell `number` (1..NSIZE) as an integer; 0 beyond the array.
  int32_t cell(int32_t number) const;

 private:
  void set(int32_t number, int32_t value);
  bool is_node(int32_t index) const;
  int damaged(const char* routine, int32_t index) const;

  io::Units& units_;
  std::span<float> work_;
};

// A symbol of height H at plotter inches (PX, PY), on a page cut into rows of XMAX / H cells,
// turned by ROTATE degrees for every symbol before it in its cell.
struct CellSymbol {
  float PX = 0.0f, PY = 0.0f;
  float H = 0.0f;
  float ROTATE = 0.0f;
  float XMAX = 0.0f;
};

// Where such a symbol is drawn: at (CX, CY), angle SANGLE, the COUNT-th of its cell.
struct CellPlace {
  float CX = 0.0f, CY = 0.0f;
  float SANGLE = 0.0f;
  int32_t COUNT = 0;
};

// The place of `symbol` in its cell: the k-th symbol of a cell goes to its centre at
// (k - 1) * ROTATE degrees, COUNT k. H 0 leaves the symbol where it is, unturned, COUNT 0 and
// the dictionary untouched. The status is the dictionary's (0 or DICTIONARY_ERROR); `place` is
// not to be used when it is not 0.
int SYMCEL(const CellSymbol& symbol, CellDictionary& DICT, CellPlace& place);

// The cell number of plotter inches (PX, PY) with cells of side H (not 0) in rows of XMAX / H:
// (XMAX / H * row + column) truncated toward zero, held within the 32-bit range.
int32_t cell_number(float PX, float PY, float H, float XMAX);

}  // namespace quorvex::plot
