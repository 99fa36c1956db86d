/*
 * Picks a UTM zone from the positions and wraps a PROJ transformation between two coordinate
 * systems. The zone's crs() has the form that Projection::open takes as a target. open must have
 * returned 0 before forward is called, because forward uses the stored transformation without a
 * check and overwrites the coordinates it is given.
 */
#include "import/projection.hpp"

#include <proj.h>

#include <algorithm>
#include <cmath>

namespace quorvex::importer {

std::string UtmZone::crs() const {
  // Zone 33 gives EPSG:32633 in the north and EPSG:32733 in the south.
  return "EPSG:" + std::to_string((north ? 32600 : 32700) + zone);
}

std::string UtmZone::name() const {
  return "UTM ZONE " + std::to_string(zone) + (north ? "N" : "S");
}

namespace {

// Reorders its argument. nth_element leaves the smaller half in front, so with an even count the
// largest of that half is the other middle value: 4, 1, 3, 2 gives (3 + 2) / 2 = 2.5.
double median(std::vector<double>& values) {
  if (values.empty()) return 0.0;
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + long(middle), values.end());
  double value = values[middle];
  if (values.size() % 2 == 0) {
    const double below = *std::max_element(values.begin(), values.begin() + long(middle));
    value = (value + below) / 2.0;
  }
  return value;
}

}  // namespace

// Takes copies because median reorders them, while the caller's longitudes and latitudes must stay
// paired.
UtmZone utm_zone(std::vector<double> longitudes, std::vector<double> latitudes) {
  const double lon = median(longitudes);
  const double lat = median(latitudes);
  UtmZone zone;
  // Longitude 15 gives floor(195 / 6) + 1 = 33; longitude 180 would give 61 and is held at 60.
  zone.zone = std::clamp(int(std::floor((lon + 180.0) / 6.0)) + 1, 1, 60);
  zone.north = lat >= 0.0;
  return zone;
}

struct Projection::Proj {
  PJ_CONTEXT* context = nullptr;
  PJ* transformation = nullptr;
  // The transformation goes first, as it still refers to the context.
  ~Proj() {
    if (transformation) proj_destroy(transformation);
    if (context) proj_context_destroy(context);
  }
};

Projection::Projection() = default;
Projection::~Projection() = default;

int Projection::open(const std::string& source, const std::string& target, std::string& error,
                     bool projected) {
  auto proj = std::make_unique<Proj>();
  proj->context = proj_context_create();
  proj_log_level(proj->context, PJ_LOG_NONE);
  PJ* raw = proj_create_crs_to_crs(proj->context, source.c_str(), target.c_str(), nullptr);
  if (raw == nullptr) {
    error = "PROJ cannot transform " + source + " to " + target;
    return 1;
  }
  // Longitude first in, east first out, whatever order the systems' definitions give.
  proj->transformation = proj_normalize_for_visualization(proj->context, raw);
  // The normalised transformation is an object of its own, so this one is released whether or not
  // that step worked.
  proj_destroy(raw);
  if (proj->transformation == nullptr) {
    error = "PROJ cannot transform " + source + " to " + target;
    return 1;
  }
  if (projected) {
    PJ* target_crs = proj_create(proj->context, target.c_str());
    const bool is_projected = target_crs && proj_get_type(target_crs) == PJ_TYPE_PROJECTED_CRS;
    if (target_crs) proj_destroy(target_crs);
    if (!is_projected) {
      error = target + " is not a projected coordinate system (X and Y are grid coordinates)";
      return 1;
    }
  }
  // Stored only after all checks, so a failed open leaves an earlier transformation in place.
  proj_ = std::move(proj);
  return 0;
}

// x and y must be equally long. All points are converted before the check, so the arrays have
// changed even when an index is returned.
long Projection::forward(std::vector<double>& x, std::vector<double>& y) const {
  if (x.empty()) return -1;
  proj_trans_generic(proj_->transformation, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(),
                     sizeof(double), y.size(), nullptr, 0, 0, nullptr, 0, 0);
  for (std::size_t i = 0; i < x.size(); ++i)
    if (!std::isfinite(x[i]) || !std::isfinite(y[i]) || x[i] == HUGE_VAL) return long(i);
  return -1;
}

}  // namespace quorvex::importer
