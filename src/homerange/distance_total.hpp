// The sum of the locations' distances from a center, kept in a REAL as the mean activity radius
// adds them, location by location.
//   center_distances  the distance of every location from the center, in 64 bits
//   real_total        a REAL total with 64-bit terms added in order, each step rounded to a REAL
//   distance_total    the two together: the REAL sum of the distances from the center
//   widest_lanes      the widest vector kernels this processor runs the first two with
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvex::homerange {

// The vector kernels: 8 doubles (AVX-512), 4 (AVX), or the plain loop (any processor).
enum class Lanes { plain = 1, four = 4, eight = 8 };

// The widest kernels the processor running the program has.
Lanes widest_lanes();

// out[i] = sqrt(dx * dx + dy * dy), dx and dy the 64-bit differences of values 1 and 2 of row i
// (rows of records::ROW_VALUES REALs from `rows`) from (mx, my), for i = 0..count-1: the same
// bits as the plain loop gives. `lanes` must be one this processor has.
void center_distances(const float* rows, std::size_t count, double mx, double my, double* out,
                      Lanes lanes = widest_lanes());

// The REAL total after adding terms[0], terms[1], ... terms[count-1] to `start` in that order,
// each step float(total + term) with the sum in 64 bits: exactly what that plain loop gives, for
// any terms (NaN, infinities and negative terms included). `lanes` must be one this processor
// has.
float real_total(float start, const double* terms, std::size_t count,
                 Lanes lanes = widest_lanes());

// The REAL sum, in table order, of the distances of rows 0..count-1 from (mx, my): the plain
// loop `radius = float(radius + sqrt(dx * dx + dy * dy))` from radius 0, bit for bit.
float distance_total(const float* rows, int32_t count, double mx, double my);

}  // namespace quorvex::homerange
