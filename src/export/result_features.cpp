// result_comment takes a result file's comment records through the tables below (ESTIMATORS for
// the heading of a run, RESULT_COMMENTS for its figures); perimeter and kernel_ring make its
// segments polygons or lines with the run's figures.
//
// A new comment record, or a new estimator's heading, is one row of its table.
#include "export/result_features.hpp"

#include <cmath>
#include <sstream>
#include <string_view>

#include "export/comment_values.hpp"
#include "export/location_features.hpp"
#include "records/contour_records.hpp"
#include "records/convex_records.hpp"
#include "records/range_header.hpp"

namespace quorvex::exporter {

namespace {

// The shoelace area of a closed ring, in square grid units (positive counter-clockwise).
double signed_area(const std::vector<std::pair<double, double>>& ring) {
  double twice = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i)
    twice += ring[i].first * ring[i + 1].second - ring[i + 1].first * ring[i].second;
  return twice / 2;
}

// The estimators of the home range menu, known by a word of the heading record that stands
// before "@ METERS PER UNIT". An estimator with an outline writes its polygons as segments; one
// without (the ellipse) gives a point at the center that a comment record names.
struct Estimator {
  std::string_view word;
  std::string_view name;
  bool outline;
};
constexpr Estimator ESTIMATORS[] = {
    {"CONVEX", "CONVEX", true},     {"CONCAVE", "CONCAVE", true}, {"ELLIPSE", "ELLIPSE", false},
    {"HARMONIC", "HARMONIC", true}, {"KERNEL", "KERNEL", true},
};

struct ResultComment {
  std::string_view prefix;
  void (*take)(ResultState& s, const std::string& text);
};

// The record's words with single blanks between them ("THERE ARE 2", not "THERE ARE    2").
void ended(ResultState& s, const std::string& text) {
  std::istringstream words(text);
  std::string word;
  s.run.ended.clear();
  while (words >> word) s.run.ended += (s.run.ended.empty() ? "" : " ") + word;
}

// quorvex-kernel's records of an isopleth: "KERNEL LEVEL  50 PERCENT" starts it; the figures
// after it ("KERNEL LEVEL  50 CELL AREA (HA) =  ...") are its rings' fields.
void kernel_level(ResultState& s, const std::string& t) {
  const std::string rest = t.substr(std::string_view("KERNEL LEVEL").size());
  const std::vector<double> numbers = comment_numbers(rest, 0);
  if (numbers.empty()) return;
  Attributes& level = s.run.level;
  auto figure = [&](const char* label) { return comment_number(rest, label); };
  struct Figure {
    std::string_view label;
    const char* field;
  };
  constexpr Figure FIGURES[] = {
      {"DENSITY =", "LEVEL_DENS"},         {"CELL AREA (UNITS) =", "CELL_AREA"},
      {"CELL AREA (HA) =", "CELL_HA"},     {"POLYGON AREA (UNITS) =", "TOTAL_AREA"},
      {"POLYGON AREA (HA) =", "TOTAL_HA"},
  };
  if (rest.find("PERCENT") != std::string::npos) {
    level = Attributes::object();
    level["LEVEL"] = whole(numbers.front());
    s.run.level_rings.clear();
  } else if (rest.find("CELLS =") != std::string::npos) {
    level["CELLS"] = whole(figure("="));
  } else if (rest.find("REACHES THE GRID EDGE") != std::string::npos) {
    level["AT_EDGE"] = 1;
  } else {
    for (const Figure& f : FIGURES)
      if (rest.find(f.label) != std::string::npos) level[f.field] = figure("=");
  }
}

// The bandwidth method of a kernel run: "KERNEL BANDWIDTH BY HREF, SIGMA = ...", "... BY LSCV",
// "... BY LSCV, WHICH FAILED: HREF IS USED", "... AS TYPED".
void kernel_bandwidth(ResultState& s, const std::string& t) {
  std::string method = "HREF";
  if (t.find("WHICH FAILED") != std::string::npos)
    method = "LSCV FAILED, HREF";
  else if (t.find("LSCV") != std::string::npos)
    method = "LSCV";
  else if (t.find("TYPED") != std::string::npos)
    method = "TYPED";
  else if (t.find("SD X") != std::string::npos)
    method = "HREF MEAN-SD";
  s.run.attributes["BANDWIDTH"] = method;
}

constexpr ResultComment RESULT_COMMENTS[] = {
    // Runs that end without a result.
    {"NO COORDINATES IN FILE", ended},
    {"HOME RANGE CALCULATION ABORTED", ended},
    {"HOME RANGE ENDED WITH INPUT DATA ERROR", ended},
    {"NO ELLIPSE", ended},
    // Concave polygons.
    {"MINIMUM CONCAVE POLYGONS HOME RANGE USING",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["LOCATIONS"] = whole(comment_number(t, "USING"));
     }},
    {"MAXIMUM OUTER POINT DISTANCE",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["MAX_DIST"] = comment_number(t, "DISTANCE");
     }},
    {"SUBAREA (HA)",
     [](ResultState& s, const std::string& t) {
       s.run.pending["SUBAREA"] = ++s.run.subarea;
       s.run.pending["REPORT_HA"] = comment_number(t, ")");
     }},
    {"TOTAL AREA (HA)",
     [](ResultState& s, const std::string& t) {
       for (std::size_t i = s.run.first_feature; i < s.features.size(); ++i)
         s.features[i].attributes["TOTAL_HA"] = comment_number(t, ")");
     }},
    // Non-circular ellipse, capture radius and mean activity radius: no outline; the center
    // record makes the feature and the figures after it are its fields.
    {"HOME RANGE ANALYSIS BASED ON",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["LOCATIONS"] = whole(comment_number(t, "BASED ON"));
     }},
    {"ARITHMETIC MEAN CENTER",
     [](ResultState& s, const std::string& t) {
       std::vector<double> xy = comment_numbers(t, 22);
       if (xy.size() < 2) return;
       Feature center;
       center.geometry = Geometry::point;
       center.layer = Layer::centers;
       center.points.emplace_back(xy[0], xy[1]);
       center.attributes = s.run.attributes;
       center.attributes["MEAN_X"] = xy[0];
       center.attributes["MEAN_Y"] = xy[1];
       s.features.push_back(std::move(center));
     }},
    {"AREA (NON-CIRCULAR 95% ELLIPSE)",
     [](ResultState& s, const std::string& t) {
       s.last_set("ELLIPSE_HA", comment_number(t, ")"));
     }},
    {"AREA (CAPTURE RADIUS METHOD)",
     [](ResultState& s, const std::string& t) {
       s.last_set("CAPTURE_HA", comment_number(t, ")"));
     }},
    {"MEAN ACTIVITY RADIUS",
     [](ResultState& s, const std::string& t) {
       s.last_set("RADIUS_M", comment_number(t, "RADIUS"));
     }},
    // Harmonic-mean contours.
    {"HARMONIC-MEAN HOME RANGE BASED ON",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["LOCATIONS"] = whole(comment_number(t, "BASED ON"));
     }},
    {"Number of grid divisions =",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["DIVISIONS"] = whole(comment_number(t, "="));
     }},
    {"Grid increment =",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["GRID_STEP"] = comment_number(t, "=");
     }},
    // quorvex-kernel's fixed-kernel isopleths.
    {"KERNEL POINTS USED",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["LOCATIONS"] = whole(comment_number(t, "USED"));
     }},
    {"KERNEL BANDWIDTH", kernel_bandwidth},
    {"KERNEL SIGMA =",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["SIGMA"] = comment_number(t, "=");
     }},
    {"KERNEL HREF =",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["HREF"] = comment_number(t, "=");
     }},
    {"KERNEL H =",
     [](ResultState& s, const std::string& t) { s.run.attributes["H"] = comment_number(t, "="); }},
    {"KERNEL GRID CELL =",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["GRID_STEP"] = comment_number(t, "=");
     }},
    {"KERNEL LEVEL", kernel_level},
};

}  // namespace

