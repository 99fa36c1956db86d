// The REAL sum of the distances from the center, worked a block of locations at a time.
//
// The plain loop waits on its total at every location: a 64-bit addition and two conversions,
// behind a scalar square root. Most of its steps can be taken a block at a time instead. While
// the total T stays within one binade [2^E, 2^(E+1)) of the normal REALs, the REALs there are the
// multiples of g = 2^(E-23), T is one of them, and float(T + s) is T + s rounded to that grid,
// which is T plus s rounded to it: (s + C) - C with C = 1.5 * 2^(E+29), whose last place is g. So
// a block of terms adds the sum of its rounded terms, an exact sum of multiples of g (in any
// order), when
//   - every term is 0 or more (a NaN is not), and
//   - no term lies within 2^(E-50) of half-way between two multiples of g: there rounding the sum
//     first to 64 bits (at most 2^(E-52) off) could make or break a tie, and the tie itself is
//     broken by T's last bit, which the block does not know; and
//   - the total stays below 2^(E+1).
// A block where the total leaves the binade takes the exact steps up to the term that takes it
// out; that term, a term of the other kinds, and every term while the total is 0, subnormal or
// in the top binade of the REALs, take the plain step float(T + s).
//
// The distances of a block are worked in vector registers with the plain loop's IEEE operations:
// the differences in 64 bits, two products and their sum, a correctly rounded square root. A
// fused multiply-add would round dx*dx + dy*dy once instead of twice and change bits, so this
// file is built with -ffp-contract=off; and with -fno-math-errno, so that the scalar square root
// of a term on its own is the instruction too (the radicand is never negative, a NaN stays a
// NaN, errno is read nowhere) (CMakeLists.txt).
#include "homerange/distance_total.hpp"

#include <bit>
#include <cmath>

// The vector kernels are GCC's: a kernel's instructions are inlined into a function of their own
// instruction set, which clang refuses for the template that holds the loop.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#define QUORVEX_VECTOR_KERNELS 1
// No vector crosses a call: every kernel is inlined into a function of its own instruction set.
// The compiler's own AVX-512 shuffles start from an undefined vector, which it then warns of.
#pragma GCC diagnostic ignored "-Wpsabi"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "records/point_table.hpp"

