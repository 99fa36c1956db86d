#include "command/workers.hpp"

#include <algorithm>
#include <system_error>

namespace quorvex::command {

Workers::~Workers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // No thread starts another once stopping_ is set, so the list is complete now.
  for (std::thread& thread : threads_) thread.join();
}

int32_t Workers::threads() {
  std::lock_guard<std::mutex> lock(mutex_);
  return int32_t(threads_.size());
}

void Workers::start_thread() {
  if (stopping_ || int32_t(threads_.size()) >= wanted_) return;
  try {
    threads_.emplace_back(&Workers::serve, this, int32_t(threads_.size()));
  } catch (const std::system_error&) {
    // No more threads to be had: the parts go to those there are.
  }
}

void Workers::run(int32_t parts, int32_t helpers, const std::function<void(int32_t)>& work) {
  if (parts <= 0) return;
  std::unique_lock<std::mutex> lock(mutex_);
  work_ = &work;
  parts_ = parts;
  next_part_ = parts_done_ = 0;
  wanted_ = std::max(0, std::min(helpers, parts - 1));
  ++generation_;
  if (threads_.empty()) {
    start_thread();
  } else {
    wake_.notify_all();
    start_thread();  // the first thread short of wanted_ starts the rest, one from the other
  }
  take_parts(lock);
  done_.wait(lock, [&] { return parts_done_ == parts_; });
  work_ = nullptr;
  parts_ = 0;
}

void Workers::take_parts(std::unique_lock<std::mutex>& lock) {
  while (next_part_ < parts_) {
    const int32_t part = next_part_++;
    const std::function<void(int32_t)>& work = *work_;
    lock.unlock();
    work(part);
    lock.lock();
    if (++parts_done_ == parts_) done_.notify_one();
  }
}

void Workers::serve(int32_t index) {
  std::unique_lock<std::mutex> lock(mutex_);
  start_thread();
  uint64_t seen = 0;
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && index < wanted_); });
    if (stopping_) return;
    seen = generation_;
    // Parts left: work them. None (the pass ended before this thread came): wait for the next.
    take_parts(lock);
  }
}

}  // namespace quorvex::command
