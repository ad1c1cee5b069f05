/*
 * Draws a label through an off-screen image and, on its first paint, fits widths to the text. The
 * record is reached through m_painter, so SetText, painting and measuring all work on the same
 * caption. The label widget calls back into Paint, which puts background and text together, copies
 * the part to be updated and then runs AdjustWidths once. That step may resize the label and
 * shifts the left edge of controls whose StaticCtrlIDLeft names it, so a caption set before the
 * first paint is the one measured.
 */
#include "controls/InterfaceStaticCtrl.h"

#include "controls/LabelWidget.h"
#include "controls/StaticLayout.h"
#include "elements/TextStyle.h"

#include <QPainter>
#include <QWidget>
#include <utility>

namespace {

constexpr CColorRef kNoColor{0xFFFFFFFFu};

} // namespace

bool CInterfaceStaticCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CStaticInfo::kKind)
        return false;
    m_painter.CompleteDefinition(static_cast<const CStaticInfo&>(info));
    return true;
}

CInterfaceControl::CControlInfo& CInterfaceStaticCtrl::GetInfo()
{
    return m_painter.Definition();
}

QWidget* CInterfaceStaticCtrl::CreateWidget(QWidget* parent)
{
    // The lambda captures this control by pointer, so the control has to outlive the widget's last
    // paint.
    return new CLabelWidget([this](QPainter& painter, const QRect& rect) { Paint(painter, rect); }, parent);
}

quint32 CInterfaceStaticCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleGroup;
}

int CInterfaceStaticCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    QWidget* widget = Widget();
    if (widget == nullptr)
        return -1;
    const bool notify = !m_painter.Definition().HelpText.isEmpty();
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, !notify);
    // The tooltip needs the moves of a resting mouse, not only drags.
    widget->setMouseTracking(notify);
    return 0;
}

void CInterfaceStaticCtrl::SetText(const QString& text)
{
    m_painter.Definition().Caption = text;
    if (QWidget* widget = Widget())
        widget->update();
}

CStaticFallbackFonts CInterfaceStaticCtrl::FallbackFonts() const
{
    CStaticFallbackFonts fonts;
    const IControlHost* window = Window();
    // The window's font comes first; without a window, or when it has no such font, the host's
    // text defaults step in. The Gdi font is taken from the widget and is left as constructed when
    // there is none.
    const std::optional<QFont> windowFont = window != nullptr ? window->DefaultGdipFont() : std::nullopt;
    fonts.Gdip = CFont(windowFont.value_or(HostTextDefaults().GdipFont));
    if (const QWidget* widget = Widget())
        fonts.Gdi = CFont(widget->font());
    return fonts;
}

void CInterfaceStaticCtrl::Paint(QPainter& painter, const QRect& updateRect)
{
    QWidget* widget = Widget();
    if (widget == nullptr)
        return;
    // The flag is cleared before any work, so paints caused by the resizing below do not adjust
    // again. It is used up even when the client area is empty.
    const bool adjust = std::exchange(m_adjustOnNextPaint, false);
    const QSize client = widget->size();
    if (!client.isEmpty()) {
        QImage bitmap(client, QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(Qt::transparent);
        // Without a background colour the label looks see-through: the
        // window's composed surface beneath it shows.
        if (m_painter.Definition().BackgroundColor == kNoColor) {
            QPainter under(&bitmap);
            PaintWindowBackground(under, bitmap.rect());
        }
        m_painter.Paint(bitmap, updateRect, FallbackFonts(), IsEnabled());
        painter.drawImage(updateRect.topLeft(), bitmap, updateRect);
    }
    // The adjustments do not change what this paint shows; the label and
    // the controls they move or resize are painted again.
    if (adjust)
        AdjustWidths(client);
}

void CInterfaceStaticCtrl::AdjustWidths(QSize client)
{
    CStaticInfo& info = m_painter.Definition();
    QWidget* widget = Widget();
    IControlHost* window = Window();
    if (info.AutoAdjustWidth && info.Align == CInterfaceTextElmt::kAlignLeft) {
        const double measured = m_painter.MeasureWidth(info.Caption, client, FallbackFonts());
        const int width = AutoAdjustedWidth(measured, CStaticPainter::LayoutWidth(client), info.UseGdip,
                                            CStaticPainter::kTextOffset.x());
        if (width != widget->width()) {
            widget->resize(width, widget->height());
            if (window != nullptr)
                window->OnControlChangedSize(*this);
        }
    }
    // The size from before the resize is passed on, so the naming controls are measured against
    // the layout this paint used.
    MoveNamingControls(client);
}

void CInterfaceStaticCtrl::MoveNamingControls(QSize client)
{
    const CStaticInfo& info = m_painter.Definition();
    IControlHost* window = Window();
    if (window == nullptr || info.Id.isEmpty())
        return;
    // The change of the caption's width is measured once, and only when a
    // control names this label.
    std::optional<int> delta;
    for (CInterfaceControl* other : window->ControlsInOrder()) {
        if (other == this || other->GetInfo().StaticCtrlIDLeft != info.Id || other->Widget() == nullptr)
            continue;
        if (!delta) {
            const CStaticFallbackFonts fonts = FallbackFonts();
            // A caption that still equals the written one needs no measuring. Otherwise, widths of
            // 80.0 now and 65.4 as written give qRound(14.6), a delta of 15.
            delta = info.Caption == info.CaptionAsWritten
                ? 0
                : qRound(m_painter.MeasureWidth(info.Caption, client, fonts)
                         - m_painter.MeasureWidth(info.CaptionAsWritten, client, fonts));
        }
        // The delta is the same for all controls that name this label, so zero ends the whole
        // loop.
        if (*delta == 0)
            return;
        QWidget* moved = other->Widget();
        const QRect rect = moved->geometry();
        // Left plus width is used because QRect::right() is one less. This edge stays fixed and
        // the width takes up the move: with left 100 and width 50, a new left of 110 leaves a
        // width of 40.
        const int right = rect.left() + rect.width();
        const CLeftEdgeMove move = MoveLeftEdge(rect.left(), right, *delta, window->ContentArea().Left);
        if (move.Clamped)
            window->DiagnoseLayout(
                *other,
                QStringLiteral("The control \"%1\" would leave the content area when the label \"%2\" moves its "
                               "left edge by %3 pixels; its left edge stops at %4")
                    .arg(other->GetInfo().Id, info.Id)
                    .arg(*delta)
                    .arg(move.Left));
        moved->setGeometry(move.Left, rect.top(), right - move.Left, rect.height());
        moved->update();
        window->OnControlChangedSize(*other);
    }
}