// A ring of a kernel isopleth: an outer ring is a polygon of its own with the isopleth's figures
// (PART its number in the isopleth), a hole goes into the polygon of the ring it names. RING_AREA
// is the polygon's area less its holes'.
void kernel_ring(Feature& ring, const std::string& title2, ResultState& s) {
  if (ring.points.front() != ring.points.back()) ring.points.push_back(ring.points.front());
  Run& run = s.run;
  const std::size_t hole_in = title2.find("HOLE IN RING");
  const std::vector<double> owner =
      hole_in == std::string::npos ? std::vector<double>{} : comment_numbers(title2, hole_in + 12);
  std::size_t polygon = s.features.size();
  if (!owner.empty() && owner.front() >= 1 && owner.front() <= double(run.level_rings.size())) {
    polygon = run.level_rings[std::size_t(owner.front()) - 1];
    s.features[polygon].holes.push_back(std::move(ring.points));
  } else {
    int64_t part = 1;
    for (std::size_t i = run.first_feature; i < s.features.size(); ++i)
      if (s.features[i].attributes.value("LEVEL", Attributes()) == run.level["LEVEL"]) ++part;
    ring.geometry = Geometry::polygon;
    ring.layer = Layer::ranges;
    ring.attributes = run.attributes;
    for (auto& [key, value] : run.level.items()) ring.attributes[key] = value;
    ring.attributes["PART"] = part;
    s.features.push_back(std::move(ring));
  }
  run.level_rings.push_back(polygon);
  Feature& f = s.features[polygon];
  double area = std::abs(signed_area(f.points));
  for (const auto& hole : f.holes) area -= std::abs(signed_area(hole));
  area = std::round(area * 1e6) / 1e6;
  f.attributes["RING_AREA"] = area;
  f.attributes["RING_HA"] = std::round(area * run.meters * run.meters / 10000.0 * 1e10) / 1e10;
}

