#pragma once

// The Qt widgets of the edit and the rich edit control. They add to Qt's
// line edit, plain text edit and text edit what the platform's edit boxes
// do in a dialog and Qt's widgets do not: Enter is left to the window
// unless a multi-line box wants it, digits-only boxes refuse other text
// from the keyboard, the clipboard and drops, a box that hides its
// selection shows none while it does not have the focus, drops are taken
// only by boxes that accept files.

#include "controls/EditCommon.h"
#include "controls/InterfaceControl.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <optional>

// How an edit widget behaves, from its control's definition.
struct CEditBehaviour
{
    bool Multiline = false;
    // Enter makes a new line (multi-line boxes only); otherwise Enter goes
    // to the window, which presses its default button.
    bool WantReturn = false;
    bool NumbersOnly = false;
    // Drops are taken (`AcceptFiles`); otherwise refused.
    bool AcceptDrops = false;
    // The selection shows only while the box has the focus.
    bool HideSelection = true;
};

// How a box of an edit or rich edit definition behaves; both records name
// these fields alike.
template <class TInfo>
CEditBehaviour EditBehaviourOf(const TInfo& info)
{
    CEditBehaviour behaviour;
    behaviour.Multiline = info.Multiline;
    behaviour.WantReturn = info.WantReturn;
    behaviour.NumbersOnly = info.NumbersOnly;
    behaviour.AcceptDrops = info.AcceptFiles;
    behaviour.HideSelection = info.HideSelection;
    return behaviour;
}

// Whether a key press is Enter (either key) and the box leaves it to the window.
bool EditLeavesEnterToWindow(const CEditBehaviour& behaviour, const QKeyEvent& event);
// Whether a digits-only box refuses what a key press would type. Keys
// without text, control characters (Backspace, Tab, Enter) and shortcuts
// pass.
bool EditRefusesTypedText(const CEditBehaviour& behaviour, const QKeyEvent& event);

// The single-line box. Digits-only is a validator, which Qt's line edit
// applies to typing, pasting and dropping alike.
class CEditLineWidget : public QLineEdit
{
public:
    CEditLineWidget(const CEditBehaviour& behaviour, QWidget* parent);
    const CEditBehaviour& Behaviour() const { return m_behaviour; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CEditBehaviour m_behaviour;
    // The selection hidden while the box lost the focus: start and length
    // (a negative length puts the cursor at the start); start -1 means none.
    int m_hiddenStart = -1;
    int m_hiddenLength = 0;
};

// The multi-line boxes, on Qt's plain text edit and text edit alike.
template <class TBase>
class CEditTextWidget : public TBase
{
public:
    CEditTextWidget(const CEditBehaviour& behaviour, QWidget* parent) : TBase(parent), m_behaviour(behaviour)
    {
        this->setAcceptDrops(behaviour.AcceptDrops);
        this->viewport()->setAcceptDrops(behaviour.AcceptDrops);
        // As in a dialog, Tab moves on to the next control.
        this->setTabChangesFocus(true);
        // The margins around the viewport show the box's background.
        this->setAutoFillBackground(true);
        this->setBackgroundRole(QPalette::Base);
    }
    const CEditBehaviour& Behaviour() const { return m_behaviour; }

    // Moves the text `left` pixels to the right of the box's client edge.
    // The style keeps the custom frame's band clear, scroll bars and all.
    void SetLeftIndent(int left) { this->setViewportMargins(left, 0, 0, 0); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (EditLeavesEnterToWindow(m_behaviour, *event)) {
            event->ignore();
            return;
        }
        if (EditRefusesTypedText(m_behaviour, *event)) {
            event->accept();
            return;
        }
        TBase::keyPressEvent(event);
    }
    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        return TBase::canInsertFromMimeData(source) && Admits(source);
    }
    void insertFromMimeData(const QMimeData* source) override
    {
        if (Admits(source))
            TBase::insertFromMimeData(source);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        if (m_hidden) {
            this->setTextCursor(*m_hidden);
            m_hidden.reset();
        }
        TBase::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        TBase::focusOutEvent(event);
        // A context menu takes the focus for a moment and needs the
        // selection for its Copy.
        QTextCursor cursor = this->textCursor();
        if (m_behaviour.HideSelection && event->reason() != Qt::PopupFocusReason && cursor.hasSelection()) {
            m_hidden = cursor;
            cursor.clearSelection();
            this->setTextCursor(cursor);
        }
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (m_behaviour.AcceptDrops)
            TBase::dragEnterEvent(event);
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (m_behaviour.AcceptDrops)
            TBase::dragMoveEvent(event);
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        if (m_behaviour.AcceptDrops)
            TBase::dropEvent(event);
        else
            event->ignore();
    }

private:
    // A digits-only box takes pasted or dropped text only when it is all
    // digits; line breaks between them are kept.
    bool Admits(const QMimeData* source) const
    {
        if (!m_behaviour.NumbersOnly)
            return true;
        if (source == nullptr || !source->hasText())
            return false;
        QString text = source->text();
        text.remove(u'\r');
        text.remove(u'\n');
        return IsEditDigits(text);
    }

    CEditBehaviour m_behaviour;
    std::optional<QTextCursor> m_hidden;
};

using CEditPlainWidget = CEditTextWidget<QPlainTextEdit>;

using CEditRichWidget = CEditTextWidget<QTextEdit>;

// Qt's horizontal alignment for an `Align` value (left, centre, right).
Qt::Alignment EditHorizontalAlignment(int align);
// Applies the settings the multi-line boxes share: horizontal alignment of
// every paragraph, and a read-only box whose text stays selectable with
// the mouse and the keyboard, as the platform's read-only boxes are.
void ConfigureEditText(QPlainTextEdit& edit, int align, bool readOnly);
void ConfigureEditText(QTextEdit& edit, int align, bool readOnly);
