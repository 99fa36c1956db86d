// Projection of fixes with PROJ: longitude and latitude on WGS 84 (or x and y in a named source
// system) into the projected system of the location files, east first.
//
// utm_zone: the UTM zone of the median position of the fixes, north or south of the equator.
// Projection::open, forward: the transformation and its use on arrays of fixes.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quorvex::importer {

struct UtmZone {
  int zone = 0;
  bool north = true;
  std::string crs() const;   // "EPSG:32633"
  std::string name() const;  // "UTM ZONE 33N"
};

// The zone of the median longitude and latitude (0.5 away from an edge goes to the zone it is in).
UtmZone utm_zone(std::vector<double> longitudes, std::vector<double> latitudes);

class Projection {
 public:
  Projection();
  ~Projection();
  Projection(const Projection&) = delete;
  Projection& operator=(const Projection&) = delete;

  // From `source` ("EPSG:4326" for longitude and latitude) to `target`, which must be a
  // projected system unless `projected` is false. Returns 0, or 1 with the reason in `error`.
  int open(const std::string& source, const std::string& target, std::string& error,
           bool projected = true);
  // Projects the points (x holds longitudes or source x, y latitudes or source y) in place.
  // Returns the index of the first point that cannot be projected, or -1 when all could.
  long forward(std::vector<double>& x, std::vector<double>& y) const;

 private:
  struct Proj;
  std::unique_ptr<Proj> proj_;
};

}  // namespace quorvex::importer
