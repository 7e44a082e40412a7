// SPDX-License-Identifier: GPL-3.0-or-later
// The Python module vantrel: the library's searches with instants as aware
// datetimes in UTC. Every search runs without the interpreter's lock.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "vantrel/vantrel.hpp"

namespace py = pybind11;
using std::chrono::sys_seconds;

namespace {

// An event with its instant as a datetime and the site's view as attributes.
struct PythonEvent {
    // An aware datetime in UTC, made by toDatetime while the interpreter's lock is held.
    py::object time;
    std::string satellite;
    std::string code;
    std::string description;
    // When this is empty, the attributes added by defineViewFields read as None.
    std::optional<vantrel::ObserverView> view;
};

// A mutual event with its instants already converted to Python objects; the other attributes are
// read from the library's record on access.
struct PythonMutualEvent {
    py::object begin;
    py::object maximum;
    py::object end;
    // None for occultations and for type Q, as is umbra_end.
    py::object umbra_begin;
    py::object umbra_end;
    py::object second_minimum;
    // The library's record kept whole. Its own instants stay out of Python's sight, as the
    // converted ones above are exposed in their place.
    vantrel::MutualPhenomenon fields;
};

// This record has no site view, as grsTransits takes no site.
struct PythonGrsTransit {
    py::object time;
    double longitude;
};

// A configuration that holds from begin up to, but not including, end.
struct PythonConfiguration {
    py::object begin;
    py::object end;
    std::string configuration;
    // pybind11/stl.h converts this to a new Python list at each access, so changing that list
    // leaves the record as it was.
    std::vector<std::string> satellites;
    std::optional<vantrel::ObserverView> view;
};

// Repeating the import is cheap, since Python keeps loaded modules in sys.modules. A C++ static
// holding the module could be released after the interpreter has shut down.
py::object datetimeModule() { return py::module_::import("datetime"); }

py::object utc() { return datetimeModule().attr("timezone").attr("utc"); }

// The UTC instant as an aware datetime.
py::object toDatetime(sys_seconds instant) {
    const py::object datetime = datetimeModule().attr("datetime");
    const py::object timedelta = datetimeModule().attr("timedelta");
    // The epoch must be aware, because the sum takes over its tzinfo; a naive epoch would give
    // naive results.
    const py::object epoch = datetime(1970, 1, 1, py::arg("tzinfo") = utc());
    // Adding a timedelta also works before 1970: a count of -86400 gives 1969-12-31 00:00 UTC.
    // Python's datetime ends with the year 9999, and a sum beyond it raises OverflowError.
    return epoch + timedelta(py::arg("seconds") = instant.time_since_epoch().count());
}

// Turns a missing instant into None. The inner call passes a plain sys_seconds, which matches the
// other overload exactly, so this one does not call itself.
py::object toDatetime(const std::optional<sys_seconds>& instant) {
    return instant ? toDatetime(*instant) : py::none();
}

// An aware datetime, a date (its midnight, UTC) or an ISO 8601 text (UTC when
// it names no offset) as the first whole second at or after it: a span's
// events fall on whole seconds, so [start, end) keeps the same ones.
sys_seconds toInstant(const py::handle& value, const char* name) {
    const py::object module = datetimeModule();
    py::object when;
    if (py::isinstance<py::str>(value)) {
        const std::string text = value.cast<std::string>();
        try {
            // A date alone gives midnight. Which other forms are accepted depends on the running
            // Python's fromisoformat.
            when = module.attr("datetime").attr("fromisoformat")(text);
        } catch (const py::error_already_set&) {
            // This replaces Python's own error with one that names the argument and quotes the
            // text; it arrives in Python as a ValueError.
            throw py::value_error(std::string(name) + " '" + text +
                                  "': expected an ISO 8601 date or time such as 2027-03-01 or "
                                  "2027-03-01T21:30:00Z");
        }
        // replace attaches the zone without moving the clock, so 21:30 stays 21:30. A text with an
        // offset keeps it, and the subtraction below takes it into account.
        if (when.attr("tzinfo").is_none()) {
            when = when.attr("replace")(py::arg("tzinfo") = utc());
        }
    } else if (py::isinstance(value, module.attr("datetime"))) {
        // datetime is a subclass of date, so this branch has to come before the one for dates; the
        // other way round a datetime would lose its time of day.
        when = py::reinterpret_borrow<py::object>(value);
        // A tzinfo can be set and still return None as its offset. Python treats such a datetime
        // as naive, and subtracting the aware epoch from it would raise a TypeError.
        if (when.attr("utcoffset")().is_none()) {
            throw py::value_error(std::string(name) + " " + py::str(value).cast<std::string>() +
                                  ": a datetime without a time zone; give tzinfo, such as "
                                  "datetime.timezone.utc");
        }
    } else if (py::isinstance(value, module.attr("date"))) {
        // A date has no time of day or zone, so it is rebuilt from its three parts as midnight
        // UTC.
        when = module.attr("datetime")(value.attr("year"), value.attr("month"), value.attr("day"),
                                       py::arg("tzinfo") = utc());
    } else {
        throw py::type_error(std::string(name) +
                             ": expected an aware datetime, a date or an ISO 8601 string");
    }
    const py::object epoch = module.attr("datetime")(1970, 1, 1, py::arg("tzinfo") = utc());
    // Aware datetimes with different offsets are subtracted as UTC instants: 21:30+02:00 counts as
    // 19:30 UTC.
    const py::object since = when - epoch;
    // A timedelta is normalised so that days alone can be negative; seconds lies in 0 to 86399 and
    // microseconds in 0 to 999999.
    const long long days = since.attr("days").cast<long long>();
    const long long seconds = since.attr("seconds").cast<long long>();
    const long long micro = since.attr("microseconds").cast<long long>();
    // Adding a second for any fraction therefore rounds up on both sides of 1970. Half a second
    // before the epoch is days -1, seconds 86399 and microseconds 500000, which gives -86400 +
    // 86400 = 0.
    return sys_seconds(std::chrono::days(days) +
                       std::chrono::seconds(seconds + (micro > 0 ? 1 : 0)));
}

// The name has to match exactly, so "Precise" is refused. The searches and model_available both
// come through here and so accept the same names.
vantrel::Model toModel(const std::string& model) {
    if (model == "precise") {
        return vantrel::Model::precise;
    }
    if (model == "theory") {
        return vantrel::Model::theory;
    }
    throw py::value_error("model '" + model + "': expected 'precise' or 'theory'");
}

// Checks the arguments that the searches share and copies them into the library's options. It
// reads Python objects, so it has to run before the interpreter's lock is released.
vantrel::Options toOptions(const std::string& model, const py::object& site,
                           const std::string& contacts, double sunBelow, double jupiterAbove,
                           const py::object& termFiles) {
    vantrel::Options options;
    options.model = toModel(model);
    if (contacts == "centre") {
        options.contacts = vantrel::Contacts::centre;
    } else if (contacts == "outer") {
        options.contacts = vantrel::Contacts::outer;
    } else if (contacts == "inner") {
        options.contacts = vantrel::Contacts::inner;
    } else {
        throw py::value_error("contacts '" + contacts + "': expected 'centre', 'outer' or 'inner'");
    }
    // None leaves options.site as the library initialises it, and the same goes for term_files
    // below.
    if (!site.is_none()) {
        const auto values = site.cast<std::vector<double>>();
        if (values.size() != 2 && values.size() != 3) {
            throw py::value_error("site: expected (latitude_deg, longitude_deg[, height_m])");
        }
        // The height is optional: (50.0, 10.0) becomes a site at 50.0, 10.0 with height 0.0.
        options.site = vantrel::Site{values[0], values[1], values.size() == 3 ? values[2] : 0.0};
    }
    // The Sun's upper limit comes first and Jupiter's lower limit second. Both are doubles, so
    // swapping them would still compile.
    options.visibility = {sunBelow, jupiterAbove};
    if (!termFiles.is_none()) {
        // os.fspath takes a str or a path object such as pathlib.Path and raises TypeError for
        // anything that is not a path, a number for instance.
        options.term_files = py::str(py::module_::import("os").attr("fspath")(termFiles));
    }
    return options;
}

// Runs a search without the interpreter's lock; its errors as ValueError
// (a bad value) or RuntimeError (missing data).
template <typename Search>
auto unlocked(Search search) {
    try {
        // The lock is taken back when release goes out of scope, which on an exception happens
        // before the handler below runs. Until then search must not touch a Python object, so
        // callers hand it values converted beforehand.
        py::gil_scoped_release release;
        return search();
    } catch (const vantrel::error& fault) {
        // The kind decides the Python type: input faults become ValueError, every other kind
        // RuntimeError.
        if (fault.kind() == vantrel::error::kind_type::input) {
            throw py::value_error(fault.what());
        }
        // pybind11 translates std::runtime_error to RuntimeError. Exceptions other than
        // vantrel::error are not caught here and go on to pybind11 as they are.
        throw std::runtime_error(fault.what());
    }
}

// Works in three steps, as the other searches do: convert the arguments with the lock held, search
// without it, then build the Python records with the lock held again.
std::vector<PythonEvent> events(const py::object& start, const py::object& end,
                                const std::string& model, const py::object& site,
                                const std::string& contacts, double sunBelow, double jupiterAbove,
                                const py::object& termFiles) {
    const sys_seconds from = toInstant(start, "start");
    const sys_seconds to = toInstant(end, "end");
    const vantrel::Options options =
        toOptions(model, site, contacts, sunBelow, jupiterAbove, termFiles);
    // Capturing by reference is enough, because unlocked runs the search before it returns and the
    // captured locals outlive the call.
    const std::vector<vantrel::Event> found =
        unlocked([&] { return vantrel::events(from, to, options); });
    std::vector<PythonEvent> result;
    result.reserve(found.size());
    for (const vantrel::Event& e : found) {
        // toDatetime creates Python objects, so this loop has to stay outside the unlocked call.
        result.push_back({toDatetime(e.time), e.satellite, e.code, e.description, e.view});
    }
    return result;
}

// Works as events does, but offers neither a model nor a choice of contacts.
std::vector<PythonMutualEvent> mutualEvents(const py::object& start, const py::object& end,
                                            const py::object& site, double sunBelow,
                                            double jupiterAbove, const py::object& termFiles) {
    const sys_seconds from = toInstant(start, "start");
    const sys_seconds to = toInstant(end, "end");
    // toOptions refuses unknown names, so valid ones are passed for the two settings that the
    // caller cannot choose.
    const vantrel::Options options =
        toOptions("precise", site, "centre", sunBelow, jupiterAbove, termFiles);
    const std::vector<vantrel::MutualPhenomenon> found =
        unlocked([&] { return vantrel::mutual_events(from, to, options); });
    std::vector<PythonMutualEvent> result;
    result.reserve(found.size());
    for (const vantrel::MutualPhenomenon& e : found) {
        // The order must follow the members of PythonMutualEvent. The first six are all
        // py::object, so two exchanged instants would compile and show up under the wrong names.
        // The whole record goes last, into fields.
        result.push_back({toDatetime(e.begin), toDatetime(e.maximum), toDatetime(e.end),
                          toDatetime(e.umbra_begin), toDatetime(e.umbra_end),
                          toDatetime(e.second_minimum), e});
    }
    return result;
}

// Options for the calls that take no site. The contacts and the two limits are the same values as
// the defaults that the module gives to events.
vantrel::Options modelOptions(const std::string& model, const py::object& termFiles) {
    return toOptions(model, py::none(), "centre", -6.0, 5.0, termFiles);
}

py::tuple centralMeridians(const py::object& when, const std::string& model,
                           const py::object& termFiles) {
    // The instant is rounded up like a span's ends: 00:00:00.2 is evaluated at 00:00:01.
    const sys_seconds at = toInstant(when, "when");
    const vantrel::Options options = modelOptions(model, termFiles);
    const vantrel::CentralMeridians found =
        unlocked([&] { return vantrel::central_meridians(at, options); });
    // The tuple is a Python object and is therefore made after unlocked has taken the lock back.
    return py::make_tuple(found.system_i_deg, found.system_ii_deg, found.system_iii_deg);
}

// None arrives as an empty optional and is handed on as such, so the choice of the dated
// longitudes is left to the library.
std::vector<PythonGrsTransit> grsTransits(const py::object& start, const py::object& end,
                                          const std::optional<double>& longitude,
                                          const std::string& model, const py::object& termFiles) {
    const sys_seconds from = toInstant(start, "start");
    const sys_seconds to = toInstant(end, "end");
    const vantrel::Options options = modelOptions(model, termFiles);
    const std::vector<vantrel::GrsTransit> found =
        unlocked([&] { return vantrel::grs_transits(from, to, longitude, options); });
    std::vector<PythonGrsTransit> result;
    result.reserve(found.size());
    for (const vantrel::GrsTransit& t : found) {
        // The longitude is stored with each transit, since dated longitudes can differ from one
        // transit to the next.
        result.push_back({toDatetime(t.time), t.longitude_deg});
    }
    return result;
}

// Takes the same arguments as events and treats them the same way; the difference lies in the
// search called and in records that have two instants.
std::vector<PythonConfiguration> rareConfigurations(const py::object& start, const py::object& end,
                                                    const std::string& model,
                                                    const py::object& site,
                                                    const std::string& contacts, double sunBelow,
                                                    double jupiterAbove,
                                                    const py::object& termFiles) {
    const sys_seconds from = toInstant(start, "start");
    const sys_seconds to = toInstant(end, "end");
    const vantrel::Options options =
        toOptions(model, site, contacts, sunBelow, jupiterAbove, termFiles);
    const std::vector<vantrel::RareConfiguration> found =
        unlocked([&] { return vantrel::rare_configurations(from, to, options); });
    std::vector<PythonConfiguration> result;
    result.reserve(found.size());
    for (const vantrel::RareConfiguration& c : found) {
        // The members are filled in order of declaration, so begin has to stay before end, both
        // being py::object.
        result.push_back(
            {toDatetime(c.begin), toDatetime(c.end), c.configuration, c.satellites, c.view});
    }
    return result;
}

// A field of the site's view, None without a site.
template <typename Record, typename Value>
auto viewField(Value vantrel::ObserverView::*field) {
    // The getter remembers which member to read, and Value is deduced from the member pointer, so
    // one template serves the angles and visible alike.
    return [field](const Record& record) -> py::object {
        // The viewOf overloads are declared further down. They are found through the type of
        // record when the template is instantiated, so they must stay in the same namespace as the
        // record types.
        const std::optional<vantrel::ObserverView>& view = viewOf(record);
        return view ? py::cast((*view).*field) : py::none();
    };
}

// These overloads hide where each record keeps its view. They return references into their
// argument, so the record has to outlive the result. A further record type passed to
// defineViewFields needs an overload of its own.
const std::optional<vantrel::ObserverView>& viewOf(const PythonEvent& e) { return e.view; }
const std::optional<vantrel::ObserverView>& viewOf(const PythonConfiguration& c) { return c.view; }
// A mutual event has no view member of its own; the view sits in the library's record.
const std::optional<vantrel::ObserverView>& viewOf(const PythonMutualEvent& e) {
    return e.fields.view;
}

// Adds the same four attributes to each class whose records carry a site view. Record must be
// named in the call, as it cannot be deduced, while Class follows from the argument.
template <typename Record, typename Class>
void defineViewFields(Class& type) {
    type.def_property_readonly(
            "jupiter_altitude", viewField<Record>(&vantrel::ObserverView::jupiter_altitude_deg),
            "Jupiter's altitude at the site in degrees, without refraction (None without a site)")
        .def_property_readonly("jupiter_azimuth",
                               viewField<Record>(&vantrel::ObserverView::jupiter_azimuth_deg),
                               "Jupiter's azimuth at the site in degrees from north through east "
                               "(None without a site)")
        .def_property_readonly("sun_altitude",
                               viewField<Record>(&vantrel::ObserverView::sun_altitude_deg),
                               "the Sun's altitude at the site in degrees, without refraction "
                               "(None without a site)")
        .def_property_readonly("visible", viewField<Record>(&vantrel::ObserverView::visible),
                               "True when the Sun is at or below sun_below and Jupiter at or "
                               "above jupiter_above (None without a site)");
}

// isoformat writes the offset too, so the text looks like <Event 2027-03-01T21:30:00+00:00 Io
// TrI>.
std::string eventRepr(const PythonEvent& e) {
    return "<Event " + py::str(e.time.attr("isoformat")()).cast<std::string>() + " " + e.satellite +
           " " + e.code + ">";
}

// Shows the event, its type and its maximum, as in <MutualEvent 2O1 P maximum
// 2027-03-01T21:30:00+00:00>.
std::string mutualRepr(const PythonMutualEvent& e) {
    return "<MutualEvent " + e.fields.event + " " + e.fields.type + " maximum " +
           py::str(e.maximum.attr("isoformat")()).cast<std::string>() + ">";
}

// The raw strings from here on become the docstrings that Python's help shows, line breaks and
// quotes included. They repeat defaults set in the module definition below, such as -6 and 5, so
// the two have to be changed together.
constexpr const char* eventsDoc = R"(The events of Jupiter's Galilean satellites from start to end.

start, end: aware datetimes, dates (midnight UTC) or ISO 8601 strings (UTC
    unless they name an offset); the events at or after start and before end.
model: "precise" (the Swiss Ephemeris with its JPL-based moon files, the years
    1800 to 2199) or "theory" (the analytical theory of kov3's tables, the years
    1 to 9999).
site: (latitude_deg, longitude_deg[, height_m]), geodetic, east positive; each
    event then carries jupiter_altitude, jupiter_azimuth, sun_altitude (degrees,
    no refraction) and visible.
contacts: "centre" (the satellite's or its shadow's centre crosses the limb or
    the shadow's edge, as kov3's tables), "outer" (the disk's first and last
    contacts, of the penumbra for shadows and eclipses) or "inner" (its internal
    contacts, of the umbra), as kov3 --list --contacts.
sun_below, jupiter_above: the visibility limits in degrees (-6 and 5).
term_files: the directory of planets.ndx and planets.dat; by default the data
    directory installed with the library.

Returns a list of Event in time order: time (an aware datetime in UTC, the first
whole second at which the new state holds), satellite ("Io", "Europa",
"Ganymede", "Callisto"), code ("TrI", "TrE", "ShI", "ShE", "EcD", "EcR", "OcD",
"OcR"), description. The same events as kov3's observer's list.
Raises ValueError for a bad value, RuntimeError for missing data.)";

