// write_geojson, write_csv and wkt: a layer table as text; utf8_text: a file's text as UTF-8;
// for_terminal: text made harmless for a terminal.
#include "export/writer.hpp"

#include <algorithm>
#include <cstdint>

#include "io/control_characters.hpp"

namespace quorvex::exporter {

// Titles and comments come from field files written by any editor, often in Latin-1 (an "é" in
// a study area's name). JSON, and the GIS tools that read both outputs, take UTF-8 only: a text
// that is UTF-8 stays as it is; in any other every byte from 0x80 up is its Latin-1 character,
// so nothing is lost and the output is always readable.
std::string utf8_text(std::string_view text) {
  // A length of 0 means that no valid sequence starts at i. It clears utf8, and the loop condition
  // then ends the loop, which a step of zero would never do.
  bool utf8 = true;
  for (std::size_t i = 0; i < text.size() && utf8;) {
    const std::size_t length = uint8_t(text[i]) < 0x80 ? 1 : io::utf8_length(text, i);
    utf8 = length != 0;
    i += length;
  }
  if (utf8) return std::string(text);
  std::string converted;
  for (char c : text) {
    const uint8_t byte = uint8_t(c);
    if (byte < 0x80) {
      converted += c;
    } else {
      // The top two bits of the byte go into the lead byte and the low six into the second:
      // Latin-1 0xE9 (é) becomes 0xC3 0xA9.
      converted += char(0xC0 | (byte >> 6));
      converted += char(0x80 | (byte & 0x3F));
    }
  }
  return converted;
}

namespace {

// The row counts features from 0 and the message from 1, so it names the same number as the CSV's
// FEATURE column.
std::string point_error(const Row& row, double x, double y) {
  return row.file->name + ": feature " + std::to_string(row.feature + 1) + ": the point " +
         std::to_string(x) + " " + std::to_string(y) + " has no longitude and latitude";
}

const char* geometry_name(Geometry geometry) {
  switch (geometry) {
    case Geometry::point:
      return "Point";
    case Geometry::line:
      return "LineString";
    case Geometry::polygon:
      return "Polygon";
  }
  return "";
}

// Every text of a JSON value made UTF-8 (the keys are the export's own).
void make_utf8(Attributes& value) {
  if (value.is_string()) {
    // utf8_text returns a new string, so the reference into value is finished with before value is
    // replaced.
    value = utf8_text(value.get_ref<const std::string&>());
  } else if (value.is_structured()) {
    for (auto& item : value) make_utf8(item);
  }
}

// JSON's number text, shared by both outputs: the shortest digits that read back as the same
// double. A whole value keeps its decimal point, so 5 gives 5.0.
std::string number(double value) {
  return Attributes(value).dump();
}

bool has_control(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const uint8_t byte = uint8_t(text[i]);
    // Tabs and line ends count too, which is what gets a text of several lines quoted.
    if (byte < 0x20 || byte == 0x7F) return true;
    // C1 controls as UTF-8 (C2 80 to C2 9F).
    if (byte == 0xC2 && i + 1 < text.size() && uint8_t(text[i + 1]) >= 0x80 &&
        uint8_t(text[i + 1]) <= 0x9F)
      return true;
  }
  return false;
}

std::string csv_text(const std::string& raw) {
  // Converting first lets has_control meet a C1 control in its two-byte form: Latin-1 0x85 becomes
  // C2 85 and the field is quoted.
  const std::string text = utf8_text(raw);
  if (text.find_first_of(",\"") == std::string::npos && !has_control(text)) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string csv_field(const Attributes& value, FieldType type) {
  // A null leaves the field empty; the caller still writes its comma, so later columns keep their
  // places.
  if (value.is_null()) return "";
  if (value.is_string()) return csv_text(value.get<std::string>());
  // An integer held in a real column is written as a real, 5 as 5.0, so the column reads as one
  // type.
  if (type == FieldType::real && value.is_number_integer()) return number(value.get<double>());
  return value.dump();
}

std::string coordinates(const std::vector<std::pair<double, double>>& points) {
  std::string text;
  for (auto [x, y] : points) {
    if (!text.empty()) text += ", ";
    text += number(x) + " " + number(y);
  }
  return text;
}

}  // namespace

std::string wkt(Geometry geometry, const std::vector<std::pair<double, double>>& points,
                const std::vector<std::vector<std::pair<double, double>>>& holes) {
  switch (geometry) {
    case Geometry::point:
      return points.empty() ? "POINT EMPTY" : "POINT (" + coordinates({points.front()}) + ")";
    case Geometry::line:
      return "LINESTRING (" + coordinates(points) + ")";
    case Geometry::polygon: {
      std::string text = "POLYGON ((" + coordinates(points) + ")";
      for (const auto& hole : holes) text += ", (" + coordinates(hole) + ")";
      return text + ")";
    }
  }
  return "";
}

int write_geojson(const LayerTable& table, const std::vector<ExportFile>& files,
                  const ToLonLat& to_lonlat, std::string& text, std::string& error) {
  // Checked before anything is built. Since text is assigned only at the end, a return of 1 leaves
  // the caller's text as it was.
  if (!to_lonlat.ready()) {
    error =
        "GeoJSON needs --crs EPSG:CODE: its coordinates are longitude and latitude, and the "
        "grid coordinates of the files name no coordinate system";
    return 1;
  }
  Attributes collection = Attributes::object();
  collection["type"] = "FeatureCollection";
  collection["name"] = layer_name(table.layer);
  Attributes described = Attributes::array();
  for (const ExportFile& file : files) {
    Attributes about = Attributes::object();
    about["FILE"] = file.name;
    about["KIND"] = kind_name(file.kind);
    // Runs after FILE and KIND are set, so an attribute with either name would replace that entry.
    for (auto& [key, value] : file.attributes.items()) about[key] = value;
    described.push_back(about);
  }
  Attributes features = Attributes::array();
  for (const Row& row : table.rows) {
    // Appends [lon, lat] for each point. At the first point that fails it sets error and returns
    // false; the positions gathered so far are dropped, because both callers then return 1.
    auto transformed = [&](const std::vector<std::pair<double, double>>& points,
                           Attributes& positions) {
      for (auto [x, y] : points) {
        double lon = 0, lat = 0;
        if (!to_lonlat.transform(x, y, lon, lat)) {
          error = point_error(row, x, y);
          return false;
        }
        positions.push_back({lon, lat});
      }
      return true;
    };
    Attributes positions = Attributes::array();
    if (!transformed(row.points, positions)) return 1;
    Attributes geometry = Attributes::object();
    geometry["type"] = geometry_name(table.geometry);
    if (table.geometry == Geometry::point) {
      // Relies on a point row holding at least one point; further ones are not written.
      geometry["coordinates"] = positions.front();
    } else if (table.geometry == Geometry::line) {
      geometry["coordinates"] = positions;
    } else {
      // The outer ring runs counterclockwise in longitude and latitude and a hole clockwise
      // (the right-hand rule), whatever the projection did to the grid's orientation.
      auto orient = [](Attributes& ring, bool outer) {
        double twice_area = 0;
        for (std::size_t i = 0; i + 1 < ring.size(); ++i)
          twice_area += ring[i][0].get<double>() * ring[i + 1][1].get<double>() -
                        ring[i + 1][0].get<double>() * ring[i][1].get<double>();
        if (outer ? twice_area < 0 : twice_area > 0) std::reverse(ring.begin(), ring.end());
      };
      orient(positions, true);
      // A polygon's coordinates are a list of rings, outer ring first. The explicit array() makes
      // positions the single element of that list, where plain braces could be taken as a copy of
      // positions itself.
      Attributes rings = Attributes::array({positions});
      for (const auto& hole : row.holes) {
        Attributes hole_positions = Attributes::array();
        if (!transformed(hole, hole_positions)) return 1;
        orient(hole_positions, false);
        rings.push_back(std::move(hole_positions));
      }
      geometry["coordinates"] = std::move(rings);
    }
    Attributes properties = Attributes::object();
    for (const Field& field : table.fields) {
      // A field the row lacks becomes null, so every feature carries the same properties.
      Attributes value = row.values.value(field.name, Attributes());
      // A number in a text field becomes a string, 12 as "12", so the property has one type
      // throughout the layer.
      if (field.type == FieldType::text && value.is_number()) value = value.dump();
      properties[field.name] = value;
    }
    Attributes out = Attributes::object();
    out["type"] = "Feature";
    out["geometry"] = geometry;
    out["properties"] = properties;
    features.push_back(std::move(out));
  }
  collection["quorvex_files"] = described;
  collection["features"] = std::move(features);
  // Must come before dump(), which throws on a string that is not UTF-8.
  make_utf8(collection);
  text = collection.dump() + "\n";
  return 0;
}

int write_csv(const LayerTable& table, const ToLonLat& to_lonlat, CsvGeometry geometry,
              std::string& text, std::string& error) {
  const bool vertices = geometry == CsvGeometry::vertices;
  // With WKT, a line or polygon row has no single point to give a longitude and latitude for.
  const bool lonlat = to_lonlat.ready() && (vertices || table.geometry == Geometry::point);
  std::vector<const Field*> columns;
  // FILE already stands among the fixed columns, and so do X and Y with vertices; leaving them out
  // here keeps a heading from appearing twice.
  for (const Field& field : table.fields)
    if (field.name != "FILE" && (!vertices || (field.name != "X" && field.name != "Y")))
      columns.push_back(&field);
  // The order here must match the rows below: fixed columns, then LON and LAT, then the table's
  // fields. Rows are added to text as they are made, so after a return of 1 it holds only those
  // before the failing point.
  text = vertices ? "FILE,KIND,FEATURE,GEOMETRY,VERTEX,X,Y" : "WKT,FILE,FEATURE";
  if (lonlat) text += ",LON,LAT";
  for (const Field* column : columns) text += "," + column->name;
  text += "\n";
  for (const Row& row : table.rows) {
    // Built once for the row and repeated on each of its vertex lines.
    std::string values;
    for (const Field* column : columns)
      values += "," + csv_field(row.values.value(column->name, Attributes()), column->type);
    auto lon_lat = [&](double x, double y, std::string& into) {
      double lon = 0, lat = 0;
      if (!to_lonlat.transform(x, y, lon, lat)) {
        error = point_error(row, x, y);
        return false;
      }
      into += "," + number(lon) + "," + number(lat);
      return true;
    };
    const std::string file = csv_text(row.file->name);
    const std::string feature = std::to_string(row.feature + 1);
    if (!vertices) {
      // The WKT is always quoted, since commas part its points and rings; it holds no quotes that
      // would need doubling.
      std::string line =
          "\"" + wkt(table.geometry, row.points, row.holes) + "\"," + file + "," + feature;
      // Without vertices, lonlat is true only for a point layer, so the first point is the one the
      // WKT shows.
      if (lonlat && !lon_lat(row.points.front().first, row.points.front().second, line)) return 1;
      text += line + values + "\n";
      continue;
    }
    // A polygon's holes follow its outer ring, each ring closed.
    std::vector<std::pair<double, double>> points = row.points;
    for (const auto& hole : row.holes) points.insert(points.end(), hole.begin(), hole.end());
    // VERTEX runs on through the holes: after an outer ring of 5 entries, the first hole starts at
    // 6.
    for (std::size_t v = 0; v < points.size(); ++v) {
      auto [x, y] = points[v];
      std::string line = file + "," + csv_text(kind_name(row.file->kind)) + "," + feature + "," +
                         geometry_name(table.geometry) + "," + std::to_string(v + 1) + "," +
                         number(x) + "," + number(y);
      if (lonlat && !lon_lat(x, y, line)) return 1;
      text += line + values + "\n";
    }
  }
  return 0;
}

std::string for_terminal(std::string_view text) {
  std::string shown;
  // Works line by line so that visible_controls never receives a line end, which has to stay as it
  // is.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    shown += io::visible_controls(text.substr(at, end - at));
    // The last piece gets a line end only if the text had one there. For "a\nb", the second piece
    // ends at 3, the size, so none is added, and at becomes 4 and ends the loop.
    if (end < text.size()) shown += '\n';
    at = end + 1;
  }
  return shown;
}

}  // namespace quorvex::exporter
