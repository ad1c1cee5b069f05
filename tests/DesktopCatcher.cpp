/*
 * Routes a fixed list of URL schemes to one slot of the object through QDesktopServices'
 * process-wide handlers, from construction until destruction.
 */
#include "tests/DesktopCatcher.h"

#include <QDesktopServices>

namespace TestSupport {

CDesktopCatcher::CDesktopCatcher(const char* method)
{
    for (const char* scheme : kSchemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, method);
}

CDesktopCatcher::~CDesktopCatcher()
{
    for (const char* scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

} // namespace TestSupport