// The fields listed here are the attributes registered for MutualEvent below; renaming one there
// means renaming it here.
constexpr const char* mutualDoc =
    R"(The mutual events of the Galilean satellites whose maximum lies from start to end.

start, end: as for events(); at most 1096 days apart, in the years 1800 to 2199.
site, sun_below, jupiter_above: as for events(); the view is taken at the
    maximum. term_files: accepted and not read.

Returns a list of MutualEvent in order of maximum, with the fields of kov3
--mutual --format csv: begin, maximum, end, umbra_begin, umbra_end (aware
datetimes in UTC to the second; the umbra's None for occultations and type Q),
event ("2O1": Europa occults Io; "3E1": Ganymede eclipses Io), type ("P", "A",
"T", "Q"), magnitude, flux_drop (fractions), separation_arcsec (arcseconds),
jupiter_distance_radii (Jupiter equatorial radii), flags (list of str),
second_minimum and second_flux_drop (a double event's other minimum; else None).
With a site, visible is True only where the sky allows it and neither satellite
is behind Jupiter or in its shadow at the maximum. Computed from the Swiss
Ephemeris, site views included.
Raises ValueError for a bad value, RuntimeError for missing data.)";

constexpr const char* meridiansDoc =
    R"(The longitudes of Jupiter's central meridian at an instant, seen from the Earth's centre.

when: an aware datetime, a date (midnight UTC) or an ISO 8601 string (UTC unless
    it names an offset), taken at the first whole second at or after it.
model: "precise" or "theory", as for events(); term_files: for the theory.

Returns (cm1, cm2, cm3): System I, II and III in degrees from 0 to below 360,
as kov3 --meridians. Raises ValueError for a bad value, RuntimeError for
missing data.)";

