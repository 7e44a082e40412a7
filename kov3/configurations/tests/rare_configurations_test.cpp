// SPDX-License-Identifier: GPL-3.0-or-later
// The configurations of the analytical theory against published ones, under
// the centre's and the outer contacts, and the same whatever the workers.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kov3/configurations/noted_configurations.hpp"
#include "kov3/configurations/span_search.hpp"
#include "kov3/observe/local_zone.hpp"
#include "kov3/states/contact_scale.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/states/tracked_second_source.hpp"
#include "kov3/sweep/event_rules.hpp"

namespace vantrel {
namespace {

const std::string termDirectory = RARE_TERM_FILE_DIR;

class RareConfigurations : public ::testing::Test {
  protected:
    RareConfigurations() : planets_{TermStore([](const std::string&) {}), ArgumentStore{}} {
        loadSweepTerms(planets_, termDirectory);
    }

    SpanStatesFound states(UtInstant from, UtInstant to, ContactChoice contacts, int workers) {
        SpanSearch search;
        search.from = from;
        search.to = to;
        search.contacts = contacts;
        search.workers = workers;
        search.openSource = [] { return std::make_unique<TrackedSecondSource>(termDirectory); };
        search.jupiterSunKm = [this](int year, int month) {
            return jupiterSunKm(TermStoreJupiterAndSun(planets_.terms), year, month);
        };
        return searchSpan(search);
    }

    std::vector<Configuration> found(UtInstant from, UtInstant to, ContactChoice contacts) {
        return findConfigurations(states(from, to, contacts, 2).timelines, to, from, to);
    }

