// ToLonLat: open (PROJ's system, its kind, its unit and its area of use), transform; AreaOfUse:
// contains and bounds.
#include "export/coordinate_system.hpp"

#include <proj.h>

#include <cmath>
#include <cstdio>

namespace quorvex::exporter {

// An unknown area accepts every point, so a system without a stated extent rejects none.
bool AreaOfUse::contains(double lon, double lat) const {
  if (!known) return true;
  if (lat < south || lat > north) return false;
  if (west <= east) return lon >= west && lon <= east;
  // With west 170 and east -170, longitude 175 passes the first test, -175 the second, and 0
  // neither.
  return lon >= west || lon <= east;  // across the 180th meridian
}

std::string AreaOfUse::bounds() const {
  // The sign becomes the letter: -12.5 with E and W gives 12.500°W, and zero takes the positive
  // letter.
  auto degrees = [](double value, char positive, char negative) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f\u00b0%c", std::abs(value),
                  value < 0 ? negative : positive);
    return std::string(text);
  };
  std::string text = degrees(west, 'E', 'W') + " to " + degrees(east, 'E', 'W') + ", " +
                     degrees(south, 'N', 'S') + " to " + degrees(north, 'N', 'S');
  return text;
}

struct ToLonLat::Proj {
  PJ_CONTEXT* context = nullptr;
  PJ* transformation = nullptr;
  // The transformation was made in the context, so it has to go before the context does.
  ~Proj() {
    if (transformation) proj_destroy(transformation);
    if (context) proj_context_destroy(context);
  }
};

// Defined here because the unique_ptr needs the complete Proj to destroy it, and the header only
// declares that type.
ToLonLat::ToLonLat() = default;
ToLonLat::~ToLonLat() = default;

