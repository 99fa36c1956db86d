// read_export_file: a segment file read with GETSEG, its comment records taken by the kind of
// file (location_features, result_features, ELLIPSES_COMMENTS for an ellipse file), its segments
// made points, polygons or lines. kind_name and layer_name: the words for a file kind and a layer.
#include "export/reader.hpp"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "export/comment_values.hpp"
#include "export/location_features.hpp"
#include "export/result_features.hpp"
#include "io/console.hpp"
#include "io/file_system.hpp"
#include "io/units.hpp"
#include "records/ellipse_file.hpp"
#include "records/location_file.hpp"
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

// A REAL as the double its shortest decimal text names: 29.36, not 29.360000610351562.
double decimal(float value) {
  std::array<char, 32> text{};
  auto [end, ec] = std::to_chars(text.data(), text.data() + text.size() - 1, value);
  *end = '\0';
  return std::strtod(text.data(), nullptr);
}

// The bytes of the file `name`: ENOENT for a name that is no regular file (a folder, a device, a
// pipe), or the status of the open or read that failed.
int read_all(io::FileSystem& system, const std::string& name, std::string& all) {
  io::FileInfo info;
  if (system.info(name, info) != 0 || !info.regular) return ENOENT;
  std::unique_ptr<io::File> in;
  if (int status = system.open(name, io::Access::read, in); status != 0) return status;
  std::array<char, 65536> buffer;
  for (;;) {
    std::size_t got = 0;
    if (int status = in->read(buffer.data(), buffer.size(), got); status != 0) return status;
    if (got == 0) break;
    all.append(buffer.data(), got);
  }
  return in->close();
}

bool two_numbers(const std::string& record) {
  return comment_numbers(record, 0).size() >= 2;
}

// The comment records of an ellipse file that every one of its ellipses carries.
struct EllipsesComment {
  std::string_view prefix;
  void (*take)(const std::string& text, Attributes& attributes);
};
constexpr EllipsesComment ELLIPSES_COMMENTS[] = {
    {"INPUT", [](const std::string& t, Attributes& a) { a["INPUT"] = trim(t.substr(5)); }},
    {"KAPPA", [](const std::string& t, Attributes& a) { a["KAPPA_FROM"] = trim(t.substr(5)); }},
    {"LEVEL",
     [](const std::string& t, Attributes& a) { a["CONFIDENCE"] = comment_number(t, "LEVEL"); }},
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

}  // namespace

const char* kind_name(FileKind kind) {
  switch (kind) {
    case FileKind::locations:
      return "locations";
    case FileKind::home_range:
      return "home range";
    case FileKind::ellipses:
      return "ellipses";
    case FileKind::segments:
      return "segments";
  }
  return "";
}

const char* layer_name(Layer layer) {
  switch (layer) {
    case Layer::locations:
      return "locations";
    case Layer::ranges:
      return "ranges";
    case Layer::lines:
      return "lines";
    case Layer::centers:
      return "centers";
    case Layer::ellipses:
      return "ellipses";
  }
  return "";
}

int read_export_file(io::FileSystem& system, const std::string& name, ExportFile& file,
                     std::string& error) {
  file = ExportFile{};
  file.name = name;
  auto fail = [&](int64_t record, const std::string& why) {
    error = name + ": " + (record > 0 ? "record " + std::to_string(record) + ": " : "") + why;
    return 1;
  };

  std::string all;
  if (int status = read_all(system, name, all); status != 0)
    return fail(0, status == ENOENT ? "no such file" : "cannot be read");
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
  io::Units units(console, system);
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
    reader.GETSEG(units, {.LUNIT = FILE_UNIT,
                          .HEAD1 = head1,
                          .HEAD2 = head2,
                          .N = n,
                          .X = x,
                          .Y = y,
                          .IOSTAT = status});
    if (status < 0 && !reader.ended_inside_segment) break;
    if (status != 0) {
      const records::SegmentFailure failure =
          records::segment_failure(reader, record, status, "not a QUORVEX segment file record");
      return fail(failure.record, failure.reason);
    }
    if (head1[0] == '@') {
      // A comment record.
      ++record;
      std::string text = comment_text(lines[record - 1]);
      if (record == 1 && (text == records::LOCATIONS_HEADING || text == "GPS FIXES"))
        file.kind = FileKind::locations;
      if (records::read_origin_record(lines[record - 1], origin)) {
        file.attributes["ORIGIN_E"] = origin.east;
        file.attributes["ORIGIN_N"] = origin.north;
        file.attributes["ORIGIN_CRS"] = origin.crs;
      }
      if (record == 1 && starts(lines[0], records::ELLIPSES_HEADING))
        file.kind = FileKind::ellipses;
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
    if (record + 3 > int64_t(lines.size()) || comment_numbers(lines[record + 2], 0).empty())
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
