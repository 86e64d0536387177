// Reading the CSV files back: the file whole into memory, its lines split in place into fields,
// each line read whole or counted as unreadable.
#include "app/history/csv_readers.h"

#include "app/acuity/precise_course.h"
#include "app/history/csv_file.h"
#include "app/history/trials_file.h"
#include "calendar/day_number.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

constexpr off_t MAX_FILE_BYTES = off_t{256} << 20;
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// The most fields a line of either file has.
constexpr size_t MAX_FIELDS = 15;

// The file at `path` whole into `text`. Returns 0 or the errno: EINVAL for anything but a regular
// file, EFBIG past MAX_FILE_BYTES. Opened without blocking, so that a FIFO cannot hold the open;
// the type is checked on the descriptor itself.
int read_whole(const std::filesystem::path& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    else if (info.st_size > MAX_FILE_BYTES)
        error = EFBIG;
    if (error == 0) {
        text.resize(static_cast<size_t>(info.st_size));
        size_t got = 0;
        // A file that grows while it is read is read as far as its size when it was opened.
        while (got < text.size()) {
            const ssize_t part = ::read(fd, text.data() + got, text.size() - got);
            if (part < 0 && errno == EINTR)
                continue;
            if (part < 0) {
                error = errno;
                break;
            }
            if (part == 0)
                break;
            got += static_cast<size_t>(part);
        }
        text.resize(got);
    }
    ::close(fd);
    return error;
}

// One line's fields as views into the file's text. A quoted field is what lies between its
// quotes, a doubled quote left doubled: no value of these files holds a quote, so such a field
// never reads as a value and needs no copy.
struct Fields {
    std::array<std::string_view, MAX_FIELDS> at;
    size_t count = 0;
};

// The end of the quoted field opening at `open` (the position of its closing quote), or npos
// when it is left open.
size_t closing_quote(std::string_view line, size_t open) {
    size_t at = open + 1;
    for (;;) {
        at = line.find('"', at);
        if (at == std::string_view::npos || at + 1 >= line.size() || line[at + 1] != '"')
            return at;
        at += 2;
    }
}

// Splits a line at its commas. False for a quote left open, text between a closing quote and the
// next comma, or more than MAX_FIELDS fields.
bool split_fields(std::string_view line, Fields& fields) {
    fields.count = 0;
    size_t at = 0;
    for (;;) {
        if (fields.count == MAX_FIELDS)
            return false;
        std::string_view field;
        if (at < line.size() && line[at] == '"') {
            const size_t close = closing_quote(line, at);
            if (close == std::string_view::npos)
                return false;
            field = line.substr(at + 1, close - at - 1);
            at = close + 1;
            if (at < line.size() && line[at] != ',')
                return false;
        } else {
            // A plain loop: the fields are short, and a call to find for each costs more.
            size_t comma = at;
            while (comma < line.size() && line[comma] != ',')
                ++comma;
            field = line.substr(at, comma - at);
            at = comma;
        }
        fields.at[fields.count++] = field;
        if (at >= line.size())
            return true;
        ++at;
    }
}

size_t column_count(std::string_view header) {
    return static_cast<size_t>(std::count(header.begin(), header.end(), ',')) + 1;
}

// The numbers of fields a line may have, the current layout's and each earlier one's, counted
// once per file.
class LineLayouts {
public:
    // Every layout has at most MAX_FIELDS columns, earlier ones fewer than the current one.
    explicit LineLayouts(const CsvLayout& layout) : m_current(column_count(layout.header)) {
        assert(m_current <= MAX_FIELDS);
        m_known[m_current] = true;
        for (const std::string_view header : layout.earlier) {
            assert(column_count(header) < m_current);
            m_known[column_count(header)] = true;
        }
    }

    // Splits a line of one of the layouts; an earlier line gets an empty field for each column
    // it lacks. False when the line has no layout's number of fields.
    bool split(std::string_view line, Fields& fields) const {
        if (!split_fields(line, fields) || !m_known[fields.count])
            return false;
        for (; fields.count < m_current; ++fields.count)
            fields.at[fields.count] = {};
        return true;
    }

private:
    size_t m_current;
    std::array<bool, MAX_FIELDS + 1> m_known{};
};

// A field's value of one kind. Each reader notes a field that cannot be read, and gives a zero or
// default value for it; the line is read when `good` still holds at its end.
class FieldReader {
public:
    explicit FieldReader(const Fields& fields) : m_fields(fields) {}

