// The grid pass worked across intersections at once, the rows spread over the cores.
//
// Every intersection's sum S must come out exactly as the plain in-order loop gives it, because
// the contours and their areas are worked from H and show a single changed bit. So each vector
// lane holds the sum of one intersection (one J of the row) and adds the locations k = 1..N in
// order, with the same IEEE operations as the plain loop: dx and dy from the REAL coordinates in
// 64 bits, dx*dx + dy*dy, a correctly rounded square root, the larger of that and MD, 1 / that.
// What must not happen is a fused multiply-add: dx*dx + dy*dy rounded once instead of twice
// changes bits. The compiler contracts into one wherever the instruction set has it (the
// AVX-512 kernel, or every kernel in a build for a processor with FMA), so this file is compiled
// with -ffp-contract=off (CMakeLists.txt).
//
// The widest lanes the processor has are chosen when the pass runs: 8 doubles with AVX-512, 4
// with AVX, 2 with SSE2 (every x86-64 has it), a plain loop elsewhere. The grid is cut into
// blocks of two vectors of intersections along a row, shared out one at a time to the run's
// waiting threads (command::Workers), one for each 800,000 distances and at most one a core; each
// block writes only its own H(I, J).
#include "harmonic/grid_pass.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace quorvex::harmonic {

namespace {

// The grid lines padded to a whole number of lanes of any width (2, 4, 8).
constexpr std::size_t PADDED_LINES = 32;
static_assert(PADDED_LINES >= GRID_LINES && PADDED_LINES % 8 == 0);

// Each thread gets at least this many distance evaluations, about a third of a millisecond of
// one core's work. A thread costs the run far more than waking it: its start, and at the end of
// the run its stop, which makes the other cores drop their address translations, each some tens
// to hundreds of microseconds. At full capacity (31 x 31 intersections, 2000 locations) two
// threads share the grid: a run's first pass is then its fastest, and later passes lose little
// to more threads.
constexpr int64_t EVALUATIONS_PER_THREAD = 800000;

// What every row of the pass reads: the locations in 64 bits, MD, and the grid lines.
struct Pass {
  std::vector<double> x, y;  // locations k = 1..N at index k - 1
  double md = 0;
  int32_t lines = 0;                            // NDIV + 1
  std::array<double, PADDED_LINES> gx{}, gy{};  // unused lanes repeat the last line
};

// Writes the sums S of row I to sums[J] for J = first..first + count - 1 (and of the lanes
// after them up to a whole vector, which sums has room for).
using RowSums = void (*)(const Pass&, int32_t i, int32_t first, int32_t count, double* sums);

#if defined(__x86_64__)

// Each kernel sums VECTORS vectors of adjacent intersections of one row (gy points at the first
// of them) over all locations, one location after the other. max(MD, d) in the instructions'
// operand order gives d unless MD > d, as std::max(d, MD) does, also for a NaN.

template <int VECTORS>
void sums_sse2(const Pass& pass, double gx, const double* gy, double* sums) {
  const __m128d gxv = _mm_set1_pd(gx), md = _mm_set1_pd(pass.md), one = _mm_set1_pd(1.0);
  __m128d gyv[VECTORS], s[VECTORS];
  for (int v = 0; v < VECTORS; ++v) {
    gyv[v] = _mm_loadu_pd(gy + 2 * v);
    s[v] = _mm_setzero_pd();
  }
  for (std::size_t k = 0; k < pass.x.size(); ++k) {
    const __m128d dx = _mm_sub_pd(_mm_set1_pd(pass.x[k]), gxv);
    const __m128d dx2 = _mm_mul_pd(dx, dx);
    const __m128d yk = _mm_set1_pd(pass.y[k]);
    for (int v = 0; v < VECTORS; ++v) {
      const __m128d dy = _mm_sub_pd(yk, gyv[v]);
      const __m128d d = _mm_sqrt_pd(_mm_add_pd(dx2, _mm_mul_pd(dy, dy)));
      s[v] = _mm_add_pd(s[v], _mm_div_pd(one, _mm_max_pd(md, d)));
    }
  }
  for (int v = 0; v < VECTORS; ++v) _mm_storeu_pd(sums + 2 * v, s[v]);
}

template <int VECTORS>
__attribute__((target("avx"))) void sums_avx(const Pass& pass, double gx, const double* gy,
                                             double* sums) {
  const __m256d gxv = _mm256_set1_pd(gx), md = _mm256_set1_pd(pass.md), one = _mm256_set1_pd(1.0);
  __m256d gyv[VECTORS], s[VECTORS];
  for (int v = 0; v < VECTORS; ++v) {
    gyv[v] = _mm256_loadu_pd(gy + 4 * v);
    s[v] = _mm256_setzero_pd();
  }
  for (std::size_t k = 0; k < pass.x.size(); ++k) {
    const __m256d dx = _mm256_sub_pd(_mm256_set1_pd(pass.x[k]), gxv);
    const __m256d dx2 = _mm256_mul_pd(dx, dx);
    const __m256d yk = _mm256_set1_pd(pass.y[k]);
    for (int v = 0; v < VECTORS; ++v) {
      const __m256d dy = _mm256_sub_pd(yk, gyv[v]);
      const __m256d d = _mm256_sqrt_pd(_mm256_add_pd(dx2, _mm256_mul_pd(dy, dy)));
      s[v] = _mm256_add_pd(s[v], _mm256_div_pd(one, _mm256_max_pd(md, d)));
    }
  }
  for (int v = 0; v < VECTORS; ++v) _mm256_storeu_pd(sums + 4 * v, s[v]);
}

template <int VECTORS>
__attribute__((target("avx512f"))) void sums_avx512(const Pass& pass, double gx, const double* gy,
                                                    double* sums) {
  // The masked forms with every lane set: the plain ones leave the unused source undefined,
  // which GCC 12 warns of as maybe uninitialized.
  constexpr __mmask8 ALL = 0xFF;
  const __m512d gxv = _mm512_set1_pd(gx), md = _mm512_set1_pd(pass.md), one = _mm512_set1_pd(1.0);
  __m512d gyv[VECTORS], s[VECTORS];
  for (int v = 0; v < VECTORS; ++v) {
    gyv[v] = _mm512_loadu_pd(gy + 8 * v);
    s[v] = _mm512_setzero_pd();
  }
  for (std::size_t k = 0; k < pass.x.size(); ++k) {
    const __m512d dx = _mm512_sub_pd(_mm512_set1_pd(pass.x[k]), gxv);
    const __m512d dx2 = _mm512_mul_pd(dx, dx);
    const __m512d yk = _mm512_set1_pd(pass.y[k]);
    for (int v = 0; v < VECTORS; ++v) {
      const __m512d dy = _mm512_sub_pd(yk, gyv[v]);
      const __m512d d2 = _mm512_add_pd(dx2, _mm512_mul_pd(dy, dy));
      const __m512d d = _mm512_mask_sqrt_pd(d2, ALL, d2);
      s[v] = _mm512_add_pd(s[v], _mm512_div_pd(one, _mm512_mask_max_pd(md, ALL, md, d)));
    }
  }
  for (int v = 0; v < VECTORS; ++v) _mm512_storeu_pd(sums + 8 * v, s[v]);
}

// A block of a row in groups of up to four vectors of LANES intersections: several sums in
// flight hide the latency of each addition behind the other lanes' divisions.
template <int LANES, void (*KERNEL1)(const Pass&, double, const double*, double*),
          void (*KERNEL2)(const Pass&, double, const double*, double*),
          void (*KERNEL3)(const Pass&, double, const double*, double*),
          void (*KERNEL4)(const Pass&, double, const double*, double*)>
void row_sums_lanes(const Pass& pass, int32_t i, int32_t first, int32_t count, double* sums) {
  const double gx = pass.gx[std::size_t(i)];
  for (int32_t j = first; j < first + count; j += 4 * LANES) {
    const int32_t vectors = std::min<int32_t>(4, (first + count - j + LANES - 1) / LANES);
    const double* gy = pass.gy.data() + j;
    switch (vectors) {
      case 1:
        KERNEL1(pass, gx, gy, sums + j);
        break;
      case 2:
        KERNEL2(pass, gx, gy, sums + j);
        break;
      case 3:
        KERNEL3(pass, gx, gy, sums + j);
        break;
      default:
        KERNEL4(pass, gx, gy, sums + j);
        break;
    }
  }
}

// The intersections of a row that one block takes: two vectors.
template <int LANES>
constexpr int32_t BLOCK = 2 * LANES;

// The widest kernels there are, and the intersections of a block for them.
RowSums widest_row_sums(int32_t& block) {
  if (__builtin_cpu_supports("avx512f")) {
    block = BLOCK<8>;
    return row_sums_lanes<8, sums_avx512<1>, sums_avx512<2>, sums_avx512<3>, sums_avx512<4>>;
  }
  if (__builtin_cpu_supports("avx")) {
    block = BLOCK<4>;
    return row_sums_lanes<4, sums_avx<1>, sums_avx<2>, sums_avx<3>, sums_avx<4>>;
  }
  block = BLOCK<2>;
  return row_sums_lanes<2, sums_sse2<1>, sums_sse2<2>, sums_sse2<3>, sums_sse2<4>>;
}

#else

void row_sums_plain(const Pass& pass, int32_t i, int32_t first, int32_t count, double* sums) {
  const double gx = pass.gx[std::size_t(i)];
  for (int32_t j = first; j < first + count; ++j) {
    const double gy = pass.gy[std::size_t(j)];
    double S = 0.0;
    for (std::size_t k = 0; k < pass.x.size(); ++k) {
      const double dx = pass.x[k] - gx, dy = pass.y[k] - gy;
      S += 1.0 / std::max(std::sqrt(dx * dx + dy * dy), pass.md);
    }
    sums[j] = S;
  }
}

RowSums widest_row_sums(int32_t& block) {
  block = 8;
  return row_sums_plain;
}

#endif

}  // namespace

