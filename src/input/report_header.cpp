// The opening of the report and of the console: the program banner, the names of the files of
// the run, the time and date of the analysis, and the progress line.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "input/input.hpp"
#include "textio/field_layout.hpp"
#include "textio/file_names.hpp"
#include "textio/free_form.hpp"

namespace quarn {

namespace {

// The layout is a function-local static, so its text is parsed on the first call and reused by
// later ones, whether they write to the console or the report.
void writeBanner(OutputFile& file) {
  static const FieldLayout kBanner =
      FieldLayout::parse(R"(5X, 73("="), /, /,)"
                         R"( 20X, "   A Program for Analyzing the Axial Capacity ", /,)"
                         R"( 20X, "   and Short-term Settlement of Driven Piles ", /,)"
                         R"( 20X, "             under Axial Loading. ", /, /,)"
                         R"( 5X, 73("="), /, /)");
  writeLine(file, kBanner);
}

// The run's three names are split into parts first, because the full path is shown for the input
// file alone; the report and plot files appear as base name and extension.
void writeFileNames(const RunFiles& files, OutputFile& report) {
  static const FieldLayout kInputFile =
      FieldLayout::parse(R"(5X, "Path to file locations      : ", A, A, /,)"
                         R"( 5X, "Name of input data file     : ", A, A)");
  static const FieldLayout kReportFile =
      FieldLayout::parse(R"(5X, "Name of output file         : ", A, A)");
  static const FieldLayout kPlotFile =
      FieldLayout::parse(R"(5X, "Name of plot output file    : ", A, A)");
  const PathParts inputFile = splitPath(files.inputFileName);
  const PathParts reportFile = splitPath(files.reportFileName);
  const PathParts plotFile = splitPath(files.plotFileName);
  // One layout takes all four values in order: drive and directory fill the first line, base name
  // and extension the second.
  writeLine(report, kInputFile,
            {std::string_view(inputFile.drive), std::string_view(inputFile.directory),
             std::string_view(inputFile.baseName), std::string_view(inputFile.extension)});
  writeLine(report, kReportFile,
            {std::string_view(reportFile.baseName), std::string_view(reportFile.extension)});
  writeLine(report, kPlotFile,
            {std::string_view(plotFile.baseName), std::string_view(plotFile.extension)});
}

struct RunClock {
  std::int32_t year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// SOURCE_DATE_EPOCH, when set to a whole number of seconds, fixes the time of the run (in UTC)
// so that reports can be reproduced; otherwise the local time of day is used.
bool fixedRunClock(RunClock& clock) {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  const long long seconds = std::strtoll(text, &end, 10);
  // Beyond the years 0 to 9999 the date would not be a calendar date of the report.
  constexpr long long kLatest = 253402300799LL;  // 9999-12-31 23:59:59
  // The whole text must be consumed, so "12x" is rejected at the x. A number too large for long
  // long is clamped by strtoll to its limit, which fails the range test.
  if (*end != '\0' || seconds < -62167219200LL || seconds > kLatest) return false;
  using namespace std::chrono;
  const sys_seconds instant{std::chrono::seconds{seconds}};
  // floor rounds towards the earlier day, so the time of day stays non-negative before 1970: -1
  // second gives 1969-12-31 and 23:59:59, where truncation would give 1970-01-01 and a negative
  // time.
  const sys_days day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss time{instant - day};
  clock.year = static_cast<int>(date.year());
  clock.month = static_cast<std::int32_t>(static_cast<unsigned>(date.month()));
  clock.day = static_cast<std::int32_t>(static_cast<unsigned>(date.day()));
  clock.hour = static_cast<std::int32_t>(time.hours().count());
  clock.minute = static_cast<std::int32_t>(time.minutes().count());
  clock.second = static_cast<std::int32_t>(time.seconds().count());
  return true;
}

RunClock localRunClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  // The two platform functions take their arguments in opposite order; both fill the caller's own
  // struct.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  RunClock clock;
  // std::tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3, the
  // numbering fixedRunClock also produces.
  clock.year = local.tm_year + 1900;
  clock.month = local.tm_mon + 1;
  clock.day = local.tm_mday;
  clock.hour = local.tm_hour;
  clock.minute = local.tm_min;
  clock.second = local.tm_sec;
  return clock;
}

void writeTimeAndDate(OutputFile& report) {
  static const FieldLayout kTitle =
      FieldLayout::parse(R"(5X, 73("-"), /, 26X, "Time and Date of Analysis", /, 5X, 73("-"), /)");
  static const FieldLayout kDateTime = FieldLayout::parse(
      R"(15X, "Date:  ", A, " ", I2.2, ", ", I4, 5X, "Time:  ", I2.2, ":", I2.2, ":", I2.2)");
  static constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
  RunClock clock;
  if (!fixedRunClock(clock)) clock = localRunClock();
  writeLine(report, kTitle);
  // Values follow the layout's order: month name, day, year, then the time. Month 3 picks index 2,
  // March; the remainder keeps a positive month inside the table.
  writeLine(report, kDateTime,
            {kMonths[(clock.month - 1) % 12], clock.day, clock.year, clock.hour, clock.minute,
             clock.second});
}

}  // namespace

void writeConsoleBanner(OutputFile& console) { writeBanner(console); }

// The calls run in the order the blocks appear in the report, with an empty free-form record
// between the file names and the date.
void writeReportHeader(const RunFiles& files, OutputFile& report) {
  writeBanner(report);
  writeFileNames(files, report);
  writeFreeForm(report, {});
  writeTimeAndDate(report);
}

void writeProceeding(OutputFile& console) {
  // The two leading slashes end lines before any text, setting the message apart from earlier
  // console output.
  static const FieldLayout kProceeding =
      FieldLayout::parse(R"(/, /, 9X, "COMPUTATION IS PROCEEDING........")");
  writeLine(console, kProceeding);
}

}  // namespace quarn
