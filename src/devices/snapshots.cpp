/*
 * Turns the screen's pixels into an 8-bit grey PNG and numbers the pictures of a run.
 * Snapshots::save picks the next file name, hands it to write_screen_png and reports a failure as
 * one line on the error sink. The counter saved_ is the state that calls share.
 */
#include "devices/snapshots.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace quorvex::devices {

int write_screen_png(const Screen& screen, const std::string& path, std::string& message) {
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
  const std::string part = path + ".part";
  // Cleared first, so that a value found after a failure comes from this write; if it is still 0,
  // the PNG library's own message is used with EIO.
  errno = 0;
  if (png_image_write_to_file(&image, part.c_str(), 0, gray.data(), SCREEN_COLUMNS, nullptr) == 0) {
    const int error = errno != 0 ? errno : EIO;
    message = errno != 0 ? std::strerror(errno) : image.message;
    png_image_free(&image);
    std::remove(part.c_str());
    return error;
  }
  if (std::rename(part.c_str(), path.c_str()) != 0) {
    const int error = errno;
    message = std::strerror(error);
    std::remove(part.c_str());
    return error;
  }
  return 0;
}

std::string Snapshots::path(int number) const {
  char name[32];
  std::snprintf(name, sizeof name, "SCREEN-%04d.png", number);
  return folder_.empty() || folder_.back() == '/' ? folder_ + name : folder_ + "/" + name;
}

void Snapshots::finish(const Screen& screen) {
  if (screen.graphics()) save(screen);
}

int Snapshots::save(const Screen& screen) {
  // The counter moves before the write, so a failed picture still uses up its number.
  const std::string file = path(++saved_);
  std::string message;
  const int status = write_screen_png(screen, file, message);
  if (status != 0) {
    errors_.write("quorvex: the screen picture " + file + " was not saved: " + message + "\n");
    errors_.flush();
  }
  return status;
}

}  // namespace quorvex::devices
