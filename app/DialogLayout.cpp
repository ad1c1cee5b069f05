/*
 * Converts template measures in dialog units to pixels. ApplyDialogTemplate derives the units from
 * the same font it sets on the dialog, so the dialog's size and its controls scale together.
 */
#include "app/DialogLayout.h"

#include "platform/FontTable.h"
#include "resources/DefaultFont.h"

#include <QWidget>

QFont TesterDialogFont()
{
    RegisterFonts();
    return MakeDialogFont(QStringLiteral("MS Shell Dlg"), 8.0f);
}

QRect DialogRectToPixels(const CDialogUnits& units, int x, int y, int width, int height)
{
    return QRect(units.Map(QPoint(x, y)), DialogSizeToPixels(units, width, height));
}

QSize DialogSizeToPixels(const CDialogUnits& units, int width, int height)
{
    // Map works on points, so the width travels as x and the height as y.
    const QPoint size = units.Map(QPoint(width, height));
    return QSize(size.x(), size.y());
}

CDialogUnits ApplyDialogTemplate(QWidget& dialog, int width, int height)
{
    const QFont font = TesterDialogFont();
    dialog.setFont(font);
    const CDialogUnits units = DialogUnitsForFont(font);
    dialog.setFixedSize(DialogSizeToPixels(units, width, height));
    return units;
}
