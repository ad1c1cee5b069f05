#include "app/AboutDlg.h"

#include "app/AppIcon.h"
#include "app/DialogLayout.h"

#include <QLabel>
#include <QPushButton>

namespace {

QLabel* AddText(QWidget* parent, const CDialogUnits& units, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The texts end before the OK button's column.
    label->setGeometry(DialogRectToPixels(units, x, y, 130, 8));
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Tessary..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const CDialogUnits units = ApplyDialogTemplate(*this, 235, 42);

    // An icon static takes the icon's own size (32 pixels) at its position.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(TessaryAppIcon().pixmap(32, 32));
    icon->setGeometry(QRect(units.Map(QPoint(11, 8)), QSize(32, 32)));

    AddText(this, units, QStringLiteral("Quillmate - Tessary"), 40, 8);
    AddText(this, units, QStringLiteral("Created by Brannock"), 40, 23);
    // The build's version, the one tessary-cli --version and the package
    // show, stands above the OK button where the texts leave room.
    QLabel* version = AddText(this, units, QStringLiteral("Version " TESSARY_VERSION), 178, 8);
    version->setObjectName(QStringLiteral("version"));
    version->setGeometry(DialogRectToPixels(units, 178, 8, 50, 8));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(DialogRectToPixels(units, 178, 19, 50, 16));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
