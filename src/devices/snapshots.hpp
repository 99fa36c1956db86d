// Snapshots of the graphics screen: the framebuffer saved pixel for pixel as a 640 x 200 PNG
// picture (row 0 at the top, colour 1 white on black) each time graphics mode ends, as the
// picture stood just before GRAFOF cleared it, and at the end of the run if graphics mode is
// still on. The pictures of a run are SCREEN-0001.png, SCREEN-0002.png, ... in one folder.
// write_screen_png: one picture to one file, replaced only when it is complete.
// Snapshots: the presenter that numbers and saves them, and reports a picture it could not save.
#pragma once

#include <string>

#include "devices/screen.hpp"
#include "io/console.hpp"

namespace quorvex::devices {

// Writes the picture to `path` through a temporary file beside it that is renamed over it when
// complete. Returns 0, or a positive system error number (EIO when the PNG library failed) with
// `message` saying what went wrong.
int write_screen_png(const Screen& screen, const std::string& path, std::string& message);

class Snapshots : public ScreenPresenter {
 public:
  // Pictures go to `folder`; a picture that cannot be saved is reported on `errors` (one line).
  Snapshots(std::string folder, io::TextSink& errors)
      : folder_(std::move(folder)), errors_(errors) {}

  void graphics_off(const Screen& screen) override { save(screen); }
  // The end of the run: the picture still on the screen, if graphics mode is on.
  void finish(const Screen& screen);

  // Saves the next picture; returns 0 or the system error number.
  int save(const Screen& screen);
  // The file name of picture `number`: SCREEN-0001.png for 1.
  std::string path(int number) const;

 private:
  std::string folder_;
  io::TextSink& errors_;
  int saved_ = 0;  // the number of the last picture taken
};

}  // namespace quorvex::devices
