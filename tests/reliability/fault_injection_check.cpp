// Every resource failure survived: an offscreen run plays all ten levels to their completion
// panels, drawing the first screens, and is made again for every acquisition N it makes, with
// --fail-nth N and with --fail-from N. Each run must exit 0, reach every level's panel, and name
// the failed acquisitions in its log, each once. The runs go in parallel, one per core.
// Prints its figures: runs, acquisitions failed, levels completed.
//   usage: fault_injection_check PROGRAM ASSETS [WORKDIR]
#include "content/counts.h"
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The shortest way through every panel: play, level 1, then each level's letters and its next
// button. A screenshot of the title, the level select and the first panel makes the renderer
// decode and make the textures those screens show.
std::string playthroughScript()
{
    std::ostringstream s;
    s << "start\nscreenshot shot.png\ntap-button play\nwait 1.5\nscreenshot shot.png\n";
    s << "tap-button level-1\nwait 1.5\n";
    for (int level = 1; level <= content::levelCount; ++level) {
        for (int letter = 0; letter < content::letterCount; ++letter)
            s << "tap-letter " << char('A' + letter) << '\n';
        // The pictures later levels share are drawn here once; drawing each level again would
        // only make the run longer.
        s << (level == 1 ? "wait 1\nscreenshot shot.png\ndump\n" : "wait 1\ndump\n");
        if (level < content::levelCount)
            s << "tap-button next\nwait 1.5\n";
    }
    return s.str();
}

struct Outcome {
    int status { -1 };
    std::string output; // standard output and standard error together
};

// Runs `command` through the shell in `folder`, its output kept.
Outcome run(const std::string& command, const std::filesystem::path& folder)
{
    Outcome o;
    std::string line = "cd '" + folder.string() + "' && " + command + " 2>&1";
    std::FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe)
        return o;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        o.output.append(buffer, n);
    int raw = ::pclose(pipe);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    return o;
}

// How many levels' dumps, taken at their panels, show the completion panel.
int panelsReached(const std::string& output)
{
    int reached = 0;
    for (int level = 1; level <= content::levelCount; ++level) {
        std::string begin = " dump begin LevelScene" + std::to_string(level) + "\n";
        auto from = output.find(begin);
        if (from == std::string::npos)
            continue;
        auto to = output.find(" dump end\n", from);
        if (output.substr(from, to - from).find("\"level_complete_msg.png\"") != std::string::npos)
            ++reached;
    }
    return reached;
}

long long summaryNumber(const std::string& output, const std::string& after)
{
    auto at = output.find("fault injection: ");
    if (at == std::string::npos)
        return -1;
    at = output.find(after, at);
    return at == std::string::npos ? -1 : std::atoll(output.c_str() + at + after.size());
}

long long acquisitionsIn(const std::string& output)
{
    return summaryNumber(output, "fault injection: ");
}
long long failuresIn(const std::string& output)
{
    return summaryNumber(output, "acquisitions, ");
}

std::size_t occurrences(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: fault_injection_check PROGRAM ASSETS [WORKDIR]\n");
        return 2;
    }
    const std::string program = argv[1], assets = argv[2];
    std::filesystem::path work = argc > 3
        ? std::filesystem::path(argv[3])
        : std::filesystem::temp_directory_path() / ("letterhunt-faults-" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    std::filesystem::path script = work / "playthrough.script";
    std::ofstream(script) << playthroughScript();
    auto command = [&](const std::string& flag, long long n) {
        return "'" + program + "' --offscreen --size 320x240 --assets '" + assets + "' --script '"
            + script.string() + "' " + flag + " " + std::to_string(n);
    };

    // A plan that fails nothing counts the acquisitions of the whole run.
    std::filesystem::create_directories(work / "clean");
    Outcome clean = run(command("--fail-nth", 1LL << 40), work / "clean");
    long long total = acquisitionsIn(clean.output);
    if (clean.status != 0 || panelsReached(clean.output) != content::levelCount || total < 1
        || failuresIn(clean.output) != 0) {
        std::fprintf(stderr, "the run with nothing failed: status %d, %d panels, %lld acquisitions:\n%s\n",
            clean.status, panelsReached(clean.output), total, clean.output.c_str());
        return 1;
    }

    struct Job {
        std::string flag;
        long long n;
    };
    std::vector<Job> jobs;
    for (long long n = 1; n <= total; ++n) {
        jobs.push_back({ "--fail-nth", n });
        jobs.push_back({ "--fail-from", n });
    }
    std::atomic<std::size_t> next { 0 };
    std::atomic<long long> failed { 0 }, levels { 0 };
    std::mutex reportLock;
    std::vector<std::string> problems;
    auto worker = [&](unsigned index) {
        std::filesystem::path folder = work / ("worker-" + std::to_string(index));
        std::filesystem::create_directories(folder);
        for (std::size_t j; (j = next++) < jobs.size();) {
            const Job& job = jobs[j];
            Outcome o = run(command(job.flag, job.n), folder);
            int panels = panelsReached(o.output);
            long long expectedFailures = job.flag == "--fail-nth" ? 1 : acquisitionsIn(o.output) - job.n + 1;
            std::string named = "injected failure " + std::to_string(job.n) + ": ";
            std::string problem;
            if (o.status != 0)
                problem = "exit status " + std::to_string(o.status);
            else if (panels != content::levelCount)
                problem = std::to_string(panels) + " panels reached";
            else if (occurrences(o.output, named) != 1)
                problem = "the failed acquisition is named " + std::to_string(occurrences(o.output, named))
                    + " times";
            else if (failuresIn(o.output) != expectedFailures
                || occurrences(o.output, "injected failure ") != std::size_t(expectedFailures))
                problem = "failures counted " + std::to_string(failuresIn(o.output)) + ", named "
                    + std::to_string(occurrences(o.output, "injected failure ")) + ", expected "
                    + std::to_string(expectedFailures);
            failed += std::max(0LL, failuresIn(o.output));
            levels += panels;
            if (!problem.empty()) {
                std::lock_guard lock(reportLock);
                problems.push_back(job.flag + " " + std::to_string(job.n) + ": " + problem + "\n"
                    + o.output.substr(o.output.size() > 3000 ? o.output.size() - 3000 : 0));
            }
        }
    };
    // The cores this process may run on, as nproc counts them.
    cpu_set_t allowed;
    unsigned cores = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0
        ? unsigned(CPU_COUNT(&allowed))
        : std::thread::hardware_concurrency();
    cores = std::max(1u, cores);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < cores; ++i)
        threads.emplace_back(worker, i);
    for (auto& t : threads)
        t.join();

    for (std::size_t i = 0; i < problems.size() && i < 5; ++i)
        std::fprintf(stderr, "%s\n", problems[i].c_str());
    std::printf("fault injection: %zu runs (each of %lld acquisitions failed alone and from there on), "
                "%lld acquisitions failed, %lld levels completed, %zu runs with a problem\n",
        jobs.size(), total, failed.load(), levels.load(), problems.size());
    if (argc <= 3)
        std::filesystem::remove_all(work);
    return problems.empty() ? 0 : 1;
}
