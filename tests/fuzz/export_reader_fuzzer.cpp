// quorvex-export's reader and writers on any bytes as a location, result or line file. What must
// hold: a file the reader takes gives layers of one geometry type each, a CSV row for every
// point of every feature of a layer, and GeoJSON that reads back as JSON (valid UTF-8 included),
// whatever text its titles and comments hold; a file it refuses gives a message naming the file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "export/layer_table.hpp"
#include "export/reader.hpp"
#include "export/writer.hpp"
#include "session_harness.hpp"
#include "support/memory_file_system.hpp"

using namespace quorvex;

namespace {

// What every input shares, made once: the transformation (PROJ takes milliseconds to set one
// up). libFuzzer gives no other place for it.
struct Shared {
  exporter::ToLonLat utm;
};

// The input's name on the in-memory disk.
const std::string FILE_NAME = "FOX.LOC";
std::unique_ptr<Shared> shared;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  shared = std::make_unique<Shared>();
  std::string error;
  if (shared->utm.open("EPSG:32633", error) != 0) fuzz::violated(error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  io::MemoryFileSystem disk;
  disk.put(FILE_NAME, std::string(reinterpret_cast<const char*>(data), size));
  exporter::ExportFile file;
  std::string error;
  if (exporter::read_export_file(disk, FILE_NAME, file, error) != 0) {
    if (error.rfind(FILE_NAME + ": ", 0) != 0) fuzz::violated("a refusal without the file name");
    return 0;
  }
  const std::vector<exporter::ExportFile> files{file};
  for (const exporter::LayerTable& table : exporter::layer_tables(files)) {
    std::size_t points = 0;
    for (const exporter::Row& row : table.rows) {
      if (row.file->features[row.feature].geometry != table.geometry)
        fuzz::violated("a layer with two geometry types");
      points += row.points.size();
      for (const auto& hole : row.holes) points += hole.size();  // a vertex row each
    }
    std::string text;
    if (exporter::write_csv(table, exporter::ToLonLat(), exporter::CsvGeometry::vertices, text,
                            error) != 0) {
      fuzz::violated("CSV refused a file the reader took: " + error);
    }
    // A field may hold a quoted line end, so rows are counted only when no field is quoted: the
    // header and one line a vertex.
    if (text.find('"') == std::string::npos) {
      std::size_t lines = 0;
      for (char c : text) lines += c == '\n' ? 1 : 0;
      if (lines != points + 1) fuzz::violated("CSV rows are not the points of the layer");
    }
    if (exporter::write_geojson(table, files, shared->utm, text, error) == 0) {
      if (!exporter::Attributes::accept(text)) fuzz::violated("GeoJSON that is not JSON");
    }
  }
  return 0;
}
