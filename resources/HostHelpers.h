#pragma once

// Process-wide values taken from the messenger's host and the small shared
// helpers of the window engine, the elements and the controls: rounding and
// scaling of coordinates, font heights and derived fonts, monitor areas, a
// bounded random number, flattening a picture onto a colour and opening a
// link. None of them shows a message; failures are results.

#include "platform/ColorMath.h"
#include "platform/FontMetrics.h"
#include "platform/Rounding.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <optional>

class QWidget;

// The messenger user key: a hash of the current user's `DefaultUser` value
// under "Software\Brannock\Quillmate"; 0 when there is no such key or value.
quint32 ComputeMessengerUserKey();
// The hash itself: h = h * 101 + code unit (A to Z lowered), wrapping at 32 bits.
quint32 HashMessengerUserName(const QString& name);

// The work area and the whole rectangle of the screen nearest to a
// rectangle, a point or a widget (in global coordinates; a null widget counts
// as an empty rectangle). Either destination may be null. Both become empty
// rectangles when there is no screen.
void GetMonitorAreasForRect(const QRect& rect, QRect* workArea, QRect* monitorArea);
void GetMonitorAreasForPoint(const QPoint& point, QRect* workArea, QRect* monitorArea);
void GetMonitorAreasForWindow(const QWidget* window, QRect* workArea, QRect* monitorArea);

// A value from the system's cryptographic generator in a..b (both
// included). A value already in range is returned as is, others are folded
// into it. When a is above b the two are swapped.
quint32 RandomInRange(quint32 a, quint32 b);

// The picture drawn over an opaque colour (given as a colour reference), as
// an opaque Format_ARGB32 picture with the picture's resolution; a null
// picture for a null picture.
QImage FlattenImageOnColour(const QImage& image, CColorRef colorRef);

// What OpenLink did with a link text.
enum class ELinkOpening
{
    // The desktop took the address.
    Opened,
    // The text is not an address that may be opened; nothing was started.
    Refused,
    // The address may be opened, but the desktop could not open it.
    Failed,
};

struct COpenLinkResult
{
    ELinkOpening Outcome = ELinkOpening::Refused;
    // The address handed (or to be handed) to the desktop; empty when refused.
    QUrl Url;
    // Why the link was refused or failed, to end a sentence with ("only web
    // and mail addresses are opened"); empty when it was opened.
    QString Reason;

    bool IsOpened() const { return Outcome == ELinkOpening::Opened; }
};

// The address a link text stands for, when it may be opened: an http, https
// or mailto address (the scheme ignoring case), or a bare host starting
// with "www.", which becomes an http address. A mail address loses its
// "attach" and "attachment" parameters (names ignoring case), with which
// some mail programs would attach a local file. Anything else (another
// scheme such as file: or javascript:, a local path, a word, an empty text,
// a text with control characters, a web address without host or a mail
// address without recipient) is refused: the result is then Refused with
// the reason. Nothing is started.
COpenLinkResult CheckLinkAddress(const QString& text);

// Lets the desktop open the link with its usual program, never through a
// shell, when CheckLinkAddress accepts it: web and mail addresses only, so
// that no text of an interface file can start a local program or open a
// local file.
COpenLinkResult OpenLink(const QString& text);