    bool good() const { return m_good; }
    bool empty(size_t column) const { return m_fields.at[column].empty(); }

    // A finite number as std::from_chars reads it, whatever the locale.
    double number(size_t column) {
        const std::string_view text = m_fields.at[column];
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            return fail(0.0);
        return value;
    }

    // Empty, or a number.
    std::optional<double> optional_number(size_t column) {
        if (empty(column))
            return std::nullopt;
        return number(column);
    }

    // A number a float holds: converting one it cannot hold would be undefined.
    float single(size_t column) {
        const double value = number(column);
        if (std::abs(value) > std::numeric_limits<float>::max())
            return fail(0.0f);
        return static_cast<float>(value);
    }

    // Above zero, so that its logarithm exists.
    double positive(size_t column) {
        const double value = number(column);
        return value > 0.0 ? value : fail(1.0);
    }

    // An acuity: above zero as a float, so that its logMAR exists.
    float acuity(size_t column) {
        const float value = single(column);
        return value > 0.0f ? value : fail(1.0f);
    }

    int32_t integer(size_t column) {
        const std::string_view text = m_fields.at[column];
        int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return fail(0);
        return value;
    }

    // Empty, or an integer.
    void optional_integer(size_t column) {
        if (!m_fields.at[column].empty())
            integer(column);
    }

    // "1" or "0".
    bool flag(size_t column) {
        const std::string_view text = m_fields.at[column];
        return text == "1" ? true : text == "0" ? false : fail(false);
    }

    // One of `words`, each with its value.
    template <typename T, size_t N>
    T word(size_t column, const std::pair<std::string_view, T> (&words)[N]) {
        for (const auto& [text, value] : words)
            if (m_fields.at[column] == text)
                return value;
        return fail(words[0].second);
    }

    ResultsStamp stamp(size_t column);

private:
    template <typename T>
    T fail(T value) {
        m_good = false;
        return value;
    }

    const Fields& m_fields;
    bool m_good = true;
};

// The digits text[at, at + count) as a number; -1 when one is not a digit.
int32_t digits(std::string_view text, size_t at, size_t count) {
    int32_t value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A moment as app_csv_stamp writes it, 2026-12-10T10:00:00, on a day the calendar has and at a
// time of day that exists.
ResultsStamp FieldReader::stamp(size_t column) {
    const std::string_view text = m_fields.at[column];
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return fail(ResultsStamp{});
    const ResultsStamp at{digits(text, 8, 2),  digits(text, 5, 2),  digits(text, 0, 4),
                          digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2)};
    if (at.year < 0 || at.month < 0 || at.day < 0 || !cal_is_date(at.day, at.month, at.year) ||
        at.hour < 0 || at.hour > 23 || at.minute < 0 || at.minute > 59 || at.second < 0 ||
        at.second > 59)
        return fail(ResultsStamp{});
    return at;
}

// Goes through the lines of `text`: the first is the header when it is one of the layout's,
// empty lines are passed over, and `read_line(fields, file_line)` reads each other line split by
// the layout, returning whether it could. Counts the lines and those that could not be read.
template <typename ReadLine>
CsvReading read_lines(std::string_view text, const CsvLayout& layout, ReadLine read_line) {
    CsvReading reading;
    reading.opened = true;
    if (text.starts_with(UTF8_BOM))
        text.remove_prefix(UTF8_BOM.size());
    const LineLayouts layouts(layout);
    Fields fields;
    for (int32_t number = 1; !text.empty(); ++number) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (number == 1 &&
            (line == layout.header || std::find(layout.earlier.begin(), layout.earlier.end(),
                                                line) != layout.earlier.end())) {
            reading.header_known = true;
            continue;
        }
        if (line.empty())
            continue;
        ++reading.lines;
        if (layouts.split(line, fields) && read_line(fields, number))
            continue;
        if (reading.unreadable++ == 0)
            reading.first_unreadable = number;
    }
    return reading;
}

enum TestsColumn : size_t {
    TESTS_STARTED,
    TESTS_RESULT,
    TESTS_LIMIT,
    TESTS_ESTIMATE_ACUITY,
    TESTS_ESTIMATE_LOGMAR,
    TESTS_LOW,
    TESTS_HIGH,
    TESTS_ANSWERS,
    TESTS_DURATION,
    TESTS_DISTANCE,
    TESTS_DIAGONAL,
    TESTS_NX,
    TESTS_NY,
    TESTS_PROCEDURE,
    TESTS_EYE,
};

