// SPDX-License-Identifier: GPL-3.0-or-later
// The reference's event models: which instants the bodies are taken at, the
// outline of Jupiter, the K shift and the shadow retardation.
#include "reference/reference_model.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "ephem/body_constants.hpp"
#include "ephem/delta_t.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/jupiter_constants.hpp"
#include "ephem/time_units.hpp"
#include "reference/jupiter_pole.hpp"
#include "reference/light_time.hpp"
#include "reference/sky_projection.hpp"
#include "reference/vector_math.hpp"

namespace vantrel {
namespace {

// The light-time iterations of Jupiter's fitted position (see fittedJupiter).
constexpr int fittedJupiterIterations = 2;

ReferenceBody satelliteBody(int satellite) {
    switch (satellite) {
        case 1:
            return ReferenceBody::Io;
        case 2:
            return ReferenceBody::Europa;
        case 3:
            return ReferenceBody::Ganymede;
        case 4:
            return ReferenceBody::Callisto;
        default:
            throw std::out_of_range("satellite " + std::to_string(satellite) + " is not 1 to 4");
    }
}

RetardedPosition retarded(const BodyPositions& ephemeris, ReferenceBody body, const Vector3& viewer,
                          double jdTT) {
    return retardedPosition([&](double t) { return ephemeris.heliocentric(body, t); }, viewer,
                            jdTT);
}

// The Earth and Jupiter at one instant of UT, shared by the four satellites.
struct InstantBodies {
    double jdUT = 0;
    double jdTT = 0;  // the instant of observation at the Earth
    bool filled = false;
    Vector3 earth{};
    RetardedPosition jupiter{};
};

class ReferenceGeometry {
  public:
    ReferenceGeometry(const BodyPositions& ephemeris, const ReferenceModel& model,
                      SatelliteLightTimeStart start = SatelliteLightTimeStart::Observation)
        : ephemeris_(ephemeris), model_(model), start_(start) {}

    SampledFlags states(int number, double jdUT) {
        const InstantBodies& bodies = bodiesAt(jdUT);
        const ReferenceBody body = satelliteBody(number);
        const double k = satelliteK[static_cast<std::size_t>(number - 1)];
        const Vector3 pole = jupiterPole(bodies.jupiter.jdTT);

        const RetardedPosition satellite =
            model_.lightTime == LightTimeChoice::OwnLightTime
                ? ownLightTime(body, bodies)
                : RetardedPosition{ephemeris_.heliocentric(body, bodies.jupiter.jdTT),
                                   bodies.jupiter.jdTT};
        const Vector3& satelliteForEarth = satellite.position;
        const Vector3 toJupiter = bodies.jupiter.position - bodies.earth;
        const SkyFrame earthFrame = skyFrame(toJupiter, pole);
        SkyOffset earthView = projectOnSky(earthFrame, toJupiter, satelliteForEarth - bodies.earth);
        applyKCorrection(earthView, norm(satelliteForEarth - bodies.jupiter.position), k);

        const SunViewBodies sun = sunViewBodies(body, bodies, satellite);
        const SkyFrame sunFrame = skyFrame(sun.jupiter, pole);
        SkyOffset sunView = projectOnSky(sunFrame, sun.jupiter, sun.satellite);
        applyKCorrection(sunView, norm(sun.satellite - sun.jupiter), k);

        SampledFlags s;
        const double speed = skySpeedBoundKmPerSecond(static_cast<std::size_t>(number - 1));
        s.quietSeconds = std::min(quietTime(earthView, outline(earthFrame), speed),
                                  quietTime(sunView, outline(sunFrame), speed));
        const bool inFrontSeen = insideDisk(earthView, outline(earthFrame));
        const bool inSunLine = insideDisk(sunView, outline(sunFrame));
        s[SatelliteState::Transit] = inFrontSeen && earthView.z < 0;
        s[SatelliteState::Occultation] = inFrontSeen && earthView.z > 0;
        s[SatelliteState::Shadow] = inSunLine && sunView.z < 0;
        s[SatelliteState::Eclipse] = inSunLine && sunView.z > 0;
        s.earthView = diskView(earthView, outline(earthFrame));
        s.sunView = diskView(sunView, outline(sunFrame));
        const DiskOutline earthDisk = outline(earthFrame);
        s.diskStretch = earthDisk.equatorialKm / earthDisk.polarKm;
        return s;
    }