namespace quorvex::homerange {

namespace {

constexpr std::size_t ROW = records::ROW_VALUES;

double plain_step(double total, double term) {
  return double(float(total + term));
}

// Where the terms come from: an array of them, or the distances of table rows from a center.
// term(i) is term i; block<K>(i) the K::LANES terms from i in a vector.
struct ArrayTerms {
  const double* terms;
  double term(std::size_t i) const { return terms[i]; }
  template <typename K>
  [[gnu::always_inline]] typename K::V block(std::size_t i) const {
    return K::load(terms + i);
  }
};
struct CenterDistances {
  const float* rows;
  double mx, my;
  double term(std::size_t i) const {
    const double dx = rows[i * ROW] - mx;
    const double dy = rows[i * ROW + 1] - my;
    return std::sqrt(dx * dx + dy * dy);
  }
  template <typename K>
  [[gnu::always_inline]] typename K::V block(std::size_t i) const {
    return K::distances(rows + i * ROW, mx, my);
  }
};

template <typename Source>
double plain_total(double total, const Source& source, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) total = plain_step(total, source.term(i));
  return total;
}

#if QUORVEX_VECTOR_KERNELS

// 2^k for the k of normal 64-bit values, from its bits.
double power_of_two(int k) {
  return std::bit_cast<double>(uint64_t(k + 1023) << 52);
}

// The constants of the binade of a REAL total.
struct Binade {
  double low = 0.0;        // 2^E, its start
  double offset = 0.0;     // C = 1.5 * 2^(E+29): (s + C) - C is s rounded to the REALs' grid g
  double near_half = 0.0;  // g / 2 - 2^(E-50): a term's part below g farther from 0 is near a tie
  double high = 0.0;       // 2^(E+1), the end of the binade
};

// The binade of the total, a REAL's value; false (and an empty binade) for 0, subnormals, the top
// binade and NaN.
bool binade_of(double total, Binade& binade) {
  if (!(total >= 0x1p-126 && total < 0x1p127)) {
    binade = Binade{};
    return false;
  }
  const int E = int((std::bit_cast<uint64_t>(total) >> 52) & 0x7FF) - 1023;
  binade.low = power_of_two(E);
  binade.offset = 1.5 * power_of_two(E + 29);
  binade.near_half = power_of_two(E - 24) - power_of_two(E - 50);
  binade.high = power_of_two(E + 1);
  return true;
}

// One step of a total in the binade: the term rounded to the grid where that is exact.
double one_step(double total, double term, const Binade& binade) {
  const double rounded = (term + binade.offset) - binade.offset;
  if (term >= 0.0 && std::fabs(term - rounded) <= binade.near_half && total + rounded < binade.high)
    return total + rounded;
  return plain_step(total, term);
}

// The block step on 4 vectors of K::LANES terms; K holds the instructions of one vector width:
//   rounded(v, C)         (v + C) - C
//   fits(v, r, near)      a lane mask: v >= 0 and |v - r| <= near (false for a NaN)
//   both(a, b), all(m)    the lanes set in both masks, every lane set
//   sum(r0, r1, r2, r3)   the sum of all lanes (exact here, so in any order)
//   distances(rows, mx, my)  the distances of K::LANES rows from (mx, my)
template <typename K, typename Source>
[[gnu::always_inline]] inline double vector_total(double total, const Source& source,
                                                  std::size_t count) {
  constexpr std::size_t BLOCK = 4 * K::LANES;
  std::size_t i = 0;
  Binade binade;
  typename K::V C = K::set(0.0), near = C;
  while (i < count) {
    if (!(total >= binade.low && total < binade.high)) {
      if (!binade_of(total, binade)) {
        total = plain_step(total, source.term(i++));
        continue;
      }
      C = K::set(binade.offset);
      near = K::set(binade.near_half);
    }
    while (count - i >= BLOCK) {
      typename K::V r[4];
      typename K::M fit{};
      for (std::size_t k = 0; k < 4; ++k) {
        const typename K::V v = source.template block<K>(i + k * K::LANES);
        r[k] = K::rounded(v, C);
        fit = k == 0 ? K::fits(v, r[k], near) : K::both(fit, K::fits(v, r[k], near));
      }
      if (!K::all(fit)) break;
      const double added = K::sum(r[0], r[1], r[2], r[3]);
      if (total + added < binade.high) {
        total += added;
        i += BLOCK;
        continue;
      }
      // The total leaves the binade within the block: exact steps up to the term that does it.
      alignas(64) double each[BLOCK];
      for (std::size_t k = 0; k < 4; ++k) K::store(each + k * K::LANES, r[k]);
      std::size_t k = 0;
      while (k < BLOCK && total + each[k] < binade.high) total += each[k++];
      i += k;
      break;
    }
    // A term on its own: one of the last, one near a tie or the one that leaves the binade.
    if (i < count) total = one_step(total, source.term(i++), binade);
  }
  return total;
}

#define AVX512 __attribute__((target("avx512f")))
struct Eight {
  static constexpr std::size_t LANES = 8;
  using V = __m512d;
  using M = __mmask8;
  AVX512 static V set(double x) { return _mm512_set1_pd(x); }
  AVX512 static V load(const double* p) { return _mm512_loadu_pd(p); }
  AVX512 static void store(double* p, V v) { _mm512_store_pd(p, v); }
  AVX512 static V rounded(V v, V C) { return _mm512_sub_pd(_mm512_add_pd(v, C), C); }
  AVX512 static M fits(V v, V r, V near) {
    const M close = _mm512_cmp_pd_mask(_mm512_abs_pd(_mm512_sub_pd(v, r)), near, _CMP_LE_OQ);
    return _mm512_mask_cmp_pd_mask(close, v, _mm512_setzero_pd(), _CMP_GE_OQ);
  }
  static M both(M a, M b) { return M(a & b); }
  static bool all(M m) { return m == 0xFF; }
  AVX512 static V distances(const float* rows, double mx, double my) {
    // Rows 0-1, 2-3, 4-5 and 6-7 in four registers; X and Y of rows 0-3, then of 4-7, gathered
    // in the low halves of two; then the eight X and the eight Y in one.
    const __m512i first = _mm512_setr_epi32(0, 8, 16, 24, 1, 9, 17, 25, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i both = _mm512_setr_epi32(0, 1, 2, 3, 16, 17, 18, 19, 4, 5, 6, 7, 20, 21, 22, 23);
    const __m512 low =
        _mm512_permutex2var_ps(_mm512_loadu_ps(rows), first, _mm512_loadu_ps(rows + 2 * ROW));
    const __m512 high = _mm512_permutex2var_ps(_mm512_loadu_ps(rows + 4 * ROW), first,
                                               _mm512_loadu_ps(rows + 6 * ROW));
    const __m512d xy = _mm512_castps_pd(_mm512_permutex2var_ps(low, both, high));
    const V dx = _mm512_sub_pd(_mm512_cvtps_pd(_mm256_castpd_ps(_mm512_castpd512_pd256(xy))),
                               _mm512_set1_pd(mx));
    const V dy = _mm512_sub_pd(_mm512_cvtps_pd(_mm256_castpd_ps(_mm512_extractf64x4_pd(xy, 1))),
                               _mm512_set1_pd(my));
    return _mm512_sqrt_pd(_mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy)));
  }
  AVX512 static double sum(V a, V b, V c, V d) {
    const V s = _mm512_add_pd(_mm512_add_pd(a, b), _mm512_add_pd(c, d));
    const V halves = _mm512_add_pd(s, _mm512_shuffle_f64x2(s, s, _MM_SHUFFLE(1, 0, 3, 2)));
    const V quarters = _mm512_add_pd(halves, _mm512_shuffle_f64x2(halves, halves, 1));
    return _mm512_cvtsd_f64(_mm512_add_pd(quarters, _mm512_permute_pd(quarters, 1)));
  }
};

