// Files dropped on a window from a file manager.
#pragma once

#include <functional>
#include <string>

#include <QList>
#include <QUrl>

class QWidget;

namespace winsys {

enum class DropKind
{
    OneFile,      // one local file that is not a folder: 'path'
    SeveralFiles, // more than one item
    Folder,       // one local folder: 'path'
    NotAFile,     // one item that is not on this machine's file system (a web address)
};

struct FileDrop
{
    DropKind kind;
    std::string path; // in the file system's encoding; empty unless OneFile or Folder
};

// What a drop of these addresses holds.
FileDrop ClassifyDrop(const QList<QUrl>& urls);

// Lets the window take drops of addresses (anything a file manager drags) and hands each one,
// classified, to 'handler' once the drop itself has ended, so the handler may show dialogs.
void AcceptFileDrops(QWidget& window, std::function<void(const FileDrop&)> handler);

} // namespace winsys
