// What the batch says while it runs: on a terminal one progress line that is rewritten, then
// a summary; otherwise one line a file. Refusals always on the error stream, with the reason.
#pragma once

#include "res/Fault.h"

#include <cstddef>
#include <iosfwd>
#include <mutex>
#include <string>

namespace batch {

class Report
{
public:
    Report(std::ostream& out, std::ostream& err, bool terminal, std::size_t total);

    void Done(const std::string& file, double seconds);
    void Refused(const std::string& file, const res::Fault& why);
    // After the last file, or when Ctrl+C stopped the batch.
    void Finish(double seconds, bool interrupted);

    std::size_t DoneCount() const { return m_done; }
    std::size_t RefusedCount() const { return m_refused; }

private:
    std::string Counter() const;

    std::ostream& m_out;
    std::ostream& m_err;
    const bool m_terminal;
    const std::size_t m_total;
    std::size_t m_done = 0, m_refused = 0;
    bool m_lineOpen = false; // a progress line stands on the terminal without its newline
    std::mutex m_mutex;
};

std::string Seconds(double seconds); // "0.21 s"

} // namespace batch
