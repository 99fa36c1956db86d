// quorvex-export on a 2000-location file: reading it with its record values, and writing it as
// CSV (WKT) and as GeoJSON on UTM zone 33 north.
#if __has_include(<proj.h>) && __has_include(<nlohmann/json.hpp>)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "export/layer_table.hpp"
#include "export/reader.hpp"
#include "export/writer.hpp"
#include "io/posix_file_system.hpp"

namespace {

using namespace quorvex::exporter;

// A location file of 2000 records in TRIANGULATE's layout, in a temporary folder.
std::string location_file() {
  std::string name = (std::filesystem::temp_directory_path() / "quorvex-export-bench.loc").string();
  std::ofstream out(name);
  out << "@ TRIANGULATED POINTS" << std::string(58, ' ') << ".\n";
  out << " LOCATIONS ANIMAL" << std::string(62, ' ') << ".\n";
  out << " TYPE" << std::string(74, ' ') << ".\n";
  out << "  2000\n";
  char record[128];
  for (int i = 0; i < 2000; ++i) {
    std::snprintf(record, sizeof record, "%10.3f%12.3f%12.3f%5.0f.%7.0f.%7.1f%9.3f%8.0f.%6.0f.",
                  500000.0 + (i * 37) % 1000, 5000000.0 + (i * 53) % 1000, 12.5, 1200.0, 880512.0,
                  45.0, 88.133, 1.0, 65.0);
    out << record << "\n";
  }
  return name;
}

void BM_Export2000Locations(benchmark::State& state) {
  std::string name = location_file();
  ToLonLat utm;
  std::string error;
  utm.open("EPSG:32633", error);
  quorvex::io::PosixFileSystem system;
  for (auto _ : state) {
    ExportFile file;
    read_export_file(system, name, file, error);
    const std::vector<ExportFile> files{file};
    const std::vector<LayerTable> tables = layer_tables(files);
    std::string csv, geojson;
    write_csv(tables.front(), utm, CsvGeometry::wkt, csv, error);
    write_geojson(tables.front(), files, utm, geojson, error);
    if (file.features.size() != 2000) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(geojson.data());
  }
  std::filesystem::remove(name);
}
BENCHMARK(BM_Export2000Locations)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