constexpr const char* grsDoc =
    R"(The Great Red Spot's transits of the central meridian from start to end.

start, end: as for events().
longitude: the spot's System II longitude in degrees (0 to below 360), fixed;
    None: the dated longitudes of grs-longitude.txt installed with the library.
model, term_files: as for central_meridians().

Returns a list of GrsTransit in time order: time (an aware datetime in UTC, to
the second) and longitude (the spot's System II longitude then, degrees), as
kov3 --list --grs. Raises ValueError for a bad value, RuntimeError for missing
data.)";

constexpr const char* rareDoc =
    R"(The rare configurations of the Galilean satellites that overlap start to end.

start, end: as for events(); within 1583 to 9999 for the theory, 1800 to 2199
    for the precise model.
model, site, contacts, sun_below, jupiter_above, term_files: as for events().

Returns a list of Configuration by begin: begin, end (aware datetimes in UTC;
the configuration holds over [begin, end)), configuration ("double_shadow",
"triple_shadow", "double_transit", "triple_transit", "no_moons"), satellites
(the names of those taking part), and with a site jupiter_altitude,
jupiter_azimuth, sun_altitude, visible. One under way at an end of the span is
given whole. The same as kov3 --rare. Raises ValueError for a bad value,
RuntimeError for missing data.)";

}  // namespace

