// SPDX-License-Identifier: GPL-3.0-or-later
// The short names under which the series tables write their arguments.
#pragma once

#include "jsats/argument_store.hpp"
#include "jsats/series_term.hpp"
#include "jsats/single_degrees.hpp"

namespace vantrel::series_notation {

inline constexpr TermFunction sine = TermFunction::sine;
inline constexpr TermFunction cosine = TermFunction::cosine;

inline constexpr ArgumentName l1{&ArgumentStore::l1}, l2{&ArgumentStore::l2},
    l3{&ArgumentStore::l3}, l4{&ArgumentStore::l4};
// While the latitude series of satellite i runs, the field l_i holds the true
// longitude L_i = l_i + Sigma_i; the latitude tables name it L_i.
inline constexpr ArgumentName L1{&ArgumentStore::l1}, L2{&ArgumentStore::l2},
    L3{&ArgumentStore::l3}, L4{&ArgumentStore::l4};
inline constexpr ArgumentName Sigma1{&ArgumentStore::Sigma1}, Sigma2{&ArgumentStore::Sigma2},
    Sigma3{&ArgumentStore::Sigma3};
inline constexpr ArgumentName pi1{&ArgumentStore::pi1}, pi2{&ArgumentStore::pi2},
    pi3{&ArgumentStore::pi3}, pi4{&ArgumentStore::pi4};
inline constexpr ArgumentName omega1{&ArgumentStore::omega1}, omega2{&ArgumentStore::omega2},
    omega3{&ArgumentStore::omega3}, omega4{&ArgumentStore::omega4};
inline constexpr ArgumentName psi{&ArgumentStore::psi}, G{&ArgumentStore::G},
    Gprime{&ArgumentStore::Gprime}, PhiLambda{&ArgumentStore::PhiLambda}, PiJ{&ArgumentStore::PiJ};

}  // namespace vantrel::series_notation
