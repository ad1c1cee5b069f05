/*
 * Runs the text search of a page from a small row of widgets. The buttons and the Enter key all
 * end in Find, which hands the field's text to the page and passes the outcome to ShowFound. That
 * method keeps the not-found flag and the field's tint in step. Closing is only requested by
 * signal, so the owner has to hide the bar.
 */
#include "controls/BrowserFindBar.h"

#include "controls/BrowserPage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The field's background while its text is not in the page.
const QColor kNotFoundBackground(255, 220, 220);

QToolButton* MakeButton(const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

} // namespace

CBrowserFindBar::CBrowserFindBar(CBrowserPage& page, QWidget* parent) : QWidget(parent), m_page(page)
{
    // Child widgets do not fill their background by default, so the parent would show through
    // between the buttons.
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(QStringLiteral("Find"));
    layout->addWidget(m_field, 1);
    QToolButton* next = MakeButton(QStringLiteral("Next"), this);
    QToolButton* previous = MakeButton(QStringLiteral("Previous"), this);
    QToolButton* close = MakeButton(QStringLiteral("Close"), this);
    layout->addWidget(next);
    layout->addWidget(previous);
    layout->addWidget(close);
    connect(next, &QToolButton::clicked, this, [this]() { FindNext(); });
    connect(previous, &QToolButton::clicked, this, [this]() { FindPrevious(); });
    connect(close, &QToolButton::clicked, this, &CBrowserFindBar::CloseRequested);
    // Typing only clears the tint of the previous search and starts no new one. textEdited reports
    // edits by the user, not text set by code.
    connect(m_field, &QLineEdit::textEdited, this, [this]() { ShowFound(true); });
    m_field->installEventFilter(this);
}

bool CBrowserFindBar::FindNext()
{
    return Find(false);
}

bool CBrowserFindBar::FindPrevious()
{
    return Find(true);
}

bool CBrowserFindBar::Find(bool backward)
{
    const bool found = m_page.FindText(m_field->text(), backward);
    // The page answers false for an empty text, so without the second test an empty field would be
    // tinted. The result below is still false in that case.
    ShowFound(found || m_field->text().isEmpty());
    return found;
}

void CBrowserFindBar::ShowFound(bool found)
{
    m_notFound = !found;
    QPalette colours = m_field->palette();
    // The normal colour comes from the bar's own palette, because the field's palette may already
    // hold the tint.
    colours.setColor(QPalette::Base, found ? palette().color(QPalette::Base) : kNotFoundBackground);
    m_field->setPalette(colours);
}

bool CBrowserFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The key is consumed whether or not a match was found.
            Find((key.modifiers() & Qt::ShiftModifier) != 0);
            return true;
        case Qt::Key_Escape:
            emit CloseRequested();
            return true;
        default:
            break;
        }
    }
    // Other keys must go on to the field, or nothing could be typed.
    return QWidget::eventFilter(watched, event);
}
