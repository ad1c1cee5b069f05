/*
 * Implements the single-line edit box and the rules and settings the multi-line boxes share. Key
 * presses are first tested against the box's CEditBehaviour and reach Qt's own handling only if
 * the box wants them. The single-line box saves its selection when it loses the focus and puts it
 * back when the focus returns.
 */
#include "controls/EditWidgets.h"

#include "elements/InterfaceTextElmt.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextDocument>
#include <QTextOption>

bool EditLeavesEnterToWindow(const CEditBehaviour& behaviour, const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // Both flags are needed: a single-line box with WantReturn still leaves Enter to the window.
    return !(behaviour.Multiline && behaviour.WantReturn);
}

bool EditRefusesTypedText(const CEditBehaviour& behaviour, const QKeyEvent& event)
{
    if (!behaviour.NumbersOnly)
        return false;
    // Shortcuts (Ctrl+V, Ctrl+A ...) are commands, not typing; what they
    // insert is checked where it is inserted.
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return false;
    // Keys such as the arrows have no text, so the loop finds nothing to refuse.
    const QString text = event.text();
    // One unwanted character refuses the whole key press. The range test admits only 0 to 9, not
    // the digits of other scripts.
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control && (c < u'0' || c > u'9'))
            return true;
    }
    return false;
}

CEditLineWidget::CEditLineWidget(const CEditBehaviour& behaviour, QWidget* parent)
    : QLineEdit(parent), m_behaviour(behaviour)
{
    setAcceptDrops(behaviour.AcceptDrops);
    // The pattern also matches an empty text, so the box can be cleared. The box owns the
    // validator as its parent.
    if (behaviour.NumbersOnly)
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

void CEditLineWidget::keyPressEvent(QKeyEvent* event)
{
    if (EditLeavesEnterToWindow(m_behaviour, *event)) {
        // An ignored key event goes on to the parent widget.
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CEditLineWidget::focusInEvent(QFocusEvent* event)
{
    // The selection is restored before Qt handles the event: on focus by Tab, Qt's line edit
    // selects the whole text if nothing is selected yet.
    if (m_hiddenStart >= 0) {
        // A negative length selects backwards from its starting point, so that point must be the
        // selection's end. Start 2 and length -3 become setSelection(5, -3), which selects 2 to 5
        // with the cursor at 2.
        if (m_hiddenLength < 0)
            setSelection(m_hiddenStart - m_hiddenLength, m_hiddenLength);
        else
            setSelection(m_hiddenStart, m_hiddenLength);
        m_hiddenStart = -1;
    }
    QLineEdit::focusInEvent(event);
}

void CEditLineWidget::focusOutEvent(QFocusEvent* event)
{
    // Qt's line edit drops its selection when it loses the focus; the
    // platform's edit box keeps it, and shows it too unless it hides its
    // selection. A context menu takes the focus for a moment and needs the
    // selection for its Copy, so it leaves the selection alone.
    int start = -1;
    int length = 0;
    // Read before the base class runs, since that may drop the selection. A cursor at the start
    // means it was made backwards, which the negative length records.
    if (hasSelectedText()) {
        start = selectionStart();
        length = selectionLength();
        if (cursorPosition() == start)
            length = -length;
    }
    QLineEdit::focusOutEvent(event);
    if (start < 0 || event->reason() == Qt::PopupFocusReason)
        return;
    if (m_behaviour.HideSelection) {
        m_hiddenStart = start;
        m_hiddenLength = length;
        deselect();
    } else if (!hasSelectedText()) {
        // Uses the same conversion as focusInEvent, so that the cursor returns to its end of the
        // selection.
        setSelection(length < 0 ? start - length : start, length);
    }
}

void CEditLineWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_behaviour.AcceptDrops)
        QLineEdit::dragEnterEvent(event);
    else
        event->ignore();
}

void CEditLineWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_behaviour.AcceptDrops)
        QLineEdit::dragMoveEvent(event);
    else
        event->ignore();
}

void CEditLineWidget::dropEvent(QDropEvent* event)
{
    if (m_behaviour.AcceptDrops)
        QLineEdit::dropEvent(event);
    else
        event->ignore();
}

Qt::Alignment EditHorizontalAlignment(int align)
{
    switch (align) {
    case CInterfaceTextElmt::kAlignCenter:
        return Qt::AlignHCenter;
    case CInterfaceTextElmt::kAlignRight:
        return Qt::AlignRight;
    // Any value other than centre or right, unknown ones included, aligns left.
    default:
        return Qt::AlignLeft;
    }
}

namespace {

// A template, because the common base of Qt's two text edits has neither a document nor a
// read-only setting.
template <class TEdit>
void ConfigureEditTextImpl(TEdit& edit, int align, bool readOnly)
{
    // Starts from the document's present option so that its other settings, such as wrapping, are
    // kept.
    QTextOption option = edit.document()->defaultTextOption();
    option.setAlignment(EditHorizontalAlignment(align));
    edit.document()->setDefaultTextOption(option);
    // Must come before the interaction flags: setReadOnly sets those itself and would overwrite
    // them.
    edit.setReadOnly(readOnly);
    if (readOnly)
        edit.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

} // namespace

void ConfigureEditText(QPlainTextEdit& edit, int align, bool readOnly)
{
    ConfigureEditTextImpl(edit, align, readOnly);
}

void ConfigureEditText(QTextEdit& edit, int align, bool readOnly)
{
    ConfigureEditTextImpl(edit, align, readOnly);
}
