#include "window/HostBaseColor.h"

#include "definitions/Colors.h"
#include "platform/Settings.h"
#include "resources/HostHelpers.h"

#include <QString>

CArgb ReadHostBaseColor(quint32 messengerUserKey)
{
    CSettingsKey key;
    if (!key.Open(ESettingsScope::CurrentUser,
                  QStringLiteral("Software\\Messenger\\PerAccountSettings\\%1").arg(messengerUserKey)))
        return kDefaultBaseColor;
    const std::optional<QString> text = key.ReadString(QStringLiteral("MainWndLastColor"));
    if (!text)
        return kDefaultBaseColor;
    // The value is a 32-bit number that may have been written signed or
    // unsigned; anything outside both readings is not a colour.
    bool ok = false;
    const qlonglong number = text->trimmed().toLongLong(&ok, 10);
    if (!ok || number < -0x80000000ll || number > 0xFFFFFFFFll)
        return kDefaultBaseColor;
    const quint32 value = static_cast<quint32>(number);
    if (value == 0xFFFFFFFFu || value == 0xFFFFFFFEu || value == 0xFFFFFFFDu)
        return kDefaultBaseColor;
    return ColorRefToArgb(CColorRef(value), 0xFF);
}

CArgb ReadHostBaseColor()
{
    return ReadHostBaseColor(ComputeMessengerUserKey());
}