  private:
    struct SunViewBodies {
        Vector3 jupiter;
        Vector3 satellite;
    };

    RetardedPosition ownLightTime(ReferenceBody body, const InstantBodies& bodies) const {
        if (start_ == SatelliteLightTimeStart::Observation) {
            return retarded(ephemeris_, body, bodies.earth, bodies.jdTT);
        }
        return retardedPositionNear([&](double t) { return ephemeris_.heliocentric(body, t); },
                                    bodies.earth, bodies.jdTT, bodies.jupiter.jdTT);
    }

    const InstantBodies& bodiesAt(double jdUT) {
        if (bodies_.filled && bodies_.jdUT == jdUT)
            return bodies_;
        const double jdTT = jdUT + referenceDeltaT(ephemeris_, model_.deltaT, jdUT) / secondsPerDay;
        bodies_.jdUT = jdUT;
        bodies_.jdTT = jdTT;
        bodies_.earth = ephemeris_.heliocentric(ReferenceBody::Earth, jdTT);
        bodies_.jupiter = start_ == SatelliteLightTimeStart::JupitersInstant
                              ? fittedJupiter(bodies_.earth, jdTT)
                              : retarded(ephemeris_, ReferenceBody::Jupiter, bodies_.earth, jdTT);
        bodies_.filled = true;
        return bodies_;
    }

    // Jupiter for the fitted states: two light-time iterations from the
    // instant of observation, one position fewer than retardedPosition's
    // three. They leave the instant within 3.4e-5 s of the one three give
    // (3300 s times 1.0e-4 squared), which moves Jupiter by 0.5 m and a
    // satellite taken at Jupiter's instant by 0.6 m, far within the fitted
    // offsets' 0.05 km.
    RetardedPosition fittedJupiter(const Vector3& earth, double jdTT) const {
        RetardedPosition r{ephemeris_.heliocentric(ReferenceBody::Jupiter, jdTT), jdTT};
        for (int n = 0; n < fittedJupiterIterations; ++n) {
            r.jdTT = jdTT - norm(r.position - earth) / speedOfLightKmPerS / secondsPerDay;
            r.position = ephemeris_.heliocentric(ReferenceBody::Jupiter, r.jdTT);
        }
        return r;
    }

    // The Sun's view. The anchor instant is the one at which what the Earth
    // sees happened: on the satellite for an eclipse (its own light time, or
    // Jupiter's under JupiterInstant), on Jupiter's cloud tops for a shadow.
    // With the retardation, the body farther from the Sun along the Sun line
    // is taken later than the nearer one by their distance along it / c.
    SunViewBodies sunViewBodies(ReferenceBody body, const InstantBodies& bodies,
                                const RetardedPosition& satellite) const {
        const RetardedPosition& jupiter = bodies.jupiter;
        const double beyond = dot(satellite.position - jupiter.position, unit(jupiter.position));
        const double sunLineDays = std::abs(beyond) / speedOfLightKmPerS / secondsPerDay;
        const double retardation = model_.shadowRetardation ? sunLineDays : 0.0;
        if (beyond > 0) {  // eclipse side: the satellite beyond Jupiter, anchored on the satellite
            const double jupiterAt = satellite.jdTT - retardation;
            const Vector3 jupiterThen =
                jupiterAt == jupiter.jdTT
                    ? jupiter.position
                    : ephemeris_.heliocentric(ReferenceBody::Jupiter, jupiterAt);
            return {jupiterThen, satellite.position};
        }
        // shadow side: the satellite nearer the Sun, anchored on Jupiter
        const double satelliteAt = jupiter.jdTT - retardation;
        const Vector3 satelliteThen = satelliteAt == satellite.jdTT
                                          ? satellite.position
                                          : ephemeris_.heliocentric(body, satelliteAt);
        return {jupiter.position, satelliteThen};
    }

