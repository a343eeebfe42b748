// The common file dialogs.
#pragma once

#include <string>

namespace winsys {

class Dialog;

constexpr int kOverwritePrompt = 0x2;
constexpr int kHideReadOnly = 0x4;

struct FileDialogRequest
{
    bool open;               // open or save
    const char* defaultExt;  // added to a name typed without extension, e.g. "jpg"
    const char* initialName; // may be null
    int flags;               // kOverwritePrompt | kHideReadOnly
    const char* filter;      // "desc|pattern|desc|pattern||"; the first type is selected
    const char* title;       // may be null
    // The folder it starts in; null: Qt's choice.
    const char* folder = nullptr;
};

// Runs the dialog modally. Returns 1 (IDOK) and the chosen full path (in the file system's
// encoding, UTF-8 on ours), or 2.
int RunFileDialog(const FileDialogRequest& request, Dialog* owner, std::string& path);

// The filter notation "desc|pattern|…||" as a list of Qt name filters joined by ";;".
std::string TranslateFilter(const char* filter);

} // namespace winsys
