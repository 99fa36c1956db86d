// read_export_file: a segment file read with GETSEG, its comment records taken through the
// tables below (LOCATION_COMMENTS for a location file, ESTIMATORS and RESULT_COMMENTS for a home
// range result file), its segments made points, polygons or lines. iso_date and iso_time: the
// location record's YYMMDD and HHMM as ISO 8601 text.
//
// A new comment record, or a new estimator's heading, is one row of its table.
#include "export/reader.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "io/console.hpp"
#include "io/units.hpp"
#include "records/ellipse_file.hpp"
#include "records/origin_record.hpp"
#include "records/segment_reader.hpp"

namespace quorvex::exporter {

namespace {

constexpr int32_t FILE_UNIT = 9;
constexpr int32_t CAPACITY = 32767;  // the largest count a segment can announce

// The console that a unit table needs; the export reads files only.
class Silent : public io::TextSink {
 public:
  void write(std::string_view) override {}
};

std::string trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return "";
  std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(begin, end - begin + 1));
}

// A comment record's text: without its "@" and the "." mark in column 80.
std::string comment_text(const std::string& record) {
  std::string text = record.substr(1);
  if (record.size() >= 80 && record[79] == '.') text = record.substr(1, 78);
  return trim(text);
}

bool starts(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The numbers that follow `from` characters of a comment's text.
std::vector<double> numbers_after(const std::string& text, std::size_t from) {
  std::vector<double> values;
  std::string rest = from < text.size() ? text.substr(from) : "";
  for (char& c : rest)
    if (c == ',') c = ' ';
  std::istringstream in(rest);
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && std::isfinite(value)) values.push_back(value);
  }
  return values;
}

double number_after(const std::string& text, std::string_view label) {
  const std::size_t at = text.find(label);
  std::vector<double> values =
      numbers_after(text, at == std::string::npos ? text.size() : at + label.size());
  return values.empty() ? 0.0 : values.front();
}

// A count or a number as a field: an integer when it is whole, else the real it is.
Attributes whole(double value) {
  if (value == std::trunc(value) && std::abs(value) < 9e15) return int64_t(value);
  return value;
}

std::string joined(const std::vector<double>& values) {
  std::string text;
  for (double v : values) {
    if (!text.empty()) text += ',';
    text += whole(v).dump();
  }
  return text;
}

// The selection comments that TRIANGULATE writes (and HOME copies into its result file), each
// list as one comma-joined text.
struct SelectionComment {
  std::string_view prefix;
  void (*take)(const std::string& text, Attributes& attributes);
};
constexpr SelectionComment SELECTION_COMMENTS[] = {
    {"DATE", [](const std::string& t, Attributes& a) { a["DATES"] = joined(numbers_after(t, 4)); }},
    {"TIME", [](const std::string& t, Attributes& a) { a["TIMES"] = joined(numbers_after(t, 4)); }},
    {"ANGLE", [](const std::string& t, Attributes& a) { a["MIN_ANGLE"] = number_after(t, "ANGLE"); }},
    {"MINUTES",
     [](const std::string& t, Attributes& a) { a["MAX_MINUTE"] = whole(number_after(t, "MINUTES")); }},
    {"ANIMAL",
     [](const std::string& t, Attributes& a) { a["ANIMALS"] = joined(numbers_after(t, 6)); }},
    {"TYPE",
     [](const std::string& t, Attributes& a) {
       std::string letters;
       for (char c : t.substr(4))
         if (c != ' ') letters += letters.empty() ? std::string(1, c) : std::string(",") + c;
       a["TYPES"] = letters;
     }},
    {"CONSECUTIVE", [](const std::string& t, Attributes& a) { a["METHOD"] = t; }},
    {"AVERAGED", [](const std::string& t, Attributes& a) { a["METHOD"] = t; }},
    {"MAXIMUM LIKELIHOOD", [](const std::string& t, Attributes& a) { a["METHOD"] = t; }},
};

