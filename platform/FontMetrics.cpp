#include "platform/FontMetrics.h"

#include "platform/Rounding.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QRawFont>
#include <QScreen>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace
{

// Face names of the add-on's platform hold at most 31 characters.
constexpr qsizetype kMaxFaceNameLength = 31;

// The font's ascent and descent as the dialog platform measures a TrueType
// font: from the Windows ascent and descent of its OS/2 table, each scaled
// to the pixel size and rounded. Qt follows the typographic metrics instead
// when a font asks for them (Tahoma does), which gives a shorter line.
// The OS/2 values are in the design units of the head table. Qt's own units
// per em are the pixel size for a font drawn from bitmap strikes (the
// fonts-wine "MS Sans Serif"), so they cannot scale these values.
std::optional<int> WindowsCharacterHeight(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.pixelSize() <= 0)
        return std::nullopt;
    const QByteArray head = raw.fontTable("head");
    // head.unitsPerEm is the unsigned 16-bit field at byte offset 18.
    constexpr int kUnitsPerEmOffset = 18;
    if (head.size() < kUnitsPerEmOffset + 2)
        return std::nullopt;
    const quint16 unitsPerEm = qFromBigEndian<quint16>(head.constData() + kUnitsPerEmOffset);
    if (unitsPerEm == 0)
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
    const double scale = raw.pixelSize() / unitsPerEm;
    return qRound(winAscent * scale) + qRound(winDescent * scale);
}

// The font's height in pixels: its pixel size, or its point size at the
// screen's resolution.
int FontPixelHeight(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    if (font.pointSizeF() > 0)
        return std::abs(PointsToFontHeight(static_cast<float>(font.pointSizeF())));
    return 0;
}

void ApplyBold(QFont& font, quint8 bold)
{
    if (bold != kKeepFontFlag)
        font.setWeight(bold != 0 ? QFont::Bold : QFont::Normal);
}

void ApplyFaceName(QFont& font, const QString& faceName)
{
    if (!faceName.isEmpty() && faceName.size() <= kMaxFaceNameLength)
        font.setFamilies({faceName});
}

// A number that changes whenever what a font request resolves to may
// change: a font added to or removed from the font database, or a face
// substituted, so that what was measured with the fonts before is not
// reused.
std::atomic<quint64> g_fontGeneration{0};

quint64 FontDatabaseGeneration()
{
    static QPointer<QGuiApplication> watched;
    if (qGuiApp != nullptr && watched != qGuiApp) {
        watched = qGuiApp;
        ++g_fontGeneration;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { ++g_fontGeneration; });
    }
    return g_fontGeneration;
}

// Everything a font request says, and the state of the font database and
// the resolution it is resolved with: two equal requests measure the same.
// Comparing the fields costs far less than resolving the font to learn
// which face it gets.
struct CFontRequest
{
    explicit CFontRequest(const QFont& font)
        : Families(font.families()), StyleName(font.styleName()), PointSize(font.pointSizeF()),
          PixelSize(font.pixelSize()), Weight(font.weight()), Style(font.style()), Stretch(font.stretch()),
          StyleHint(font.styleHint()), StyleStrategy(font.styleStrategy()), Hinting(font.hintingPreference()),
          Capitalization(font.capitalization()), SpacingType(font.letterSpacingType()),
          LetterSpacing(font.letterSpacing()), WordSpacing(font.wordSpacing()),
          Flags((font.underline() ? 1 : 0) | (font.overline() ? 2 : 0) | (font.strikeOut() ? 4 : 0)
                | (font.fixedPitch() ? 8 : 0) | (font.kerning() ? 16 : 0)),
          Dpi(ScreenLogicalDpiY()), Generation(FontDatabaseGeneration())
    {
    }

    bool operator==(const CFontRequest& other) const
    {
        return PointSize == other.PointSize && PixelSize == other.PixelSize && Weight == other.Weight
               && Style == other.Style && Stretch == other.Stretch && StyleHint == other.StyleHint
               && StyleStrategy == other.StyleStrategy && Hinting == other.Hinting
               && Capitalization == other.Capitalization && SpacingType == other.SpacingType
               && LetterSpacing == other.LetterSpacing && WordSpacing == other.WordSpacing && Flags == other.Flags
               && Dpi == other.Dpi && Generation == other.Generation && Families == other.Families
               && StyleName == other.StyleName;
    }

