// The batch's own texts that are no failure: the closing lines and what lists and tables read.
#pragma once

#include "res/Translate.h"

namespace batch {
namespace msg {

// %1 done, %2 refused, %3 left unprocessed.
constexpr const char* kInterrupted =
    LV_TR_NOOP("messages", "lumivex：已中断：完成 %1 个文件，拒绝 %2 个，余下 %3 个未处理。");
// %1 files in all, %2 done, %3 refused, %4 the time ("0.21 s").
constexpr const char* kSummary =
    LV_TR_NOOP("messages", "共 %1 个文件：完成 %2 个，拒绝 %3 个，用时 %4。");
// Between the names of a list.
constexpr const char* kListSeparator = LV_TR_NOOP("messages", "、");
// The report's first column, the same in every interface language as the others' headings.
constexpr const char* kFileColumn = "文件";

} // namespace msg
} // namespace batch
