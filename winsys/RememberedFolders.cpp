#include "winsys/RememberedFolders.h"
#include "res/Translate.h"

#include "picture/FileNames.h"
#include "winsys/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace winsys {
namespace {

QString KeyOf(FolderRole role)
{
    return role == FolderRole::Open ? QStringLiteral("folders/open")
                                    : QStringLiteral("folders/save");
}

bool HasSettings()
{
    // The application name falls back to the program's file name; the organisation does not.
    return QCoreApplication::instance() && !QCoreApplication::organizationName().isEmpty();
}

} // namespace

std::string StartFolder(FolderRole role)
{
    if (HasSettings()) {
        const QString folder = QSettings().value(KeyOf(role)).toString();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return picture::ToFileName(folder);
    }
    return picture::ToFileName(QDir::currentPath());
}

void RememberFolderOf(FolderRole role, const std::string& file)
{
    if (!HasSettings())
        return;
    QSettings settings;
    settings.setValue(KeyOf(role), QFileInfo(picture::FromFileName(file)).absolutePath());
    settings.sync();
    if (settings.status() != QSettings::NoError)
        TraceWarning(res::Fill(LV_TR("messages", "警告: 无法写入设置文件“%1”，下次启动时"
                                                 "将不会记住上次使用的文件夹。"),
                               {picture::ToFileName(settings.fileName())}));
}

} // namespace winsys