// An empty procedure is a line of the earlier layout, or one brought up to date from it: every
// test then was a bisection.
constexpr std::pair<std::string_view, TestProcedure> PROCEDURES[] = {
    {"", TestProcedure::bisection},
    {"bisection", TestProcedure::bisection},
    {"precise", TestProcedure::precise},
};
constexpr std::pair<std::string_view, TestedEye> EYES[] = {
    {"", TestedEye::unnamed},
    {"right", TestedEye::right},
    {"left", TestedEye::left},
    {"both", TestedEye::both},
};

// The interval's ends in logMAR from the acuities at its worse (`low`) and better (`high`) end;
// an open end is the farthest the procedure could reach.
void read_interval(FieldReader& reader, TestProcedure procedure, AcuityEstimate& estimate) {
    const bool precise = procedure == TestProcedure::precise;
    estimate.open_high = reader.empty(TESTS_LOW);
    estimate.open_low = reader.empty(TESTS_HIGH);
    estimate.high_logmar =
        estimate.open_high ? (precise ? PRECISE_LARGEST_RING_LOGMAR : ESTIMATE_MODEL.worst_logmar)
                           : -std::log10(reader.positive(TESTS_LOW));
    estimate.low_logmar =
        estimate.open_low ? (precise ? PRECISE_SMALLEST_RING_LOGMAR : ESTIMATE_MODEL.best_logmar)
                          : -std::log10(reader.positive(TESTS_HIGH));
    estimate.low_logmar = std::min(estimate.low_logmar, estimate.logmar);
    estimate.high_logmar = std::max(estimate.high_logmar, estimate.logmar);
}

bool read_test(const Fields& fields, TestsLine& test) {
    FieldReader reader(fields);
    test.started = reader.stamp(TESTS_STARTED);
    test.result = reader.single(TESTS_RESULT);
    test.limit = reader.flag(TESTS_LIMIT);
    test.estimate_acuity = reader.number(TESTS_ESTIMATE_ACUITY);
    test.estimate.logmar = reader.number(TESTS_ESTIMATE_LOGMAR);
    test.estimate.answers = reader.integer(TESTS_ANSWERS);
    test.duration_s = reader.number(TESTS_DURATION);
    test.distance_cm = reader.single(TESTS_DISTANCE);
    test.diagonal_in = reader.single(TESTS_DIAGONAL);
    test.nx = reader.integer(TESTS_NX);
    test.ny = reader.integer(TESTS_NY);
    test.procedure = reader.word(TESTS_PROCEDURE, PROCEDURES);
    test.eye = reader.word(TESTS_EYE, EYES);
    read_interval(reader, test.procedure, test.estimate);
    return reader.good() && test.estimate.answers >= 0;
}

enum TrialsColumn : size_t {
    TRIALS_STARTED,
    TRIALS_ACTIVITY,
    TRIALS_TRIAL,
    TRIALS_LEVEL,
    TRIALS_CELL_SIZE,
    TRIALS_SIDE,
    TRIALS_TILT,
    TRIALS_GAP,
    TRIALS_VERDICT,
    TRIALS_ANSWER_S,
    TRIALS_COMPLETED,
    TRIALS_GAP_DRAWN,
};

enum class Activity { training, vision, precise };
constexpr std::pair<std::string_view, Activity> ACTIVITIES[] = {
    {TRIALS_TRAINING, Activity::training},
    {TRIALS_VISION, Activity::vision},
    {TRIALS_VISION_PRECISE, Activity::precise},
};

enum class Verdict { correct, wrong, none, repeat };
constexpr std::pair<std::string_view, Verdict> VERDICTS[] = {
    {"correct", Verdict::correct},
    {"wrong", Verdict::wrong},
    {"none", Verdict::none},
    {"repeat", Verdict::repeat},
};

// What the reader keeps of a trials line.
struct TrialLine {
    ResultsStamp started;
    Activity activity = Activity::training;
    float level = 0.0f;
    Verdict verdict = Verdict::none;
    bool completed = false;
};

