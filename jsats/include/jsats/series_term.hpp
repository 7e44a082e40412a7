// SPDX-License-Identifier: GPL-3.0-or-later
// One term of a periodic series of the satellite theory, and the sum of a series.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>

#include "jsats/argument_store.hpp"

namespace vantrel {

enum class TermFunction : unsigned char { sine, cosine };

// A named argument of the store with its multiplier: an integer, or the real
// multiplier (single precision) of a longitude perturbation Sigma_i.
struct ArgumentFactor {
    double multiplier;
    double ArgumentStore::*argument;
};

// A field of the store by name, so that a table writes an argument as the
// published table does: {l2, -2 * l3, pi3} for l2 - 2 l3 + pi3.
struct ArgumentName {
    double ArgumentStore::*field;
    constexpr operator ArgumentFactor() const { return {1.0, field}; }
};

constexpr ArgumentFactor operator*(double multiplier, ArgumentName name) {
    return {multiplier, name.field};
}

constexpr ArgumentFactor operator-(ArgumentName name) { return {-1.0, name.field}; }

// coefficient x function(bracket x (factor 1 + factor 2 + ...) + phase).
// The factors are those the published argument writes, in its order; bracket
// is the multiplier written in front of parentheses (1 where there is none)
// and phase the constant phase in radians (0 where there is none).
struct SeriesTerm {
    static constexpr std::size_t maxFactors = 4;

    double coefficient;  // signed; rounded through float where the series holds it so
    TermFunction function;
    double bracket;
    std::array<ArgumentFactor, maxFactors> factors{};
    std::size_t factorCount = 0;
    double phase;

    constexpr SeriesTerm(double signedCoefficient, TermFunction termFunction,
                         double bracketMultiplier,
                         std::initializer_list<ArgumentFactor> argumentFactors,
                         double constantPhase = 0.0)
        : coefficient(signedCoefficient),
          function(termFunction),
          bracket(bracketMultiplier),
          phase(constantPhase) {
        if (argumentFactors.size() == 0 || argumentFactors.size() > maxFactors) {
            throw std::invalid_argument("SeriesTerm: a term takes 1 to 4 argument factors");
        }
        for (const ArgumentFactor& factor : argumentFactors) {
            factors[factorCount++] = factor;
        }
    }
};

// The sum of the terms in table order, starting from 0, on the store as it
// stands. Each argument is summed left to right in the order its factors are
// written (multiplier x argument each), then multiplied by the bracket, then
// the phase is added; a term adds coefficient x sin or cos of it.
double sumSeries(std::span<const SeriesTerm> terms, const ArgumentStore& store);

// One term's argument as sumSeries forms it: the factors summed left to right,
// times the bracket, plus the phase.
double termArgument(const SeriesTerm& term, const ArgumentStore& store);

}  // namespace vantrel
