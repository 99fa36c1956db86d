// Writing layer tables through GDAL's library: a GeoPackage with a table per layer, and a
// Shapefile per layer, each with the coordinate system stored (when one is named) and the grid
// coordinates as the files hold them. GDAL writes into its memory file system; the bytes come
// back here, so the caller puts them in place whole or not at all like every other output.
#pragma once

#include <string>
#include <vector>

#include "export/layer_table.hpp"

namespace quorvex::exporter {

struct WrittenFile {
  std::string name;  // without a folder: "fox.gpkg", "ranges.shp", "ranges.dbf", ...
  std::string bytes;
};

// One GeoPackage named `name` holding every table. `crs` ("EPSG:32633", or "" for a local
// grid) is the system of the grid coordinates. Returns 0, or 1 with GDAL's reason in `error`.
int write_geopackage(const std::vector<LayerTable>& tables, const std::string& crs,
                     const std::string& name, WrittenFile& file, std::string& error);

// One Shapefile for `table`, its parts named `base` with the endings .shp, .shx, .dbf, .prj
// (with a system) and .cpg (the UTF-8 code page of its texts).
int write_shapefile(const LayerTable& table, const std::string& crs, const std::string& base,
                    std::vector<WrittenFile>& files, std::string& error);

}  // namespace quorvex::exporter
