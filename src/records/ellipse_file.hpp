// The segment file of confidence ellipses: "@" comment records, then one segment for each
// ellipse, a closed ring of points whose two titles hold the figures of its fix. quorvex-locate
// writes it and quorvex-export reads it; PLOT draws it as it draws any segment file.
// ellipse_titles lays out the two titles of an ellipse's segment, read_ellipse_titles reads
// them back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex::records {

// The first record of an ellipse file, by which readers know it (with "." in column 80).
constexpr std::string_view ELLIPSES_HEADING = "@ CONFIDENCE ELLIPSES";

struct EllipseFigures {
  int16_t ANIMAL = 0;
  char TYPE = ' ';
  int32_t DATE = 0;  // YYMMDD of the group's first bearing
  int32_t TIME = 0;  // HHMM
  int32_t bearings = 0;
  int32_t iterations = 0;
  double x = 0, y = 0;  // the fix
  double kappa = 0;
  double semi_major = 0, semi_minor = 0;  // coordinate units
  double bearing_major = 0;               // compass bearing of the major axis, 0 up to 180
  double area = 0;                        // square coordinate units
};

// The two titles, each with "." in column 80. A value too large for its field is written as
// asterisks, and the titles then cannot be read back.
std::array<std::string, 2> ellipse_titles(const EllipseFigures& figures);

// Reads the two titles of a segment; false when they are not an ellipse's.
bool read_ellipse_titles(std::string_view title1, std::string_view title2, EllipseFigures& figures);

}  // namespace quorvex::records
