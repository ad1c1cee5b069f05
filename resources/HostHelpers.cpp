#include "resources/HostHelpers.h"

#include "loader/Colors.h"
#include "platform/Settings.h"

#include <QDesktopServices>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{

// Face names of the add-on's platform hold at most 31 characters.
constexpr qsizetype kMaxFaceNameLength = 31;

template <typename Real>
int RoundReal(Real x)
{
    if (std::isnan(x))
        return 0;
    constexpr Real kMax = static_cast<Real>(std::numeric_limits<int>::max());
    constexpr Real kMin = static_cast<Real>(std::numeric_limits<int>::min());
    if (x >= kMax)
        return std::numeric_limits<int>::max();
    if (x <= kMin)
        return std::numeric_limits<int>::min();
    const Real whole = std::trunc(x);
    const int result = static_cast<int>(whole);
    return (x - whole) > static_cast<Real>(0.5) ? result + 1 : result;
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

// The screen that shares the largest area with the rectangle, or, when none
// does, the one closest to it; an empty rectangle is taken as its corner.
const QScreen* NearestScreen(const QRect& rect)
{
    if (qGuiApp == nullptr)
        return nullptr;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (const QScreen* screen : screens)
    {
        const QRect common = screen->geometry().intersected(rect);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > bestArea)
        {
            best = screen;
            bestArea = area;
        }
    }
    if (best != nullptr)
        return best;

    const QPoint corner = rect.topLeft();
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QScreen* screen : screens)
    {
        const QRect g = screen->geometry();
        const qint64 dx = corner.x() < g.left() ? g.left() - corner.x() : (corner.x() > g.right() ? corner.x() - g.right() : 0);
        const qint64 dy = corner.y() < g.top() ? g.top() - corner.y() : (corner.y() > g.bottom() ? corner.y() - g.bottom() : 0);
        const qint64 distance = dx * dx + dy * dy;
        if (distance < bestDistance)
        {
            best = screen;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

quint32 HashMessengerUserName(const QString& name)
{
    quint32 hash = 0;
    for (const QChar unit : name)
    {
        quint32 c = unit.unicode();
        // Only A to Z change, as lower-casing in the "C" locale does.
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        hash = hash * 101u + c;
    }
    return hash;
}

quint32 ComputeMessengerUserKey()
{
    CSettingsKey key;
    if (!key.Open(ESettingsScope::CurrentUser, QStringLiteral("Software\\Brannock\\Quillmate")))
        return 0;
    const std::optional<QString> user = key.ReadString(QStringLiteral("DefaultUser"));
    if (!user || user->isEmpty())
        return 0;
    return HashMessengerUserName(*user);
}

int RoundToInt(double x)
{
    return RoundReal(x);
}

int RoundFloatToInt(float x)
{
    return RoundReal(x);
}

int ScaleInt(int n, float factor)
{
    return RoundFloatToInt(static_cast<float>(n) * factor);
}

int ScaleUInt(quint32 n, float factor)
{
    return RoundFloatToInt(static_cast<float>(n) * factor);
}

int ScreenLogicalDpiY()
{
    if (qGuiApp == nullptr)
        return 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 0;
}

int PointsToFontHeight(float points, int dpi)
{
    return -RoundFloatToInt(static_cast<float>(dpi) * points / 72.0f);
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

void GetMonitorAreasForRect(const QRect& rect, QRect* workArea, QRect* monitorArea)
{
    const QScreen* screen = NearestScreen(rect);
    if (workArea != nullptr)
        *workArea = screen != nullptr ? screen->availableGeometry() : QRect();
    if (monitorArea != nullptr)
        *monitorArea = screen != nullptr ? screen->geometry() : QRect();
}

void GetMonitorAreasForPoint(const QPoint& point, QRect* workArea, QRect* monitorArea)
{
    GetMonitorAreasForRect(QRect(point, QSize(1, 1)), workArea, monitorArea);
}

void GetMonitorAreasForWindow(const QWidget* window, QRect* workArea, QRect* monitorArea)
{
    QRect rect;
    if (window != nullptr)
        rect = window->isWindow() ? window->frameGeometry() : QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    GetMonitorAreasForRect(rect, workArea, monitorArea);
}

quint32 RandomInRange(quint32 a, quint32 b)
{
    if (a > b)
        std::swap(a, b);
    const quint32 value = QRandomGenerator::system()->generate();
    if (value >= a && value <= b)
        return value;
    // The whole range (0 to the maximum) always takes the branch above, so
    // the span below never wraps to zero.
    return a + value % (b - a + 1u);
}

QImage FlattenImageOnColour(const QImage& image, quint32 colorRef)
{
    if (image.isNull())
        return {};
    QImage flat(image.size(), QImage::Format_ARGB32);
    if (flat.isNull())
        return {};
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    flat.fill(QColor::fromRgba(ColorRefToArgb(colorRef, 255)));
    QPainter painter(&flat);
    if (!painter.isActive())
        return {};
    painter.drawImage(QPoint(0, 0), image);
    painter.end();
    return flat;
}

bool OpenLink(const QString& text)
{
    // The add-on's platform first looked up the browser's command line in its
    // registry; the desktop's own URL handling takes that part here.
    if (text.trimmed().isEmpty())
        return false;
    const QUrl url = QUrl::fromUserInput(text);
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}