    static DiskView diskView(const SkyOffset& view, const DiskOutline& disk) {
        return {view.x / disk.equatorialKm, view.y / disk.polarKm, view.z / disk.equatorialKm};
    }

    // The program's west shift: X + |Z| sqrt(1 - (X / r)^2) / K.
    void applyKCorrection(SkyOffset& view, double distance, double k) const {
        if (!model_.kCorrection)
            return;
        const double q = view.x / distance;
        view.x += std::abs(view.z) * std::sqrt(std::max(0.0, 1.0 - q * q)) / k;
    }

    // How long the offset needs at least to reach the outline, forwards or
    // backwards in time: its distance from the outline's circumscribed circle
    // (outside) or inscribed circle (inside) over a bound of the satellite's
    // apparent speed (skySpeedBoundKmPerSecond, km/s).
    static double quietTime(const SkyOffset& view, const DiskOutline& disk, double speed) {
        const double r = std::hypot(view.x, view.y);
        if (r > disk.equatorialKm)
            return (r - disk.equatorialKm) / speed;
        if (r < disk.polarKm)
            return (disk.polarKm - r) / speed;
        return 0.0;
    }

    DiskOutline outline(const SkyFrame& frame) const {
        return model_.disk == DiskChoice::Program ? programDisk()
                                                  : iauDisk(frame.viewerLatitudeSine);
    }

    const BodyPositions& ephemeris_;
    ReferenceModel model_;
    SatelliteLightTimeStart start_;
    InstantBodies bodies_;
};

}  // namespace

ReferenceModel programModel(DeltaTChoice deltaT) {
    return {DiskChoice::Program, LightTimeChoice::JupiterInstant, true, false, deltaT};
}

ReferenceModel physicalModel(DeltaTChoice deltaT) {
    return {DiskChoice::Iau, LightTimeChoice::OwnLightTime, false, true, deltaT};
}

std::string modelLabel(const ReferenceModel& model) {
    const std::string dt =
        model.deltaT == DeltaTChoice::ProgramFormula ? "program Delta T" : "observed Delta T";
    if (model == programModel(model.deltaT))
        return "program model, " + dt;
    if (model == physicalModel(model.deltaT))
        return "physical model, " + dt;
    std::string label = model.disk == DiskChoice::Program ? "program disk" : "IAU disk";
    label += model.lightTime == LightTimeChoice::JupiterInstant ? ", Jupiter's light time"
                                                                : ", own light times";
    label += model.kCorrection ? ", K shift" : ", no K shift";
    label += model.shadowRetardation ? ", shadow retarded" : "";
    return label + ", " + dt;
}

double referenceDeltaT(const BodyPositions& ephemeris, DeltaTChoice choice, double jdUT) {
    if (choice == DeltaTChoice::Observed)
        return ephemeris.observedDeltaT(jdUT);
    return static_cast<double>(deltaT(julianCenturies(jdUT)));
}

SampledFlags referenceStates(const BodyPositions& ephemeris, const ReferenceModel& model,
                             int satellite, double jdUT) {
    ReferenceGeometry geometry(ephemeris, model);
    return geometry.states(satellite, jdUT);
}

StateFunction referenceStateFunction(const BodyPositions& ephemeris, const ReferenceModel& model,
                                     SatelliteLightTimeStart start) {
    auto geometry = std::make_shared<ReferenceGeometry>(ephemeris, model, start);
    return [geometry](int satellite, double jdUT) { return geometry->states(satellite, jdUT); };
}

}  // namespace vantrel
