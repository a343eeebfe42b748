// Registers the compiled-in resources (the icon) with Qt's resource system.
#include "res/Version.h"

#include <QtCore/QtGlobal>
#include <QtCore/qresource.h>

static void registerCompiledResources()
{
    Q_INIT_RESOURCE(res);
}

namespace res {

void InitResources()
{
    registerCompiledResources();
}

} // namespace res
