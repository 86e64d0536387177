// What a report holds: a title, a figure, paragraphs and a table, as plain data.
#pragma once

#include "platform/report/figure.h"

#include <string>
#include <vector>

namespace report {

// What the document holds, every text in UTF-8 and in the run's language. Pages are A4 landscape;
// the figure fills the first page's width below the title, keeping its proportions (less than the
// width where it would run past the page's foot; a figure with nothing on it is left out); the
// paragraphs follow it, wrapped to the page's width, then the table (columns as wide as their
// widest cell while they fit side by side, its header in bold and repeated on every page it runs
// onto, no row split across pages), then the closing paragraphs. An empty title or table is left
// out. A line break in a paragraph or a cell breaks the line there. The texts are set in Liberation
// Sans, which has Cyrillic, embedded so that they can be searched and copied.
struct ReportDocument {
    std::string title;
    std::string author; // the document's metadata: the program that made it
    Figure figure;
    std::vector<std::string> paragraphs;
    std::vector<std::string> table_header;
    // Each as long as the header; a shorter row's missing cells are empty, and a longer row's
    // extra cells get columns of their own.
    std::vector<std::vector<std::string>> table_rows;
    std::vector<std::string> closing;
};

} // namespace report
