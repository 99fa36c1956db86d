// The features of the files gathered into layer tables, as a GIS holds them: one table a layer,
// one geometry type a table, every field with one type (integer, real or text) for all rows.
// Polygon rings run counter-clockwise in grid coordinates, as the simple-features standard has
// an outer ring.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/reader.hpp"

namespace quorvex::exporter {

enum class FieldType { integer, real, text };

struct Field {
  std::string name;
  FieldType type = FieldType::text;
};

struct Row {
  const ExportFile* file = nullptr;
  std::size_t feature = 0;                        // the feature's number in its file, from 0
  std::vector<std::pair<double, double>> points;  // a ring counter-clockwise
  std::vector<std::vector<std::pair<double, double>>> holes;  // a polygon's, each clockwise
  Attributes values = Attributes::object();                   // FILE and the feature's attributes
};

struct LayerTable {
  Layer layer = Layer::locations;
  Geometry geometry = Geometry::point;
  std::vector<Field> fields;  // FILE first, then every attribute in the order first met
  std::vector<Row> rows;
};

// The layers the files hold, in the order of LAYERS, or only `only` when it is given (then
// the result is empty when the files hold none of it).
std::vector<LayerTable> layer_tables(const std::vector<ExportFile>& files,
                                     std::optional<Layer> only = std::nullopt);

// Field names of at most 10 characters, as a Shapefile's table takes them.
constexpr std::size_t FIELD_NAME_LIMIT = 10;

}  // namespace quorvex::exporter
