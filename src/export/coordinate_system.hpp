// The coordinate system that the user names for the grid coordinates of the files (--crs), made
// with PROJ: ToLonLat::open checks that it is a projected system in metres or feet, as plane
// X and Y on a map must be, transform gives a grid point's longitude and latitude on WGS 84, and
// inside_area_of_use tells whether that point lies where the system is meant to be used.
#pragma once

#include <memory>
#include <string>

namespace quorvex::exporter {

// The area where a coordinate system is meant to be used, in degrees of longitude and latitude
// (west may exceed east for an area that crosses the 180th meridian).
struct AreaOfUse {
  bool known = false;
  double west = -180, south = -90, east = 180, north = 90;

  bool contains(double lon, double lat) const;
  // "12.000°E to 18.000°E, 0.000°N to 84.000°N"
  std::string bounds() const;
};

// A transformation from a named coordinate system ("EPSG:32633") to longitude and latitude on
// WGS 84, in that order.
class ToLonLat {
 public:
  ToLonLat();
  ~ToLonLat();
  ToLonLat(const ToLonLat&) = delete;
  ToLonLat& operator=(const ToLonLat&) = delete;

  // Returns 0, or 1 with the reason in `error` for a system PROJ does not know and for one
  // that is not projected in metres or feet (a geographic system in degrees, a geocentric one).
  int open(const std::string& crs, std::string& error);
  bool ready() const;
  const std::string& name() const { return crs_; }
  const AreaOfUse& area_of_use() const { return area_; }
  // The metres of one unit of the system's axes (1, or 0.3048 for feet), and the unit's name.
  double metres_per_unit() const { return metres_; }
  const std::string& unit_name() const { return unit_; }
  // Returns false when the point cannot be transformed.
  bool transform(double x, double y, double& lon, double& lat) const;

 private:
  struct Proj;
  std::unique_ptr<Proj> proj_;
  std::string crs_;
  AreaOfUse area_;
  double metres_ = 1.0;
  std::string unit_ = "metre";
};

}  // namespace quorvex::exporter
