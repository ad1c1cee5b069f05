#include "resources/HostHelpers.h"

#include "platform/ColorMath.h"
#include "platform/Settings.h"

#include <QDesktopServices>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{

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

QImage FlattenImageOnColour(const QImage& image, CColorRef colorRef)
{
    if (image.isNull())
        return {};
    QImage flat(image.size(), QImage::Format_ARGB32);
    if (flat.isNull())
        return {};
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    flat.fill(ToQColor(ColorRefToArgb(colorRef, 255)));
    QPainter painter(&flat);
    if (!painter.isActive())
        return {};
    painter.drawImage(QPoint(0, 0), image);
    painter.end();
    return flat;
}

namespace {

// Whether a parameter of a mail address names a file to attach. Some mail
// programs attach the local file that such a parameter names, so a link
// of an interface file could hand a user's files to anyone.
bool IsAttachmentParameter(const QString& parameter)
{
    const QString name = QUrl::fromPercentEncoding(parameter.section(u'=', 0, 0).toUtf8()).trimmed();
    return name.compare(QLatin1String("attach"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("attachment"), Qt::CaseInsensitive) == 0;
}

// The mail address without its attachment parameters; the others stay as
// they were written.
QUrl WithoutAttachments(const QUrl& url)
{
    if (!url.hasQuery())
        return url;
    QStringList kept;
    for (const QString& parameter : url.query(QUrl::FullyEncoded).split(u'&')) {
        if (!IsAttachmentParameter(parameter))
            kept << parameter;
    }
    QUrl result = url;
    result.setQuery(kept.isEmpty() ? QString() : kept.join(u'&'));
    return result;
}

} // namespace

COpenLinkResult CheckLinkAddress(const QString& text)
{
    COpenLinkResult result;
    result.Outcome = ELinkOpening::Refused;
    const QString address = text.trimmed();
    if (address.isEmpty()) {
        result.Reason = QStringLiteral("the link has no address");
        return result;
    }
    // A line break or another control character has no place in an address
    // an author meant to write; the desktop would read it some other way.
    for (const QChar c : address) {
        if (c.category() == QChar::Other_Control) {
            result.Reason = QStringLiteral("it is not a web or mail address");
            return result;
        }
    }
    static const QRegularExpression schemePattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):"));
    const QString scheme = schemePattern.match(address).captured(1).toLower();
    QUrl url;
    if (scheme == u"http" || scheme == u"https" || scheme == u"mailto") {
        url = QUrl(address, QUrl::TolerantMode);
    } else if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        // The platform's shell opened a bare "www." host as a web address.
        url = QUrl(QStringLiteral("http://") + address, QUrl::TolerantMode);
    } else {
        result.Reason = QStringLiteral("only web and mail addresses are opened");
        return result;
    }
    const QString parsedScheme = url.scheme().toLower();
    if (!url.isValid()) {
        result.Reason = QStringLiteral("it is not a valid address");
        return result;
    }
    if (parsedScheme == u"mailto") {
        if (url.path().trimmed().isEmpty()) {
            result.Reason = QStringLiteral("the mail address names no recipient");
            return result;
        }
        url = WithoutAttachments(url);
    } else if (parsedScheme == u"http" || parsedScheme == u"https") {
        if (url.host().isEmpty()) {
            result.Reason = QStringLiteral("the web address names no host");
            return result;
        }
    } else {
        result.Reason = QStringLiteral("only web and mail addresses are opened");
        return result;
    }
    result.Outcome = ELinkOpening::Opened;
    result.Url = url;
    return result;
}

COpenLinkResult OpenLink(const QString& text)
{
    // The add-on's platform first looked up the browser's command line in its
    // registry; the desktop's own URL handling takes that part here. Only
    // addresses that CheckLinkAddress accepts reach it, so that a link in an
    // interface file cannot run a launcher, a script or a local file.
    COpenLinkResult result = CheckLinkAddress(text);
    if (result.Outcome != ELinkOpening::Opened)
        return result;
    if (!QDesktopServices::openUrl(result.Url)) {
        result.Outcome = ELinkOpening::Failed;
        result.Reason = QStringLiteral("the desktop could not open it");
    }
    return result;
}
