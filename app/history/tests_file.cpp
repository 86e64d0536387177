// The per-test file talvena-tests.csv.
#include "app/history/tests_file.h"

#include "app/history/csv_file.h"

#include <string_view>

namespace {

constexpr std::string_view HEADER =
    "started,result,limit,estimate_acuity,estimate_logmar,low,high,answers,duration_s,"
    "distance_cm,diagonal_in,nx,ny,procedure,eye";
// Files written before the precise test have neither procedure nor eye: their lines are all
// bisections.
constexpr std::string_view EARLIER_HEADERS[] = {
    "started,result,limit,estimate_acuity,estimate_logmar,low,high,answers,duration_s,"
    "distance_cm,diagonal_in,nx,ny"};
constexpr CsvLayout LAYOUT{HEADER, EARLIER_HEADERS};

} // namespace

std::string app_tests_header() {
    return std::string(HEADER);
}

const CsvLayout& app_tests_layout() {
    return LAYOUT;
}

// TestedEye::unnamed leaves the switch and gets the empty string, so the eye column stays empty
// when the eye was not named.
const char* app_tested_eye_name(TestedEye eye) {
    switch (eye) {
    case TestedEye::right:
        return "right";
    case TestedEye::left:
        return "left";
    case TestedEye::both:
        return "both";
    case TestedEye::unnamed:
        break;
    }
    return "";
}

// Each field is appended behind its comma in HEADER's order, fifteen in all; the fields are
// numbers, empty or fixed words, so none is quoted.
std::string app_format_finished_test(const FinishedVisionTest& test) {
    const AcuityEstimate& estimate = test.estimate;
    std::string line = app_csv_stamp(test.started);
    line += ',' + app_csv_fixed(test.result, 2);
    line += test.limit ? ",1" : ",0";
    line += ',' + app_csv_fixed(estimate.acuity(), 2);
    line += ',' + app_csv_fixed(estimate.logmar, 3);
    // The worse end comes from the interval's high logMAR, the better one from its low.
    line += ',' + (estimate.open_high ? "" : app_csv_fixed(estimate.acuity_low(), 2));
    // With open_high set and open_low not, the two ends read as an empty low and a filled high,
    // e.g. ",0.301,,1.25,".
    line += ',' + (estimate.open_low ? "" : app_csv_fixed(estimate.acuity_high(), 2));
    line += ',' + std::to_string(estimate.answers);
    line += ',' + app_csv_fixed(test.duration_s, 1);
    line += ',' + app_csv_fixed(test.distance_cm, 1);
    line += ',' + app_csv_fixed(test.diagonal_in, 1);
    line += ',' + std::to_string(test.nx);
    line += ',' + std::to_string(test.ny);
    // Any procedure other than precise is written as bisection, matching what an empty procedure
    // in an earlier-layout file means.
    line += test.procedure == TestProcedure::precise ? ",precise" : ",bisection";
    line += ',' + std::string(app_tested_eye_name(test.eye));
    return line;
}

AppendOutcome app_append_finished_test(const std::filesystem::path& path,
                                       const FinishedVisionTest& test) {
    // The formatted line has no line end, so the LF is added here; the file's lines end in LF, not
    // CR LF.
    return app_append_csv(path, LAYOUT, app_format_finished_test(test) + "\n");
}

AppendOutcome app_save_finished_test(const FinishedVisionTest& test) {
    // "tests" is the kind that a failure's trace names.
    return app_save_csv(TESTS_FILE_NAME, "tests", LAYOUT, app_format_finished_test(test) + "\n");
}
