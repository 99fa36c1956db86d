// The sum of the locations' distances from a center, kept in a REAL as the mean activity radius
// adds them, location by location.
//   real_total        a REAL total with 64-bit terms added in order, each step rounded to a REAL
//   distance_total    the REAL total of the distances of the locations from a center
//   widest_lanes      the widest vector kernels this processor runs them with
#pragma once

#include <cstddef>

namespace quorvex::homerange {

// The vector kernels: 8 doubles (AVX-512), 4 (AVX), or the plain loop (any processor).
enum class Lanes { plain = 1, four = 4, eight = 8 };

// The widest kernels the processor running the program has.
Lanes widest_lanes();

// The REAL total after adding terms[0], terms[1], ... terms[count-1] to `start` in that order,
// each step float(total + term) with the sum in 64 bits: exactly what that plain loop gives, for
// any terms (NaN, infinities and negative terms included). `lanes` must be one this processor
// has.
float real_total(float start, const double* terms, std::size_t count, Lanes lanes = widest_lanes());

// The REAL sum, in table order, of the distances of rows 0..count-1 (rows of records::ROW_VALUES
// REALs from `rows`, X and Y their values 1 and 2) from (mx, my): the plain loop
//   radius = 0; radius = float(radius + sqrt(dx * dx + dy * dy))
// with dx and dy in 64 bits, bit for bit. `lanes` must be one this processor has.
float distance_total(const float* rows, std::size_t count, double mx, double my,
                     Lanes lanes = widest_lanes());

}  // namespace quorvex::homerange
