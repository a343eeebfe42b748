// Bytes the files in hand may hold together: small pictures go through side by side, a large
// one waits until it fits, and one larger than the whole budget goes alone.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace batch {

class MemoryBudget
{
public:
    explicit MemoryBudget(std::uint64_t bytes);

    // Waits until 'bytes' (at most the whole budget) fit beside what is held; returns what
    // was taken, for Release.
    std::uint64_t Take(std::uint64_t bytes);
    void Release(std::uint64_t taken);

    // Half the memory the system has available now, at least 1 GiB.
    static std::uint64_t ForThisSystem();
    // What processing a picture of that many pixels holds at its peak: the source, the
    // result, the operations' grey and 16-bit intermediates and the PNG being written.
    static std::uint64_t ForPicture(std::uint64_t pixels, std::uint64_t fileBytes);

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    std::uint64_t m_total;
    std::uint64_t m_held = 0;
};

} // namespace batch