// Every field is checked, also those of no use here, so that a damaged line is not half read. A
// ring has a level; a training image has none, and the other activity's fields may be empty.
bool read_trial(const Fields& fields, TrialLine& trial) {
    FieldReader reader(fields);
    trial.started = reader.stamp(TRIALS_STARTED);
    trial.activity = reader.word(TRIALS_ACTIVITY, ACTIVITIES);
    reader.integer(TRIALS_TRIAL);
    if (trial.activity == Activity::training)
        reader.optional_number(TRIALS_LEVEL);
    else
        trial.level = reader.acuity(TRIALS_LEVEL);
    reader.optional_integer(TRIALS_CELL_SIZE);
    reader.integer(TRIALS_SIDE);
    reader.optional_integer(TRIALS_TILT);
    reader.optional_number(TRIALS_GAP);
    trial.verdict = reader.word(TRIALS_VERDICT, VERDICTS);
    reader.optional_number(TRIALS_ANSWER_S);
    trial.completed = reader.flag(TRIALS_COMPLETED);
    reader.optional_number(TRIALS_GAP_DRAWN);
    return reader.good();
}

// The key of a group: the start, second by second, and the activity. The calendar's years have
// four digits here (the start's field has four), so the key is unique.
uint64_t group_key(const ResultsStamp& at, TestProcedure procedure) {
    const auto part = [](int32_t value) { return static_cast<uint64_t>(value); };
    const uint64_t day = (part(at.year) * 13 + part(at.month)) * 32 + part(at.day);
    const uint64_t second =
        ((day * 24 + part(at.hour)) * 60 + part(at.minute)) * 60 + part(at.second);
    return second * 2 + (procedure == TestProcedure::precise ? 1 : 0);
}

// The groups found so far, and where each is in the contents.
class TrialGroups {
public:
    explicit TrialGroups(std::vector<TrialsOfTest>& tests) : m_tests(tests) {}

    void add(const TrialLine& line) {
        const TestProcedure procedure =
            line.activity == Activity::precise ? TestProcedure::precise : TestProcedure::bisection;
        const auto [found, added] =
            m_index.try_emplace(group_key(line.started, procedure), m_tests.size());
        if (added)
            m_tests.push_back({line.started, procedure, true, {}});
        TrialsOfTest& test = m_tests[found->second];
        test.completed = test.completed && line.completed;
        if (line.verdict == Verdict::correct || line.verdict == Verdict::wrong)
            test.answers.push_back({line.level, line.verdict == Verdict::correct});
    }

private:
    std::vector<TrialsOfTest>& m_tests;
    std::unordered_map<uint64_t, size_t> m_index;
};

// Contents that could not be held: nothing of them, and ENOMEM.
template <typename Contents>
Contents out_of_memory() {
    Contents contents;
    contents.reading.open_error = ENOMEM;
    return contents;
}

} // namespace

TestsFileContents app_parse_tests_csv(std::string_view text) {
    try {
        TestsFileContents contents;
        contents.reading =
            read_lines(text, app_tests_layout(), [&](const Fields& fields, int32_t number) {
                TestsLine test;
                test.line = number;
                if (!read_test(fields, test))
                    return false;
                contents.tests.push_back(test);
                return true;
            });
        return contents;
    } catch (const std::bad_alloc&) {
        return out_of_memory<TestsFileContents>();
    }
}

TestsFileContents app_read_tests_csv(const std::filesystem::path& path) {
    try {
        std::string text;
        if (const int error = read_whole(path, text); error != 0) {
            TestsFileContents contents;
            contents.reading.open_error = error;
            return contents;
        }
        return app_parse_tests_csv(text);
    } catch (const std::bad_alloc&) {
        return out_of_memory<TestsFileContents>();
    }
}

TrialsFileContents app_parse_trials_csv(std::string_view text) {
    try {
        TrialsFileContents contents;
        TrialGroups groups(contents.tests);
        contents.reading =
            read_lines(text, app_trials_layout(), [&](const Fields& fields, int32_t) {
                TrialLine trial;
                if (!read_trial(fields, trial))
                    return false;
                if (trial.activity != Activity::training)
                    groups.add(trial);
                return true;
            });
        return contents;
    } catch (const std::bad_alloc&) {
        return out_of_memory<TrialsFileContents>();
    }
}

TrialsFileContents app_read_trials_csv(const std::filesystem::path& path) {
    try {
        std::string text;
        if (const int error = read_whole(path, text); error != 0) {
            TrialsFileContents contents;
            contents.reading.open_error = error;
            return contents;
        }
        return app_parse_trials_csv(text);
    } catch (const std::bad_alloc&) {
        return out_of_memory<TrialsFileContents>();
    }
}
