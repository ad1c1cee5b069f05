#include "resources/DefaultFont.h"

#include "resources/HostHelpers.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>

std::unique_ptr<CDefaultFont> CDefaultFont::s_instance;

namespace
{

const QString kDialogFace = QStringLiteral("MS Shell Dlg 2");
const QString kOldDialogFace = QStringLiteral("MS Shell Dlg");
const QString kDialogFaceTarget = QStringLiteral("Tahoma");

// The font's ascent and descent as the dialog platform measures a TrueType
// font: from the Windows ascent and descent of its OS/2 table, each scaled
// to the pixel size and rounded. Qt follows the typographic metrics instead
// when a font asks for them (Tahoma does), which gives a shorter line.
std::optional<int> WindowsCharacterHeight(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.unitsPerEm() <= 0 || raw.pixelSize() <= 0)
        return std::nullopt;
    const QByteArray os2 = raw.fontTable("OS/2");
    // usWinAscent and usWinDescent are the unsigned 16-bit fields at byte
    // offsets 74 and 76 of every version of the table.
    constexpr int kWinAscentOffset = 74;
    constexpr int kWinDescentOffset = 76;
    if (os2.size() < kWinDescentOffset + 2)
        return std::nullopt;
    const auto* data = reinterpret_cast<const uchar*>(os2.constData());
    const quint16 winAscent = qFromBigEndian<quint16>(data + kWinAscentOffset);
    const quint16 winDescent = qFromBigEndian<quint16>(data + kWinDescentOffset);
    if (winAscent == 0 && winDescent == 0)
        return std::nullopt;
    const double scale = raw.pixelSize() / raw.unitsPerEm();
    return qRound(winAscent * scale) + qRound(winDescent * scale);
}

} // namespace

void RegisterDialogFonts(const QString& fontFolder)
{
    static bool registered = false;
    if (registered || qGuiApp == nullptr)
        return;
    registered = true;
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf", "marlett.ttf"})
    {
        const QString path = QDir(fontFolder).filePath(QLatin1String(file));
        if (QFileInfo(path).isFile())
            QFontDatabase::addApplicationFont(path);
    }
    QFont::insertSubstitution(kDialogFace, kDialogFaceTarget);
    QFont::insertSubstitution(kOldDialogFace, kDialogFaceTarget);
}

QFont MakeDialogFont(const QString& faceName, float points)
{
    QFont font(faceName);
    // A face the font database does not know falls back to a sans-serif
    // family, as the dialog platform's drawing service does.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, std::abs(PointsToFontHeight(points))));
    return font;
}

CDialogUnits DialogUnitsForFont(const QFont& font)
{
    static const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    const int width = (metrics.horizontalAdvance(kAlphabet) / 26 + 1) / 2;
    const int height = WindowsCharacterHeight(font).value_or(metrics.ascent() + metrics.descent());
    return CDialogUnits(width, height);
}

bool CDefaultFont::MakeFont(const QString& faceName)
{
    m_size = 8.0f;
    m_font = MakeDialogFont(faceName, m_size);
    // Qt always resolves a font, to the named family or to a fallback, so
    // the face counts as made once its family is usable at all.
    const QFontInfo info(m_font);
    if (info.family().isEmpty())
        return false;
    m_style = FontStyleBits(m_font);
    m_faceName = faceName;

    m_gdipFont = QFont(m_faceName);
    m_gdipFont.setStyleHint(QFont::SansSerif);
    m_gdipFont.setPointSizeF(m_size);
    m_gdipFont.setBold((m_style & kFontStyleBold) != 0);
    m_gdipFont.setItalic((m_style & kFontStyleItalic) != 0);
    m_gdipFont.setUnderline((m_style & kFontStyleUnderline) != 0);
    m_gdipFont.setStrikeOut((m_style & kFontStyleStrikeout) != 0);
    return true;
}

bool CDefaultFont::Create()
{
    if (s_instance)
        return true;
    if (qGuiApp == nullptr)
        return false;
    RegisterDialogFonts();

    std::unique_ptr<CDefaultFont> record(new CDefaultFont);
    if (!record->MakeFont(kDialogFace) && !record->MakeFont(kOldDialogFace))
        return false;

    const QColor windowText = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    record->m_textColor = 0xFF000000u | (windowText.rgb() & 0x00FFFFFFu);
    record->m_disabledTextColor = kDisabledTextColor;
    record->m_textColorObject = std::make_shared<CSharedColor>(CSharedColor{record->m_textColor});
    record->m_disabledTextColorObject = std::make_shared<CSharedColor>(CSharedColor{record->m_disabledTextColor});
    record->m_buttonTextColor = std::make_shared<CSharedColor>(CSharedColor{kButtonTextColor});
    record->m_disabledButtonTextColor = std::make_shared<CSharedColor>(CSharedColor{kDisabledButtonTextColor});
    s_instance = std::move(record);
    return true;
}

const CDefaultFont* CDefaultFont::Instance()
{
    return s_instance.get();
}

void CDefaultFont::Destroy()
{
    s_instance.reset();
}
