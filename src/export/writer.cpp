#include "export/writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <proj.h>

#include "io/control_characters.hpp"

namespace quorvex::exporter {

struct ToLonLat::Proj {
  PJ_CONTEXT* context = nullptr;
  PJ* transformation = nullptr;
  ~Proj() {
    if (transformation) proj_destroy(transformation);
    if (context) proj_context_destroy(context);
  }
};

ToLonLat::ToLonLat() = default;
ToLonLat::~ToLonLat() = default;

int ToLonLat::open(const std::string& crs, std::string& error) {
  auto proj = std::make_unique<Proj>();
  proj->context = proj_context_create();
  proj_log_level(proj->context, PJ_LOG_NONE);
  PJ* raw = proj_create_crs_to_crs(proj->context, crs.c_str(), "EPSG:4326", nullptr);
  if (raw == nullptr) {
    error = "PROJ does not know the coordinate system " + crs;
    return 1;
  }
  // EPSG:4326 is latitude first; GeoJSON is longitude first.
  proj->transformation = proj_normalize_for_visualization(proj->context, raw);
  proj_destroy(raw);
  if (proj->transformation == nullptr) {
    error = "PROJ cannot transform " + crs + " to longitude and latitude";
    return 1;
  }
  proj_ = std::move(proj);
  return 0;
}

bool ToLonLat::ready() const { return proj_ != nullptr; }

bool ToLonLat::transform(double x, double y, double& lon, double& lat) const {
  if (!proj_) return false;
  PJ_COORD out = proj_trans(proj_->transformation, PJ_FWD, proj_coord(x, y, 0, 0));
  lon = out.xy.x;
  lat = out.xy.y;
  return std::isfinite(lon) && std::isfinite(lat) && std::abs(lon) <= 180.0 &&
         std::abs(lat) <= 90.0;
}

namespace {

std::string point_error(const ExportFile& file, std::size_t feature, double x, double y) {
  return file.name + ": feature " + std::to_string(feature + 1) + ": the point " +
         std::to_string(x) + " " + std::to_string(y) + " has no longitude and latitude";
}

const char* geometry_name(Geometry geometry) {
  switch (geometry) {
    case Geometry::point: return "Point";
    case Geometry::line: return "LineString";
    case Geometry::polygon: return "Polygon";
  }
  return "";
}

// Titles and comments come from field files written by any editor, often in Latin-1 (an "é" in
// a study area's name). JSON, and the GIS tools that read both outputs, take UTF-8 only: a text
// that is UTF-8 stays as it is; in any other every byte from 0x80 up is its Latin-1 character,
// so nothing is lost and the output is always readable.
std::string utf8_text(std::string_view text) {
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
      converted += char(0xC0 | (byte >> 6));
      converted += char(0x80 | (byte & 0x3F));
    }
  }
  return converted;
}

// Every text of a JSON value made UTF-8 (the keys are the export's own).
void make_utf8(Attributes& value) {
  if (value.is_string()) {
    value = utf8_text(value.get_ref<const std::string&>());
  } else if (value.is_structured()) {
    for (auto& item : value) make_utf8(item);
  }
}

