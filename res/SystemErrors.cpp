#include "SystemErrors.h"

#include <cerrno>
#include <iterator>

namespace res {
namespace {

struct ErrorText
{
    int error;
    const char* text;
};

const ErrorText kErrorTexts[] = {
    {ENOSPC, "磁盘空间不足"},       {EDQUOT, "磁盘空间不足"},
    {EFBIG, "文件大小超出限制"},    {EACCES, "没有写入权限"},
    {EPERM, "没有写入权限"},        {EROFS, "文件系统为只读"},
    {ENOENT, "文件夹不存在"},       {ENOTDIR, "文件夹不存在"},
    {EISDIR, "已有同名的文件夹"},
};

} // namespace

const char* SystemErrorText(int error)
{
    for (const auto& entry : kErrorTexts)
        if (entry.error == error)
            return entry.text;
    return nullptr;
}

} // namespace res
