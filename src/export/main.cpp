// quorvex-export: location files and home range results into GeoJSON and CSV for GIS and
// statistics tools. Exit status 0, 1 for a bad file, 2 for bad usage.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "export/reader.hpp"
#include "export/writer.hpp"
#include "io/version.hpp"

namespace {

constexpr const char* USAGE =
    "usage: quorvex-export [--format geojson|csv] [--crs EPSG:CODE] [--output FILE] FILE...\n";

constexpr const char* HELP =
    "Turns QUORVEX location files and home range result files into GeoJSON or CSV.\n"
    "\n"
    "  A location file gives one point per location (X, Y, DIST, TIME, DATE, ANGLE, JULIAN,\n"
    "  ANIMAL, TYPE); a home range result file its polygons (convex perimeter, concave\n"
    "  sub-areas, harmonic contours) with the estimator, selection, center, percentages and\n"
    "  areas; any other segment file one line per segment.\n"
    "\n"
    "  --format geojson|csv  output format (default geojson)\n"
    "  --crs EPSG:CODE       coordinate system of the grid coordinates, e.g. EPSG:32633;\n"
    "                        GeoJSON needs it (longitude and latitude on WGS 84), CSV then\n"
    "                        adds LON and LAT columns\n"
    "  --output FILE         write FILE whole or not at all (default: standard output)\n"
    "  --help                this text\n"
    "  --version             the version, the same as quorvex's\n"
    "\n"
    "Exit status: 0 done, 1 a bad file, 2 bad usage.\n";

int usage(const std::string& why) {
  std::cerr << "quorvex-export: " << why << "\n" << USAGE;
  return 2;
}

// Writes `text` to a temporary file beside `name` and renames it over `name`.
int write_whole(const std::string& name, const std::string& text, std::string& error) {
  std::filesystem::path target(name);
  std::filesystem::path temporary =
      target.parent_path() / ("." + target.filename().string() + "." + std::to_string(getpid()));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      error = name + ": cannot be written";
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    error = name + ": " + ec.message();
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvex::exporter;
  std::string format = "geojson", crs, output;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (word == "--help" || word == "-h") {
      std::cout << USAGE << "\n" << HELP;
      return 0;
    } else if (word == "--version") {
      std::cout << "quorvex-export " << quorvex::io::VERSION << "\n";
      return 0;
    } else if (word == "--format") {
      if (!value(format)) return usage("--format needs geojson or csv");
      if (format != "geojson" && format != "csv")
        return usage("unknown format " + format + " (geojson or csv)");
    } else if (word == "--crs") {
      if (!value(crs)) return usage("--crs needs EPSG:CODE");
      if (crs.rfind("EPSG:", 0) != 0 || crs.size() == 5 ||
          crs.find_first_not_of("0123456789", 5) != std::string::npos)
        return usage("--crs takes EPSG:CODE (for example EPSG:32633), not " + crs);
    } else if (word == "--output") {
      if (!value(output)) return usage("--output needs a file name");
    } else if (word.size() > 1 && word[0] == '-') {
      return usage("unknown option " + word);
    } else {
      names.push_back(word);
    }
  }
  if (names.empty()) return usage("no file to export");
  if (format == "geojson" && crs.empty())
    return usage(
        "GeoJSON needs --crs EPSG:CODE: GeoJSON holds longitude and latitude, and QUORVEX's grid "
        "coordinates name no coordinate system (use --format csv to keep grid coordinates)");

  std::string error;
  ToLonLat to_lonlat;
  if (!crs.empty() && to_lonlat.open(crs, error) != 0) return usage(error);

  std::vector<ExportFile> files(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (read_export_file(names[i], files[i], error) != 0) {
      std::cerr << "quorvex-export: " << error << "\n";
      return 1;
    }
  }
  std::string text;
  int status = format == "geojson" ? write_geojson(files, to_lonlat, text, error)
                                   : write_csv(files, to_lonlat, text, error);
  if (status == 0 && !output.empty()) status = write_whole(output, text, error);
  if (status != 0) {
    std::cerr << "quorvex-export: " << error << "\n";
    return 1;
  }
  if (output.empty()) {
    std::cout << text;
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "quorvex-export: standard output cannot be written\n";
      return 1;
    }
  }
  return 0;
}