bool selection_comment(const std::string& text, Attributes& attributes) {
  for (const SelectionComment& c : SELECTION_COMMENTS) {
    if (starts(text, c.prefix)) {
      c.take(text, attributes);
      return true;
    }
  }
  return false;
}

// The comments of a location file that describe the file as a whole.
struct LocationComment {
  std::string_view prefix;
  void (*take)(const std::string& text, Attributes& attributes);
};
constexpr LocationComment LOCATION_COMMENTS[] = {
    {"INPUT", [](const std::string& t, Attributes& a) { a["INPUT"] = trim(t.substr(5)); }},
    {"OUTPUT", [](const std::string& t, Attributes& a) { a["OUTPUT"] = trim(t.substr(6)); }},
};

void location_comment(const std::string& text, Attributes& attributes) {
  // "@ ANIMAL 1 = Fenja, vixen": the identifier of the animal whose GPS fixes a file holds.
  if (starts(text, "ANIMAL ") && text.find(" = ") != std::string::npos) {
    attributes["ANIMAL_ID"] = trim(text.substr(text.find(" = ") + 3));
    return;
  }
  for (const LocationComment& c : LOCATION_COMMENTS) {
    if (starts(text, c.prefix)) {
      c.take(text, attributes);
      return;
    }
  }
  selection_comment(text, attributes);
}

}  // namespace

