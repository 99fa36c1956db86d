// Reading QUORVEX's segment files for export: a location file becomes points with the location
// record's values, a home range result file its polygons with the figures of its comment records,
// any other segment file one line per segment. The segments are read with GETSEG, so the export
// sees exactly the points that the home range and plot menus see.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace quorvex::exporter {

using Attributes = nlohmann::ordered_json;

enum class Geometry { point, line, polygon };

struct Feature {
  Geometry geometry = Geometry::point;
  std::vector<std::pair<double, double>> points;  // grid coordinates, a polygon's closed
  Attributes attributes = Attributes::object();
};

enum class FileKind { locations, home_range, segments };

struct ExportFile {
  std::string name;
  FileKind kind = FileKind::segments;
  Attributes attributes = Attributes::object();  // of the whole file (the location selection)
  std::vector<Feature> features;
};

// Reads `name` into `file`. Returns 0, or 1 with a one-line message "NAME: record N: why" (or
// "NAME: why") in `error` for a file that is missing, empty, cut short or not a QUORVEX file.
int read_export_file(const std::string& name, ExportFile& file, std::string& error);

const char* kind_name(FileKind kind);

}  // namespace quorvex::exporter