#define AVX __attribute__((target("avx")))
struct Four {
  static constexpr std::size_t LANES = 4;
  using V = __m256d;
  using M = __m256d;
  AVX static V set(double x) { return _mm256_set1_pd(x); }
  AVX static V load(const double* p) { return _mm256_loadu_pd(p); }
  AVX static void store(double* p, V v) { _mm256_store_pd(p, v); }
  AVX static V rounded(V v, V C) { return _mm256_sub_pd(_mm256_add_pd(v, C), C); }
  AVX static M fits(V v, V r, V near) {
    const V below = _mm256_andnot_pd(_mm256_set1_pd(-0.0), _mm256_sub_pd(v, r));
    return _mm256_and_pd(_mm256_cmp_pd(below, near, _CMP_LE_OQ),
                         _mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_GE_OQ));
  }
  AVX static M both(M a, M b) { return _mm256_and_pd(a, b); }
  AVX static bool all(M m) { return _mm256_movemask_pd(m) == 0xF; }
  AVX static V distances(const float* rows, double mx, double my) {
    // X and Y of rows 0-1 and of rows 2-3 in two registers, then the four X and the four Y.
    const auto pair = [rows](std::size_t row) {
      return reinterpret_cast<const __m64*>(rows + row * ROW);
    };
    const __m128 first = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pair(0)), pair(1));
    const __m128 second = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pair(2)), pair(3));
    const V dx =
        _mm256_sub_pd(_mm256_cvtps_pd(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0))),
                      _mm256_set1_pd(mx));
    const V dy =
        _mm256_sub_pd(_mm256_cvtps_pd(_mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1))),
                      _mm256_set1_pd(my));
    return _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)));
  }
  AVX static double sum(V a, V b, V c, V d) {
    const V s = _mm256_add_pd(_mm256_add_pd(a, b), _mm256_add_pd(c, d));
    const __m128d h = _mm_add_pd(_mm256_castpd256_pd128(s), _mm256_extractf128_pd(s, 1));
    return _mm_cvtsd_f64(_mm_add_sd(h, _mm_unpackhi_pd(h, h)));
  }
};

template <typename Source>
AVX512 double total_eight(double total, const Source& source, std::size_t count) {
  return vector_total<Eight>(total, source, count);
}
template <typename Source>
AVX double total_four(double total, const Source& source, std::size_t count) {
  return vector_total<Four>(total, source, count);
}

#endif

}  // namespace

Lanes widest_lanes() {
#if QUORVEX_VECTOR_KERNELS
  if (__builtin_cpu_supports("avx512f")) return Lanes::eight;
  if (__builtin_cpu_supports("avx")) return Lanes::four;
#endif
  return Lanes::plain;
}

namespace {

template <typename Source>
float total_of(float start, const Source& source, std::size_t count, Lanes lanes) {
  switch (lanes) {
#if QUORVEX_VECTOR_KERNELS
    case Lanes::eight:
      return float(total_eight(start, source, count));
    case Lanes::four:
      return float(total_four(start, source, count));
#endif
    default:
      return float(plain_total(start, source, count));
  }
}

}  // namespace

float real_total(float start, const double* terms, std::size_t count, Lanes lanes) {
  return total_of(start, ArrayTerms{terms}, count, lanes);
}

float distance_total(const float* rows, std::size_t count, double mx, double my, Lanes lanes) {
  return total_of(0.0f, CenterDistances{rows, mx, my}, count, lanes);
}

}  // namespace quorvex::homerange
