/*
 * Saves the framebuffer as numbered PNG files in one folder. save takes the next free number and
 * hands the path to write_screen_png, which encodes in memory and then writes a temporary file
 * that is renamed into place. The number is looked up in the folder at the first save and counted
 * on from there. Failures are reported on the error sink and returned as a status.
 */
#include "screen/snapshots.hpp"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "io/posix_file_system.hpp"
#include "io/status.hpp"

namespace quorvex::screen {

namespace {

// The picture number of a name SCREEN-NNNN.png (four or more digits), or 0.
int picture_number(const std::string& name) {
  constexpr std::string_view PREFIX = "SCREEN-", SUFFIX = ".png";
  if (name.size() < PREFIX.size() + 4 + SUFFIX.size() || name.rfind(PREFIX, 0) != 0 ||
      name.compare(name.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) != 0) {
    return 0;
  }
  const std::string digits =
      name.substr(PREFIX.size(), name.size() - PREFIX.size() - SUFFIX.size());
  // Nine digits are the most that surely fit in a 32-bit int; a longer name is ignored like a
  // foreign one.
  if (digits.size() > 9) return 0;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  // SCREEN-0042.png gives 42. SCREEN-0000.png gives 0, the same as a name that does not match,
  // which does no harm to a search for the highest number.
  return number;
}

}  // namespace

int write_screen_png(const Screen& screen, const std::string& path, std::string& message,
                     io::FileSystem& files) {
  std::vector<png_byte> gray(std::size_t(SCREEN_COLUMNS) * SCREEN_ROWS);
  for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
    for (int16_t column = 0; column < SCREEN_COLUMNS; ++column) {
      gray[std::size_t(row) * SCREEN_COLUMNS + std::size_t(column)] =
          screen.pixel(column, row) != 0 ? 255 : 0;
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = SCREEN_COLUMNS;
  image.height = SCREEN_ROWS;
  image.format = PNG_FORMAT_GRAY;
  // The picture is made in memory first, then written through the file seam.
  png_alloc_size_t size = 0;
  std::vector<png_byte> bytes;
  // This libpng macro takes the image and the size by name and only works out the bytes needed.
  // The second call then writes them and sets `size` to the length used.
  bool made =
      png_image_write_get_memory_size(image, size, 0, gray.data(), SCREEN_COLUMNS, nullptr) != 0;
  if (made) {
    bytes.resize(size);
    made = png_image_write_to_memory(&image, bytes.data(), &size, 0, gray.data(), SCREEN_COLUMNS,
                                     nullptr) != 0;
  }
  if (!made) {
    message = image.message;
    png_image_free(&image);
    return EIO;
  }
  std::string temporary;
  std::unique_ptr<io::File> file;
  // The data goes to a temporary file first, so a failed write leaves no partial picture under the
  // final name.
  int status = files.create_temporary(path, 0644, temporary, file);
  if (status == 0) {
    status = file->write(std::string_view(reinterpret_cast<const char*>(bytes.data()), size));
    if (status == 0) status = file->sync();
    // The file is closed even after a failed write or sync, before the rename or removal, and the
    // first error is the one kept.
    const int closed = file->close();
    if (status == 0) status = closed;
    if (status == 0) status = files.rename(temporary, path);
    // This also covers a failed rename, so the temporary file is not left behind.
    if (status != 0) files.remove(temporary);
  }
  if (status != 0) message = io::status_message(status);
  return status;
}

Snapshots::Snapshots(std::string folder, io::TextSink& errors)
    : folder_(std::move(folder)),
      errors_(errors),
      own_files_(std::make_unique<io::PosixFileSystem>()),
      files_(*own_files_) {}

Snapshots::Snapshots(std::string folder, io::TextSink& errors, io::FileSystem& files)
    : folder_(std::move(folder)), errors_(errors), files_(files) {}

std::string Snapshots::path(int number) const {
  char name[32];
  // The width is a minimum: 7 gives SCREEN-0007.png and 12345 gives SCREEN-12345.png, which
  // picture_number reads back.
  std::snprintf(name, sizeof name, "SCREEN-%04d.png", number);
  return folder_.empty() || folder_.back() == '/' ? folder_ + name : folder_ + "/" + name;
}

void Snapshots::finish(const Screen& screen) {
  if (screen.graphics()) save(screen);
}

int Snapshots::first_free_number() {
  std::vector<std::string> names;
  int highest = 0;
  // A folder that cannot be listed counts as empty, so numbering starts at 1.
  if (files_.list(folder_, names) == 0) {
    for (const std::string& name : names) highest = std::max(highest, picture_number(name));
  }
  return highest + 1;
}

int Snapshots::save(const Screen& screen) {
  // Zero means the folder has not been searched yet; numbers in use start at 1.
  if (next_ == 0) next_ = first_free_number();
  // A picture another run put there since is not replaced either.
  while (files_.exists(path(next_))) ++next_;
  // The number is used up before the write, so a failed save leaves a gap and the next one tries a
  // new name.
  const std::string file = path(next_++);
  std::string message;
  const int status = write_screen_png(screen, file, message, files_);
  if (status != 0) {
    ++unsaved_;
    errors_.write("quorvex: the screen picture " + file + " was not saved: " + message + "\n");
    errors_.flush();
  } else if (!told_) {
    told_ = true;
    errors_.write("quorvex: the first screen picture of this run is " + file + "\n");
    errors_.flush();
  }
  return status;
}

}  // namespace quorvex::screen
