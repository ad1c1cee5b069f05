/*
 * Turns the render settings into an ordered list of key and value texts and attaches them to an
 * image just before it is encoded as PNG. Fonts, locale, fixed date and fallback colour are read
 * at the time of the call, not taken from the options.
 */
#include "app/PictureStamp.h"

#include "controls/DateTimeFormat.h"
#include "platform/FontTable.h"
#include "window/HostBaseColor.h"

#include <QLocale>
#include <QStringList>

namespace {

QString YesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

std::vector<std::pair<QString, QString>> PictureStamp(const CRenderOptions& options,
                                                      const std::vector<CArgb>& baseColors, bool inactiveToo)
{
    QStringList colors;
    for (const CArgb color : baseColors)
        colors << ColorHex(color);
    // An empty list falls back to one colour, so this entry is never blank; two colours 7CB342 and
    // E57399 become "7CB342,E57399".
    if (colors.isEmpty())
        colors << ColorHex(options.BaseColor.value_or(ReadHostBaseColor()));
    const std::optional<QDateTime> fixed = FixedPickerDateTime();
    std::vector<std::pair<QString, QString>> stamp{
        {QStringLiteral("Software"), QStringLiteral("Tessary " TESSARY_VERSION)},
        {QStringLiteral("Tessary Version"), QStringLiteral(TESSARY_VERSION)},
        {QStringLiteral("Tessary Font Set"), FontSetFingerprint()},
        {QStringLiteral("Tessary Base Color"), colors.join(u',')},
        {QStringLiteral("Tessary Inactive"), YesNo(!options.Active)},
        {QStringLiteral("Tessary Settled"), YesNo(options.Settled)},
        {QStringLiteral("Tessary Date Time"), fixed ? fixed->toString(Qt::ISODate) : QStringLiteral("now")},
        {QStringLiteral("Tessary Locale"), QLocale().name()},
        {QStringLiteral("Tessary Sample Items"), YesNo(options.SampleItems)},
    };
    // The key is left out when false, so a reader must take its absence as "no".
    if (inactiveToo)
        stamp.emplace_back(QStringLiteral("Tessary Inactive Too"), YesNo(true));
    return stamp;
}

bool SaveStampedPicture(QImage image, const QString& path, const CRenderOptions& options,
                        const std::vector<CArgb>& baseColors, bool inactiveToo)
{
    // The image is a by-value copy, so the caller's picture does not gain these texts.
    for (const auto& [key, value] : PictureStamp(options, baseColors, inactiveToo))
        image.setText(key, value);
    return image.save(path, "PNG");
}
