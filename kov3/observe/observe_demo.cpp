// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the observer's list of an events file, for the tests of the writers:
//   observe_demo --events FILE --terms DIR --year Y --month M
//                [--site LAT,LON[,HEIGHT]] [--tz ZONE] [--format text|csv|ics]
// DIR is put in front of the term files' names as it is (so end it in "/").
// Each line of the events file is "YYYY-MM-DDTHH:MM:SSZ SATELLITE CODE"; blank
// lines and lines starting with '#' are skipped. The list goes to standard output.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ephem/constants.hpp"
#include "ephem/term_store.hpp"
#include "kov3/observe/list_writers.hpp"
#include "kov3/observe/month_facts.hpp"

namespace {

using namespace vantrel;
using namespace vantrel::observe;

std::vector<ListedEvent> readEvents(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("events file \"" + path + "\" cannot be opened");
    }
    std::vector<ListedEvent> events;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        int y, mo, d, h, mi, s, satellite;
        char code[8] = "";
        if (std::sscanf(line.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ %d %7s", &y, &mo, &d, &h, &mi, &s,
                        &satellite, code) != 8) {
            throw std::runtime_error("events file \"" + path + "\", line " +
                                     std::to_string(number) +
                                     ": expected YYYY-MM-DDTHH:MM:SSZ SATELLITE CODE");
        }
        satelliteName(satellite);  // checks the number
        events.push_back(ListedEvent{utInstant(y, mo, d, h, mi, s), satellite,
                                     eventKindFromCode(code), std::nullopt});
    }
    return events;
}

int run(int argc, char** argv) {
    std::map<std::string, std::string> options{{"--format", "text"}};
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc) {
            throw std::invalid_argument(std::string("option ") + argv[i] + " has no value");
        }
        options[argv[i]] = argv[i + 1];
    }
    for (const char* required : {"--events", "--terms", "--year", "--month"}) {
        if (options.count(required) == 0) {
            throw std::invalid_argument(std::string("option ") + required + " is required");
        }
    }
    const std::optional<ObserverSite> site =
        options.count("--site") ? std::optional(parseSite(options["--site"])) : std::nullopt;
    const LocalZone zone =
        options.count("--tz") ? LocalZone::named(options["--tz"]) : LocalZone::utc();
    const std::string format = options["--format"];
    if (format != "text" && format != "csv" && format != "ics") {
        throw std::invalid_argument("format \"" + format + "\" is not text, csv or ics");
    }
    std::vector<ListedEvent> events = readEvents(options["--events"]);

    TermStore store;
    store.openPlanetTerms(options["--terms"]);
    store.loadPlanetTerms(earthPlanet);
    store.loadPlanetTerms(jupiterPlanet);
    const VisibilityLimits limits;
    if (site) {
        for (ListedEvent& e : events) {
            e.site =
                siteView(jupiterAndSunAtSite(store, site->geodetic(), julianDay(e.ut)), limits);
        }
    }
    const MonthFacts facts = monthFacts(store, std::stoi(options["--year"]),
                                        std::stoi(options["--month"]), "default", site, limits);
    std::ostringstream out;
    if (format == "text") {
        writeTextList(out, facts, events, zone);
    } else if (format == "csv") {
        writeCsvList(out, events, zone);
    } else {
        writeIcsList(out, facts, phenomena(events), zone);
    }
    std::cout << out.str();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "observe_demo: " << e.what() << '\n';
        return 2;
    }
}
