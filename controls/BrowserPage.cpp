#include "controls/BrowserPage.h"

#include "controls/BrowserFindBar.h"
#include "controls/BrowserInfo.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

namespace {

// The colour the frame is drawn in without a border. The page then fills
// the whole widget and covers it.
constexpr QRgb kNoBorderFrame = qRgb(248, 248, 248);

} // namespace

CBrowserPage::CBrowserPage(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    // The page is no drop target: a dropped address or file opens nothing.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    clear();
}

QString CBrowserPage::Address() const
{
    return CBrowserDefinition::kBlankAddress;
}

QVariant CBrowserPage::loadResource(int /*type*/, const QUrl& /*name*/)
{
    // An empty value rather than none: the document reads a local file by
    // itself when its view answers with no value at all.
    return QVariant(QByteArray());
}

void CBrowserPage::doSetSource(const QUrl& /*name*/, QTextDocument::ResourceType /*type*/) {}

bool CBrowserPage::FindText(const QString& text, bool backward)
{
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = document()->find(text, textCursor(), flags);
    if (found.isNull()) {
        // Once past the last match the search starts over from the other end.
        QTextCursor from(document());
        if (backward)
            from.movePosition(QTextCursor::End);
        found = document()->find(text, from, flags);
    }
    if (found.isNull())
        return false;
    setTextCursor(found);
    return true;
}

bool CBrowserPage::IsOverSelection(QPoint viewportPoint) const
{
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return false;
    const QPointF documentPoint =
        QPointF(viewportPoint) + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // An exact hit names the character under the point, or -1 off the text.
    const int position = document()->documentLayout()->hitTest(documentPoint, Qt::ExactHit);
    return position >= selection.selectionStart() && position < selection.selectionEnd();
}

void CBrowserPage::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu asked for with the keyboard belongs to the selection, if any.
    const bool overSelection = event->reason() == QContextMenuEvent::Mouse ? IsOverSelection(event->pos())
                                                                           : textCursor().hasSelection();
    event->accept();
    if (!overSelection)
        return;
    const QPoint documentPoint = event->pos() + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QMenu* menu = createStandardContextMenu(documentPoint);
    if (menu == nullptr)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

CBrowserView::CBrowserView(QWidget* parent) : QWidget(parent)
{
    m_page = new CBrowserPage(this);
    m_findBar = new CBrowserFindBar(*m_page, this);
    m_findBar->hide();
    setFocusProxy(m_page);
    connect(m_findBar, &CBrowserFindBar::CloseRequested, this, &CBrowserView::CloseFindBar);
    LayOut();
}

void CBrowserView::SetBorder(bool hasBorder, CArgb color)
{
    m_hasBorder = hasBorder;
    m_borderColor = color;
    LayOut();
    update();
}

QColor CBrowserView::FrameColor() const
{
    // The add-on draws the frame with a pen of the platform's plain colours,
    // which have no alpha: a border colour is drawn opaque whatever its alpha.
    return m_hasBorder ? ToQColor(m_borderColor.WithAlpha(0xFF)) : QColor(kNoBorderFrame);
}

void CBrowserView::OpenFindBar()
{
    m_findBar->show();
    LayOut();
    m_findBar->Field()->setFocus(Qt::ShortcutFocusReason);
    m_findBar->Field()->selectAll();
}

void CBrowserView::CloseFindBar()
{
    const bool hadFocus = m_findBar->isAncestorOf(QApplication::focusWidget());
    m_findBar->hide();
    LayOut();
    if (hadFocus)
        m_page->setFocus(Qt::OtherFocusReason);
}

void CBrowserView::LayOut()
{
    QRect inner = rect();
    if (m_hasBorder)
        inner.adjust(1, 1, -1, -1);
    if (!m_findBar->isHidden()) {
        const int height = std::min(m_findBar->sizeHint().height(), std::max(0, inner.height()));
        m_findBar->setGeometry(inner.left(), inner.bottom() + 1 - height, inner.width(), height);
        inner.setBottom(inner.bottom() - height);
    }
    m_page->setGeometry(inner);
}

void CBrowserView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(QPen(FrameColor(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CBrowserView::resizeEvent(QResizeEvent* /*event*/)
{
    LayOut();
}
