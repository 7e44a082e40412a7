#include "kov3/app/month_table.hpp"

#include "kov3/app/program_screens.hpp"
#include "kov3/table/table_file_name.hpp"

namespace vantrel {

SweepEnd sweepIntoTable(Console& console, MonthSweep& sweep, FlagSource& flags, TableFile& table,
                        int month, int year) {
    drawSearchHeader(console, tableFileName(month, year), month, year);
    table.writeTableHeader(month, year, 1);
    const SweepEnd end = runSweep(sweep, flags, console, table);
    table.writeTableFooter();
    table.close();
    return end;
}

}  // namespace vantrel