void grid_pass(Grid& grid, const records::PointTable& points, int32_t N,
               command::Workers* workers) {
  Pass pass;
  pass.lines = int32_t(grid.NDIV) + 1;
  if (pass.lines < 1 || pass.lines > int32_t(GRID_LINES)) return;  // no grid of that many lines
  for (int32_t i = 0; i < pass.lines; ++i) {
    grid.GX[std::size_t(i)] = float(double(grid.XLO) + double(i) * double(grid.DX));
    grid.GY[std::size_t(i)] = float(double(grid.YLO) + double(i) * double(grid.DY));
    pass.gx[std::size_t(i)] = grid.GX[std::size_t(i)];
    pass.gy[std::size_t(i)] = grid.GY[std::size_t(i)];
  }
  std::fill(pass.gy.begin() + pass.lines, pass.gy.end(), pass.gy[std::size_t(pass.lines - 1)]);
  pass.md = grid.MD;
  const std::size_t locations = std::size_t(std::max(N, 0));
  pass.x.resize(locations);
  pass.y.resize(locations);
  for (std::size_t k = 0; k < locations; ++k) {
    pass.x[k] = points.at(int32_t(k) + 1, 1);
    pass.y[k] = points.at(int32_t(k) + 1, 2);
  }

  int32_t block = 0;
  const RowSums row_sums = widest_row_sums(block);
  const int32_t blocks_a_row = (pass.lines + block - 1) / block;
  const std::function<void(int32_t)> work_block = [&](int32_t part) {
    const int32_t i = part / blocks_a_row, first = part % blocks_a_row * block;
    const int32_t count = std::min(block, pass.lines - first);
    alignas(64) std::array<double, PADDED_LINES> sums;
    row_sums(pass, i, first, count, sums.data());
    for (int32_t j = first; j < first + count; ++j) {
      grid.H[std::size_t(i)][std::size_t(j)] = float(double(N) / sums[std::size_t(j)]);
    }
  };

  const int32_t parts = pass.lines * blocks_a_row;
  const int64_t evaluations = int64_t(pass.lines) * pass.lines * int64_t(locations);
  const int32_t cores = int32_t(std::max(1u, std::thread::hardware_concurrency()));
  const int32_t helpers =
      int32_t(std::min<int64_t>({cores, parts, evaluations / EVALUATIONS_PER_THREAD})) - 1;
  if (workers != nullptr) {
    workers->run(parts, helpers, work_block);
  } else {
    command::Workers for_this_pass;
    for_this_pass.run(parts, helpers, work_block);
  }
}

}  // namespace quorvex::harmonic
