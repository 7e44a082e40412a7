// SPDX-License-Identifier: GPL-3.0-or-later
// month_events MONTH YEAR precise|theory [centre|outer|inner]: the month's
// events, one a line, as "UTC,satellite,code" ("2027-03-01T12:14:09Z,Io,TrI").
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vantrel/vantrel.hpp"

// Asks the library for one month's events and prints them to standard output. The search returns
// its whole list before the first line is written, so a library error leaves the output empty,
// goes to standard error and gives exit code 1. A wrong number of arguments gives 2.
int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr,
                     "usage: month_events MONTH YEAR precise|theory [centre|outer|inner]\n");
        return 2;
    }
    using namespace std::chrono;
    const auto first = year(std::atoi(argv[2])) / month(unsigned(std::atoi(argv[1]))) / day(1);
    vantrel::Options options;
    // Any word other than "theory" selects the precise model.
    options.model =
        std::string(argv[3]) == "theory" ? vantrel::Model::theory : vantrel::Model::precise;
    const std::string contacts = argc == 5 ? argv[4] : "centre";
    // Likewise, a word that is neither "outer" nor "inner" means centre.
    options.contacts = contacts == "outer"   ? vantrel::Contacts::outer
                       : contacts == "inner" ? vantrel::Contacts::inner
                                             : vantrel::Contacts::centre;
    try {
        // The end is the first day of the next month, itself left out. Adding a month carries over
        // the year: December 2027 ends at 1 January 2028.
        for (const vantrel::Event& e :
             vantrel::events(sys_days(first), sys_days(first + months(1)), options)) {
            const sys_days date = floor<days>(e.time);
            const year_month_day ymd(date);
            const hh_mm_ss<seconds> t(e.time - date);
            std::printf("%04d-%02u-%02uT%02ld:%02ld:%02ldZ,%s,%s\n", int(ymd.year()),
                        unsigned(ymd.month()), unsigned(ymd.day()), long(t.hours().count()),
                        long(t.minutes().count()), long(t.seconds().count()), e.satellite.c_str(),
                        e.code.c_str());
        }
    } catch (const vantrel::error& e) {
        std::fprintf(stderr, "month_events: %s\n", e.what());
        return 1;
    }
    return 0;
}
