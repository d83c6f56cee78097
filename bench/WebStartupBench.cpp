// Start-up does not wait for the web service: the program started with three requests pending on a service that
// answers each after 2 s (a local HTTPS server on 127.0.0.1, its certificate given to the program as the one to
// trust), timed from its spawn to the first idle moment after its main frame's start-up, beside the same start with
// no service address set, in the same run. The ratio stays near 1 when nothing blocks. Run under a display
// (xvfb-run); the program is the build's bin/quorvant, each start a fresh process with a home of its own kind.

#include "support/LocalHttpServer.h"
#include "support/ProcessStart.h"
#include "support/RatioReport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

using qvt::bench::Start;

std::string g_program;
std::string g_homeWithService;
std::string g_homeWithout;

Start RunProgram(const std::string& home)
{
    return qvt::bench::RunProcess({g_program}, {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                                "XDG_DATA_HOME=" + home + "/.local/share",
                                                "QUORVANT_EXIT_AT_FIRST_IDLE=1"});
}

void BM_StartNoService(benchmark::State& state)
{
    qvt::bench::MeasureStarts(state, [] { return RunProgram(g_homeWithout); });
}
BENCHMARK(BM_StartNoService)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_StartThreeRequestsPending(benchmark::State& state)
{
    qvt::bench::MeasureStarts(state, [] { return RunProgram(g_homeWithService); });
}
BENCHMARK(BM_StartThreeRequestsPending)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// A home whose settings store names the service (none: no address).
std::string MakeHome(const std::string& base)
{
    char folder[] = "/tmp/quorvant-webstart-XXXXXX";
    if (!mkdtemp(folder))
        return std::string();
    const std::string home = folder;
    std::filesystem::create_directories(home + "/.config/QuorvantV2");
    std::ofstream store(home + "/.config/QuorvantV2/QuorvantV2.conf");
    if (!base.empty())
        store << "CV_API_URL=" << base << "\nCV_API_CA_FILE=" << QUORVANT_WEB_FIXTURES "/localhost-cert.pem\n";
    return home;
}

}  // namespace

int main(int argc, char** argv)
{
    g_program = qvt::bench::OwnFolder() + "/../bin/quorvant";
    qvt::test::LocalHttpServer server({QUORVANT_WEB_FIXTURES "/localhost-cert.pem",
                                       QUORVANT_WEB_FIXTURES "/localhost-key.pem"},
                                      std::chrono::seconds(3600));
    // Every answer waits 2 s; the server takes one connection at a time, so later ones wait longer still.
    constexpr int kAnswerDelayMs = 2000;
    server.SetFallback([](const std::string&) { return std::string(R"({"notifications": []})"); }, kAnswerDelayMs);
    g_homeWithService = MakeHome(server.Url(""));
    g_homeWithout = MakeHome("");
    if (g_homeWithService.empty() || g_homeWithout.empty())
        return 1;
    using qvt::bench::Ratio;
    const int result = qvt::bench::RunWithRatios(
        argc, argv,
        {Ratio{{"BM_StartThreeRequestsPending/iterations:8/manual_time"},
               {{"BM_StartNoService/iterations:8/manual_time"}}},
         Ratio{{"BM_StartThreeRequestsPending/iterations:8/manual_time", "cpu_ms"},
               {{"BM_StartNoService/iterations:8/manual_time", "cpu_ms"}}}});
    std::error_code error;
    std::filesystem::remove_all(g_homeWithService, error);
    std::filesystem::remove_all(g_homeWithout, error);
    return result;
}