// Runs when Python imports the module, whose file must carry the same name. Each class is
// registered before the function that returns it, because pybind11 writes the signature when the
// function is defined and would otherwise show the C++ type name.
PYBIND11_MODULE(vantrel, module) {
    module.doc() =
        "The events of Jupiter's Galilean satellites: transits, shadow transits, eclipses, "
        "occultations, and their mutual events.";
    module.attr("__version__") = vantrel::version_string;

    // No constructor is registered for this class or the other three, so Python code receives such
    // objects from the searches and cannot create them.
    py::class_<PythonEvent> event(module, "Event", "One event of a satellite.");
    event
        .def_readonly("time", &PythonEvent::time,
                      "the first whole second at which the new state holds (aware, UTC)")
        .def_readonly("satellite", &PythonEvent::satellite, "\"Io\", \"Europa\", ...")
        .def_readonly("code", &PythonEvent::code, "\"TrI\", \"ShE\", \"EcD\", \"OcR\", ...")
        .def_readonly("description", &PythonEvent::description,
                      "the event as a sentence, \"Io's shadow begins to cross Jupiter\"")
        .def("__repr__", &eventRepr);
    // The helper takes the class by non-const reference, which is why event is a named variable
    // and not a temporary.
    defineViewFields<PythonEvent>(event);

    py::class_<PythonMutualEvent> mutual(module, "MutualEvent",
                                         "One mutual occultation or eclipse.");
    // The converted instants are members of PythonMutualEvent and are bound directly. The other
    // values lie one level deeper, in fields, where a plain member pointer does not reach, so they
    // go through small lambdas.
    mutual
        .def_readonly("begin", &PythonMutualEvent::begin,
                      "the first outer contact (aware, UTC, to the second)")
        .def_readonly("maximum", &PythonMutualEvent::maximum,
                      "the least separation (aware, UTC, to the second)")
        .def_readonly("end", &PythonMutualEvent::end, "the last outer contact")
        .def_readonly("umbra_begin", &PythonMutualEvent::umbra_begin,
                      "eclipses: the first contact with the umbra; else None")
        .def_readonly("umbra_end", &PythonMutualEvent::umbra_end,
                      "eclipses: the last contact with the umbra; else None")
        .def_property_readonly(
            "event", [](const PythonMutualEvent& e) { return e.fields.event; },
            "\"iOj\" (i occults j) or \"iEj\" (i eclipses j)")
        .def_property_readonly(
            "type", [](const PythonMutualEvent& e) { return e.fields.type; },
            "\"P\" partial, \"A\" annular, \"T\" total, \"Q\" penumbral only")
        .def_property_readonly(
            "magnitude", [](const PythonMutualEvent& e) { return e.fields.magnitude; },
            "the fraction of the target's diameter covered at maximum")
        .def_property_readonly(
            "flux_drop", [](const PythonMutualEvent& e) { return e.fields.flux_drop; },
            "the fraction of the target's light lost at maximum")
        .def_property_readonly(
            "separation_arcsec",
            [](const PythonMutualEvent& e) { return e.fields.separation_arcsec; },
            "the least separation seen from the Earth's centre, arcseconds")
        .def_property_readonly(
            "jupiter_distance_radii",
            [](const PythonMutualEvent& e) { return e.fields.jupiter_distance_radii; },
            "the target's distance from Jupiter's centre on the sky, Jupiter equatorial radii")
        .def_property_readonly(
            "flags", [](const PythonMutualEvent& e) { return e.fields.flags; },
            "the satellites behind, eclipsed by or in front of Jupiter at maximum")
        .def_readonly("second_minimum", &PythonMutualEvent::second_minimum,
                      "a double event's other minimum (aware, UTC, to the second); else None")
        .def_property_readonly(
            "second_flux_drop",
            [](const PythonMutualEvent& e) { return e.fields.second_flux_drop; },
            "the fraction of the target's light lost at second_minimum; else None")
        .def("__repr__", &mutualRepr);
    defineViewFields<PythonMutualEvent>(mutual);

    // The py::arg entries must stand in the order of the C++ parameters, since pybind11 pairs them
    // by position. After kw_only the arguments have to be named by the caller, so a site cannot
    // land in the place of model.
    module.def("events", &events, eventsDoc, py::arg("start"), py::arg("end"), py::kw_only(),
               py::arg("model") = "precise", py::arg("site") = py::none(),
               py::arg("contacts") = "centre", py::arg("sun_below") = -6.0,
               py::arg("jupiter_above") = 5.0, py::arg("term_files") = py::none());
    // There is no model or contacts here, so passing either raises a TypeError.
    module.def("mutual_events", &mutualEvents, mutualDoc, py::arg("start"), py::arg("end"),
               py::kw_only(), py::arg("site") = py::none(), py::arg("sun_below") = -6.0,
               py::arg("jupiter_above") = 5.0, py::arg("term_files") = py::none());
    py::class_<PythonGrsTransit>(module, "GrsTransit",
                                 "One transit of the Great Red Spot across the central meridian.")
        .def_readonly("time", &PythonGrsTransit::time, "the instant (aware, UTC, to the second)")
        .def_readonly("longitude", &PythonGrsTransit::longitude,
                      "the spot's System II longitude then, degrees")
        .def("__repr__", [](const PythonGrsTransit& t) {
            // std::to_string writes six decimals, so a longitude of 62.5 appears as 62.500000.
            return "<GrsTransit " + py::str(t.time.attr("isoformat")()).cast<std::string>() + " " +
                   std::to_string(t.longitude) + ">";
        });
    py::class_<PythonConfiguration> configuration(
        module, "Configuration", "A rare configuration, holding from begin to end.");
    configuration
        .def_readonly("begin", &PythonConfiguration::begin, "its first second (aware, UTC)")
        .def_readonly("end", &PythonConfiguration::end, "the first second after it (aware, UTC)")
        .def_readonly("configuration", &PythonConfiguration::configuration,
                      "\"double_shadow\", \"triple_transit\", \"no_moons\", ...")
        .def_readonly("satellites", &PythonConfiguration::satellites,
                      "the satellites taking part, [\"Io\", \"Callisto\"]")
        .def("__repr__", [](const PythonConfiguration& c) {
            // Shows the begin alone, as in <Configuration double_shadow
            // 2027-03-01T21:30:00+00:00>.
            return "<Configuration " + c.configuration + " " +
                   py::str(c.begin.attr("isoformat")()).cast<std::string>() + ">";
        });
    defineViewFields<PythonConfiguration>(configuration);
    // The defaults match those of events, so the same span and site can be given to both without
    // further settings.
    module.def("rare_configurations", &rareConfigurations, rareDoc, py::arg("start"),
               py::arg("end"), py::kw_only(), py::arg("model") = "precise",
               py::arg("site") = py::none(), py::arg("contacts") = "centre",
               py::arg("sun_below") = -6.0, py::arg("jupiter_above") = 5.0,
               py::arg("term_files") = py::none());
    module.def("central_meridians", &centralMeridians, meridiansDoc, py::arg("when"), py::kw_only(),
               py::arg("model") = "precise", py::arg("term_files") = py::none());
    // The longitude defaults to None, which reaches grsTransits as an empty optional.
    module.def("grs_transits", &grsTransits, grsDoc, py::arg("start"), py::arg("end"),
               py::kw_only(), py::arg("longitude") = py::none(), py::arg("model") = "precise",
               py::arg("term_files") = py::none());
    // An unknown name raises ValueError in toModel, so False means a known model that this build
    // lacks.
    module.def(
        "model_available",
        [](const std::string& model) { return vantrel::model_available(toModel(model)); },
        "True when this build carries the model (\"precise\" or \"theory\"); the precise "
        "model and the mutual events need the Swiss Ephemeris.",
        py::arg("model"));
}
