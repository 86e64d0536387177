// The PDF report: what a reader of the document finds in it (read back with poppler's tools),
// the figure where the paper puts it, and failures that leave the folder as it was.
#include "platform/report/pdf_report.h"
#include "platform/ui/gui_thread.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// fontconfig keeps its configuration until the process ends; LeakSanitizer is told so.
extern "C" const char* __lsan_default_suppressions() {
    // One pattern, the fontconfig library, whose allocations LeakSanitizer stops reporting.
    return "leak:libfontconfig.so.1\n";
}

namespace {

using report::Figure;
using report::MarkShape;
using report::ReportDocument;
using report::TextAnchor;
using test_support::TempFolder;

// The application object of these tests, on the offscreen platform, made at first use and kept
// to the end of the process.
void start_gui() {
    // The lambda runs only on the first call. It selects the offscreen platform before
    // constructing the application, because the platform is chosen at construction. argc and argv
    // are static since QGuiApplication keeps references to them. The object is never deleted.
    static QGuiApplication* application = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "pdf_report_test";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
}

// A command's standard output; fails the test when it does not end with status 0.
std::string output_of(const std::string& command) {
    std::string output;
    // popen runs the command through the shell, which is why paths are passed through quoted.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    char buffer[4096];
    // Reads until fread returns 0, at end of output or on error.
    for (size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, count);
    // pclose gives the wait status, which is 0 only when the command exited normally with status
    // 0.
    EXPECT_EQ(::pclose(pipe), 0) << command << " (poppler-utils, installed by scripts/lib.sh)";
    return output;
}

std::string quoted(const std::filesystem::path& path) {
    // Single quotes make a path with spaces reach the shell as one word.
    return "'" + path.string() + "'";
}

std::string page_text(const std::filesystem::path& pdf, int page) {
    const std::string number = std::to_string(page);
    // Equal -f and -l extract one page, and "-" writes it to standard output. -layout keeps a
    // table row's cells on one line, which the row checks rely on.
    return output_of("pdftotext -layout -enc UTF-8 -f " + number + " -l " + number + " " +
                     quoted(pdf) + " -");
}

// The value of one line of pdfinfo's output ("Pages:  3" gives "3").
std::string info_field(const std::string& info, const std::string& field) {
    // The leading "\n" lets the first line match too. The found index in the prefixed string
    // equals the field's start in info. Trace for "Pages:  3\n": at is 0, start skips spaces from
    // 0+5+1=6 to 8, and the substring up to the '\n' at 9 is "3".
    const size_t at = ("\n" + info).find("\n" + field + ":");
    if (at == std::string::npos)
        return {};
    const size_t start = info.find_first_not_of(' ', at + field.size() + 1);
    return info.substr(start, info.find('\n', start) - start);
}

// Collects names with the writer's temporary prefix at any depth. An empty result means no
// temporary file was left behind.
std::vector<std::string> temporaries_in(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".talvena-report-"))
            found.push_back(name);
    }
    return found;
}

// Bands, lines, marks and texts in colours, as the progress view draws them.
Figure progress_figure() {
    // The figure is drawn in paper units of 240 by 120: two filled areas, five paths, eight marks
    // and three texts with different anchors.
    Figure figure;
    figure.width = 240;
    figure.height = 120;
    figure.areas.push_back({{{20, 20}, {230, 20}, {230, 50}, {20, 50}}, 0xdcefdc});
    figure.areas.push_back(
        {{{20, 60}, {120, 80}, {230, 70}, {230, 100}, {120, 105}, {20, 85}}, 0xd6e4f5});
    figure.paths.push_back({{{20, 15}, {20, 115}}, 0x000000, 0.4f, false});
    figure.paths.push_back({{{20, 15}, {235, 15}}, 0x000000, 0.4f, false});
    figure.paths.push_back({{{20, 70}, {80, 85}, {150, 88}, {230, 86}}, 0x1e6fb0, 1.0f, false});
    figure.paths.push_back({{{20, 40}, {80, 36}, {150, 30}, {230, 28}}, 0xc0392b, 0.8f, true});
    figure.paths.push_back({{{20, 60}, {230, 60}}, 0x808080, 0, true});
    const MarkShape shapes[] = {MarkShape::circle, MarkShape::square, MarkShape::triangle,
                                MarkShape::diamond};
    // Marks sit 25 units apart from x 40 (40, 65 … 215), cycle through the four shapes twice, and
    // the last field is true for the first four only.
    for (int i = 0; i < 8; ++i) {
        figure.marks.push_back(
            {{40.0f + 25.0f * static_cast<float>(i), 95}, shapes[i % 4], 5, 0x1e6fb0, i < 4});
    }
    figure.texts.push_back({{22, 110}, "Острота зрения (logMAR)", 5, 0x000000, TextAnchor::left});
    figure.texts.push_back({{125, 5}, "Дата / date", 4, 0x404040, TextAnchor::centre});
    figure.texts.push_back({{230, 20}, "правый глаз", 4, 0xc0392b, TextAnchor::right});
    return figure;
}

