#include "codec/PageBuffer.h"

#include <new>
#include <utility>

#include <sys/mman.h>

namespace codec {
namespace {

// The sanitizer checks only its own heap: there the buffer comes from it, so that an overrun
// is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFromCheckedHeap = true;
#else
constexpr bool kFromCheckedHeap = false;
#endif

} // namespace

PageBuffer::PageBuffer(std::size_t size) : m_size(size == 0 ? 1 : size)
{
    if (kFromCheckedHeap) {
        m_data = new unsigned char[m_size];
        return;
    }
    void* pages =
        ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    m_data = static_cast<unsigned char*>(pages);
}

PageBuffer::~PageBuffer()
{
    Release();
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept
{
    if (this != &other) {
        Release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void PageBuffer::Release() noexcept
{
    if (m_data && kFromCheckedHeap)
        delete[] m_data;
    else if (m_data)
        ::munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}

} // namespace codec
