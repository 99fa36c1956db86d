// Writing exported files: GeoJSON (RFC 7946: longitude and latitude on WGS 84, the grid
// coordinates transformed with PROJ from the coordinate system the user names) and CSV (the grid
// coordinates as the files hold them, with longitude and latitude when a system is named).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/reader.hpp"

namespace quorvex::exporter {

// A transformation from a named coordinate system ("EPSG:32633") to longitude and latitude on
// WGS 84, in that order.
class ToLonLat {
 public:
  ToLonLat();
  ~ToLonLat();
  ToLonLat(const ToLonLat&) = delete;
  ToLonLat& operator=(const ToLonLat&) = delete;

  // Returns 0, or 1 with the reason in `error` for a system PROJ does not know.
  int open(const std::string& crs, std::string& error);
  bool ready() const;
  // Returns false when the point cannot be transformed.
  bool transform(double x, double y, double& lon, double& lat) const;

 private:
  struct Proj;
  std::unique_ptr<Proj> proj_;
};

// The files as one GeoJSON FeatureCollection. Returns 0, or 1 with the reason in `error`.
int write_geojson(const std::vector<ExportFile>& files, const ToLonLat& to_lonlat,
                  std::string& text, std::string& error);

// The files as CSV, one row per point (a line or polygon has a row for each vertex).
// `to_lonlat` adds LON and LAT columns when it is ready.
int write_csv(const std::vector<ExportFile>& files, const ToLonLat& to_lonlat, std::string& text,
              std::string& error);

}  // namespace quorvex::exporter
