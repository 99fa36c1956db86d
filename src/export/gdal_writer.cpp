// write_geopackage and write_shapefile: GDAL's vector drivers on a folder of GDAL's memory file
// system, named after the tables being written so two writes never meet; the files it holds
// afterwards are read back and removed.
#include "export/gdal_writer.hpp"

#include <cpl_error.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cstdio>

#include "export/writer.hpp"

namespace quorvex::exporter {

namespace {

// GDAL's errors kept from the console for the time of one write; the last one is the reason.
struct QuietErrors {
  // Clearing the last error keeps a message from earlier GDAL work out of the reasons given for
  // this write.
  QuietErrors() {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
  }
  ~QuietErrors() { CPLPopErrorHandler(); }
  // Appends GDAL's last message after a colon, or returns the text alone when GDAL left none.
  std::string reason(const std::string& what) const {
    const char* message = CPLGetLastErrorMsg();
    return what + (message && *message ? ": " + std::string(message) : std::string());
  }
};

// A folder of GDAL's memory file system, removed with its files when it goes.
struct MemoryFolder {
  std::string path;
  explicit MemoryFolder(const void* owner) {
    char name[64];
    // The owner's address makes the name, so the owner has to stay alive and in place as long as
    // the folder is used.
    std::snprintf(name, sizeof name, "/vsimem/quorvex-export-%p", owner);
    path = name;
    VSIMkdir(path.c_str(), 0700);
  }
  ~MemoryFolder() { VSIRmdirRecursive(path.c_str()); }
  // Every file of the folder `inside` (a path under it, "" for itself), read back.
  std::vector<WrittenFile> files(const std::string& inside) const {
    std::vector<WrittenFile> out;
    const std::string folder = inside.empty() ? path : path + "/" + inside;
    char** names = VSIReadDir(folder.c_str());
    // The list is null when the folder cannot be read; the loop then does nothing and the result
    // is empty.
    for (char** n = names; n && *n; ++n) {
      const std::string entry = folder + "/" + *n;
      vsi_l_offset length = 0;
      // FALSE leaves the buffer with the memory file system, so the bytes are copied into a string
      // before the folder is removed. An entry without a buffer is skipped.
      GByte* data = VSIGetMemFileBuffer(entry.c_str(), &length, FALSE);
      if (data == nullptr) continue;
      out.push_back({*n, std::string(reinterpret_cast<const char*>(data), std::size_t(length))});
    }
    CSLDestroy(names);
    return out;
  }
};

OGRwkbGeometryType geometry_type(Geometry geometry) {
  switch (geometry) {
    case Geometry::point:
      return wkbPoint;
    case Geometry::line:
      return wkbLineString;
    case Geometry::polygon:
      return wkbPolygon;
  }
  return wkbUnknown;
}

// Returns a new geometry that the caller must take over. A point row needs at least one point,
// because front() is read without a check.
OGRGeometryH geometry_of(const LayerTable& table, const Row& row) {
  OGRGeometryH line = OGR_G_CreateGeometry(table.geometry == Geometry::point  ? wkbPoint
                                           : table.geometry == Geometry::line ? wkbLineString
                                                                              : wkbLinearRing);
  if (table.geometry == Geometry::point) {
    OGR_G_SetPoint_2D(line, 0, row.points.front().first, row.points.front().second);
    return line;
  }
  for (auto [x, y] : row.points) OGR_G_AddPoint_2D(line, x, y);
  if (table.geometry == Geometry::line) return line;
  OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
  // Adding directly hands the ring over to the polygon, so it must not be destroyed here. The
  // first ring added is the outer boundary and the later ones are holes, which is why the row's
  // own points go first.
  OGR_G_AddGeometryDirectly(polygon, line);
  for (const auto& hole : row.holes) {
    OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
    for (auto [x, y] : hole) OGR_G_AddPoint_2D(ring, x, y);
    OGR_G_AddGeometryDirectly(polygon, ring);
  }
  return polygon;
}

// The table as a layer of `dataset`. Returns 0, or 1 with the reason.
int write_layer(GDALDatasetH dataset, const LayerTable& table, OGRSpatialReferenceH srs,
                bool shapefile, const QuietErrors& errors, std::string& error) {
  char** options = nullptr;
  if (shapefile) options = CSLSetNameValue(options, "ENCODING", "UTF-8");
  OGRLayerH layer = GDALDatasetCreateLayer(dataset, layer_name(table.layer), srs,
                                           geometry_type(table.geometry), options);
  CSLDestroy(options);
  if (layer == nullptr) {
    error = errors.reason(std::string("the layer ") + layer_name(table.layer) + " cannot be made");
    return 1;
  }
  for (const Field& field : table.fields) {
    const OGRFieldType type = field.type == FieldType::integer ? OFTInteger64
                              : field.type == FieldType::real  ? OFTReal
                                                               : OFTString;
    OGRFieldDefnH definition = OGR_Fld_Create(field.name.c_str(), type);
    if (shapefile && type == OFTString) {
      // A Shapefile's texts have a width: the longest of the column, at most 254 bytes.
      std::size_t width = 1;
      for (const Row& row : table.rows) {
        // A row without this field yields null, which counts as an empty text here and is written
        // as a null field further down.
        const Attributes value = row.values.value(field.name, Attributes());
        const std::string text = value.is_string() ? utf8_text(value.get<std::string>())
                                 : value.is_null() ? std::string()
                                                   : value.dump();
        // The width is counted in bytes of the same UTF-8 text that is written later. A longest
        // text of 300 bytes gives 254, and a column of nulls keeps the width 1.
        width = std::max(width, text.size());
      }
      OGR_Fld_SetWidth(definition, int(std::min<std::size_t>(width, 254)));
    }
    // TRUE lets the driver adjust a field it cannot store as asked, such as a name longer than the
    // 10 characters a Shapefile allows. The layer copies the definition, so ours is destroyed
    // before the result is looked at.
    const OGRErr made = OGR_L_CreateField(layer, definition, TRUE);
    OGR_Fld_Destroy(definition);
    if (made != OGRERR_NONE) {
      error = errors.reason("the field " + field.name + " cannot be made");
      return 1;
    }
  }
  // All rows go into one transaction, which spares a GeoPackage a separate commit for each
  // feature. A return before the commit leaves it open, and the caller then closes the dataset and
  // drops the folder.
  if (OGR_L_StartTransaction(layer) != OGRERR_NONE) {
    error = errors.reason("GDAL cannot start writing");
    return 1;
  }
  OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
  for (const Row& row : table.rows) {
    OGRFeatureH feature = OGR_F_Create(definition);
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
      const Field& field = table.fields[i];
      const Attributes value = row.values.value(field.name, Attributes());
      // Fields are set by position, not by name, because the driver may have changed a name when
      // the field was made. Positions match since the fields were created in the order of
      // table.fields.
      const int index = int(i);
      // Null is handled first because the typed reads below need a value. Strings come next,
      // whatever the field's type, so the numeric reads never meet one.
      if (value.is_null()) {
        OGR_F_SetFieldNull(feature, index);
      } else if (value.is_string()) {
        OGR_F_SetFieldString(feature, index, utf8_text(value.get<std::string>()).c_str());
      } else if (field.type == FieldType::integer) {
        OGR_F_SetFieldInteger64(feature, index, value.get<int64_t>());
      } else if (field.type == FieldType::real) {
        OGR_F_SetFieldDouble(feature, index, value.get<double>());
      } else {
        // Any other value in a text field is written as its dumped text, the form whose length was
        // measured for the width.
        OGR_F_SetFieldString(feature, index, value.dump().c_str());
      }
    }
    // The feature takes the geometry over, so destroying the feature frees both.
    OGR_F_SetGeometryDirectly(feature, geometry_of(table, row));
    const OGRErr written = OGR_L_CreateFeature(layer, feature);
    OGR_F_Destroy(feature);
    if (written != OGRERR_NONE) {
      // The stored feature number counts from 0, so feature 0 is reported as feature 1.
      error = errors.reason(row.file->name + ": feature " + std::to_string(row.feature + 1) +
                            " cannot be written");
      return 1;
    }
  }
  if (OGR_L_CommitTransaction(layer) != OGRERR_NONE) {
    error = errors.reason("GDAL cannot finish writing");
    return 1;
  }
  return 0;
}

// The system of the grid coordinates for GDAL, easting first; nullptr for a local grid.
struct SpatialReference {
  OGRSpatialReferenceH srs = nullptr;
  ~SpatialReference() {
    // Release drops one reference instead of deleting outright, since GDAL objects may still hold
    // the system.
    if (srs) OSRRelease(srs);
  }
  int open(const std::string& crs, const QuietErrors& errors, std::string& error) {
    // An empty name leaves srs null, and the layers are then made without a coordinate system.
    if (crs.empty()) return 0;
    srs = OSRNewSpatialReference(nullptr);
    if (OSRSetFromUserInput(srs, crs.c_str()) != OGRERR_NONE) {
      error = errors.reason("GDAL does not know the coordinate system " + crs);
      return 1;
    }
    // Some definitions put northing or latitude first. This order makes GDAL read the points as X
    // then Y, as geometry_of supplies them.
    OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
    return 0;
  }
};

// Writes `tables` with `driver` into `folder`/`name`. Returns 0, or 1 with the reason.
int write_with(const char* driver_name, const std::vector<const LayerTable*>& tables,
               const std::string& crs, const MemoryFolder& folder, const std::string& name,
               std::string& error) {
  GDALAllRegister();
  QuietErrors errors;
  GDALDriverH driver = GDALGetDriverByName(driver_name);
  if (driver == nullptr) {
    error = std::string("GDAL has no ") + driver_name + " driver";
    return 1;
  }
  // Declared after errors, so the system is released while GDAL's messages are still held back.
  SpatialReference reference;
  if (reference.open(crs, errors, error) != 0) return 1;
  const std::string path = folder.path + "/" + name;
  // Zero width, height and bands with an unknown pixel type is how GDAL is asked for a dataset of
  // vector layers.
  GDALDatasetH dataset = GDALCreate(driver, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  if (dataset == nullptr) {
    error = errors.reason(std::string("GDAL cannot make a ") + driver_name + " file");
    return 1;
  }
  const bool shapefile = std::string(driver_name) == "ESRI Shapefile";
  for (const LayerTable* table : tables) {
    if (write_layer(dataset, *table, reference.srs, shapefile, errors, error) != 0) {
      // The dataset has to be closed before the caller's folder removes the files under it.
      GDALClose(dataset);
      return 1;
    }
  }
  // Closing flushes what is still buffered, so a failure may first show up here. The reset makes
  // sure that an error found afterwards comes from the close; warnings do not count as failure.
  CPLErrorReset();
  GDALClose(dataset);
  if (CPLGetLastErrorType() == CE_Failure || CPLGetLastErrorType() == CE_Fatal) {
    error = errors.reason(std::string("GDAL cannot finish the ") + driver_name + " file");
    return 1;
  }
  return 0;
}

}  // namespace

int write_geopackage(const std::vector<LayerTable>& tables, const std::string& crs,
                     const std::string& name, WrittenFile& file, std::string& error) {
  // Lives until the return, so the memory files are removed on success and on failure alike, after
  // write_with has closed the dataset.
  MemoryFolder folder(&tables);
  std::vector<const LayerTable*> all;
  for (const LayerTable& table : tables) all.push_back(&table);
  if (write_with("GPKG", all, crs, folder, "export.gpkg", error) != 0) return 1;
  std::vector<WrittenFile> files = folder.files("");
  // A GeoPackage is a single file, so any other count is taken as a failed write.
  if (files.size() != 1) {
    error = "GDAL wrote no GeoPackage";
    return 1;
  }
  // The caller's name replaces the working name export.gpkg, and file is set only once everything
  // has succeeded.
  file = {name, std::move(files.front().bytes)};
  return 0;
}

int write_shapefile(const LayerTable& table, const std::string& crs, const std::string& base,
                    std::vector<WrittenFile>& files, std::string& error) {
  MemoryFolder folder(&table);
  // The driver makes a folder of Shapefiles, one a layer, each named after its layer.
  if (write_with("ESRI Shapefile", {&table}, crs, folder, "shapes", error) != 0) return 1;
  // The parts are appended to files after the write has succeeded, so a failure leaves the
  // caller's list as it was.
  std::vector<WrittenFile> written = folder.files("shapes");
  if (written.empty()) {
    error = "GDAL wrote no Shapefile";
    return 1;
  }
  for (WrittenFile& part : written) {
    // Only the extension is kept from the driver's name: with base tracks, a part ending in .dbf
    // becomes tracks.dbf. All the parts thus share one base name, which readers of Shapefiles rely
    // on to find them.
    const std::size_t dot = part.name.rfind('.');
    files.push_back(
        {base + (dot == std::string::npos ? "" : part.name.substr(dot)), std::move(part.bytes)});
  }
  return 0;
}

}  // namespace quorvex::exporter
