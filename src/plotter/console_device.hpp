// CON as a plot output: the terminal, reached through the program's own console, so the records
// take their place among the menu's lines in order and a typed line is read by the one console
// reader (nothing typed ahead is lost or read twice).
#pragma once

#include <memory>

#include "io/console.hpp"
#include "io/file_system.hpp"

namespace quorvex::plotter {

// An io::File on `console` (which must outlive it). Each line written becomes one screen line at
// once, its control characters shown in caret notation (io::visible_controls): an HP-GL record's
// ESC sequences are shown, not obeyed by the terminal. Reading gives the next keyboard line
// (cut or padded to 80 columns, as the keyboard unit gives it); the keyboard's end of file is the
// end of the file.
std::unique_ptr<io::File> console_device(io::Console& console);

}  // namespace quorvex::plotter