bool iso_date(double yymmdd, std::string& date) {
  if (yymmdd < 0 || yymmdd > 991231 || yymmdd != std::trunc(yymmdd)) return false;
  const int value = int(yymmdd);
  const int yy = value / 10000, month = value / 100 % 100, day = value % 100;
  const int year = yy >= 50 ? 1900 + yy : 2000 + yy;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  if (day > DAYS[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  date = text;
  return true;
}

bool iso_time(double hhmm, std::string& time) {
  if (hhmm < 0 || hhmm > 2359 || hhmm != std::trunc(hhmm)) return false;
  const int value = int(hhmm);
  if (value % 100 > 59) return false;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", value / 100, value % 100);
  time = text;
  return true;
}

namespace {

// The location records of one file whose date or time is no calendar date or time of day.
struct BadDates {
  int64_t first_record = 0;
  std::string first_value;
  int count = 0;
};

// A location record's fixed columns (F10.3,F12.3,F12.3,F6.0,F8.0,F7.1,F9.3,F9.0,F7.0).
bool location_values(const std::string& record, int64_t number, Feature& feature, BadDates& bad) {
  constexpr std::array<int, 9> widths{10, 12, 12, 6, 8, 7, 9, 9, 7};
  enum { X, Y, DIST, TIME, DATE, ANGLE, JULIAN, ANIMAL, TYPE };
  if (record.size() < 80) return false;
  std::size_t column = 0;
  std::array<double, 9> values{};
  for (std::size_t i = 0; i < widths.size(); ++i) {
    std::string text = trim(record.substr(column, widths[i]));
    column += widths[i];
    char* end = nullptr;
    values[i] = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(values[i])) return false;
  }
  Attributes& a = feature.attributes;
  a["X"] = values[X];
  a["Y"] = values[Y];
  a["DIST"] = values[DIST];
  std::string date, time;
  const bool date_ok = iso_date(values[DATE], date);
  const bool time_ok = iso_time(values[TIME], time);
  if (date_ok && time_ok) a["DATETIME"] = date + "T" + time;
  if (date_ok) a["DATE"] = date;
  if (!date_ok || !time_ok) {
    if (bad.count++ == 0) {
      bad.first_record = number;
      bad.first_value = !date_ok ? "the date " + whole(values[DATE]).dump() + " is no calendar date"
                                 : "the time " + whole(values[TIME]).dump() + " is no time of day";
    }
  }
  a["ANGLE"] = values[ANGLE];
  a["JULIAN"] = values[JULIAN];
  a["ANIMAL"] = whole(values[ANIMAL]);
  int code = std::abs(values[TYPE]) < 1000 ? int(values[TYPE]) : 0;
  a["TYPE"] = code > 32 && code < 127 ? std::string(1, char(code)) : std::string();
  feature.points.emplace_back(values[X], values[Y]);
  return true;
}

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
    {"CONVEX", "CONVEX", true},
    {"CONCAVE", "CONCAVE", true},
    {"ELLIPSE", "ELLIPSE", false},
    {"HARMONIC", "HARMONIC", true},
    {"KERNEL", "KERNEL", true},
};

// The figures of one home range run, gathered from its comment records.
struct Run {
  bool started = false;
  bool outline = true;
  std::string estimator;
  int64_t heading_record = 0;
  Attributes attributes = Attributes::object();  // of every feature of the run
  Attributes pending = Attributes::object();     // for the next polygon
  std::size_t first_feature = 0;
  double meters = 1.0;
  int subarea = 0;
  std::string ended;  // the comment that says why the run gives no result
  // quorvex-kernel's isopleth being read: its figures, and the feature that holds each of its
  // rings so far (a hole names the ring it lies in).
  Attributes level = Attributes::object();
  std::vector<std::size_t> level_rings;
};

// The state of reading a result file that its comment records change.
struct ResultState {
  Run run;
  std::vector<Feature>& features;
  std::vector<std::string>& warnings;
  const std::string& name;

  Feature* last() { return features.size() > run.first_feature ? &features.back() : nullptr; }
  void last_set(const char* key, Attributes value) {
    if (Feature* f = last()) f->attributes[key] = std::move(value);
  }
  // A run that gives no feature is said so, never left out without a word.
  void end_run() {
    if (run.started && features.size() == run.first_feature) {
      warnings.push_back(name + ": record " + std::to_string(run.heading_record) + ": the " +
                         run.estimator + " run gives no " +
                         (run.outline ? "polygon" : "result") +
                         (run.ended.empty() ? "" : " (" + run.ended + ")"));
    }
    run = Run{};
    run.first_feature = features.size();
  }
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
  const std::vector<double> numbers = numbers_after(rest, 0);
  if (numbers.empty()) return;
  Attributes& level = s.run.level;
  auto figure = [&](const char* label) { return number_after(rest, label); };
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
  if (t.find("WHICH FAILED") != std::string::npos) method = "LSCV FAILED, HREF";
  else if (t.find("LSCV") != std::string::npos) method = "LSCV";
  else if (t.find("TYPED") != std::string::npos) method = "TYPED";
  else if (t.find("SD X") != std::string::npos) method = "HREF MEAN-SD";
  s.run.attributes["BANDWIDTH"] = method;
}

// A ring of a kernel isopleth: an outer ring is a polygon of its own with the isopleth's figures
// (PART its number in the isopleth), a hole goes into the polygon of the ring it names. RING_AREA
// is the polygon's area less its holes'.
void kernel_ring(Feature& ring, const std::string& title2, ResultState& s) {
  if (ring.points.front() != ring.points.back()) ring.points.push_back(ring.points.front());
  Run& run = s.run;
  const std::size_t hole_in = title2.find("HOLE IN RING");
  const std::vector<double> owner =
      hole_in == std::string::npos ? std::vector<double>{} : numbers_after(title2, hole_in + 12);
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

constexpr ResultComment RESULT_COMMENTS[] = {
    // The menu's header records.
    {"INPUT FILE",
     [](ResultState& s, const std::string& t) { s.run.attributes["INPUT_FILE"] = trim(t.substr(10)); }},
    {"STARTING POINT",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["START_PT"] = whole(number_after(t, "POINT"));
     }},
    {"ENDING POINT",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["END_PT"] = whole(number_after(t, "POINT"));
     }},
    {"% FROM CENTER",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["PERCENT"] = whole(number_after(t, "POINT"));
     }},
    {"CENTER POINT BY",
     [](ResultState& s, const std::string& t) {
       std::vector<double> xy = numbers_after(t, 15);
       std::string method = t.substr(15);  // a record may end with the label
       s.run.attributes["CENTER_BY"] = trim(method.substr(0, method.find_first_of("-0123456789.")));
       if (xy.size() >= 2) {
         s.run.attributes["CENTER_X"] = xy[xy.size() - 2];
         s.run.attributes["CENTER_Y"] = xy[xy.size() - 1];
       }
     }},
    // Runs that end without a result.
    {"NO COORDINATES IN FILE", ended},
    {"HOME RANGE CALCULATION ABORTED", ended},
    {"HOME RANGE ENDED WITH INPUT DATA ERROR", ended},
    {"NO ELLIPSE", ended},
    // Convex polygon.
    {"CONVEX HOME RANGE ANALYSIS BASED ON",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["LOCATIONS"] = whole(number_after(t, "BASED ON"));
     }},
    {"AREA (CONVEX METHOD)",
     [](ResultState& s, const std::string& t) { s.run.pending["REPORT_HA"] = number_after(t, ")"); }},
    {"CIRCUMFERENCE",
     [](ResultState& s, const std::string& t) {
       s.run.pending["CIRCUM_M"] = number_after(t, "CIRCUMFERENCE");
     }},
    {"DIVERSITY INDEX",
     [](ResultState& s, const std::string& t) { s.run.pending["DIVERSITY"] = number_after(t, "INDEX"); }},
    // Concave polygons.
    {"MINIMUM CONCAVE POLYGONS HOME RANGE USING",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["LOCATIONS"] = whole(number_after(t, "USING"));
     }},
    {"MAXIMUM OUTER POINT DISTANCE",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["MAX_DIST"] = number_after(t, "DISTANCE");
     }},
    {"SUBAREA (HA)",
     [](ResultState& s, const std::string& t) {
       s.run.pending["SUBAREA"] = ++s.run.subarea;
       s.run.pending["REPORT_HA"] = number_after(t, ")");
     }},
    {"TOTAL AREA (HA)",
     [](ResultState& s, const std::string& t) {
       for (std::size_t i = s.run.first_feature; i < s.features.size(); ++i)
         s.features[i].attributes["TOTAL_HA"] = number_after(t, ")");
     }},
    // Non-circular ellipse, capture radius and mean activity radius: no outline; the center
    // record makes the feature and the figures after it are its fields.
    {"HOME RANGE ANALYSIS BASED ON",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["LOCATIONS"] = whole(number_after(t, "BASED ON"));
     }},
    {"ARITHMETIC MEAN CENTER",
     [](ResultState& s, const std::string& t) {
       std::vector<double> xy = numbers_after(t, 22);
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
     [](ResultState& s, const std::string& t) { s.last_set("ELLIPSE_HA", number_after(t, ")")); }},
    {"AREA (CAPTURE RADIUS METHOD)",
     [](ResultState& s, const std::string& t) { s.last_set("CAPTURE_HA", number_after(t, ")")); }},
    {"MEAN ACTIVITY RADIUS",
     [](ResultState& s, const std::string& t) { s.last_set("RADIUS_M", number_after(t, "RADIUS")); }},
    // Harmonic-mean contours.
    {"HARMONIC-MEAN HOME RANGE BASED ON",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["LOCATIONS"] = whole(number_after(t, "BASED ON"));
     }},
    {"Number of grid divisions =",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["DIVISIONS"] = whole(number_after(t, "="));
     }},
    {"Grid increment =",
     [](ResultState& s, const std::string& t) { s.run.attributes["GRID_STEP"] = number_after(t, "="); }},
    {"------- Contour =",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["CONTOUR"] = whole(number_after(t, "="));
     }},
    {"------------ subcontour =",
     [](ResultState& s, const std::string& t) {
       s.run.pending["SUBCONTOUR"] = whole(number_after(t, "="));
     }},
    {"(contour) Hectare-AREA =",
     [](ResultState& s, const std::string& t) { s.last_set("REPORT_HA", number_after(t, "=")); }},
    {"total contour Hectare-AREA =",
     [](ResultState& s, const std::string& t) {
       Feature* f = s.last();
       if (f == nullptr) return;
       const Attributes percent = f->attributes.value("CONTOUR", Attributes());
       for (std::size_t i = s.run.first_feature; i < s.features.size(); ++i)
         if (s.features[i].attributes.value("CONTOUR", Attributes()) == percent)
           s.features[i].attributes["TOTAL_HA"] = number_after(t, "=");
     }},
    // quorvex-kernel's fixed-kernel isopleths.
    {"KERNEL POINTS USED",
     [](ResultState& s, const std::string& t) {
       s.run.attributes["LOCATIONS"] = whole(number_after(t, "USED"));
     }},
    {"KERNEL BANDWIDTH", kernel_bandwidth},
    {"KERNEL SIGMA =",
     [](ResultState& s, const std::string& t) { s.run.attributes["SIGMA"] = number_after(t, "="); }},
    {"KERNEL HREF =",
     [](ResultState& s, const std::string& t) { s.run.attributes["HREF"] = number_after(t, "="); }},
    {"KERNEL H =",
     [](ResultState& s, const std::string& t) { s.run.attributes["H"] = number_after(t, "="); }},
    {"KERNEL GRID CELL =",
     [](ResultState& s, const std::string& t) { s.run.attributes["GRID_STEP"] = number_after(t, "="); }},
    {"KERNEL LEVEL", kernel_level},
};

