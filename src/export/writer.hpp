// Writing one layer table as text: GeoJSON (RFC 7946: longitude and latitude on WGS 84, the
// grid coordinates transformed with PROJ from the coordinate system the user names) and CSV (the
// grid coordinates as the files hold them: one row a feature with its geometry as WKT, or one
// row a vertex; longitude and latitude beside points when a system is named).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/coordinate_system.hpp"
#include "export/layer_table.hpp"

namespace quorvex::exporter {

// The table as one GeoJSON FeatureCollection named after its layer; `files` are described in
// its "quorvex_files" member. Returns 0, or 1 with the reason in `error`.
int write_geojson(const LayerTable& table, const std::vector<ExportFile>& files,
                  const ToLonLat& to_lonlat, std::string& text, std::string& error);

enum class CsvGeometry { wkt, vertices };

// The table as CSV (RFC 4180). wkt: one row a feature, its geometry in the column WKT, as R's
// sf::st_as_sf(wkt = "WKT") and GDAL's CSV driver read it. vertices: one row a point (a line or
// polygon has a row for each vertex). `to_lonlat`, when it is ready, adds LON and LAT columns:
// to every row with vertices, to the points of a point layer with wkt. A field that holds a
// comma, a quote or a control character is quoted, the control character kept as it stands.
int write_csv(const LayerTable& table, const ToLonLat& to_lonlat, CsvGeometry geometry,
              std::string& text, std::string& error);

// The well-known text of a row's geometry: "POINT (1 2)", "LINESTRING (...)", "POLYGON ((...))",
// a polygon's holes as its further rings: "POLYGON ((...), (...))".
std::string wkt(Geometry geometry, const std::vector<std::pair<double, double>>& points,
                const std::vector<std::vector<std::pair<double, double>>>& holes = {});

// `text` as UTF-8: a text that is UTF-8 as it stands; in any other every byte from 0x80 up is
// taken as its Latin-1 character.
std::string utf8_text(std::string_view text);

// Text meant for a terminal: every control character of `text` shown in caret notation, the
// line ends kept.
std::string for_terminal(std::string_view text);

}  // namespace quorvex::exporter
