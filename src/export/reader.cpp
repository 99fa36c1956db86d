#include "export/reader.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/console.hpp"
#include "io/units.hpp"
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

bool starts(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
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
    if (end != word.c_str()) values.push_back(value);
  }
  return values;
}

double number_after(const std::string& text, std::string_view label) {
  std::vector<double> values = numbers_after(text, text.find(label) + label.size());
  return values.empty() ? 0.0 : values.front();
}

// The selection comments that TRIANGULATE writes (and HOME copies into its result file).
bool selection_comment(const std::string& text, Attributes& attributes) {
  auto list = [&](const char* key, std::size_t from) {
    Attributes values = Attributes::array();
    for (double v : numbers_after(text, from)) values.push_back(v);
    attributes[key] = values;
  };
  if (starts(text, "DATE")) {
    list("DATES", 4);
  } else if (starts(text, "TIME")) {
    list("TIMES", 4);
  } else if (starts(text, "ANGLE")) {
    attributes["MIN_ANGLE"] = number_after(text, "ANGLE");
  } else if (starts(text, "MINUTES")) {
    attributes["MAX_MINUTES"] = number_after(text, "MINUTES");
  } else if (starts(text, "ANIMAL")) {
    list("ANIMALS", 6);
  } else if (starts(text, "TYPE")) {
    std::string letters;
    for (char c : text.substr(4))
      if (c != ' ') letters += c;
    attributes["TYPES"] = letters;
  } else if (text == "CONSECUTIVE" || text == "AVERAGED") {
    attributes["METHOD"] = text;
  } else {
    return false;
  }
  return true;
}

// A location record's fixed columns (F10.3,F12.3,F12.3,F6.0,F8.0,F7.1,F9.3,F9.0,F7.0).
bool location_values(const std::string& record, Feature& feature) {
  constexpr std::array<std::pair<const char*, int>, 9> fields{{{"X", 10},
                                                               {"Y", 12},
                                                               {"DIST", 12},
                                                               {"TIME", 6},
                                                               {"DATE", 8},
                                                               {"ANGLE", 7},
                                                               {"JULIAN", 9},
                                                               {"ANIMAL", 9},
                                                               {"TYPE", 7}}};
  if (record.size() < 80) return false;
  std::size_t column = 0;
  std::array<double, 9> values{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string text = trim(record.substr(column, fields[i].second));
    column += fields[i].second;
    char* end = nullptr;
    values[i] = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') return false;
  }
  for (std::size_t i = 0; i + 1 < fields.size(); ++i) feature.attributes[fields[i].first] = values[i];
  int code = int(values[8]);
  feature.attributes["TYPE"] = code > 32 && code < 127 ? std::string(1, char(code)) : std::string();
  feature.points.emplace_back(values[0], values[1]);
  return true;
}

// The figures of one home range run, gathered from its comment records.
struct Run {
  Attributes attributes = Attributes::object();
  Attributes pending = Attributes::object();  // for the next polygon
  std::size_t first_feature = 0;
  double meters = 1.0;
  int subarea = 0;
};

std::string estimator_name(const std::string& heading) {
  for (const char* name : {"CONVEX", "CONCAVE", "HARMONIC", "ELLIPSE"})
    if (heading.find(name) != std::string::npos) return name;
  return heading;
}

double square_units(double hectares, double meters) {
  return meters > 0 ? hectares * 10000.0 / (meters * meters) : 0.0;
}

