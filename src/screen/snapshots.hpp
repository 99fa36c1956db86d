// Snapshots of the graphics screen: the framebuffer saved pixel for pixel as a 640 x 200 PNG
// picture (row 0 at the top, colour 1 white on black) each time graphics mode ends, as the
// picture stood just before GRAFOF cleared it, and at the end of the run if graphics mode is
// still on. The pictures are SCREEN-0001.png, SCREEN-0002.png, ... in one folder; a run goes on
// after the highest number already in the folder and never replaces a picture that is there.
// write_screen_png: one picture to one file, through a temporary of the file seam beside it that
// is renamed over it only when complete.
// Snapshots: the presenter that numbers and saves them, says where the run's first picture
// went, and reports a picture it could not save.
#pragma once

#include <memory>
#include <string>

#include "io/console.hpp"
#include "io/file_system.hpp"
#include "screen/screen.hpp"

namespace quorvex::screen {

// Writes the picture to `path` through a temporary file beside it that is renamed over it when
// complete. Returns 0, or a positive system error number (EIO when the PNG library failed) with
// `message` saying what went wrong.
int write_screen_png(const Screen& screen, const std::string& path, std::string& message,
                     io::FileSystem& files);

class Snapshots : public ScreenPresenter {
 public:
  // Pictures go to `folder` on the machine's file system (or on `files`, which must outlive
  // this); the path of the run's first picture and each picture that cannot be saved are told
  // on `errors` (one line each).
  Snapshots(std::string folder, io::TextSink& errors);
  Snapshots(std::string folder, io::TextSink& errors, io::FileSystem& files);

  void graphics_off(const Screen& screen) override { save(screen); }
  // The end of the run: the picture still on the screen, if graphics mode is on.
  void finish(const Screen& screen);

  // Saves the next picture; returns 0 or the system error number.
  int save(const Screen& screen);
  // The file name of picture `number`: SCREEN-0001.png for 1.
  std::string path(int number) const;
  // The pictures of this run that could not be saved.
  int unsaved() const { return unsaved_; }

 private:
  // The number after the highest SCREEN-NNNN.png in the folder (1 when there is none).
  int first_free_number();

  std::string folder_;
  io::TextSink& errors_;
  std::unique_ptr<io::FileSystem> own_files_;
  io::FileSystem& files_;
  int next_ = 0;  // the number the next picture tries first; 0 before the first picture
  bool told_ = false;
  int unsaved_ = 0;
};

}  // namespace quorvex::screen
