#include "kov3/app/month_table.hpp"

#include "kov3/app/program_screens.hpp"

namespace vantrel {

SweepEnd sweepIntoTable(MonthSweep& sweep, FlagSource& flags, Console& console, TableFile& table,
                        const RequestedMonth& request, const std::string& fileName) {
    drawSearchHeader(console, fileName, request.month, request.year);
    table.writeTableHeader(request.month, request.year, 1);
    const SweepEnd end = runSweep(sweep, flags, console, table);
    table.writeTableFooter();
    table.close();
    return end;
}

}  // namespace vantrel
