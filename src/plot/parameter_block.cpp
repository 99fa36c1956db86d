#include "plot/parameter_block.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "command/parameter_value.hpp"
#include "command/screen.hpp"
#include "command/words.hpp"
#include "io/edit.hpp"
#include "io/whole_numbers.hpp"

namespace quorvex::plot {

namespace {

// The dash entries that PUTPRM stores: 1 to NP, at most all 20.
int32_t stored_entries(int32_t NP) {
  return std::clamp(NP, 0, DASH_ENTRIES);
}

// The pairs "  P" Iw " " I4 of dash entries first..last (1-based), six to a record; the first
// record starts with `head`, the others with six blanks.
void list_pairs(io::Units& units, int32_t LUNIT, std::string head, const PlotParameters& b,
                int32_t first, int32_t last, int width) {
  std::string record = std::move(head);
  int in_record = 0;
  for (int32_t i = first; i <= last; ++i) {
    if (in_record == 6) {
      units.write(LUNIT, record);
      record.assign(6, ' ');
      in_record = 0;
    }
    record +=
        "  P" + io::format_integer(i, width) + " " + io::format_integer(b.P[std::size_t(i - 1)], 4);
    ++in_record;
  }
  units.write(LUNIT, record);
}

}  // namespace

void MRKKEY(std::string& WORK, std::string_view KEY, int16_t LEN) {
  if (LEN <= 0) return;
  const std::string_view key = KEY.substr(0, std::size_t(LEN));
  const std::size_t at = WORK.find(key);
  if (at == std::string::npos) return;
  if (at == 0 || WORK[at - 1] == ' ') WORK[at + key.size() - 1] = '=';
}

void ParameterBlock::PUTPRM(const PlotParameters& values) {
  if (values.COLOR != block_.COLOR) plotter_.PLTPEN(values.COLOR);
  const std::array<int32_t, DASH_ENTRIES> pattern = block_.P;
  block_ = values;
  block_.P = pattern;
  for (int32_t k = 0; k < stored_entries(values.NP); ++k) {
    if (values.P[std::size_t(k)] > 0) block_.P[std::size_t(k)] = values.P[std::size_t(k)];
  }
}

void ParameterBlock::PLTXY(float X, float Y, float& PX, float& PY) const {
  const PlotParameters& b = block_;
  if (X == b.SPLIT) {
    PX = b.SPLIT;
    PY = b.SPLIT;
    return;
  }
  // U and V are worked in 64 bits; only PX and PY are REALs.
  const double U = (double(X) - b.OX) / b.SCALE * b.SIZEX;
  const double V = (double(Y) - b.OY) / b.SCALE * b.SIZEY;
  PX = float(U + double(b.SKEWX) * V);
  PY = float(double(b.SKEWY) * U + V);
}

void ParameterBlock::SETPRM(std::string_view CMD, int32_t LUNIT) {
  PlotParameters work = GETPRM();
  std::string WORK = io::fit(CMD, 80);
  // Keywords are found blind to case: a line typed at the overplot prompt, or a comment record,
  // keeps its case for its titles.
  command::UPCASE(WORK, 80);

  auto marked = [&](const std::string& key, float current) {
    MRKKEY(WORK, key + " ", int16_t(key.size() + 1));
    return command::PARM(units_, WORK, -20, key, current);
  };
  auto real = [&](const std::string& key, float& field) { field = marked(key, field); };
  auto integer = [&](const std::string& key, int32_t& field) {
    field = io::whole<int32_t>(marked(key, float(field)));
  };

  real("OX", work.OX);
  real("OY", work.OY);
  real("SCALE", work.SCALE);
  real("XMAX", work.XMAX);
  real("YMAX", work.YMAX);
  real("SIZEX", work.SIZEX);
  real("SIZEY", work.SIZEY);
  real("SKEWX", work.SKEWX);
  real("SKEWY", work.SKEWY);
  real("SPLIT", work.SPLIT);
  integer("COLOR", work.COLOR);
  integer("NSYSCL", work.NSYSCL);
  integer("MULT", work.MULT);
  integer("NP", work.NP);
  for (int32_t i = 1; i <= DASH_ENTRIES; ++i)
    integer("P" + std::to_string(i), work.P[std::size_t(i - 1)]);

  // A dash or gap of no length would never move the pen on along a line.
  for (int32_t k = 0; k < stored_entries(work.NP); ++k) {
    int32_t& entry = work.P[std::size_t(k)];
    if (entry > 0) continue;
    const std::string name = "P" + std::to_string(k + 1);
    const int32_t old = block_.P[std::size_t(k)];
    units_.write(io::SCREEN, " (SETPRM) -- " + name + " OF " + std::to_string(entry) +
                                 " IS REFUSED: A DASH LENGTH MUST BE ABOVE 0. " + name + " STAYS " +
                                 std::to_string(old) + ".");
    entry = old;
  }

  PUTPRM(work);
  if (LUNIT >= 1 && LUNIT <= 99) list(LUNIT);
}

void ParameterBlock::list(int32_t LUNIT) {
  using command::bold;
  const PlotParameters& b = block_;
  units_.write(LUNIT, " CURRENT PLOT PROGRAM PARAMETERS ARE:");
  const std::string ox = bold("OX"), oy = bold("OY"), scale = "     " + bold("SC") + "ale";
  units_.write(LUNIT,
               io::format_record("(1X,A,F11.2,T25,A,F11.2,A,F10.2)",
                                 {ox, double(b.OX), oy, double(b.OY), scale, double(b.SCALE)}));
  const std::string xmax = bold("XM") + "ax", ymax = bold("YM") + "ax";
  units_.write(LUNIT, io::format_record("(1X,A,F9.2,T25,A,F9.2)",
                                        {xmax, double(b.XMAX), ymax, double(b.YMAX)}));
  const std::string color = bold("COL") + "or", mult = bold("M") + "ult";
  units_.write(LUNIT, io::format_record("(1X,A,I7,T25,A,I8)",
                                        {color, int64_t(b.COLOR), mult, int64_t(b.MULT)}));
  const std::string split = bold("SP") + "lit", nsyscl = bold("NS") + "yscl";
  units_.write(LUNIT, io::format_record("(1X,A,F10.2,7X,1X,A,I4)",
                                        {split, double(b.SPLIT), nsyscl, int64_t(b.NSYSCL)}));
  // The pattern: entries 1 to 9 after NP, then 10 to 20 in records of their own; never past
  // the 20 entries the block holds.
  const int32_t shown = stored_entries(b.NP);
  list_pairs(units_, LUNIT, " " + bold("NP") + " " + io::format_integer(b.NP, 2), b, 1,
             std::min(shown, 9), 1);
  if (shown > 9) list_pairs(units_, LUNIT, std::string(6, ' '), b, 10, shown, 2);
}

}  // namespace quorvex::plot
