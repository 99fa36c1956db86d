// quorvex-export: location files and home range results into GeoJSON, CSV, GeoPackage and
// Shapefiles for GIS and statistics tools, one geometry type a layer. Exit status 0, 1 for a
// bad file or an output that cannot be written, 2 for bad usage.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "export/coordinate_system.hpp"
#include "export/gdal_writer.hpp"
#include "export/layer_table.hpp"
#include "export/output_files.hpp"
#include "export/reader.hpp"
#include "export/writer.hpp"
#include "io/control_characters.hpp"
#include "io/posix_file_system.hpp"
#include "io/version.hpp"

namespace {

using namespace quorvex;
using namespace quorvex::exporter;

// Goes to standard error after a usage fault and to standard output ahead of HELP. The option
// words here have to match those main compares with.
constexpr const char* USAGE =
    "Usage: quorvex-export [--format geojson|csv|gpkg|shp] [--crs EPSG:CODE]\n"
    "                      [--layer locations|ranges|lines|centers|ellipses]\n"
    "                      [--geometry wkt|vertices]\n"
    "                      [--output FILE|FOLDER|PATTERN] FILE...\n";

// Printed right after USAGE, so it leaves the synopsis out. The rules it tells about --output,
// --crs and the exit status are carried out in main, and a change there needs a change here.
constexpr const char* HELP =
    "Turn QUORVEX location files and home range result files into GeoJSON, CSV, GeoPackage\n"
    "or Shapefiles for QGIS, R and other GIS and statistics tools.\n"
    "\n"
    "The files are read into layers of one geometry type each:\n"
    "  locations  the points of location files (X, Y, DIST, DATETIME, DATE, ANGLE, JULIAN,\n"
    "             ANIMAL, TYPE) and the single points of other segment files\n"
    "  ranges     the polygons of home range results (convex perimeter, concave sub-areas,\n"
    "             harmonic contours, quorvex-kernel isopleths with their holes) with the\n"
    "             estimator, the selection, the center and the areas: REPORT_HA as the result\n"
    "             file reports it, RING_AREA (square grid units) and RING_HA worked out from\n"
    "             the polygon itself (holes taken off)\n"
    "  lines      the segments of other segment files, and perimeters that enclose no area\n"
    "  centers    the 95% ellipse results: the arithmetic mean center with ELLIPSE_HA,\n"
    "             CAPTURE_HA and RADIUS_M (the result file holds no outline of the ellipse)\n"
    "  ellipses   the confidence ellipses of quorvex-locate, polygons with their fix: FIX_X,\n"
    "             FIX_Y, N_BEARINGS, KAPPA, SEMI_MAJOR, SEMI_MINOR, BRG_MAJOR, AREA,\n"
    "             ITERATIONS, ANIMAL, TYPE, DATETIME, DATE\n"
    "GPS fixes from quorvex-import carry a false origin (\"@ ORIGIN E ... N ...\"), which is\n"
    "added back to their coordinates and to those of the home ranges made from them.\n"
    "\n"
    "Options:\n"
    "  --format FORMAT     geojson (the default), csv, gpkg (one GeoPackage, a table per\n"
    "                      layer) or shp (a Shapefile per layer)\n"
    "  --crs EPSG:CODE     the projected coordinate system of the grid coordinates, in metres\n"
    "                      or feet, e.g. EPSG:32633 (UTM zone 33 north); GeoJSON needs it,\n"
    "                      GeoPackage and Shapefile store it, CSV adds LON and LAT to points;\n"
    "                      points outside the system's area of use are warned about\n"
    "  --layer LAYER       export only this layer\n"
    "  --geometry FORM     CSV only: wkt (the default) for one row a feature with its geometry\n"
    "                      in the column WKT, vertices for one row a vertex\n"
    "  --output TARGET     a FILE: one layer (the first the files hold, or --layer's); a\n"
    "                      FOLDER (an existing one, or a name ending in /): a file a layer,\n"
    "                      named after it; a PATTERN with {layer} in it: a file a layer, the\n"
    "                      layer's name in place of {layer}. gpkg takes a FILE, shp a FOLDER or\n"
    "                      a PATTERN. Without --output, GeoJSON or CSV of one layer goes to\n"
    "                      standard output. Every file is written whole or not at all, and\n"
    "                      never over one of the input files.\n"
    "  --help              show this text and exit\n"
    "  --version           show the version and exit\n"
    "\n"
    "Examples:\n"
    "  quorvex-export --crs EPSG:32633 --output fox/ loc.dat convex.res harmonic.res\n"
    "  quorvex-export --crs EPSG:32633 --format gpkg --output fox.gpkg loc.dat convex.res\n"
    "  quorvex-export --format csv --layer ranges --output ranges.csv convex.res\n"
    "\n"
    "Exit status:\n"
    "  0  done (warnings, if any, on standard error)\n"
    "  1  a file that is not a QUORVEX file, nothing to export, or an output that cannot be\n"
    "     written\n"
    "  2  bad usage\n";

// Returns the exit status, so that main can leave with one return statement. The reason may quote
// an argument as typed, so its control characters are made visible before they reach a terminal.
int usage(const std::string& why) {
  std::cerr << "quorvex-export: " << io::visible_controls(why) << "\n" << USAGE;
  return 2;
}

// Like usage, but with status 1 and without the synopsis, for faults in files and outputs rather
// than in the command line.
int failure(const std::string& why) {
  std::cerr << "quorvex-export: " << io::visible_controls(why) << "\n";
  return 1;
}

// A warning has no effect on the exit status: the run goes on and can still end with 0.
void warn(const std::string& why) {
  std::cerr << "quorvex-export: warning: " << io::visible_controls(why) << "\n";
}

// The words are compared with layer_name, which also names the output files, so an option word and
// a file name for one layer are the same. An unknown word gives nullopt.
std::optional<Layer> layer_named(const std::string& name) {
  for (Layer layer : LAYERS)
    if (name == layer_name(layer)) return layer;
  return std::nullopt;
}

// The separator goes in front of each name but the first, as in "locations, ranges".
std::string layer_list(const std::vector<LayerTable>& tables) {
  std::string names;
  for (const LayerTable& table : tables)
    names += (names.empty() ? "" : ", ") + std::string(layer_name(table.layer));
  return names;
}

// The first point of the tables that lies outside the coordinate system's area of use, told as
// a warning: a local grid named as UTM coordinates lands in the sea off Africa.
void check_area_of_use(const std::vector<LayerTable>& tables, const ToLonLat& to_lonlat) {
  const AreaOfUse& area = to_lonlat.area_of_use();
  // Without --crs no system was opened, and a system may also have no known area; either way there
  // is nothing to compare the points with.
  if (!to_lonlat.ready() || !area.known) return;
  for (const LayerTable& table : tables) {
    for (const Row& row : table.rows) {
      // Only the points of the feature itself are tested; the holes of a polygon are passed over.
      for (auto [x, y] : row.points) {
        double lon = 0, lat = 0;
        // A point that cannot be transformed is warned about like one that lands outside the area.
        if (to_lonlat.transform(x, y, lon, lat) && area.contains(lon, lat)) continue;
        char where[96];
        std::snprintf(where, sizeof where, "%.3f %.3f lies at longitude %.5f latitude %.5f", x, y,
                      lon, lat);
        // Row counts features from 0, the message from 1.
        warn(row.file->name + ": feature " + std::to_string(row.feature + 1) + ": the point " +
             where + ", outside the area of use of " + to_lonlat.name() + ", " + area.bounds() +
             ": are the grid coordinates in this system?");
        // One warning is enough: with a wrong system nearly every point would bring its own.
        return;
      }
    }
  }
}

// A home range run whose meters per unit is not the system's unit measured a grid of other
// units: its coordinates are then not in the system, which a warning says once.
void check_meters_per_unit(const std::vector<LayerTable>& tables, const ToLonLat& to_lonlat) {
  if (!to_lonlat.ready()) return;
  for (const LayerTable& table : tables) {
    for (const Row& row : table.rows) {
      // A row without M_PER_UNIT yields the null default, which is no number, so features that
      // come from no such run are passed over.
      const Attributes meters = row.values.value("M_PER_UNIT", Attributes());
      // The tolerance lets the international foot (0.3048) and the US survey foot (about
      // 0.3048006) pass for each other, while 1 against 0.3048 is warned about.
      if (!meters.is_number() ||
          std::abs(meters.get<double>() - to_lonlat.metres_per_unit()) < 1e-4)
        continue;
      warn(row.file->name + ": feature " + std::to_string(row.feature + 1) +
           ": the run's METERS PER UNIT is " + meters.dump() + ", but the unit of " +
           to_lonlat.name() + " is the " + to_lonlat.unit_name() + " (" +
           Attributes(to_lonlat.metres_per_unit()).dump() +
           " m): are the grid coordinates in this system?");
      return;
    }
  }
}

// Each {layer} in the pattern is replaced, 7 being its length: "out/{layer}.csv" with ranges gives
// "out/ranges.csv". The search starts again from the front every time, so `layer` must not contain
// "{layer}" itself, or the loop would not end.
std::string replace_layer(std::string pattern, const std::string& layer) {
  for (std::size_t at; (at = pattern.find("{layer}")) != std::string::npos;)
    pattern.replace(at, 7, layer);
  return pattern;
}

// Gives the permissions a newly made output gets under the user's umask: a mask of 022 turns 0666
// into 0644. write_outputs uses them only for new files; a regular file that is replaced keeps its
// own.
uint32_t new_file_permissions() {
  // POSIX umask can be read only by setting it, hence the second call that puts it back. The mask
  // belongs to the whole process and is 0 in between, so no other thread should be making files at
  // this moment.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return uint32_t(0666 & ~mask);
}

}  // namespace

