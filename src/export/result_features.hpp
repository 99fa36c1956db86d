// The records of a home range result file as the export reads them: the figures of each run
// gathered from its comment records (result_comment), its perimeters made polygons or lines
// (perimeter), and the rings of quorvex-kernel's isopleths made polygons with holes
// (kernel_ring).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "export/reader.hpp"

namespace quorvex::exporter {

// The figures of one home range run, gathered from its comment records.
struct Run {
  bool started = false;
  bool outline = true;
  std::string estimator;
  int64_t heading_record = 0;
  Attributes attributes = Attributes::object();  // of every feature of the run
  Attributes pending = Attributes::object();     // for the next polygon
  std::size_t first_feature = 0;
  double meters = 1.0;
  int subarea = 0;
  std::string ended;  // the comment that says why the run gives no result
  // quorvex-kernel's isopleth being read: its figures, and the feature that holds each of its
  // rings so far (a hole names the ring it lies in).
  Attributes level = Attributes::object();
  std::vector<std::size_t> level_rings;
};

// The state of reading a result file that its comment records change.
struct ResultState {
  Run run;
  std::vector<Feature>& features;
  std::vector<std::string>& warnings;
  const std::string& name;

  Feature* last() { return features.size() > run.first_feature ? &features.back() : nullptr; }
  void last_set(const char* key, Attributes value) {
    if (Feature* f = last()) f->attributes[key] = std::move(value);
  }
  // A run that gives no feature is said so, never left out without a word.
  void end_run() {
    if (run.started && features.size() == run.first_feature) {
      warnings.push_back(name + ": record " + std::to_string(run.heading_record) + ": the " +
                         run.estimator + " run gives no " + (run.outline ? "polygon" : "result") +
                         (run.ended.empty() ? "" : " (" + run.ended + ")"));
    }
    run = Run{};
    run.first_feature = features.size();
  }
};

// Takes one comment record's text of a result file. "@ METERS PER UNIT" starts a run, whose
// estimator `previous` (the text of the record before it) names.
void result_comment(const std::string& text, const std::string& previous, int64_t record,
                    ResultState& s);

// A ring of a kernel isopleth whose second title is `title2`.
void kernel_ring(Feature& ring, const std::string& title2, ResultState& s);

// A home range perimeter: closed, and a polygon when it encloses an area; a perimeter there and
// back, or of one point, is a line (it stays in the export with its figures).
void perimeter(Feature& feature, const Run& run);

}  // namespace quorvex::exporter
