// SPDX-License-Identifier: GPL-3.0-or-later
// Chebyshev interpolants of a planet's heliocentric series over a span, with
// the bound of their difference from the computed sums.
#include "ephem/planet_fit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "ephem/angle_helpers.hpp"
#include "ephem/planet_position.hpp"

namespace vantrel {
namespace {

constexpr int N = PlanetFit::nodeCount;
constexpr int coordinates = 3;
constexpr int highestPower = 5;
constexpr double centuriesPerMillennium = 10.0;
constexpr double u = unitRoundoff;
// Slack for the bound: every term of it is doubled.
constexpr double safety = 2.0;

// Bounds of one coordinate's series (coordinate 1 to 3) over |tau| <= tauMax.
struct SeriesBounds {
    const TermStore& store;
    int16_t planet;
    int coordinate;
    double tauMax;

    // The computed sum (heliocentricSums) against the exact series at an
    // exactly given T: per term the rounding of tau = T / 10, of w tau + phi
    // and of the cosine and the product, then the block's sum, the powers of
    // tau and the sum of the blocks (Higham, chapters 3 and 4).
    double rounding() const {
        double bound = 0.0;
        double tauPower = 1.0;
        for (int k = 0; k <= highestPower; ++k) {
            const auto terms = blockTerms(store, store.block(planet, coordinate, k));
            const auto count = static_cast<double>(terms.size());
            double block = 0.0;
            for (const PlanetTerm& term : terms) {
                const double A = std::fabs(term.amplitude);
                block += A * (3.0 * term.frequency * tauMax + std::fabs(term.phase) + 4.0 + count +
                              2.0 * k + 14.0);
            }
            bound += u * block * tauPower;
            tauPower *= tauMax;
        }
        return bound;
    }

    // |d^m f / dT^m| over the span: for the block of power k, tau^k times a
    // sum of A cos(w tau + phi), whose p-th derivative is at most sum |A| w^p;
    // Leibniz's rule over the two factors, then d tau / dT = 1 / 10.
    double derivative(int m) const {
        double bound = 0.0;
        for (int k = 0; k <= highestPower; ++k) {
            const auto terms = blockTerms(store, store.block(planet, coordinate, k));
            for (int j = 0; j <= std::min(m, k); ++j) {
                double amplitudeRate = 0.0;  // sum of |A| w^(m - j)
                for (const PlanetTerm& term : terms) {
                    amplitudeRate +=
                        std::fabs(term.amplitude) * std::pow(term.frequency, double(m - j));
                }
                double fallingPower = 1.0;  // k! / (k - j)!
                for (int i = 0; i < j; ++i) {
                    fallingPower *= k - i;
                }
                bound +=
                    binomial(m, j) * fallingPower * std::pow(tauMax, double(k - j)) * amplitudeRate;
            }
        }
        return bound / std::pow(centuriesPerMillennium, double(m));
    }

    static double binomial(int n, int k) {
        double value = 1.0;
        for (int i = 1; i <= k; ++i) {
            value = value * (n - k + i) / i;
        }
        return value;
    }
};

double factorial(int n) {
    double value = 1.0;
    for (int i = 2; i <= n; ++i) {
        value *= i;
    }
    return value;
}

double coordinateOf(const SphericalPos& p, int c) {
    return c == 0 ? p.lon : c == 1 ? p.lat : p.radius;
}

// cos(pi k (j + 1/2) / N) for k, j from 0 to N - 1: row 1 holds the nodes,
// every row the weights of one coefficient. Computed once, by the expression
// each fit would compute it with, so the fits are the same to the bit.
const std::array<std::array<double, N>, N>& nodeCosines() {
    static const std::array<std::array<double, N>, N> cosines = [] {
        std::array<std::array<double, N>, N> table{};
        for (int k = 0; k < N; ++k) {
            for (int j = 0; j < N; ++j) {
                table[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)] =
                    std::cos(std::numbers::pi * k * (j + 0.5) / N);
            }
        }
        return table;
    }();
    return cosines;
}

// sum of c_k T_k(x), k from 0 to N - 1 (c_0 already halved), by Clenshaw's
// recurrence.
double clenshaw(const std::array<double, N>& c, double x) {
    double b1 = 0.0;
    double b2 = 0.0;
    for (int k = N - 1; k >= 1; --k) {
        const double b0 = 2.0 * x * b1 - b2 + c[static_cast<std::size_t>(k)];
        b2 = b1;
        b1 = b0;
    }
    return x * b1 - b2 + c[0];
}

}  // namespace

