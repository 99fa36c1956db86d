// Whole typed sessions, with the session's files in memory (session_harness.hpp says what must
// hold for every session). Built once a menu: QUORVEX_SESSION_MENU is the main menu's word for
// the procedure whose menu the sessions start in, typed after the title screen's Enter, or ""
// for sessions at the main menu (and from it every procedure).
#include <cstddef>
#include <cstdint>
#include <string>

#include "session_harness.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quorvex::fuzz::keep_off_ports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string menu = QUORVEX_SESSION_MENU;
  quorvex::fuzz::run_session({reinterpret_cast<const char*>(data), size},
                             menu.empty() ? "" : "\n" + menu + "\n");
  return 0;
}
