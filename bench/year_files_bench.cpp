// The year view's gathering and the year CSV over a home folder of many years (bench/year_time.sh lays one out
// and passes it in KLUNK_BENCH_HOME, with the year to read in KLUNK_BENCH_YEAR and today's in KLUNK_BENCH_TODAY).
// Gathering is what Alt+Y does before it draws: the years that hold a month (for paging), the year's files read
// through the loader, the months and items built and laid out.

#include "reports/year_view.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {
std::string Env(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

const std::string kHome = Env("KLUNK_BENCH_HOME", "./");
const int kYear = std::stoi(Env("KLUNK_BENCH_YEAR", "2021"));
const int kToday = std::stoi(Env("KLUNK_BENCH_TODAY", "2026"));

void YearViewGathering(benchmark::State& state)
{
    const auto width = [](std::string_view text, bool) { return int(text.size()) * 8; };
    for (auto _ : state) {
        const std::vector<int> years = klunk::YearsWithMonths(kHome, kToday);
        klunk::YearView view = klunk::BuildYearView(klunk::ReadYearFiles(kHome, kYear, kToday), 0);
        view.year = kYear;
        benchmark::DoNotOptimize(years);
        benchmark::DoNotOptimize(klunk::LayoutYear(view, width, klunk::kYearScreenGeometry));
    }
}
BENCHMARK(YearViewGathering)->Unit(benchmark::kMillisecond);

void YearCsv(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(klunk::ExportYearCsv(kHome, kYear, kToday));
}
BENCHMARK(YearCsv)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