// Keys run from row-100 to row-169, all the same length, so find on one key can never match inside
// another, as "row-1" would inside "row-10".
std::string row_key(int row) {
    return "row-" + std::to_string(100 + row);
}

ReportDocument long_report() {
    ReportDocument document;
    document.title = "Острота зрения: ход упражнений";
    document.author = "talvena 1.0";
    document.figure = progress_figure();
    document.paragraphs = {"Правый глаз: улучшение на 0.12 logMAR",
                           "Left eye: an improvement of 0.05 logMAR since the first test."};
    document.table_header = {"Дата", "Глаз", "Острота (logMAR)", "Примечание"};
    // Seventy rows push the table past the first page. Dates cycle through days 10 to 29, eyes
    // alternate, and row r's acuity is "0." followed by 10+r (row 69 gives "0.79").
    for (int row = 0; row < 70; ++row) {
        document.table_rows.push_back({"2026-11-" + std::to_string(10 + row % 20),
                                       row % 2 ? "левый" : "правый",
                                       "0." + std::to_string(10 + row), row_key(row)});
    }
    document.closing = {"Конец отчёта. End of the report."};
    return document;
}

// First, while no application object exists (each test runs in a process of its own under
// ctest, and this is the first test of the file when the binary runs them all).
TEST(PdfReport, WithoutAnApplicationObjectNothingIsWritten) {
    // Skips when an application already exists, since then there is no way to show the writer
    // failing without one.
    if (QCoreApplication::instance())
        GTEST_SKIP() << "an application object exists in this process already";
    TempFolder folder;
    const auto path = folder.path() / "report.pdf";
    const report::ReportOutcome outcome = report::write_pdf_report(path, long_report());
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.reason, path.string() + ": cannot write: no window system application to "
                                              "draw the document with");
    // The folder must stay empty: no report and no temporary file.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(PdfReport, HoldsTitleFigureParagraphsAndATableRunningOntoMorePages) {
    start_gui();
    TempFolder folder;
    const auto path = folder.path() / "talvena-report-2026-12-13.pdf";
    // A file already at the path, which a successful write must replace.
    test_support::write_bytes(path, "an older report");
    const ReportDocument document = long_report();

    const report::ReportOutcome outcome = report::write_pdf_report(path, document);
    ASSERT_TRUE(outcome.written) << outcome.reason;
    EXPECT_TRUE(temporaries_in(folder.path()).empty());
    // umask can only be read by setting it, so it is set to 0 and then restored. With umask 022
    // the expected permissions are 0644.
    const mode_t umask = ::umask(0);
    ::umask(umask);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0666 & ~umask))
        << "an ordinary file of the user's, not a temporary file's 0600";

    const std::string info = output_of("pdfinfo " + quoted(path));
    EXPECT_EQ(info_field(info, "Title"), document.title);
    EXPECT_EQ(info_field(info, "Creator"), document.author);
    // 842 by 595 points is A4 turned sideways.
    EXPECT_EQ(info_field(info, "Page size"), "842 x 595 pts (A4)") << "A4 landscape";
    const int pages = std::atoi(info_field(info, "Pages").c_str());
    ASSERT_GE(pages, 3) << "the figure fills the first page; the table runs onto two more";

    std::string all;
    // Indexed from 1 so the index equals the page number; slot 0 stays unused.
    std::vector<std::string> texts(static_cast<size_t>(pages) + 1);
    for (int page = 1; page <= pages; ++page)
        all += texts[static_cast<size_t>(page)] = page_text(path, page);
    EXPECT_TRUE(texts[1].starts_with(document.title)) << texts[1];
    EXPECT_NE(texts[1].find("Острота зрения (logMAR)"), std::string::npos) << "the figure's text";
    // Each expected text must be found at or after the previous one in the joined text, so the
    // document keeps title, paragraphs, first row, last row and closing in that order.
    size_t last = 0;
    for (const std::string& expected :
         {document.title, document.paragraphs[0], document.paragraphs[1], row_key(0), row_key(69),
          document.closing[0]}) {
        const size_t at = all.find(expected);
        ASSERT_NE(at, std::string::npos) << expected;
        EXPECT_GE(at, last) << expected << " comes in its order";
        last = at;
    }

    // Every row once, whole on one page, in order, and under the header on every page it
    // takes.
    int previous_page = 0;
    std::vector<int> pages_with_rows;
    // For each row, finds the pages that hold its key. found_on stays 0 until one does, and a
    // second page holding the key fails.
    for (int row = 0; row < 70; ++row) {
        SCOPED_TRACE(row_key(row));
        int found_on = 0;
        for (int page = 1; page <= pages; ++page) {
            const std::string& text = texts[static_cast<size_t>(page)];
            const size_t at = text.find(row_key(row));
            if (at == std::string::npos)
                continue;
            EXPECT_EQ(found_on, 0) << "also on page " << page;
            found_on = page;
            // Starts at the line where the key stands, found by the last newline before it, so the
            // row's acuity is looked up from that line on.
            const std::string line = text.substr(text.rfind('\n', at) + 1);
            EXPECT_NE(line.find("0." + std::to_string(10 + row)), std::string::npos)
                << "the row's cells on one line";
        }
        // Rows may only move forward through the pages. A row missing after an earlier one was
        // found gives 0 and stops the test here.
        ASSERT_GE(found_on, previous_page);
        if (found_on != previous_page)
            pages_with_rows.push_back(found_on);
        previous_page = found_on;
    }
    EXPECT_GE(pages_with_rows.size(), 2u);
    for (int page : pages_with_rows) {
        const std::string& text = texts[static_cast<size_t>(page)];
        // The header cell must come before the first row key on every page that has rows.
        const size_t header = text.find("Острота (logMAR)");
        EXPECT_NE(header, std::string::npos) << "header on page " << page;
        EXPECT_LT(header, text.find("row-")) << "header above the rows on page " << page;
    }
}

