// Reading QUORVEX's segment files for export: a location file becomes points with the location
// record's values (the date and time as ISO 8601 text, the animal as a whole number), a home range
// result file its polygons with the figures of its comment records (an ellipse run, which writes
// no outline, a point at its mean center), an ellipse file of quorvex-locate one polygon per
// confidence ellipse with the figures of its fix, any other segment file one line per segment. The
// segments are read with GETSEG, so the export sees exactly the points that the home range and
// plot menus see.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "io/file_system.hpp"

namespace quorvex::exporter {

using Attributes = nlohmann::ordered_json;

enum class Geometry { point, line, polygon };

// The tables a GIS gets, one geometry type each: the locations of location files (and the
// single points of other segment files), the home range polygons, the lines (segments, and
// perimeters that enclose no area), the centers of ellipse runs with their areas, and the
// confidence ellipses of maximum-likelihood fixes.
enum class Layer { locations, ranges, lines, centers, ellipses };
constexpr Layer LAYERS[] = {Layer::locations, Layer::ranges, Layer::lines, Layer::centers,
                            Layer::ellipses};

struct Feature {
  Geometry geometry = Geometry::point;
  Layer layer = Layer::locations;
  std::vector<std::pair<double, double>> points;  // grid coordinates, a polygon's closed
  // A polygon's holes, each closed (a kernel isopleth has them; no other estimator's polygon).
  std::vector<std::vector<std::pair<double, double>>> holes;
  Attributes attributes = Attributes::object();  // integers, reals and texts only
};

enum class FileKind { locations, home_range, ellipses, segments };

struct ExportFile {
  std::string name;
  FileKind kind = FileKind::segments;
  Attributes attributes = Attributes::object();  // of the whole file (the location selection)
  std::vector<Feature> features;
  // What the export should tell about the file without refusing it: a location whose date is
  // no calendar date, a home range run that gives no feature. "NAME: record N: why" each.
  std::vector<std::string> warnings;
};

// Reads `name` into `file` through `system`. Returns 0, or 1 with a one-line message "NAME:
// record N: why" (or "NAME: why") in `error` for a file that is missing, empty, cut short or not
// a QUORVEX file.
int read_export_file(io::FileSystem& system, const std::string& name, ExportFile& file,
                     std::string& error);

const char* kind_name(FileKind kind);
const char* layer_name(Layer layer);

// The date YYMMDD of a location record as ISO 8601 ("1988-12-20"): two-digit years from 50 up
// are 19YY, below 50 20YY. False for a number that is no calendar date.
bool iso_date(double yymmdd, std::string& date);
// The time of day HHMM as "09:12". False for a number that is no time of day (2400 included).
bool iso_time(double hhmm, std::string& time);

}  // namespace quorvex::exporter