// Takes one comment record of a result file into the run's or the features' attributes.
void result_comment(const std::string& text, const std::string& previous, Run& run,
                    std::vector<Feature>& features) {
  Attributes& a = run.attributes;
  auto last = [&]() -> Feature* {
    return features.size() > run.first_feature ? &features.back() : nullptr;
  };
  if (starts(text, "METERS PER UNIT")) {
    run = Run{};
    run.first_feature = features.size();
    run.attributes["ESTIMATOR"] = estimator_name(previous);
    run.meters = number_after(text, "UNIT");
    run.attributes["METERS_PER_UNIT"] = run.meters;
  } else if (starts(text, "INPUT FILE")) {
    run.attributes["INPUT_FILE"] = trim(text.substr(10));
  } else if (starts(text, "STARTING POINT")) {
    a["STARTING_POINT"] = number_after(text, "POINT");
  } else if (starts(text, "ENDING POINT")) {
    a["ENDING_POINT"] = number_after(text, "POINT");
  } else if (starts(text, "% FROM CENTER")) {
    a["PERCENT"] = number_after(text, "POINT");
  } else if (starts(text, "CENTER POINT BY")) {
    std::vector<double> xy = numbers_after(text, 0);
    std::string method = text.substr(15);  // a record may end with the label
    a["CENTER_METHOD"] = trim(method.substr(0, method.find_first_of("-0123456789.")));
    if (xy.size() >= 2) {
      a["CENTER_X"] = xy[xy.size() - 2];
      a["CENTER_Y"] = xy[xy.size() - 1];
    }
  } else if (starts(text, "AREA (CONVEX METHOD)")) {
    double ha = number_after(text, ")");
    run.pending["AREA_HA"] = ha;
    run.pending["AREA_UNITS"] = square_units(ha, run.meters);
  } else if (starts(text, "CIRCUMFERENCE")) {
    run.pending["CIRCUMFERENCE_M"] = number_after(text, "CIRCUMFERENCE");
  } else if (starts(text, "DIVERSITY INDEX")) {
    run.pending["DIVERSITY_INDEX"] = number_after(text, "INDEX");
  } else if (starts(text, "SUBAREA (HA)")) {
    double ha = number_after(text, ")");
    run.pending["SUBAREA"] = ++run.subarea;
    run.pending["AREA_HA"] = ha;
    run.pending["AREA_UNITS"] = square_units(ha, run.meters);
  } else if (starts(text, "TOTAL AREA (HA)")) {
    for (std::size_t i = run.first_feature; i < features.size(); ++i)
      features[i].attributes["TOTAL_AREA_HA"] = number_after(text, ")");
  } else if (starts(text, "------- Contour =")) {
    a["CONTOUR_PERCENT"] = number_after(text, "=");
  } else if (starts(text, "------------ subcontour =")) {
    run.pending["SUBCONTOUR"] = number_after(text, "=");
  } else if (starts(text, "(contour) UNIT-AREA =")) {
    if (Feature* f = last()) f->attributes["AREA_UNITS"] = number_after(text, "=");
  } else if (starts(text, "(contour) Hectare-AREA =")) {
    if (Feature* f = last()) f->attributes["AREA_HA"] = number_after(text, "=");
  } else if (starts(text, "total contour Hectare-AREA =")) {
    if (Feature* f = last()) {
      Attributes percent = f->attributes.value("CONTOUR_PERCENT", Attributes());
      for (std::size_t i = run.first_feature; i < features.size(); ++i)
        if (features[i].attributes.value("CONTOUR_PERCENT", Attributes()) == percent)
          features[i].attributes["CONTOUR_TOTAL_HA"] = number_after(text, "=");
    }
  } else {
    Attributes selection = Attributes::object();
    if (selection_comment(text, selection))
      for (auto& [key, value] : selection.items()) a[key] = value;
  }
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

}  // namespace

const char* kind_name(FileKind kind) {
  switch (kind) {
    case FileKind::locations: return "locations";
    case FileKind::home_range: return "home range";
    case FileKind::segments: return "segments";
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
  Run run;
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
      if (record == 1 && text == "TRIANGULATED POINTS") file.kind = FileKind::locations;
      if (starts(text, "METERS PER UNIT") && file.kind != FileKind::locations)
        file.kind = FileKind::home_range;
      if (file.kind == FileKind::locations) {
        if (starts(text, "INPUT")) file.attributes["INPUT"] = trim(text.substr(5));
        else if (starts(text, "OUTPUT")) file.attributes["OUTPUT"] = trim(text.substr(6));
        else selection_comment(text, file.attributes);
      } else if (file.kind == FileKind::home_range) {
        result_comment(text, previous, run, file.features);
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
        if (!location_values(lines[r - 1], feature)) return fail(r, "not a location record");
        file.features.push_back(std::move(feature));
      }
      continue;
    }
    Feature feature;
    for (int16_t i = 0; i < n; ++i) feature.points.emplace_back(decimal(x[i]), decimal(y[i]));
    if (file.kind == FileKind::home_range && run.attributes.contains("ESTIMATOR") &&
        run.attributes["ESTIMATOR"] != "ELLIPSE") {
      // A polygon: closed, its last point the first; fewer than three corners bound no area.
      if (feature.points.front() != feature.points.back())
        feature.points.push_back(feature.points.front());
      feature.geometry = feature.points.size() >= 4 ? Geometry::polygon : Geometry::line;
      feature.attributes = run.attributes;
      for (auto& [key, value] : run.pending.items()) feature.attributes[key] = value;
      run.pending = Attributes::object();
    } else {
      feature.geometry = n >= 2 ? Geometry::line : Geometry::point;
      feature.attributes["TITLE1"] = trim(head1);
      feature.attributes["TITLE2"] = trim(head2);
    }
    file.features.push_back(std::move(feature));
  }
  if (file.kind == FileKind::segments && !any_segment)
    return fail(0, "not a QUORVEX file: no location, home range or segment records");
  return 0;
}

}  // namespace quorvex::exporter
