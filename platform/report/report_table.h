// A report's table on its pages. Private to platform/report.
#pragma once

#include "platform/report/page_flow.h"

#include <string>
#include <vector>

namespace report {

// Writes the table at the flow: columns as wide as their widest cell while they fit side by side
// (otherwise the narrow ones keep their width and the rest share what is left, their cells
// wrapped); the header in bold on a grey ground, repeated at the top of every page the table runs
// onto and never left alone at a page's foot. A row is never split across pages, but for one
// taller than a whole page, whose lines then run on under the header of the next. A row shorter
// than the header has empty cells; one longer has columns of its own. Nothing for a table
// without header and rows.
void write_table(PageFlow& flow, const std::vector<std::string>& header,
                 const std::vector<std::vector<std::string>>& rows);

} // namespace report
