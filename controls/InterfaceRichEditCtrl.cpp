#include "controls/InterfaceRichEditCtrl.h"

#include "controls/EditCommon.h"
#include "controls/EditWidgets.h"
#include "platform/RtfReader.h"
#include "platform/SurfaceLimits.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr CColorRef kNoColor{0xFFFFFFFFu};

// How the box behaves. The style bit of `NumbersOnly` keeps a rich edit's
// scroll bars visible, as `AlwaysShowScrollBars` does, and filters nothing:
// a rich edit takes every character.
CEditBehaviour RichEditBehaviour(const CRichEditDefinition::CRichEditInfo& info)
{
    CEditBehaviour behaviour = EditBehaviourOf(info);
    behaviour.NumbersOnly = false;
    return behaviour;
}

// Sets the default text as the box's first content, and nothing more: an
// emptied box is blank, as the add-on's is. In rich text mode a text in
// rich text format ("{\rtf...") shows formatted, as the platform's rich
// edit shows it, with as much of its content as the box's text limit
// holds; every other text, and a malformed one, shows as written (the
// reader has cut those to the limit).
void SetDefaultText(QTextEdit& edit, const QString& text, bool richTextMode)
{
    if (richTextMode) {
        QTextCursor cursor(edit.document());
        SetRichEditText(*edit.document(), text, cursor.charFormat(), cursor.blockFormat(), nullptr,
                        kEditMaxDefaultTextLength);
    } else {
        edit.setPlainText(text);
    }
}

} // namespace

bool CInterfaceRichEditCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CRichEditInfo::kKind)
        return false;
    m_info = static_cast<const CRichEditInfo&>(info);
    CompleteDefinition(m_info);
    return true;
}

QWidget* CInterfaceRichEditCtrl::CreateWidget(QWidget* parent)
{
    // Qt's text edit cannot hide its characters, so a password box is a
    // single-line box that shows dots instead: a password must never show
    // in clear, and it never needs more than one line.
    CEditBehaviour behaviour = RichEditBehaviour(m_info);
    if (m_info.IsPassword) {
        behaviour.Multiline = false;
        return new CEditLineWidget(behaviour, parent);
    }
    return new CEditRichWidget(behaviour, parent);
}

quint32 CInterfaceRichEditCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleGroup | kStyleTabStop;
}

quint32 CInterfaceRichEditCtrl::GetExStyle(IControlHost& /*window*/)
{
    return m_info.HasBorder ? kExStyleClientEdge : 0u;
}

int CInterfaceRichEditCtrl::Initialize()
{
    // The rich edit always paints itself normally, never through a buffer.
    m_info.DwmAnimations = true;
    m_leftMargin = std::clamp(m_info.LeftIdent, 0, kMaxSurfaceSide);
    if (auto* line = dynamic_cast<CEditLineWidget*>(Widget()))
        return InitializePassword(*line);
    auto* edit = dynamic_cast<CEditRichWidget*>(Widget());
    if (edit == nullptr)
        return -1;
    // Rich text mode takes formatted text from the clipboard and drops;
    // plain text mode keeps only the characters.
    edit->setAcceptRichText(m_info.RichTextMode);
    if (m_info.BackgroundColor != kNoColor) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, ToQColor(ColorRefToArgb(m_info.BackgroundColor)));
        edit->setPalette(palette);
    }
    ConfigureEditText(*edit, m_info.Align, m_info.ReadOnly);
    // The text starts right at the left margin, as in the platform's box.
    edit->document()->setDocumentMargin(0);
    if (!m_info.DefaultText.isEmpty())
        SetDefaultText(*edit, m_info.DefaultText, m_info.RichTextMode);

    if (m_info.Multiline) {
        // A multi-line box always has a vertical scroll bar, shown when the
        // text is longer than the box, or at all times when asked; the
        // style bit that asks for it is also that of `NumbersOnly`.
        const Qt::ScrollBarPolicy shown = m_info.AlwaysShowScrollBars || m_info.NumbersOnly
                                              ? Qt::ScrollBarAlwaysOn
                                              : Qt::ScrollBarAsNeeded;
        edit->setVerticalScrollBarPolicy(shown);
        edit->setHorizontalScrollBarPolicy(m_info.HorizontalScroll ? shown : Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode(m_info.HorizontalScroll ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    } else {
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode(QTextEdit::NoWrap);
    }
    SetFrame(m_info.BorderColor, CFrameInsets{2, 2, -2, -1});
    AdoptFrame();
    edit->SetMargins(EditFrameMargins(*this), m_leftMargin);
    return 0;
}

int CInterfaceRichEditCtrl::InitializePassword(CEditLineWidget& line)
{
    line.setEchoMode(QLineEdit::Password);
    line.setAlignment(EditHorizontalAlignment(m_info.Align) | Qt::AlignTop);
    line.setReadOnly(m_info.ReadOnly);
    if (m_info.BackgroundColor != kNoColor) {
        QPalette palette = line.palette();
        palette.setColor(QPalette::Base, ToQColor(ColorRefToArgb(m_info.BackgroundColor)));
        line.setPalette(palette);
    }
    // The default text is the box's first content, hidden like any other;
    // it is no placeholder, which would show it in clear.
    if (!m_info.DefaultText.isEmpty()) {
        line.setText(m_info.DefaultText);
        line.setCursorPosition(0);
    }
    line.setTextMargins(m_leftMargin, 0, 0, 0);
    SetFrame(m_info.BorderColor, CFrameInsets{2, 2, -2, -1});
    AdoptFrame();
    return 0;
}

std::optional<CArgb> CInterfaceRichEditCtrl::GetFrameBackgroundColor(bool /*enabled*/)
{
    if (m_info.BackgroundColor != kNoColor)
        return ColorRefToArgb(m_info.BackgroundColor);
    return std::nullopt;
}

QString CInterfaceRichEditCtrl::Text() const
{
    if (const auto* edit = dynamic_cast<const QTextEdit*>(Widget()))
        return edit->toPlainText();
    if (const auto* line = dynamic_cast<const QLineEdit*>(Widget()))
        return line->text();
    return {};
}

