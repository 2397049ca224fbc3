// Runs one script test: the script through `letterhunt --headless`, then its expectations.
//   #> T KIND TEXT   a trace line that must come, in order after the previous one (T may be *,
//                    and a trailing * matches any rest of the line; "~TEXT" is any line holding TEXT)
//   #! TEXT          no trace line may contain TEXT
//   #args ARGS...    further command-line arguments (for example --size 2048x1536)
//   #status N        the exit status expected (0 if not given)
// With a fourth argument, the whole trace must also equal that file line for line (the script's
// own path written as SCRIPT), so a change that should not alter behaviour can show it did not.
// LETTERHUNT_WRITE_TRACES=1 in the environment writes the file instead.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// "~TEXT" matches a line holding TEXT; a leading "* " matches any time; a trailing "*"
// matches any rest of the line.
bool matches(std::string expected, std::string line)
{
    if (!expected.empty() && expected[0] == '~')
        return line.find(expected.substr(1)) != std::string::npos;
    if (expected.size() >= 2 && expected[0] == '*' && expected[1] == ' ') {
        auto space = line.find(' ');
        if (space == std::string::npos)
            return false;
        expected.erase(0, 1);
        line.erase(0, space);
    }
    if (!expected.empty() && expected.back() == '*') {
        expected.pop_back();
        return line.compare(0, expected.size(), expected) == 0;
    }
    return expected == line;
}

std::string quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

// The trace with the script's path replaced by SCRIPT, so the file does not depend on where the
// tree is checked out.
std::vector<std::string> portable(std::vector<std::string> trace, const std::string& script)
{
    for (auto& line : trace) {
        for (auto at = line.find(script); at != std::string::npos; at = line.find(script, at + 6))
            line.replace(at, script.size(), "SCRIPT");
    }
    return trace;
}

bool compareWholeTrace(
    const std::vector<std::string>& trace, const std::string& script, const std::string& file)
{
    std::vector<std::string> got = portable(trace, script);
    const char* write = std::getenv("LETTERHUNT_WRITE_TRACES");
    if (write && std::string(write) == "1") {
        std::ofstream out(file);
        for (const auto& line : got)
            out << line << "\n";
        return bool(out);
    }
    std::ifstream in(file);
    if (!in) {
        std::cerr << "cannot read the expected trace " << file << "\n";
        return false;
    }
    std::vector<std::string> want;
    for (std::string line; std::getline(in, line);)
        want.push_back(line);
    for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        std::string g = i < got.size() ? got[i] : "(end of trace)";
        std::string w = i < want.size() ? want[i] : "(end of trace)";
        if (g != w) {
            std::cerr << file << ":" << i + 1 << ": the trace differs\n  expected: " << w
                      << "\n  got:      " << g << "\n";
            return false;
        }
    }
    return true;
}

}

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: script_check LETTERHUNT ASSETS SCRIPT [TRACE]\n";
        return 2;
    }
    std::string program = argv[1], assets = argv[2], script = argv[3];
    std::string traceFile = argc == 5 ? argv[4] : "";
    std::ifstream in(script);
    if (!in) {
        std::cerr << "cannot read " << script << "\n";
        return 2;
    }
    std::vector<std::string> expected, forbidden;
    std::string extra;
    int wantStatus = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#> ", 0) == 0)
            expected.push_back(line.substr(3));
        else if (line.rfind("#! ", 0) == 0)
            forbidden.push_back(line.substr(3));
        else if (line.rfind("#args ", 0) == 0)
            extra += " " + line.substr(6);
        else if (line.rfind("#status ", 0) == 0)
            wantStatus = std::stoi(line.substr(8));
    }
    std::string command = quote(program) + " --headless --assets " + quote(assets) + extra + " --script "
        + quote(script) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        std::cerr << "cannot run " << command << "\n";
        return 2;
    }
    std::vector<std::string> trace;
    std::array<char, 4096> buf {};
    std::string pendingLine;
    while (fgets(buf.data(), int(buf.size()), pipe)) {
        pendingLine += buf.data();
        if (!pendingLine.empty() && pendingLine.back() == '\n') {
            pendingLine.pop_back();
            trace.push_back(pendingLine);
            pendingLine.clear();
        }
    }
    if (!pendingLine.empty())
        trace.push_back(pendingLine);
    int raw = pclose(pipe);
    int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;

    bool ok = true;
    std::size_t at = 0;
    for (const auto& e : expected) {
        std::size_t from = at;
        while (at < trace.size() && !matches(e, trace[at]))
            ++at;
        if (at == trace.size()) {
            std::cerr << "missing, in order: " << e << "\n  (searched from trace line " << from + 1 << ")\n";
            ok = false;
            at = from;
            break;
        }
        ++at;
    }
    for (const auto& f : forbidden) {
        for (const auto& t : trace) {
            if (t.find(f) != std::string::npos) {
                std::cerr << "forbidden text \"" << f << "\" in: " << t << "\n";
                ok = false;
            }
        }
    }
    if (!traceFile.empty() && !compareWholeTrace(trace, script, traceFile))
        ok = false;
    if (status != wantStatus) {
        std::cerr << "exit status " << status << ", expected " << wantStatus << "\n";
        ok = false;
    }
    if (!ok) {
        std::cerr << "---- trace of " << script << " ----\n";
        for (const auto& t : trace)
            std::cerr << t << "\n";
        return 1;
    }
    std::cout << "ok: " << expected.size() << " lines in order, " << forbidden.size() << " absent\n";
    return 0;
}
