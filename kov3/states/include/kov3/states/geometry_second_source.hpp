// The satellites' states at any second from their geometry, the model of the
// default mode's sweep.
#pragma once

#include <string>

#include "kov3/states/geometry_flag_source.hpp"
#include "kov3/sweep/event_seconds.hpp"

namespace vantrel {

class GeometrySecondSource : public SecondFlagSource {
  public:
    // Loads the term files from directory (see GeometryFlagSource). Throws
    // TermFileError naming the file and what is wrong with it.
    explicit GeometrySecondSource(const std::string& directory);

    // The instant is day 1 + second / 86400 of the month, in UT; the
    // geometry rounds the day to single precision as for every instant.
    void flagsAtSecond(int year, int month, long second, SweepFlags& flags) override;

  private:
    GeometryFlagSource geometry_;
};

}  // namespace vantrel
