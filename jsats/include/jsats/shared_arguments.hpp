// SPDX-License-Identifier: GPL-3.0-or-later
// The radius terms of a satellite whose argument its longitude series writes
// the same way, so that one sincos gives both terms' functions.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "jsats/argument_store.hpp"
#include "jsats/series_tables.hpp"
#include "jsats/series_term.hpp"

namespace vantrel {

// Where the cosine of a radius term's argument can be taken from the
// longitude series: longitudeOf[k] is the longitude term with the same
// argument as radius term k, or -1; kept[j] marks the longitude terms whose
// cosine is wanted.
struct SharedArguments {
    static constexpr std::size_t largestSeries = 64;
    std::array<int, largestSeries> longitudeOf{};
    std::array<bool, largestSeries> kept{};
};

// The pairs of one satellite's series: a longitude sine term and a radius
// cosine term whose bracket, factors (multiplier and argument, in order) and
// phase are the same bits, and none of whose factors is a Sigma, which the
// longitude series writes before the radius series reads it. Their arguments
// then come out as the same bits wherever the store is unchanged between the
// two series. Throws std::length_error for a series longer than largestSeries.
SharedArguments sharedArguments(const SatelliteSeries& series);

// sumSeries over the longitude terms, also giving in cosines[j] the cosine of
// term j's argument where kept[j] (from one sincos, whose sine is the bits of
// sin: speed_sincos_test).
double sumSeriesKeepingCosines(std::span<const SeriesTerm> terms, const ArgumentStore& store,
                               const SharedArguments& shared, std::span<double> cosines);

// sumSeries over the radius terms, with the cosine of each paired term taken
// from cosines[longitudeOf[k]]; bit for bit sumSeries where the store's
// fields the pairs read are as the longitude series read them.
double sumSeriesWithCosines(std::span<const SeriesTerm> terms, const ArgumentStore& store,
                            const SharedArguments& shared, std::span<const double> cosines);

}  // namespace vantrel