    GeometryState planets_;
};

UtInstant ut(int year, int month, int day, int hour = 0, int minute = 0) {
    return observe::utInstant(year, month, day, hour, minute);
}

// The configurations of a kind whose interval holds [begin, end].
int holding(const std::vector<Configuration>& list, ConfigurationKind kind, UtInstant begin,
            UtInstant end) {
    int count = 0;
    for (const Configuration& c : list) {
        count += c.kind == kind && c.begin <= begin && c.end >= end ? 1 : 0;
    }
    return count;
}

// The published list of 2016 counts the double shadow transit of 2016-04-12
// (Io's shadow leaving, Europa's arriving) that by centres is a near-miss:
// Io's shadow leaves at 12:12:51, Europa's arrives at 12:14:01.
TEST_F(RareConfigurations, TheNearMissOf2016April12IsADoubleShadowByOuterContactsOnly) {
    const UtInstant from = ut(2016, 4, 12);
    const UtInstant to = ut(2016, 4, 13);
    const auto doubles = [&](ContactChoice contacts) {
        return holding(found(from, to, contacts), ConfigurationKind::DoubleShadow,
                       ut(2016, 4, 12, 12, 11), ut(2016, 4, 12, 12, 14));
    };
    EXPECT_EQ(doubles(ContactChoice::Outer), 1);
    EXPECT_EQ(doubles(ContactChoice::Centre), 0);
}

// Triple shadow transits published for 2015-01-24, 06:26 to 06:54 UT (Io,
// Europa and Callisto), and for 2032-03-20 (Io, Ganymede and Callisto); the
// theory runs a minute or two from the published instants, so the test asks
// for the published interval's core.
TEST_F(RareConfigurations, PublishedTripleShadowTransitsAreFound) {
    struct Case {
        UtInstant day;
        UtInstant coreBegin;
        UtInstant coreEnd;
        std::array<bool, 4> satellites;
    };
    const Case cases[] = {
        {ut(2015, 1, 24),
         ut(2015, 1, 24, 6, 30),
         ut(2015, 1, 24, 6, 50),
         {true, true, false, true}},
        {ut(2032, 3, 20),
         ut(2032, 3, 20, 11, 0),
         ut(2032, 3, 20, 13, 0),
         {true, false, true, true}},
    };
    for (const Case& c : cases) {
        for (const ContactChoice contacts : {ContactChoice::Centre, ContactChoice::Outer}) {
            const std::vector<Configuration> list =
                found(c.day, c.day + std::chrono::days(1), contacts);
            EXPECT_EQ(holding(list, ConfigurationKind::TripleShadow, c.coreBegin, c.coreEnd), 1)
                << observe::formatUtc(c.day) << " " << contactChoiceName(contacts);
            EXPECT_EQ(holding(list, ConfigurationKind::DoubleShadow, c.coreBegin, c.coreEnd), 1);
            for (const Configuration& configuration : list) {
                if (configuration.kind == ConfigurationKind::TripleShadow) {
                    EXPECT_EQ(configuration.satellites, c.satellites);
                }
            }
        }
    }
}

// Early on 2009-09-03 (UT) Jupiter was watched for about two hours without a
// satellite in sight, each behind the disk, eclipsed or in front of it.
TEST_F(RareConfigurations, TheMoonlessJupiterOf2009September3IsFound) {
    const std::vector<Configuration> list =
        found(ut(2009, 9, 3), ut(2009, 9, 4), ContactChoice::Centre);
    EXPECT_EQ(
        holding(list, ConfigurationKind::NoMoons, ut(2009, 9, 3, 4, 45), ut(2009, 9, 3, 6, 25)), 1);
}

// The months are searched each from its own start, so the timelines do not
// depend on which worker took which month, nor on how many consecutive months
// a worker takes at a time (one for the short span, two with one worker over
// ten months).
TEST_F(RareConfigurations, TheStatesAreTheSameForAnyNumberOfWorkers) {
    struct Span {
        UtInstant from;
        UtInstant to;
        std::vector<int> workers;
    };
    const Span spans[] = {
        {ut(2026, 11, 20, 7, 13), ut(2027, 2, 3), {1, 3, 8}},
        {ut(2030, 1, 1), ut(2030, 10, 15), {1, 2, 3}},
    };
    for (const Span& span : spans) {
        const SatelliteTimelines one =
            states(span.from, span.to, ContactChoice::Inner, span.workers[0]).timelines;
        for (std::size_t w = 1; w < span.workers.size(); ++w) {
            const int workers = span.workers[w];
            const SatelliteTimelines many =
                states(span.from, span.to, ContactChoice::Inner, workers).timelines;
            for (std::size_t k = 0; k < one.size(); ++k) {
                ASSERT_EQ(many[k].size(), one[k].size())
                    << workers << " workers, satellite " << k + 1;
                for (std::size_t i = 0; i < one[k].size(); ++i) {
                    EXPECT_EQ(many[k][i].from, one[k][i].from);
                    EXPECT_EQ(many[k][i].flags, one[k][i].flags);
                }
            }
        }
    }
}

// The events the table's rules report for the timelines' changes, in time
// order: an eclipse's change is not reported while occulted, nor an
// occultation's while eclipsed.
std::vector<observe::ListedEvent> reportedEvents(const SatelliteTimelines& timelines) {
    std::vector<observe::ListedEvent> events;
    for (int k = 1; k <= satelliteCount; ++k) {
        const auto& timeline = timelines[static_cast<std::size_t>(k - 1)];
        for (std::size_t i = 1; i < timeline.size(); ++i) {
            for (const EventKind kind : detectEvents(timeline[i - 1].flags, timeline[i].flags)) {
                events.push_back({timeline[i].from, k, kind, std::nullopt});
            }
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.ut < b.ut; });
    return events;
}

// The list notes the configurations it finds from its own events, which
// leave out the changes held back. Around the opposition of August 2009 Io,
// Europa and Ganymede pass from Jupiter's shadow behind its disk unseen, so
// the events alone must still give every configuration the states give,
// no_moons among them, to the second and under either contact.
TEST_F(RareConfigurations, TheListsEventsGiveTheConfigurationsOfTheStates) {
    const UtInstant from = ut(2009, 8, 1);
    const UtInstant to = ut(2009, 10, 1);
    for (const ContactChoice contacts : {ContactChoice::Centre, ContactChoice::Outer}) {
        SCOPED_TRACE(contactChoiceName(contacts));
        const SatelliteTimelines timelines = states(from, to, contacts, 2).timelines;
        int heldBack = 0;
        for (const auto& timeline : timelines) {
            for (const StatesFrom& entry : timeline) {
                heldBack += entry.flags.eclipse && entry.flags.occultation ? 1 : 0;
            }
        }
        ASSERT_GT(heldBack, 10) << "the span no longer shows the changes held back";
        const std::vector<Configuration> expected = findConfigurations(timelines, to, from, to);
        const std::vector<Configuration> fromEvents =
            findConfigurations(timelinesOfEvents(reportedEvents(timelines), from), to, from, to);
        ASSERT_EQ(fromEvents.size(), expected.size());
        int noMoons = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(fromEvents[i].kind, expected[i].kind) << i;
            EXPECT_EQ(fromEvents[i].begin, expected[i].begin) << i;
            EXPECT_EQ(fromEvents[i].end, expected[i].end) << i;
            EXPECT_EQ(fromEvents[i].satellites, expected[i].satellites) << i;
            noMoons += expected[i].kind == ConfigurationKind::NoMoons ? 1 : 0;
        }
        EXPECT_GT(noMoons, 0);
    }
}

}  // namespace
}  // namespace vantrel
