#pragma once

// Placement of the tester's own dialogs, which are laid out in dialog units
// of their font ("MS Shell Dlg" at 8 points) like the templates they copy.

#include "definitions/Placement.h"

#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

// "MS Shell Dlg" at 8 points; the dialog fonts are registered first, so
// the face maps onto Tahoma where it is installed.
QFont TesterDialogFont();

// A template rectangle in dialog units, in pixels. Position and size are
// converted separately, as the platform does when it builds a dialog from
// its template.
QRect DialogRectToPixels(const CDialogUnits& units, int x, int y, int width, int height);
QSize DialogSizeToPixels(const CDialogUnits& units, int width, int height);

// Gives the widget its font and fixed client size from the template and
// returns the dialog units to place its controls with.
CDialogUnits ApplyDialogTemplate(QWidget& dialog, int width, int height);
