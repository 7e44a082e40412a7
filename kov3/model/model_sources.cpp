// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/model/model_sources.hpp"

#include "ephem/fitted_jupiter_and_sun.hpp"
#include "ephem/term_store.hpp"
#include "kov3/states/geometry_second_source.hpp"
#include "kov3/states/parallel_flag_source.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/states/slice_flag_source.hpp"
#include "kov3/states/tracked_second_source.hpp"

namespace vantrel {
namespace {

// Jupiter and the Sun from term files of their own, loaded once; the bounded
// places from fits of the loaded terms.
class TermFileJupiterAndSun final : public JupiterAndSunSource {
  public:
    // The member initialisers run before this body: fitted_ is constructed from planets_.terms
    // before loadSweepTerms has filled it, so no place may be asked for until the body is done.
    // The empty callback drops the loading messages, as openJupiterAndSun is given no console.
    explicit TermFileJupiterAndSun(const std::string& directory)
        : planets_{TermStore([](const std::string&) {}), ArgumentStore{}} {
        loadSweepTerms(planets_, directory);
    }
    JupiterAndSun geocentric(double jdUT) const override {
        return jupiterAndSunGeocentric(planets_.terms, jdUT);
    }
    std::optional<BoundedJupiterAndSun> boundedGeocentric(double jdUT) const override {
        return fitted_.boundedGeocentric(jdUT);
    }

  private:
    // Must stay declared before fitted_, whose initialiser uses planets_.terms.
    GeometryState planets_;
    FittedJupiterAndSun fitted_{planets_.terms};
};

}  // namespace

// openMonthFlagSource is left empty: a catalogue's months share one SharedTermMonthSources instead
// of each opening a source.
ModelSources theorySources() {
    ModelSources sources;
    sources.openFlagSource = [](Console& console,
                                const std::string& directory) -> std::unique_ptr<FlagSource> {
        // The callback holds the console by reference, so the console must stay alive for as long
        // as the callback may be called.
        return openSweepFlagSource([&console](const std::string& line) { console.writeLine(line); },
                                   directory);
    };
    sources.openMonthFlagSources =
        [](Console& console, const std::string& directory) -> std::unique_ptr<MonthFlagSources> {
        return std::make_unique<SharedTermMonthSources>(
            [&console](const std::string& line) { console.writeLine(line); }, directory);
    };
    sources.openSecondSource =
        [](const std::string& directory) -> std::unique_ptr<SecondFlagSource> {
        return std::make_unique<GeometrySecondSource>(directory);
    };
    sources.openJupiterAndSun =
        [](const std::string& directory) -> std::unique_ptr<JupiterAndSunSource> {
        return std::make_unique<TermFileJupiterAndSun>(directory);
    };
    // The theory has a second source of its own for long spans; were this left empty, those
    // searches would use openSecondSource.
    sources.openSpanSource = [](const std::string& directory) -> std::unique_ptr<SecondFlagSource> {
        return std::make_unique<TrackedSecondSource>(directory);
    };
    return sources;
}

}  // namespace vantrel