namespace {

// The records that the home range menu's header, the convex polygon and the harmonic mean's
// contours share with their writers in records/, read through the readers beside them.
bool shared_record(ResultState& s, const std::string& text) {
  records::RangeSelection selection;
  if (records::read_range_selection(text, selection)) {
    using Field = records::RangeSelection::Field;
    switch (selection.field) {
      case Field::input_file:
        s.run.attributes["INPUT_FILE"] = selection.name;
        break;
      case Field::output_file:
        break;
      case Field::starting_point:
        s.run.attributes["START_PT"] = whole(selection.number);
        break;
      case Field::ending_point:
        s.run.attributes["END_PT"] = whole(selection.number);
        break;
      case Field::percent:
        s.run.attributes["PERCENT"] = whole(selection.number);
        break;
    }
    return true;
  }
  records::CenterPoint center;
  if (records::read_center_point(text, center)) {
    s.run.attributes["CENTER_BY"] = center.method;
    if (center.has_center) {
      s.run.attributes["CENTER_X"] = center.x;
      s.run.attributes["CENTER_Y"] = center.y;
    }
    return true;
  }
  records::ConvexRecord convex;
  if (records::read_convex_record(text, convex)) {
    using Field = records::ConvexRecord::Field;
    switch (convex.field) {
      case Field::locations:
        s.run.attributes["LOCATIONS"] = whole(convex.number);
        break;
      case Field::hectares:
        s.run.pending["REPORT_HA"] = convex.number;
        break;
      case Field::circumference:
        s.run.pending["CIRCUM_M"] = convex.number;
        break;
      case Field::diversity:
        s.run.pending["DIVERSITY"] = convex.number;
        break;
    }
    return true;
  }
  double number = 0;
  if (records::read_contour(text, number)) {
    s.run.attributes["CONTOUR"] = whole(number);
  } else if (records::read_subcontour(text, number)) {
    s.run.pending["SUBCONTOUR"] = whole(number);
  } else if (records::read_contour_hectares(text, number)) {
    s.last_set("REPORT_HA", number);
  } else if (records::read_total_hectares(text, number)) {
    // Every polygon of the contour the last one belongs to.
    Feature* f = s.last();
    if (f == nullptr) return true;
    const Attributes percent = f->attributes.value("CONTOUR", Attributes());
    for (std::size_t i = s.run.first_feature; i < s.features.size(); ++i)
      if (s.features[i].attributes.value("CONTOUR", Attributes()) == percent)
        s.features[i].attributes["TOTAL_HA"] = number;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Takes one comment record of a result file. "@ METERS PER UNIT" starts a run, whose estimator
// the record before it names.
void result_comment(const std::string& text, const std::string& previous, int64_t record,
                    ResultState& s) {
  if (double meters = 0; records::read_meters_per_unit(text, meters)) {
    s.end_run();
    Run& run = s.run;
    run.started = true;
    run.heading_record = record - 1;
    run.estimator = previous;
    for (const Estimator& e : ESTIMATORS) {
      if (previous.find(e.word) != std::string::npos) {
        run.estimator = e.name;
        run.outline = e.outline;
        break;
      }
    }
    run.meters = meters;
    run.attributes["ESTIMATOR"] = run.estimator;
    run.attributes["M_PER_UNIT"] = run.meters;
    return;
  }
  if (shared_record(s, text)) return;
  for (const ResultComment& c : RESULT_COMMENTS) {
    if (starts(text, c.prefix)) {
      c.take(s, text);
      return;
    }
  }
  Attributes selection = Attributes::object();
  if (selection_comment(text, selection))
    for (auto& [key, value] : selection.items()) s.run.attributes[key] = value;
}

// A home range perimeter: closed, and a polygon when it encloses an area; a perimeter there and
// back, or of one point, is a line (it stays in the export with its figures).
void perimeter(Feature& feature, const Run& run) {
  if (feature.points.front() != feature.points.back())
    feature.points.push_back(feature.points.front());
  feature.attributes = run.attributes;
  for (auto& [key, value] : run.pending.items()) feature.attributes[key] = value;
  // The points have three decimals, so the exact area has six: rounding there takes away the
  // noise of binary arithmetic and leaves the polygon's own area.
  const double area = std::round(std::abs(signed_area(feature.points)) * 1e6) / 1e6;
  if (feature.points.size() >= 4 && area > 0) {
    feature.geometry = Geometry::polygon;
    feature.layer = Layer::ranges;
    feature.attributes["RING_AREA"] = area;
    feature.attributes["RING_HA"] =
        std::round(area * run.meters * run.meters / 10000.0 * 1e10) / 1e10;
  } else {
    feature.geometry = Geometry::line;
    feature.layer = Layer::lines;
  }
}

}  // namespace quorvex::exporter
