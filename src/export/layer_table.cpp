// layer_tables: the features of the files into one table per layer, with the fields' types
// settled over all rows and polygon rings made counter-clockwise.
#include "export/layer_table.hpp"

#include <algorithm>

namespace quorvex::exporter {

namespace {

// The integer test comes first because an integer also passes is_number. Strings and booleans both
// end as text; nulls, arrays and objects do not get here, since layer_tables skips them.
FieldType type_of(const Attributes& value) {
  if (value.is_number_integer()) return FieldType::integer;
  if (value.is_number()) return FieldType::real;
  return FieldType::text;
}

// A field met with two types takes the wider: an integer and a real make a real, a number and
// a text a text.
FieldType wider(FieldType a, FieldType b) {
  if (a == b) return a;
  if (a == FieldType::text || b == FieldType::text) return FieldType::text;
  return FieldType::real;
}

// The shoelace sum gives twice the signed area, positive for a counter-clockwise ring, and the
// ring is reversed only when the sign is the wrong one. The square (0,0) (1,0) (1,1) (0,1) (0,0)
// sums to 0 + 1 + 1 + 0 = 2 and is kept, or reversed when `counter` is false. A sum of zero leaves
// the order alone.
std::vector<std::pair<double, double>> counter_clockwise(
    std::vector<std::pair<double, double>> ring, bool counter = true) {
  double twice = 0;
  // No edge from the last point back to the first is added, so the ring has to repeat its first
  // point at the end. Writing i + 1 < size() keeps an empty ring from wrapping below zero.
  for (std::size_t i = 0; i + 1 < ring.size(); ++i)
    twice += ring[i].first * ring[i + 1].second - ring[i + 1].first * ring[i].second;
  if (counter ? twice < 0 : twice > 0) std::reverse(ring.begin(), ring.end());
  return ring;
}

}  // namespace

std::vector<LayerTable> layer_tables(const std::vector<ExportFile>& files,
                                     std::optional<Layer> only) {
  std::vector<LayerTable> tables;
  for (Layer layer : LAYERS) {
    if (only && *only != layer) continue;
    LayerTable table;
    table.layer = layer;
    table.fields.push_back({"FILE", FieldType::text});
    for (const ExportFile& file : files) {
      for (std::size_t f = 0; f < file.features.size(); ++f) {
        const Feature& feature = file.features[f];
        if (feature.layer != layer) continue;
        table.geometry = feature.geometry;
        Row row;
        // The row points into `files`, so that vector must outlive the tables and must not be
        // resized while they are in use.
        row.file = &file;
        row.feature = f;
        row.points = feature.geometry == Geometry::polygon ? counter_clockwise(feature.points)
                                                           : feature.points;
        for (const auto& hole : feature.holes) row.holes.push_back(counter_clockwise(hole, false));
        row.values["FILE"] = file.name;
        for (auto item = feature.attributes.begin(); item != feature.attributes.end(); ++item) {
          const std::string& key = item.key();
          const Attributes& value = item.value();
          // A skipped value makes no field and leaves this row without the key, though other rows
          // may bring the field in.
          if (value.is_null() || value.is_structured()) continue;
          row.values[key] = value;
          auto field = std::find_if(table.fields.begin(), table.fields.end(),
                                    [&](const Field& x) { return x.name == key; });
          if (field == table.fields.end()) {
            table.fields.push_back({key, type_of(value)});
          } else {
            // The type only ever widens: 3 and then 2.5 make the field real, and a later "n/a"
            // makes it text for good.
            field->type = wider(field->type, type_of(value));
          }
        }
        table.rows.push_back(std::move(row));
      }
    }
    if (!table.rows.empty()) tables.push_back(std::move(table));
  }
  return tables;
}

}  // namespace quorvex::exporter