PlanetFit fitPlanet(const TermStore& store, int16_t planet, double start, double end) {
    PlanetFit fit;
    fit.middle = 0.5 * (start + end);
    fit.halfWidth = 0.5 * (end - start);
    const double h = fit.halfWidth;

    const std::array<std::array<double, N>, N>& cosines = nodeCosines();
    std::array<std::array<double, N>, coordinates> values{};
    for (int j = 0; j < N; ++j) {
        const double x = cosines[1][static_cast<std::size_t>(j)];
        const SphericalPos p = heliocentricSums(store, planet, fit.middle + h * x);
        for (int c = 0; c < coordinates; ++c) {
            values[c][static_cast<std::size_t>(j)] = coordinateOf(p, c);
        }
    }

    // tau over the span, rounding of T / 10 and of the nodes included.
    const double tauMax =
        (std::max(std::fabs(start), std::fabs(end)) / centuriesPerMillennium) * (1.0 + 8.0 * u);
    const double lebesgue = 1.0 + (2.0 / std::numbers::pi) * std::log(double(N));
    const double cosineError = u * (2.0 * std::numbers::pi * N + 4.0);
    for (int c = 0; c < coordinates; ++c) {
        std::array<double, N>& coefficients = fit.coefficients[c];
        const double offset = values[c][0];
        double largest = 0.0;  // of the values less the offset
        for (double& v : values[c]) {
            v -= offset;
            largest = std::max(largest, std::fabs(v));
        }
        double coefficientSum = 0.0;
        for (int k = 0; k < N; ++k) {
            double s = 0.0;
            for (int j = 0; j < N; ++j) {
                s += values[c][static_cast<std::size_t>(j)] *
                     cosines[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
            }
            const double ck = (k == 0 ? 1.0 : 2.0) * s / N;
            coefficients[static_cast<std::size_t>(k)] = ck;
            coefficientSum += std::fabs(ck);
        }
        fit.offsets[c] = offset;

        const SeriesBounds series{store, planet, c + 1, tauMax};
        const double remainder =
            std::pow(2.0, 1.0 - N) * std::pow(h, double(N)) * series.derivative(N) / factorial(N);
        const double sampling = series.derivative(1) * (u * std::fabs(fit.middle) + 8.0 * u * h);
        const double arithmetic = 2.0 * N * largest * (cosineError + (N + 2.0) * u) +
                                  2.0 * (N + 1.0) * (N + 1.0) * u * coefficientSum +
                                  2.0 * u * (std::fabs(offset) + coefficientSum);
        double bound = remainder + (lebesgue + 1.0) * (series.rounding() + sampling) + arithmetic;
        if (c == 0) {
            // reduceAngle: the multiple of 2pi formed and subtracted.
            bound += 4.0 * u * (std::fabs(offset) + coefficientSum + largest + twoPi);
        }
        fit.bounds[c] = safety * bound;
    }
    return fit;
}

SphericalPos fittedPosition(const PlanetFit& fit, double T) {
    const double x = (T - fit.middle) / fit.halfWidth;
    return SphericalPos{fit.offsets[0] + clenshaw(fit.coefficients[0], x),
                        fit.offsets[1] + clenshaw(fit.coefficients[1], x),
                        fit.offsets[2] + clenshaw(fit.coefficients[2], x)};
}

}  // namespace vantrel
