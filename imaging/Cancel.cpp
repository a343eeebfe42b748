/*
 * Keeps one flag pointer per thread; scopes nest because each destructor puts back the pointer its
 * constructor replaced.
 */
#include "imaging/Cancel.h"

namespace imaging {
namespace {

thread_local const std::atomic<bool>* t_cancel = nullptr;

} // namespace

CancelScope::CancelScope(const std::atomic<bool>* flag) : m_previous(t_cancel)
{
    t_cancel = flag;
}

CancelScope::~CancelScope()
{
    t_cancel = m_previous;
}

const std::atomic<bool>* CurrentCancel()
{
    return t_cancel;
}

} // namespace imaging
