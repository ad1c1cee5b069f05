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

// Lets the desktop open the link (a URL or a file) with its usual program,
// never through a shell. False for an empty or unusable text, or when no
// program could be started.
bool OpenLink(const QString& text);