    QStringList Families;
    QString StyleName;
    double PointSize;
    int PixelSize;
    int Weight;
    int Style;
    int Stretch;
    int StyleHint;
    int StyleStrategy;
    int Hinting;
    int Capitalization;
    int SpacingType;
    double LetterSpacing;
    double WordSpacing;
    int Flags;
    int Dpi;
    quint64 Generation;
};

} // namespace

int ScreenLogicalDpiY()
{
    if (qGuiApp == nullptr)
        return 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 0;
}

int PointsToFontHeight(float points, int dpi)
{
    // The rounded height is clamped to the integer range, so a size from a
    // file near the negative limit would have no negative; the sign is
    // turned in 64 bits and the result kept within -INT_MAX..INT_MAX, so
    // that its absolute value always exists.
    const qint64 height = -qint64(RoundFloatToInt(static_cast<float>(dpi) * points / 72.0f));
    return static_cast<int>(std::min<qint64>(height, std::numeric_limits<int>::max()));
}

int PointsToFontHeight(float points)
{
    const int dpi = ScreenLogicalDpiY();
    if (dpi <= 0)
        return 11;
    return PointsToFontHeight(points, dpi);
}

int FontStyleBits(const QFont& font)
{
    int bits = 0;
    if (font.bold())
        bits |= kFontStyleBold;
    if (font.italic())
        bits |= kFontStyleItalic;
    if (font.underline())
        bits |= kFontStyleUnderline;
    if (font.strikeOut())
        bits |= kFontStyleStrikeout;
    return bits;
}

std::optional<QFont> DeriveGdiFont(const QFont& font, quint8 bold, quint8 italic, quint8 underline,
                                   quint8 strikeout, float pointSize, const QString& faceName)
{
    if (FontPixelHeight(font) <= 0)
        return std::nullopt;
    QFont derived = font;
    ApplyBold(derived, bold);
    if (italic != kKeepFontFlag)
        derived.setItalic(italic != 0);
    if (underline != kKeepFontFlag)
        derived.setUnderline(underline != 0);
    if (strikeout != kKeepFontFlag)
        derived.setStrikeOut(strikeout != 0);
    if (pointSize != 0.0f)
    {
        const int pixels = std::abs(PointsToFontHeight(pointSize));
        if (pixels <= 0)
            return std::nullopt;
        derived.setPixelSize(pixels);
    }
    ApplyFaceName(derived, faceName);
    return derived;
}

std::optional<QFont> DeriveGdipFont(const QFont& font, int heightChange, quint8 bold, const QString& faceName)
{
    const int height = FontPixelHeight(font);
    if (height <= 0)
        return std::nullopt;
    // A change that would leave no height at all (or turn a character height
    // into a cell height) gives no usable font.
    const qint64 grown = qint64(height) + heightChange;
    if (grown <= 0 || grown > std::numeric_limits<int>::max())
        return std::nullopt;
    QFont derived = font;
    derived.setPixelSize(static_cast<int>(grown));
    ApplyBold(derived, bold);
    ApplyFaceName(derived, faceName);
    return derived;
}

void FontSubstitutionsChanged()
{
    // The font database tells of added fonts, but not of substitutions.
    ++g_fontGeneration;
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
    // Every text layout asks for the units of its font, and a window uses
    // only a few fonts, so the last ones are kept. What a request resolves
    // to is part of the key: a font registered later, or another screen
    // resolution for a size in points, gives other units. Fonts are kept by
    // their description only: a kept QFont would hold its font engine past
    // the application's end.
    struct CKept
    {
        CFontRequest Request;
        CDialogUnits Units;
    };
    constexpr size_t kMaxKept = 32;
    thread_local std::vector<CKept> kept;
    const CFontRequest request(font);
    for (const CKept& entry : kept) {
        if (entry.Request == request)
            return entry.Units;
    }

    static const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    const int width = (metrics.horizontalAdvance(kAlphabet) / 26 + 1) / 2;
    const int height = WindowsCharacterHeight(font).value_or(metrics.ascent() + metrics.descent());
    const CDialogUnits units(width, height);
    if (kept.size() >= kMaxKept)
        kept.clear();
    kept.push_back(CKept{request, units});
    return units;
}

int FontLineHeight(const QFont& font)
{
    return DialogUnitsForFont(font).BaseHeight();
}
