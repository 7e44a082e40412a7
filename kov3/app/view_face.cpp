// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/view_face.hpp"

#include <cstdio>

#include "kov3/face/grs_longitude.hpp"
#include "kov3/model/meridian_model.hpp"

namespace vantrel {

// Works out how Jupiter faces the Earth at one instant for the picture: the three central
// meridians from the model, then the Great Red Spot's place from a table in the data directory.
// The meridians are stored before the table is read, so a GrsTableError costs only the spot and
// becomes its note, while other exceptions reach the caller.
chart::FaceSample viewFace(bool precise, const std::string& termDirectory, double jdUT,
                           const std::string& dataDirectory) {
    const MeridianModel model(precise, termDirectory);
    const face::EarthFromJupiter earth = model.source().earthAt(jdUT);
    const face::CentralMeridians meridians =
        face::centralMeridians(earth.jupiterToEarth, earth.dEmission);
    chart::FaceSample sample{meridians.systemIDeg, meridians.systemIIDeg, meridians.systemIIIDeg,
                             std::nullopt, ""};
    try {
        const face::GrsLongitude spot = face::GrsLongitude::fromTable(
            face::readGrsTable(dataDirectory + face::grsTableFileName), std::nullopt,
            face::grsTableFileName);
        const double longitude = spot.at(jdUT);
        const face::DiskPoint point = face::featureOnDisk(earth, longitude, grsLatitudeDeg);
        char note[200];
        std::snprintf(note, sizeof note, "Great Red Spot at System II %.1f deg%s (%s)", longitude,
                      point.facesViewer ? "" : ", on the far side", spot.describe().c_str());
        sample.spotNote = note;
        // The note is written for either side, the position only for the near one: a spot on the
        // far side leaves sample.spot empty.
        if (point.facesViewer) {
            sample.spot = chart::FaceSample::Spot{point.x, point.y};
        }
    } catch (const face::GrsTableError& error) {
        sample.spotNote = std::string("Great Red Spot not drawn: ") + error.what();
    }
    return sample;
}

}  // namespace vantrel
