/*
 * Workers draw piece numbers from one atomic counter until it passes the last, so no piece runs
 * twice; the caller works too, then joins its helpers.
 */
#include "kernel/work_threads.hpp"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace quorvex::kernel {

int32_t default_threads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : int32_t(std::min(cores, 64u));
}

void share_out(int64_t pieces, int32_t threads, const std::function<void(int64_t)>& job) {
  std::atomic<int64_t> next{0};
  auto worker = [&] {
    for (int64_t piece = next++; piece < pieces; piece = next++) job(piece);
  };
  // The caller counts as one thread: 8 threads and 3 pieces start 2 helpers, and no pieces start
  // none.
  const int64_t helpers = std::clamp<int64_t>(std::min<int64_t>(threads, pieces) - 1, 0, 63);
  std::vector<std::thread> started;
  started.reserve(std::size_t(helpers));
  for (int64_t i = 0; i < helpers; ++i) {
    try {
      started.emplace_back(worker);
    } catch (const std::system_error&) {
      break;  // no more threads: the ones running (and this one) do the rest
    }
  }
  worker();
  for (std::thread& t : started) t.join();
}

}  // namespace quorvex::kernel
