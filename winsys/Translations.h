// Qt's own texts ("确定", "文件名称") in Simplified Chinese, whatever the user's locale.
#pragma once

namespace winsys {

// Installs Qt's Chinese translations into the running application, once; false when they
// cannot be found.
bool InstallChineseTranslations();

} // namespace winsys
