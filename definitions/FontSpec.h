#pragma once

// The font that an interface file gives for an item (`Font` with `FaceName`,
// `Bold`, `Italic`, `Underlined`, `Strikeout` and `Size`). It is kept as the
// plain values the file gave; the font object itself is made from them by
// the kind that draws with it.


#include <QJsonObject>
#include <QString>
#include <QtGlobal>

// The defaults are the host's default dialog font: "MS Shell Dlg 2", 8
// points, no style. Controls read the size as a signed integer; the text
// element and the static control read it as a 32-bit real, hence the size
// type parameter.
template <typename TSize>
struct CFontSpecOf
{
    QString FaceName = QStringLiteral("MS Shell Dlg 2");
    bool Bold = false;
    bool Italic = false;
    bool Underlined = false;
    bool Strikeout = false;
    // Points.
    TSize Size = 8;

    bool operator==(const CFontSpecOf&) const = default;
};

using CFontSpec = CFontSpecOf<qint32>;
using CRealFontSpec = CFontSpecOf<float>;

template <typename TSize>
QJsonObject DescribeFontSpec(const CFontSpecOf<TSize>& font)
{
    QJsonObject out;
    out[QStringLiteral("FaceName")] = font.FaceName;
    out[QStringLiteral("Bold")] = font.Bold;
    out[QStringLiteral("Italic")] = font.Italic;
    out[QStringLiteral("Underlined")] = font.Underlined;
    out[QStringLiteral("Strikeout")] = font.Strikeout;
    out[QStringLiteral("Size")] = double(font.Size);
    return out;
}
