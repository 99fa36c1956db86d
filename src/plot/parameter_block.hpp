// The plot parameter block: where data coordinates land on the page and how lines are drawn.
//   GETPRM  copies the block out
//   PUTPRM  copies it in (selecting the pen when COLOR changes)
//   PLTXY   maps one data point to plotter inches
//   SETPRM  applies parameter text such as "SCALE 100 OX 5000" or "OX=5000" and lists the block
//   MRKKEY  turns "KEY value" into "KEY=value" for PARM
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "io/units.hpp"
#include "plotter/plotter.hpp"

namespace quorvex::plot {

// The entries of the dash pattern.
constexpr int32_t DASH_ENTRIES = 20;

// The fields of the block, in its order, with their values at program start.
struct PlotParameters {
  float OX = 0.0f;     // data X that maps to plotter X = 0
  float OY = 0.0f;     // data Y that maps to plotter Y = 0
  float SCALE = 1.0f;  // data units per plotter inch
  float XMAX = 0.0f;   // width of the plot window, inches (0 or less: no window)
  float YMAX = 0.0f;   // height of the plot window, inches
  float SIZEX = 1.0f;  // stretch of X
  float SIZEY = 1.0f;  // stretch of Y
  float SKEWX = 0.0f;  // part of the plotter Y added to X
  float SKEWY = 0.0f;  // part of the plotter X added to Y
  int32_t NP = 1;      // entries of the dash pattern in use
  // The dash pattern in hundredths of an inch: odd entries drawn, even ones gaps.
  std::array<int32_t, DASH_ENTRIES> P = {1000, 1000, 1000, 1000, 1000, 1000, 1000,
                                         1000, 1000, 1000, 1000, 1000, 1000, 1000,
                                         1000, 1000, 1000, 1000, 1000, 1000};
  int32_t COLOR = 1;         // pen number
  int32_t MULT = 1;          // line multiplicity of the line plot
  float SPLIT = -999999.0f;  // a point whose X equals SPLIT breaks a line
  int32_t NSYSCL = -1;       // pen moves (or symbols) between two pacing calls; below 1: none
};

// The one block of the run. It selects pens on the plotter it was made with.
class ParameterBlock {
 public:
  ParameterBlock(io::Units& units, plotter::Plotter& plotter) : units_(units), plotter_(plotter) {}
  ParameterBlock(const ParameterBlock&) = delete;
  ParameterBlock& operator=(const ParameterBlock&) = delete;

  // A copy of every field (all 20 dash entries).
  PlotParameters GETPRM() const { return block_; }
  // Calls PLTPEN(COLOR) when COLOR differs from the stored one, then stores every field; of the
  // dash pattern only entries 1 to NP (at most 20, none when NP is below 1), and of those only
  // lengths above 0 (an entry of 0 or less would never move the pen on: the old one stays).
  void PUTPRM(const PlotParameters& values);
  // The plotter inches of the data point (X, Y): X equal to SPLIT gives SPLIT twice; otherwise
  // U = (X - OX) / SCALE * SIZEX, V = (Y - OY) / SCALE * SIZEY, PX = U + SKEWX * V and
  // PY = SKEWY * U + V. Not to be called while SCALE is 0.
  void PLTXY(float X, float Y, float& PX, float& PY) const;
  // Applies the settings in the first 80 characters of CMD, keywords found blind to case: OX,
  // OY, SCALE, XMAX, YMAX, SIZEX, SIZEY, SKEWX, SKEWY, SPLIT, COLOR, NSYSCL, MULT, NP, P1 to
  // P20, each as "KEY value" or "KEY=value" (PARM's rule; whole-number fields truncated toward
  // zero). A dash entry of 0 or less keeps its old length and the console says so. Then, if
  // LUNIT is from 1 to 99, lists the block on LUNIT.
  void SETPRM(std::string_view CMD, int32_t LUNIT);

  // The block as it stands, for the routines that read it directly (clipper, dashed lines).
  const PlotParameters& values() const { return block_; }

 private:
  void list(int32_t LUNIT);

  io::Units& units_;
  plotter::Plotter& plotter_;
  PlotParameters block_;
};

// When the first occurrence of KEY(1:LEN) in WORK starts a word (column 1, or after a blank),
// its last character (the blank that ends the key) becomes "="; otherwise nothing changes, even
// when a later occurrence would start a word.
void MRKKEY(std::string& WORK, std::string_view KEY, int16_t LEN);

}  // namespace quorvex::plot
