// Runs a piece of a test in a forked child under an address-space cap, and reports what it
// said and how much its peak resident memory grew: a decoder that sets out to allocate
// gigabytes fails there instead of taking the test run down.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

struct ChildResult
{
    bool finished = false; // exited normally
    std::string output;    // what the child's function returned
    long peakGrowthMb = 0; // peak resident memory above the child's resident size at fork
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceCapWorks = false; // the sanitizer reserves terabytes up front
#else
constexpr bool kAddressSpaceCapWorks = true;
#endif

inline long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

inline long ResidentKb()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

inline ChildResult RunInChild(const std::function<std::string()>& body,
                              unsigned long long addressSpaceCap = 8ull << 30)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        if (kAddressSpaceCapWorks) {
            const rlimit cap{addressSpaceCap, addressSpaceCap};
            setrlimit(RLIMIT_AS, &cap);
        }
        const long before = ResidentKb();
        const std::string output = body();
        const std::string report =
            std::to_string((PeakResidentKb() - before) / 1024) + "\n" + output;
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t n = write(pipeEnds[1], report.data() + done, report.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    ChildResult result;
    result.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const auto newline = report.find('\n');
    if (newline != std::string::npos) {
        result.peakGrowthMb = std::stol(report.substr(0, newline));
        result.output = report.substr(newline + 1);
    }
    return result;
}

} // namespace testsupport
