/*
 * Copies a selected observation into the eight columns of a row, with the position and ANGLE
 * supplied by the caller.
 */
#include "triangulation/location_rows.hpp"

namespace quorvex::triangulation {

void store_row(records::Row row, float X, float Y, const SelectedObservation& observation,
               float ANGLE) {
  row[0] = X;
  row[1] = Y;
  row[2] = observation.TIME;
  row[3] = float(observation.DATE);
  row[4] = ANGLE;
  row[5] = observation.JULIAN;
  row[6] = float(observation.ANIMAL);
  // Going through unsigned char keeps the code from turning negative where char is signed.
  row[7] = float(static_cast<unsigned char>(observation.TYPE));
}

}  // namespace quorvex::triangulation
