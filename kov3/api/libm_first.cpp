// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's libswe calls the C math library's functions without naming libm
// among its dependencies, and binds them when it is loaded. In a program that
// links libm itself, the dynamic loader may then relocate libswe before libm
// and crash in libm's function resolvers. libvantrel names this small library
// after libswe among its own dependencies; as it depends on libm, the loader
// relocates libm before it and so before libswe, wherever the program loads
// libm.
#include <cmath>

extern "C" double vantrel_libm_first(double x) { return std::sqrt(x); }