namespace {

// A PJ object destroyed with its scope.
struct Object {
  PJ* pj = nullptr;
  explicit Object(PJ* p) : pj(p) {}
  ~Object() {
    if (pj) proj_destroy(pj);
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
};

// Why `crs` cannot hold plane grid coordinates, or "" when it can: it must be projected, with
// its axes in metres or feet.
// `metres` and `unit` receive the metres of one unit of its axes and the unit's name.
std::string unfit_for_a_grid(PJ_CONTEXT* context, PJ* crs, const std::string& code, double& metres,
                             std::string& unit_name) {
  PJ_TYPE type = proj_get_type(crs);
  if (type == PJ_TYPE_BOUND_CRS) {
    // A bound system wraps another one together with a shift to a hub system; the wrapped one is
    // judged, by calling this function again.
    Object source(proj_get_source_crs(context, crs));
    return source.pj ? unfit_for_a_grid(context, source.pj, code, metres, unit_name) : "";
  }
  if (type == PJ_TYPE_COMPOUND_CRS) {
    // Part 0 of a compound system is its horizontal part, the one that X and Y belong to; the
    // height part is not looked at.
    Object horizontal(proj_crs_get_sub_crs(context, crs, 0));
    return horizontal.pj ? unfit_for_a_grid(context, horizontal.pj, code, metres, unit_name) : "";
  }
  const std::string what = code + " (" + (proj_get_name(crs) ? proj_get_name(crs) : "") + ")";
  switch (type) {
    case PJ_TYPE_PROJECTED_CRS:
      break;
    case PJ_TYPE_GEOGRAPHIC_2D_CRS:
    case PJ_TYPE_GEOGRAPHIC_3D_CRS:
    case PJ_TYPE_GEOGRAPHIC_CRS:
      return what + " is a geographic system, latitude and longitude in degrees";
    case PJ_TYPE_GEOCENTRIC_CRS:
      return what + " is a geocentric system, X, Y and Z in metres from the centre of the earth";
    default:
      return what + " is not a projected system";
  }
  Object cs(proj_crs_get_coordinate_system(context, crs));
  // Without axis details the system is accepted, and the caller's starting values of 1.0 and metre
  // stay in place.
  if (cs.pj == nullptr) return "";
  // At most two axes are checked, since X and Y are all that the grid uses. An axis without
  // information is passed over.
  for (int axis = 0; axis < proj_cs_get_axis_count(context, cs.pj) && axis < 2; ++axis) {
    double factor = 0;
    const char* unit = nullptr;
    if (!proj_cs_get_axis_info(context, cs.pj, axis, nullptr, nullptr, nullptr, &factor, &unit,
                               nullptr, nullptr))
      continue;
    const bool in_metres = std::abs(factor - 1.0) < 1e-12;
    // The US survey foot is about 0.3048006 metres, some 6e-7 from 0.3048 and so inside the
    // tolerance of 1e-6.
    const bool in_feet = std::abs(factor - 0.3048) < 1e-6;  // the foot and the US survey foot
    if (!in_metres && !in_feet)
      return what + " is projected in " + (unit ? unit : "a unit") + ", not in metres or feet";
    metres = factor;
    unit_name = unit ? unit : "";
  }
  return "";
}

}  // namespace

// Builds everything in locals and assigns the members at the very end, so a failed call leaves an
// earlier successful system in use. Checks run from cheap to specific: PROJ knows the name, the
// system fits a plane grid, a transformation exists.
int ToLonLat::open(const std::string& crs, std::string& error) {
  auto proj = std::make_unique<Proj>();
  proj->context = proj_context_create();
  proj_log_level(proj->context, PJ_LOG_NONE);
  // Declared after proj, so on an early return it is destroyed before the context it was made in.
  Object source(proj_create(proj->context, crs.c_str()));
  if (source.pj == nullptr) {
    error = "PROJ does not know the coordinate system " + crs;
    return 1;
  }
  double metres = 1.0;
  std::string unit = "metre";
  if (std::string why = unfit_for_a_grid(proj->context, source.pj, crs, metres, unit);
      !why.empty()) {
    error = why +
            ": the grid coordinates of QUORVEX's files are plane X (east) and Y (north); "
            "name the projected system they were measured in (for example EPSG:32633, "
            "UTM zone 33 north)";
    return 1;
  }
  AreaOfUse area;
  // PROJ gives -1000 for bounds it does not know. In that case known stays false and contains
  // ignores the numbers.
  if (proj_get_area_of_use(proj->context, source.pj, &area.west, &area.south, &area.east,
                           &area.north, nullptr) &&
      area.west > -1000) {
    area.known = true;
  }
  PJ* raw = proj_create_crs_to_crs(proj->context, crs.c_str(), "EPSG:4326", nullptr);
  if (raw == nullptr) {
    error = "PROJ cannot transform " + crs + " to longitude and latitude";
    return 1;
  }
  // EPSG:4326 is latitude first; GeoJSON is longitude first.
  proj->transformation = proj_normalize_for_visualization(proj->context, raw);
  // Normalizing returns a new object, so raw is released here whether or not that succeeded.
  proj_destroy(raw);
  if (proj->transformation == nullptr) {
    error = "PROJ cannot transform " + crs + " to longitude and latitude";
    return 1;
  }
  // The context now lives on in proj_, which keeps it valid while source is destroyed at the end
  // of this function.
  proj_ = std::move(proj);
  crs_ = crs;
  area_ = area;
  metres_ = metres;
  unit_ = unit;
  return 0;
}

bool ToLonLat::ready() const {
  return proj_ != nullptr;
}

bool ToLonLat::transform(double x, double y, double& lon, double& lat) const {
  if (!proj_) return false;
  PJ_COORD out = proj_trans(proj_->transformation, PJ_FWD, proj_coord(x, y, 0, 0));
  lon = out.xy.x;
  lat = out.xy.y;
  // PROJ marks a failed point with infinite coordinates, which the finite test catches; the ranges
  // then reject values that are no longitude or latitude.
  return std::isfinite(lon) && std::isfinite(lat) && std::abs(lon) <= 180.0 &&
         std::abs(lat) <= 90.0;
}

}  // namespace quorvex::exporter
