// Bytes straight from the system, given back to it the moment the buffer goes.
//
// A strip's buffer is large, lives for one encoding and is made on a worker thread. The C
// library keeps such blocks in per-thread pools after they are freed, and with strips of
// changing sizes the process grew command after command; mapped pages do not stay behind.
#pragma once

#include <cstddef>

namespace codec {

class PageBuffer
{
public:
    PageBuffer() = default;
    // Throws std::bad_alloc when the system has no memory to give.
    explicit PageBuffer(std::size_t size);
    ~PageBuffer();
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    unsigned char* Data() const { return m_data; }

private:
    void Release() noexcept;

    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace codec
