// What the triangulation menu hands the observation reader and the two methods: the wanted
// types, animals, dates and times of day, and what the reader gives back for a selected record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/edit.hpp"

namespace quorvex::triangulation {

constexpr int16_t LIST_SIZE = 10;

// Which bearing of a group a new bearing's minutes are measured from, in averaged runs.
enum class Grouping { first, previous };
// The word the menu shows for it, eight characters.
constexpr std::string_view grouping_text(Grouping grouping) {
  return grouping == Grouping::first ? "FIRST   " : "PREVIOUS";
}

struct Selection {
  std::array<char, LIST_SIZE> types{'A', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  int16_t type_count = LIST_SIZE;  // the type letters must stand in ascending order
  std::array<int16_t, LIST_SIZE> animals{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  int16_t animal_count = LIST_SIZE;
  std::array<int32_t, 2> dates{0, 123199};       // begin and end, MMDDYY as typed
  std::array<float, 4> times{0, 2400, 0, 2400};  // TIME1 to TIME4, HHMM
};

// One selected observation, with the station moved by the receiver offset and, for a direct
// location, by the distance to the animal.
struct SelectedObservation {
  char TYPE = ' ';
  int16_t ANIMAL = 0;
  std::string STATION;  // the station field as recorded
  float TIME = 0;       // HHMM
  float BEARING = 0;
  char KIND = ' ';  // "L" for a direct location
  float X = 0, Y = 0;
  int32_t DATE = 0;     // YYMMDD
  int32_t minutes = 0;  // minute count, rising across a new year
  float JULIAN = 0;     // YY.DDD
};

// One run over an observation file: where the records come from, which are selected and how
// bearings are paired or grouped.
struct ObservationRun {
  int32_t obs_unit = 0;
  std::string format;  // the observation record format
  Selection selection{};
  float minimum_angle = 0;              // the smallest usable angle between two bearings, degrees
  int32_t maximum_minutes = 0;          // the most minutes between bearings that belong together
  Grouping grouping = Grouping::first;  // averaged runs only
};

struct SelectionFlags {
  bool end_of_selection = false;
  bool input_error = false;
  bool first_call = true;  // set before a run's first call; the reader then starts afresh
};

// What the reader keeps from one record to the next within a run.
struct ReaderState {
  int32_t record_count = 0;
  int32_t previous_day = 0;  // the continuous day number of the last dated record
  io::Format format;         // the record format, parsed once a run
};

}  // namespace quorvex::triangulation