// The steps run from cheap to final: the command line is checked in full before a file is read,
// all files are read before the tables are built, and all bytes are made before anything is
// written. A return at any point before write_outputs therefore leaves the output names untouched.
int main(int argc, char** argv) {
  std::string format = "geojson", crs, output, layer_word, geometry_word;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    // Takes the next argument and moves `i` past it, so the loop does not see it again. It is
    // taken as it stands, even when it begins with a dash; false means that the option came last.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    // Acts as soon as it is met, so a fault in an earlier argument still wins, and later arguments
    // are not looked at.
    if (word == "--help" || word == "-h") {
      std::cout << USAGE << "\n" << HELP;
      return 0;
    } else if (word == "--version") {
      std::cout << "quorvex-export " << io::VERSION << "\n";
      return 0;
    } else if (word == "--format") {
      if (!value(format)) return usage("--format needs geojson, csv, gpkg or shp");
      if (format != "geojson" && format != "csv" && format != "gpkg" && format != "shp")
        return usage("unknown format " + format + " (geojson, csv, gpkg or shp)");
    } else if (word == "--crs") {
      if (!value(crs)) return usage("--crs needs EPSG:CODE");
      // rfind with position 0 is a test for the prefix. The prefix is 5 characters long, so a size
      // of 5 means that no digit follows; "epsg:32633" and "EPSG:32633x" are refused as well.
      if (crs.rfind("EPSG:", 0) != 0 || crs.size() == 5 ||
          crs.find_first_not_of("0123456789", 5) != std::string::npos)
        return usage("--crs takes EPSG:CODE (for example EPSG:32633), not " + crs);
    } else if (word == "--layer") {
      // `value` has to run first, because it fills the word that layer_named then looks up.
      if (!value(layer_word) || !layer_named(layer_word))
        return usage("--layer takes locations, ranges, lines, centers or ellipses");
    } else if (word == "--geometry") {
      if (!value(geometry_word) || (geometry_word != "wkt" && geometry_word != "vertices"))
        return usage("--geometry takes wkt or vertices");
    } else if (word == "--output") {
      // An empty name is refused here, because from now on an empty `output` stands for no
      // --output at all.
      if (!value(output) || output.empty()) return usage("--output needs a file or folder name");
    } else if (word.size() > 1 && word[0] == '-') {
      // A single "-" does not come here: it is taken as a file name.
      return usage("unknown option " + word);
    } else {
      names.push_back(word);
    }
  }
  if (names.empty()) return usage("no file to export");
  // The word stays empty unless the option was given, so even the default, --geometry wkt, is
  // refused with another format.
  if (!geometry_word.empty() && format != "csv") return usage("--geometry is for --format csv");
  if (format == "geojson" && crs.empty())
    return usage(
        "GeoJSON needs --crs EPSG:CODE: GeoJSON holds longitude and latitude, and QUORVEX's grid "
        "coordinates name no coordinate system (use --format csv or gpkg to keep grid "
        "coordinates)");
  std::error_code ignored;
  // The error code form of is_directory gives false for a name that does not exist instead of
  // throwing. Such a name counts as a folder only when it ends in a slash.
  const bool to_folder =
      !output.empty() && (output.back() == '/' || std::filesystem::is_directory(output, ignored));
  const bool pattern = output.find("{layer}") != std::string::npos;
  if (format == "gpkg" && (output.empty() || to_folder || pattern))
    return usage("--format gpkg needs --output FILE, the GeoPackage that holds every layer");
  // This also refuses a missing --output, since an empty name is neither a folder nor a pattern.
  if (format == "shp" && !to_folder && !pattern)
    return usage("--format shp needs --output FOLDER or a name with {layer}: a Shapefile a layer");

  std::string error;
  ToLonLat to_lonlat;
  // A code that cannot be opened is a fault of the command line and ends with status 2, not 1.
  if (!crs.empty() && to_lonlat.open(crs, error) != 0) return usage(error);

  io::PosixFileSystem system;
  // Sized once, before reading: the rows of the tables point into this vector, so it must not grow
  // or shrink after layer_tables has run.
  std::vector<ExportFile> files(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The first file that cannot be read ends the run, even if the others are good.
    if (read_export_file(system, names[i], files[i], error) != 0) return failure(error);
    for (const std::string& warning : files[i].warnings) warn(warning);
  }
  std::optional<Layer> only = layer_word.empty() ? std::nullopt : layer_named(layer_word);
  std::vector<LayerTable> tables = layer_tables(files, only);
  if (tables.empty()) {
    // Gathered again without the layer choice, to tell files that lack the chosen layer from files
    // that hold nothing at all.
    const std::vector<LayerTable> all = layer_tables(files);
    if (only && !all.empty())
      return failure("the files hold no " + layer_word + " (they hold " + layer_list(all) + ")");
    return failure("nothing to export: the files hold no location, polygon, line or center");
  }
  // True for GeoJSON or CSV that goes to a single file or to standard output. A Shapefile cannot
  // get here with it true, as the check above demands a folder or a pattern.
  const bool one_file = format != "gpkg" && !to_folder && !pattern;
  if (one_file && tables.size() > 1) {
    warn("the files hold the layers " + layer_list(tables) + "; " +
         (output.empty() ? std::string("standard output") : output) + " takes one: writing " +
         layer_name(tables.front().layer) +
         " (choose one with --layer, or give --output a folder or a name with {layer})");
    // Keeps the table the warning has just named, the first in the order of LAYERS. The cut comes
    // before the two checks below, so they warn only about what is exported.
    tables.resize(1);
  }
  check_area_of_use(tables, to_lonlat);
  check_meters_per_unit(tables, to_lonlat);

  // Every output named, and its bytes made, before any is written.
  const std::string extension = format == "geojson" ? ".geojson" : format == "csv" ? ".csv" : "";
  // Called only with a folder or a pattern, so `output` is not empty when back() is read. A
  // pattern goes first and is used as typed, with no ending added; a folder "fox" gives
  // "fox/ranges.csv". For Shapefiles the extension is empty, because write_shapefile puts on the
  // endings of the parts.
  auto target = [&](const LayerTable& table) {
    const std::string layer = layer_name(table.layer);
    if (pattern) return replace_layer(output, layer);
    return output + (output.back() == '/' ? "" : "/") + layer + extension;
  };
  std::vector<OutputFile> outputs;
  std::string text;
  if (format == "gpkg") {
    WrittenFile file;
    if (write_geopackage(tables, crs, output, file, error) != 0) return failure(error);
    outputs.push_back({output, std::move(file.bytes)});
  } else {
    for (const LayerTable& table : tables) {
      if (format == "shp") {
        std::string base = target(table);
        // A pattern such as "out/{layer}.shp" would otherwise lead to "out/ranges.shp.shp"; the
        // ending is cut off so that the parts share the base "out/ranges".
        if (base.size() > 4 && base.compare(base.size() - 4, 4, ".shp") == 0)
          base.resize(base.size() - 4);
        std::vector<WrittenFile> parts;
        if (write_shapefile(table, crs, base, parts, error) != 0) return failure(error);
        for (WrittenFile& part : parts) outputs.push_back({part.name, std::move(part.bytes)});
        continue;
      }
      // No --geometry leaves the word empty, which means wkt.
      const CsvGeometry form =
          geometry_word == "vertices" ? CsvGeometry::vertices : CsvGeometry::wkt;
      const int status = format == "geojson" ? write_geojson(table, files, to_lonlat, text, error)
                                             : write_csv(table, to_lonlat, form, text, error);
      if (status != 0) return failure(error);
      // Without --output the text stays where it is for standard output below; the tables were cut
      // to one by then, so it holds a single layer.
      if (!output.empty()) outputs.push_back({one_file ? output : target(table), std::move(text)});
    }
  }

  // Every name is tested before the first write, so one output that is also an input stops the
  // whole set.
  for (const OutputFile& out : outputs)
    if (refuse_inputs(system, out.name, names, error) != 0) return failure(error);
  if (!outputs.empty()) {
    // All outputs go in one call, so that a temporary exists for each regular file before the
    // first is renamed into place.
    if (write_outputs(system, outputs, new_file_permissions(), error) != 0) return failure(error);
    return 0;
  }
  // Standard output: text that reaches a terminal shows its control characters.
  std::cout << (::isatty(STDOUT_FILENO) ? for_terminal(text) : text);
  // The flush brings out a write error, such as a full disk, while the stream state can still be
  // tested and turned into status 1.
  std::cout.flush();
  if (!std::cout) return failure("standard output cannot be written");
  return 0;
}