// The figure is drawn upright: a red square in the paper's top left corner and a blue one in its
// bottom right land there on the page, the paper as wide as the area inside the margins, and a
// text's capitals as high as its size, anchored by its right end.
TEST(PdfReport, FigureStandsUprightAcrossThePage) {
    start_gui();
    TempFolder folder;
    ReportDocument document;
    document.figure.width = 200;
    document.figure.height = 100;
    document.figure.areas.push_back({{{0, 50}, {50, 50}, {50, 100}, {0, 100}}, 0xff0000});
    document.figure.areas.push_back({{{150, 0}, {200, 0}, {200, 50}, {150, 50}}, 0x0000ff});
    document.figure.texts.push_back({{200, 70}, "HIH", 10, 0x00c000, TextAnchor::right});
    const auto pdf = folder.path() / "figure.pdf";
    ASSERT_TRUE(report::write_pdf_report(pdf, document).written);
    output_of("pdftoppm -png -r 60 -f 1 -l 1 -singlefile " + quoted(pdf) + " " +
              quoted(folder.path() / "page"));
    const QImage page(QString::fromStdString((folder.path() / "page.png").string()));
    ASSERT_FALSE(page.isNull());
    ASSERT_GT(page.width(), page.height()) << "landscape";

    // The bounding box of the pixels near one colour.
    const auto box_of = [&](QRgb color) {
        QRect box;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QRgb pixel = page.pixel(x, y);
                if (std::abs(qRed(pixel) - qRed(color)) < 60 &&
                    std::abs(qGreen(pixel) - qGreen(color)) < 60 &&
                    std::abs(qBlue(pixel) - qBlue(color)) < 60)
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    };
    const QRect red = box_of(qRgb(255, 0, 0));
    const QRect blue = box_of(qRgb(0, 0, 255));
    const QRect green = box_of(qRgb(0, 192, 0));
    ASSERT_FALSE(red.isEmpty() || blue.isEmpty() || green.isEmpty());

    // At 60 pixels an inch: margins of 15 mm, 35.4 px; the paper 267 mm wide, 630.7 px, so one
    // paper unit is 3.15 px.
    const double unit = 630.7 / 200;
    const int tolerance = 2;
    EXPECT_NEAR(red.left(), 35.4, tolerance);
    // QRect's right() is the last pixel inside the box, so 1 is added to reach the edge.
    EXPECT_NEAR(blue.right() + 1, 35.4 + 630.7, tolerance);
    EXPECT_NEAR(red.width(), 50 * unit, tolerance);
    EXPECT_NEAR(red.height(), 50 * unit, tolerance) << "proportions kept";
    // Red spans paper y 50 to 100 and blue spans 0 to 50. With y upwards, blue's top lies 50 units
    // below red's top on the page.
    EXPECT_NEAR(blue.top() - red.top(), 50 * unit, tolerance) << "y upwards";
    EXPECT_NEAR(green.height(), 10 * unit, tolerance) << "size is the capitals' height";
    // The text's right anchor is at x 200, the same paper x as blue's right edge.
    EXPECT_NEAR(green.right(), blue.right(), 2 * tolerance) << "anchored by its right end";
    // The baseline is at paper y 70, 20 units above blue's top at 50. "HIH" has no descenders, so
    // the green box's bottom is the baseline.
    EXPECT_NEAR(blue.top() - green.bottom(), 20 * unit, tolerance) << "on its baseline";
}

