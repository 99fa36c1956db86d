// Several presenters of one screen (the terminal picture and the snapshots), told in turn.
#pragma once

#include <vector>

#include "screen/screen.hpp"

namespace quorvex::screen {

class PresenterList : public ScreenPresenter {
 public:
  void add(ScreenPresenter& presenter) { presenters_.push_back(&presenter); }
  bool empty() const { return presenters_.empty(); }

  void graphics_on(const Screen& screen) override {
    for (ScreenPresenter* presenter : presenters_) presenter->graphics_on(screen);
  }
  void changed(const Screen& screen) override {
    for (ScreenPresenter* presenter : presenters_) presenter->changed(screen);
  }
  void graphics_off(const Screen& screen) override {
    for (ScreenPresenter* presenter : presenters_) presenter->graphics_off(screen);
  }

 private:
  std::vector<ScreenPresenter*> presenters_;
};

}  // namespace quorvex::screen