// Takes one comment record of a result file. "@ METERS PER UNIT" starts a run, whose estimator
// the record before it names.
void result_comment(const std::string& text, const std::string& previous, int64_t record,
                    ResultState& s) {
  if (starts(text, "METERS PER UNIT")) {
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
    run.meters = number_after(text, "UNIT");
    run.attributes["ESTIMATOR"] = run.estimator;
    run.attributes["M_PER_UNIT"] = run.meters;
    return;
  }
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

// A REAL as the double its shortest decimal text names: 29.36, not 29.360000610351562.
double decimal(float value) {
  std::array<char, 32> text{};
  auto [end, ec] = std::to_chars(text.data(), text.data() + text.size() - 1, value);
  *end = '\0';
  return std::strtod(text.data(), nullptr);
}

bool two_numbers(const std::string& record) {
  return numbers_after(record, 0).size() >= 2;
}

// The comment records of an ellipse file that every one of its ellipses carries.
struct EllipsesComment {
  std::string_view prefix;
  void (*take)(const std::string& text, Attributes& attributes);
};
constexpr EllipsesComment ELLIPSES_COMMENTS[] = {
    {"INPUT", [](const std::string& t, Attributes& a) { a["INPUT"] = trim(t.substr(5)); }},
    {"KAPPA", [](const std::string& t, Attributes& a) { a["KAPPA_FROM"] = trim(t.substr(5)); }},
    {"LEVEL", [](const std::string& t, Attributes& a) { a["CONFIDENCE"] = number_after(t, "LEVEL"); }},
};

void ellipses_comment(const std::string& text, Attributes& attributes) {
  for (const EllipsesComment& c : ELLIPSES_COMMENTS)
    if (starts(text, c.prefix)) c.take(text, attributes);
}

// A confidence ellipse: its closed ring and the figures of its fix from the segment's titles,
// the date and time as the locations have them. The fix is FIX_X and FIX_Y (X and Y of a CSV
// row are a vertex's) and the bearing of the major axis BRG_MAJOR (a Shapefile's field names
// have at most 10 characters).
void ellipse(Feature& feature, const records::EllipseFigures& f, const Attributes& file) {
  if (feature.points.front() != feature.points.back())
    feature.points.push_back(feature.points.front());
  feature.geometry = feature.points.size() >= 4 ? Geometry::polygon : Geometry::line;
  feature.layer = feature.points.size() >= 4 ? Layer::ellipses : Layer::lines;
  Attributes& a = feature.attributes;
  a["FIX_X"] = f.x;
  a["FIX_Y"] = f.y;
  a["N_BEARINGS"] = f.bearings;
  a["KAPPA"] = f.kappa;
  a["SEMI_MAJOR"] = f.semi_major;
  a["SEMI_MINOR"] = f.semi_minor;
  a["BRG_MAJOR"] = f.bearing_major;
  a["AREA"] = f.area;
  a["ITERATIONS"] = f.iterations;
  a["ANIMAL"] = f.ANIMAL;
  const unsigned char code = static_cast<unsigned char>(f.TYPE);
  a["TYPE"] = code > 32 && code < 127 ? std::string(1, f.TYPE) : std::string();
  std::string date, time;
  const bool date_ok = iso_date(f.DATE, date), time_ok = iso_time(f.TIME, time);
  if (date_ok && time_ok) a["DATETIME"] = date + "T" + time;
  if (date_ok) a["DATE"] = date;
  for (auto& [key, value] : file.items()) a[key] = value;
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

}  // namespace

const char* kind_name(FileKind kind) {
  switch (kind) {
    case FileKind::locations: return "locations";
    case FileKind::home_range: return "home range";
    case FileKind::ellipses: return "ellipses";
    case FileKind::segments: return "segments";
  }
  return "";
}

const char* layer_name(Layer layer) {
  switch (layer) {
    case Layer::locations: return "locations";
    case Layer::ranges: return "ranges";
    case Layer::lines: return "lines";
    case Layer::centers: return "centers";
    case Layer::ellipses: return "ellipses";
  }
  return "";
}

int read_export_file(const std::string& name, ExportFile& file, std::string& error) {
  file = ExportFile{};
  file.name = name;
  auto fail = [&](int64_t record, const std::string& why) {
    error = name + ": " + (record > 0 ? "record " + std::to_string(record) + ": " : "") + why;
    return 1;
  };

  std::error_code ec;
  if (!std::filesystem::is_regular_file(name, ec)) return fail(0, "no such file");
  std::ifstream in(name, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return fail(0, "cannot be read");
  if (all.empty()) return fail(0, "the file is empty");
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < all.size();) {
    std::size_t end = all.find('\n', at);
    std::string line = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end == std::string::npos ? all.size() : end + 1;
  }
  if (all.back() != '\n')
    return fail(int64_t(lines.size()), "the last record is cut short (no line end)");

  Silent sink;
  io::ScriptedInput keyboard("");
  io::Console console(keyboard, sink);
  io::Units units(console);
  if (int status = units.open(FILE_UNIT, name); status != 0)
    return fail(0, io::status_message(status));

  records::SegmentReader reader;
  std::vector<float> x(CAPACITY), y(CAPACITY);
  std::string head1, head2, previous;
  int16_t n = 0;
  int64_t record = 0;  // records read so far
  bool any_segment = false;
  BadDates bad_dates;
  ResultState result{Run{}, file.features, file.warnings, file.name};
  records::Origin origin;  // taken off the coordinates of imported GPS fixes
  for (;;) {
    int32_t status = 0;
    reader.GETSEG(units, FILE_UNIT, head1, head2, n, x.data(), y.data(), CAPACITY, status, 0, false);
    if (status < 0 && !reader.ended_inside_segment) break;
    if (status != 0) {
      // The count record is the first that can fail to read; after it, the next point record.
      int64_t at = record + 3;
      if (reader.segment.announced > 0) at = record + 3 + reader.segment.found + 1;
      if (status < 0)
        return fail(at, "the file ends inside a segment (" + std::to_string(reader.segment.found) +
                            " of " + std::to_string(reader.segment.announced) + " points)");
      return fail(at, "not a QUORVEX segment file record (" + io::status_message(status) + ")");
    }
    if (head1[0] == '@') {
      // A comment record.
      ++record;
      std::string text = comment_text(lines[record - 1]);
      if (record == 1 && (text == "TRIANGULATED POINTS" || text == "GPS FIXES"))
        file.kind = FileKind::locations;
      if (records::read_origin_record(lines[record - 1], origin)) {
        file.attributes["ORIGIN_E"] = origin.east;
        file.attributes["ORIGIN_N"] = origin.north;
        file.attributes["ORIGIN_CRS"] = origin.crs;
      }
      if (record == 1 && starts(lines[0], records::ELLIPSES_HEADING)) file.kind = FileKind::ellipses;
      if (starts(text, "METERS PER UNIT") && file.kind != FileKind::locations)
        file.kind = FileKind::home_range;
      if (file.kind == FileKind::locations) {
        location_comment(text, file.attributes);
      } else if (file.kind == FileKind::home_range) {
        result_comment(text, previous, record, result);
      } else if (file.kind == FileKind::ellipses) {
        ellipses_comment(text, file.attributes);
      }
      previous = text;
      continue;
    }
    // A segment: two titles, the count, n points. GETSEG reads on past a count record without
    // a number to the next record, as free-format reading does; the export takes each point's
    // values from its own record, so the count must stand on its own.
    if (record + 3 > int64_t(lines.size()) || numbers_after(lines[record + 2], 0).empty())
      return fail(record + 3, "not a count record");
    any_segment = true;
    int64_t first_point = record + 4;
    reader.segment = records::SegmentReader::Segment{};
    record += 3 + n;
    if (n == 0) continue;
    for (int64_t r = first_point; r <= record; ++r)
      if (r > int64_t(lines.size()) || !two_numbers(lines[r - 1]))
        return fail(r, "not a point record");
    if (file.kind == FileKind::locations) {
      for (int64_t r = first_point; r <= record; ++r) {
        Feature feature;
        if (!location_values(lines[r - 1], r, feature, bad_dates))
          return fail(r, "not a location record");
        file.features.push_back(std::move(feature));
      }
      continue;
    }
    Feature feature;
    for (int16_t i = 0; i < n; ++i) feature.points.emplace_back(decimal(x[i]), decimal(y[i]));
    records::EllipseFigures figures;
    if (file.kind == FileKind::home_range && result.run.started &&
        result.run.estimator == "KERNEL" && result.run.level.contains("LEVEL")) {
      kernel_ring(feature, head2, result);
      continue;
    }
    if (file.kind == FileKind::ellipses) {
      if (!records::read_ellipse_titles(head1, head2, figures))
        return fail(first_point - 3, "not the titles of a confidence ellipse");
      ellipse(feature, figures, file.attributes);
    } else if (file.kind == FileKind::home_range && result.run.started) {
      perimeter(feature, result.run);
      result.run.pending = Attributes::object();
    } else {
      feature.geometry = n >= 2 ? Geometry::line : Geometry::point;
      feature.layer = n >= 2 ? Layer::lines : Layer::locations;
      feature.attributes["TITLE1"] = trim(head1);
      feature.attributes["TITLE2"] = trim(head2);
    }
    file.features.push_back(std::move(feature));
  }
  result.end_run();
  if (bad_dates.count > 0) {
    file.warnings.push_back(
        name + ": record " + std::to_string(bad_dates.first_record) + ": " + bad_dates.first_value +
        (bad_dates.count > 1 ? " (and " + std::to_string(bad_dates.count - 1) + " more records)"
                             : "") +
        ": DATETIME (and DATE for a bad date) left empty");
  }
  if (file.kind == FileKind::segments && !any_segment)
    return fail(0, "not a QUORVEX file: no location, home range or segment records");
  // The origin added back: the points are where they were taken, in the system it names.
  for (Feature& feature : file.features)
    for (auto& [x, y] : feature.points) {
      x += origin.east;
      y += origin.north;
    }
  return 0;
}

}  // namespace quorvex::exporter