TEST(PdfReport, WrittenFromAnotherThreadIsDrawnOnTheGuiThread) {
    start_gui();
    TempFolder folder;
    const auto path = folder.path() / "report.pdf";
    // Atomic because the writer thread sets it while this thread reads it.
    std::atomic<bool> done{false};
    report::ReportOutcome outcome;
    // The test expects the drawing to be done on this thread, so the loop below keeps processing
    // events until the writer reports done.
    std::thread writer([&] {
        outcome = report::write_pdf_report(path, long_report());
        done = true;
        // Without an event to wake it, WaitForMoreEvents could keep blocking after done was set.
        ui::post([] {}); // wakes the loop below
    });
    QEventLoop loop;
    while (!done)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    // Joined before outcome is read, so the writer's assignment is complete and visible.
    writer.join();
    EXPECT_TRUE(outcome.written) << outcome.reason;
    EXPECT_NE(page_text(path, 1).find("Правый глаз"), std::string::npos);
}

// The lines of one table cell, more than a page holds, none a part of another.
std::vector<std::string> tall_row_lines() {
    std::vector<std::string> lines;
    // Lines "с100" to "с179" are all the same length, so no line's text is found inside another's.
    for (int line = 0; line < 80; ++line)
        lines.push_back("с" + std::to_string(100 + line));
    return lines;
}

// Documents the layout must not stumble on are written whole and read back: nothing at all,
// coordinates that are not numbers, sizes far off, text that is not UTF-8, a table too wide for
// the page and a row taller than one.
TEST(PdfReport, AwkwardDocumentsAreWrittenWhole) {
    start_gui();
    const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    const float INFINITE = std::numeric_limits<float>::infinity();
    // together defaults to an empty pair, which switches the same-page check off.
    const struct {
        const char* name;
        std::function<void(ReportDocument&)> change;
        std::vector<std::string> expected_texts;
        // Two texts on one page: the row after a tall one goes on right below its end.
        std::pair<std::string, std::string> together = {};
    } CASES[] = {
        {"nothing in it", [](ReportDocument&) {}, {}},
        {"a paper of no size",
         [](ReportDocument& d) {
             d.figure = progress_figure();
             d.figure.width = 0;
             d.paragraphs = {"после рисунка"};
         },
         {"после рисунка"}},
        {"coordinates that are not numbers",
         [&](ReportDocument& d) {
             d.figure = progress_figure();
             // The indices are valid because progress_figure has 2 areas, 5 paths, 8 marks and 3
             // texts. Texts[2] is left untouched, so its text must still appear.
             d.figure.areas[0].outline[1].x = NOT_A_NUMBER;
             d.figure.paths[2].points[1].y = INFINITE;
             d.figure.paths[3].width = NOT_A_NUMBER;
             d.figure.marks[0].at.x = NOT_A_NUMBER;
             d.figure.marks[1].size = INFINITE;
             d.figure.texts[0].at.y = INFINITE;
             d.figure.texts[1].size = NOT_A_NUMBER;
         },
         {"правый глаз"}},
        {"sizes far off",
         [](ReportDocument& d) {
             d.figure = progress_figure();
             d.figure.texts[0].size = 1e6f;
             d.figure.texts[1].size = 1e-6f;
             d.figure.marks[0].size = 1e9f;
             d.figure.paths[0].width = 1e9f;
             d.figure.paths[1].width = -3;
             // A mark placed far outside the paper.
             d.figure.marks.push_back({{1e20f, -1e20f}, MarkShape::diamond, 4, 0, true});
         },
         {"правый глаз"}},
        {"text that is not UTF-8",
         [](ReportDocument& d) {
             // The expected texts are the valid parts around the bytes that are not UTF-8.
             d.title = "Отчёт \xff\xfe";
             d.paragraphs = {"\xd0 обрыв", "Latin-1: caf\xe9"};
         },
         {"Отчёт", "обрыв", "Latin-1: caf"}},
        {"a table too wide, rows of other lengths, one row taller than a page",
         [](ReportDocument& d) {
             // Twelve long header cells, then rows of 1 and 14 cells. A single cell holds the 80
             // tall lines joined by newlines, and the closing line is 5000 characters long.
             for (int column = 0; column < 12; ++column)
                 d.table_header.push_back("Столбец с длинным названием " + std::to_string(column));
             d.table_rows.push_back({"короткая строка"});
             d.table_rows.push_back(std::vector<std::string>(14, "ячейка"));
             std::string tall;
             for (const std::string& line : tall_row_lines())
                 tall += line + "\n";
             d.table_rows.push_back({tall});
             d.table_rows.push_back({"после высокой строки"});
             d.closing = {std::string(5000, 'x')};
         },
         tall_row_lines(),
         {tall_row_lines().back(), "после"}},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = folder.path() / "report.pdf";
        ReportDocument document;
        c.change(document);
        const report::ReportOutcome outcome = report::write_pdf_report(path, document);
        ASSERT_TRUE(outcome.written) << outcome.reason;
        // stderr is merged into the output so the "Error" check also sees pdfinfo's complaints.
        const std::string info = output_of("pdfinfo " + quoted(path) + " 2>&1");
        EXPECT_EQ(info.find("Error"), std::string::npos) << info;
        const int pages = std::atoi(info_field(info, "Pages").c_str());
        EXPECT_GE(pages, 1);
        std::string all;
        // Starts true when no pair is given; otherwise one page must hold both texts.
        bool together = c.together.first.empty();
        for (int page = 1; page <= pages; ++page) {
            const std::string text = page_text(path, page);
            together = together || (text.find(c.together.first) != std::string::npos &&
                                    text.find(c.together.second) != std::string::npos);
            all += text;
        }
        EXPECT_TRUE(together) << c.together.first << " and " << c.together.second;
        for (const std::string& expected : c.expected_texts) {
            const size_t at = all.find(expected);
            EXPECT_NE(at, std::string::npos) << expected << " in\n" << all;
            // Each expected text must appear exactly once, so the search is repeated from just
            // after the first match.
            EXPECT_EQ(all.find(expected, at + 1), std::string::npos) << expected << " twice";
        }
    }
}