std::string csv_field(const Attributes& field) {
  std::string text;
  if (field.is_null()) return "";
  Attributes value = field;
  make_utf8(value);
  if (value.is_string()) {
    text = value.get<std::string>();
  } else if (value.is_array()) {
    for (const auto& item : value) {
      if (!text.empty()) text += ' ';
      text += item.is_string() ? item.get<std::string>() : item.dump();
    }
  } else {
    text = value.dump();
  }
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

int write_geojson(const std::vector<ExportFile>& files, const ToLonLat& to_lonlat,
                  std::string& text, std::string& error) {
  if (!to_lonlat.ready()) {
    error = "GeoJSON needs --crs EPSG:CODE: its coordinates are longitude and latitude, and the "
            "grid coordinates of the files name no coordinate system";
    return 1;
  }
  Attributes collection = Attributes::object();
  collection["type"] = "FeatureCollection";
  Attributes described = Attributes::array();
  Attributes features = Attributes::array();
  for (const ExportFile& file : files) {
    Attributes about = Attributes::object();
    about["FILE"] = file.name;
    about["KIND"] = kind_name(file.kind);
    for (auto& [key, value] : file.attributes.items()) about[key] = value;
    described.push_back(about);
    for (std::size_t f = 0; f < file.features.size(); ++f) {
      const Feature& feature = file.features[f];
      Attributes positions = Attributes::array();
      for (auto [x, y] : feature.points) {
        double lon = 0, lat = 0;
        if (!to_lonlat.transform(x, y, lon, lat)) {
          error = point_error(file, f, x, y);
          return 1;
        }
        positions.push_back({lon, lat});
      }
      Attributes geometry = Attributes::object();
      geometry["type"] = geometry_name(feature.geometry);
      if (feature.geometry == Geometry::point) {
        geometry["coordinates"] = positions.front();
      } else if (feature.geometry == Geometry::line) {
        geometry["coordinates"] = positions;
      } else {
        // The outer ring runs counterclockwise (the right-hand rule).
        double twice_area = 0;
        for (std::size_t i = 0; i + 1 < positions.size(); ++i)
          twice_area += positions[i][0].get<double>() * positions[i + 1][1].get<double>() -
                        positions[i + 1][0].get<double>() * positions[i][1].get<double>();
        if (twice_area < 0) std::reverse(positions.begin(), positions.end());
        geometry["coordinates"] = Attributes::array({positions});
      }
      Attributes properties = Attributes::object();
      properties["FILE"] = file.name;
      for (auto& [key, value] : feature.attributes.items()) properties[key] = value;
      Attributes out = Attributes::object();
      out["type"] = "Feature";
      out["geometry"] = geometry;
      out["properties"] = properties;
      features.push_back(std::move(out));
    }
  }
  collection["quorvex_files"] = described;
  collection["features"] = std::move(features);
  make_utf8(collection);
  text = collection.dump() + "\n";
  return 0;
}

int write_csv(const std::vector<ExportFile>& files, const ToLonLat& to_lonlat, std::string& text,
              std::string& error) {
  // The attribute columns: every attribute of every feature, in the order first met.
  std::vector<std::string> columns;
  for (const ExportFile& file : files)
    for (const Feature& feature : file.features)
      for (auto& [key, value] : feature.attributes.items())
        if (key != "X" && key != "Y" &&
            std::find(columns.begin(), columns.end(), key) == columns.end())
          columns.push_back(key);
  bool lonlat = to_lonlat.ready();
  text = "FILE,KIND,FEATURE,GEOMETRY,VERTEX,X,Y";
  if (lonlat) text += ",LON,LAT";
  for (const std::string& column : columns) text += "," + column;
  text += "\n";
  for (const ExportFile& file : files) {
    for (std::size_t f = 0; f < file.features.size(); ++f) {
      const Feature& feature = file.features[f];
      for (std::size_t v = 0; v < feature.points.size(); ++v) {
        auto [x, y] = feature.points[v];
        std::string row = csv_field(file.name) + "," + csv_field(kind_name(file.kind)) + "," +
                          std::to_string(f + 1) + "," + geometry_name(feature.geometry) + "," +
                          std::to_string(v + 1) + "," + Attributes(x).dump() + "," +
                          Attributes(y).dump();
        if (lonlat) {
          double lon = 0, lat = 0;
          if (!to_lonlat.transform(x, y, lon, lat)) {
            error = point_error(file, f, x, y);
            return 1;
          }
          row += "," + Attributes(lon).dump() + "," + Attributes(lat).dump();
        }
        for (const std::string& column : columns)
          row += "," + csv_field(feature.attributes.value(column, Attributes()));
        text += row + "\n";
      }
    }
  }
  return 0;
}

}  // namespace quorvex::exporter
