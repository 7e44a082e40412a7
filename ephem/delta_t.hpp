// Delta T (dynamical time minus UT).
#pragma once

namespace vantrel {

// Delta T in seconds, single precision, for T in Julian centuries from J2000.
float deltaT(double T);

}  // namespace vantrel