// Each failure names the file and the system's reason, and leaves no temporary file and the old
// report, if there was one, as it was.
TEST(PdfReport, FailuresLeaveTheFolderAsItWas) {
    start_gui();
    // The conditions set up before writing; none leaves the path alone.
    enum class Fault { none, read_only, folder_at_path, small_disk };
    const struct {
        const char* name;
        const char* file;
        bool old_report;
        Fault fault;
        const char* reason;
    } CASES[] = {
        {"the folder is missing", "missing/report.pdf", false, Fault::none,
         "No such file or directory"},
        {"the folder cannot be written", "report.pdf", true, Fault::read_only, "Permission denied"},
        {"the path is a folder", "report.pdf", false, Fault::folder_at_path, "Is a directory"},
        {"the disk fills up, an older report kept", "report.pdf", true, Fault::small_disk,
         "File too large"},
    };
    const ReportDocument document = long_report();
    const std::string old_bytes = "%PDF-1.4 an older report";
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.name);
        // Printed and skipped rather than failed, because a read-only folder does not stop root
        // from writing.
        if (c.fault == Fault::read_only && ::geteuid() == 0) {
            std::printf("skipped \"%s\": permissions do not stop root\n", c.name);
            continue;
        }
        TempFolder folder;
        const auto path = folder.path() / c.file;
        if (c.fault == Fault::folder_at_path)
            std::filesystem::create_directories(path / "inside");
        if (c.old_report)
            test_support::write_bytes(path, old_bytes);
        report::ReportOutcome outcome;
        if (c.fault == Fault::read_only) {
            ::chmod(folder.path().c_str(), 0555);
            outcome = report::write_pdf_report(path, document);
            ::chmod(folder.path().c_str(), 0755);
        } else if (c.fault == Fault::small_disk) {
            // Limits the size of the file written within this block to 4096 bytes; set() must
            // succeed. This case expects the system's reason "File too large".
            test_support::FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.set());
            outcome = report::write_pdf_report(path, document);
        } else {
            outcome = report::write_pdf_report(path, document);
        }
        EXPECT_FALSE(outcome.written);
        // The reason is always the path, then ": cannot write: ", then the system's text.
        EXPECT_EQ(outcome.reason, path.string() + ": cannot write: " + c.reason);
        EXPECT_TRUE(temporaries_in(folder.path()).empty());
        if (c.old_report) {
            // A failed write must leave the older report byte for byte as it was.
            EXPECT_EQ(test_support::file_bytes(path), old_bytes);
        }
        if (c.fault == Fault::folder_at_path) {
            EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
        }
    }
}

} // namespace
