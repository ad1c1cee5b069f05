#include "controls/MenuButtonPainter.h"

#include "controls/ButtonInfo.h"
#include "controls/ButtonPainter.h"
#include "controls/MenuButtonLayout.h"
#include "platform/Brushes.h"
#include "platform/FontMetrics.h"
#include "platform/Graphics.h"
#include "platform/Pen.h"
#include "platform/RoundRectPath.h"
#include "platform/TextLayout.h"
#include "resources/DefaultFont.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using C = CMenuButtonDefinition;

// A see-through face is lightened under its border so that the tint reads
// on any window colour.
constexpr CArgb kUnderBorderFill{0x47FFFFFFu};
constexpr CArgb kCaptionColor{0xFF5A5A5Au};
// The arrow glyph keeps a little of the window showing through.
constexpr int kGlyphAlpha = 192;
constexpr int kGlyphPixelSize = 14;

// Where the label starts in an item, and the room measured around it.
constexpr int kLabelIndent = 17;
constexpr int kItemExtraHeight = 6;
constexpr int kEntryExtraWidth = 21;
constexpr int kSubMenuExtraWidth = 31;
constexpr QSize kSeparatorSize{30, 7};
// Tab stops of a label lie this many average character widths apart.
constexpr int kTabStopChars = 8;

CFont CaptionFont()
{
    if (const CDefaultFont* host = CDefaultFont::Instance())
        return CFont(host->GdipFont());
    return CFont(QString::fromLatin1(kDialogFaceName), 8.0f, 0);
}

// The pieces of a label between its tabs, each with the x (from the label's
// start) where it begins: a tab moves on to the next tab stop.
struct CLabelPiece
{
    int X = 0;
    QString Text;
};

std::vector<CLabelPiece> LabelPieces(const QString& label, const CFont& font, quint32 flags, int* width)
{
    const int tabStop = std::max(1, kTabStopChars * DialogUnitsForFont(font.QtFont()).BaseWidth());
    std::vector<CLabelPiece> pieces;
    int x = 0;
    const QStringList parts = label.split(u'\t');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            x = (x / tabStop + 1) * tabStop;
        pieces.push_back({x, parts[i]});
        if (!parts[i].isEmpty())
            x += int(std::ceil(LayoutClassicText(parts[i], font, 0, flags, nullptr).Size.width()));
    }
    if (width != nullptr)
        *width = x;
    return pieces;
}

} // namespace

void BuildMenuButtonOutline(const QSize& clientSize, CGraphicsPath& outline)
{
    outline.Reset();
    const int right = clientSize.width() - 1;
    const int bottom = clientSize.height() - 1;
    if (right < 8 || bottom < 8)
        return;
    BuildRoundRectPath(0, 0, right, bottom, 2, outline);
}

void PaintMenuButton(CGraphics& graphics, const QSize& clientSize, const C::CMenuButtonInfo& info,
                     const CGraphicsPath& outline, CArgb accent, const QString& text,
                     const CMenuButtonPaintState& state)
{
    if (!graphics.IsValid())
        return;
    const bool disabled = state.State == CButtonDefinition::kStateDisabled;
    const CMenuButtonColors colors =
        ComputeMenuButtonColors(state.State, state.CheckState, accent, info.AlwaysDisplayBorder);

    graphics.SetSmoothingMode(ESmoothingMode::AntiAlias);
    if (colors.Border.Alpha() != 0)
        graphics.FillRectangle(CSolidBrush(kUnderBorderFill), QRect(QPoint(0, 0), clientSize));
    if (!outline.IsEmpty()) {
        graphics.FillPath(ButtonBodyBrush(CButtonDefinition::kInterpolationStrong, colors.Top, colors.Bottom,
                                          clientSize.height()),
                          outline);
        graphics.DrawPath(CPen(colors.Border, 1.0f), outline);
    }
    graphics.SetSmoothingMode(ESmoothingMode::Default);

    CArgb textColor = kCaptionColor;
    if (disabled)
        textColor = CDefaultFont::kDisabledTextColor;
    else if (info.TextColor)
        textColor = info.TextColor->Argb;

    const QImage* image = info.Image && !info.Image->isNull() ? info.Image.get() : nullptr;
    CMenuButtonLayoutInput input;
    input.Client = clientSize;
    input.VPos = info.VPos;
    input.AdjustArrowPos = info.AdjustArrowPos;
    if (image != nullptr)
        input.Image = image->size();
    input.ImageMargin = info.ImageMargin;
    CStringFormat format = CStringFormat::GenericDefault();
    format.Flags |= kStringFormatNoWrap;
    format.HotkeyPrefix = state.HideAccel ? EHotkeyPrefix::Hide : EHotkeyPrefix::Show;
    const CFont font = CaptionFont();
    if (!text.isEmpty())
        input.MeasureCaption = [&](const QSizeF& box) { return MeasureString(graphics, text, font, box, format); };
    const CMenuButtonLayout layout = ComputeMenuButtonLayout(input);

    // The picture keeps its size and is cut to the caption's area.
    const auto drawImage = [&] {
        if (image == nullptr || !layout.Image)
            return;
        const QRegion clip = graphics.Clip();
        graphics.SetClip(layout.TextArea, EClipMode::Intersect);
        graphics.DrawImage(*image, *layout.Image, QRect(QPoint(0, 0), image->size()));
        graphics.SetClip(clip);
    };
    if (layout.Text) {
        DrawString(graphics, text, font, QRectF(*layout.Text), format, textColor);
        drawImage();
    }

    graphics.SetSmoothingMode(ESmoothingMode::AntiAlias);
    QFont marlett(QStringLiteral("Marlett"));
    marlett.setPixelSize(kGlyphPixelSize);
    marlett.setBold(true);
    DrawString(graphics, QString(QLatin1Char(layout.GlyphChar)), CFont(marlett), QRectF(layout.Glyph, QSizeF()),
               CStringFormat::GenericDefault(), textColor.WithAlpha(kGlyphAlpha));
    graphics.SetSmoothingMode(ESmoothingMode::Default);

    if (!layout.Text)
        drawImage();
    if (state.Focused && !state.HideFocus)
        DrawFocusRectangle(graphics, layout.Focus);
}

QImage RenderMenuButton(const QSize& clientSize, const QImage* surface, const QPoint& origin,
                        const C::CMenuButtonInfo& info, const CGraphicsPath& outline, CArgb accent,
                        const QString& text, const CMenuButtonPaintState& state)
{
    QImage face = ButtonBackground(clientSize, surface, origin);
    if (face.isNull())
        return face;
    CGraphics graphics(face);
    PaintMenuButton(graphics, clientSize, info, outline, accent, text, state);
    return face;
}

QSize MeasureMenuItem(int kind, const QString& label, const QFont& font)
{
    if (kind == CInterfaceMenuDefinition::kItemSeparator)
        return kSeparatorSize;
    const CFont measured(font);
    int width = 0;
    LabelPieces(label, measured, kDrawTextSingleLine | kDrawTextNoPrefix, &width);
    const int extra = kind == CInterfaceMenuDefinition::kItemSubMenu ? kSubMenuExtraWidth : kEntryExtraWidth;
    return QSize(width + extra, DialogUnitsForFont(font).BaseHeight() + kItemExtraHeight);
}

void DrawMenuItem(CGraphics& graphics, const QRect& rect, const CMenuItemLook& item, const QFont& font)
{
    if (!graphics.IsValid() || rect.isEmpty())
        return;
    QPainter& painter = graphics.Painter();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int left = rect.left();
    const int top = rect.top();
    // Right and bottom as exclusive edges.
    const int right = rect.left() + rect.width();

    if (item.Kind == CInterfaceMenuDefinition::kItemSeparator) {
        // The line ends one pixel before right - 4, as a line to a point does.
        if (right - 5 >= left + 4) {
            painter.setPen(ToQColor(kMenuSeparatorColor));
            painter.drawLine(left + 4, top + 3, right - 5, top + 3);
        }
        painter.restore();
        return;
    }

    // The item's rectangle outlined and filled: light grey with a grey
    // outline when selected, white otherwise.
    painter.setPen(ToQColor(item.Selected ? kMenuSelectionBorder : kMenuBackground));
    painter.setBrush(ToQColor(item.Selected ? kMenuSelectionFill : kMenuBackground));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));

    if (item.Checked) {
        // Three strokes a pixel apart, each down 2 pixels and up 5; the last
        // point of each stroke is left out, as a polyline leaves it.
        painter.setPen(ToQColor(kMenuItemColor));
        for (int i = 0; i < 3; ++i) {
            painter.drawLine(left + 5, top + i + 8, left + 7, top + i + 10);
            painter.drawLine(left + 8, top + i + 9, left + 11, top + i + 6);
        }
    }
    painter.restore();

    const CArgb color = item.Greyed ? kMenuGreyedItemColor : kMenuItemColor;
    const CFont drawn(font);
    const quint32 flags = kDrawTextSingleLine | kDrawTextVCenter | kDrawTextHidePrefix;
    const QRect text = rect.adjusted(kLabelIndent, 0, 0, 0);
    for (const CLabelPiece& piece : LabelPieces(item.Label, drawn, flags, nullptr)) {
        QRect pieceRect = text.adjusted(piece.X, 0, 0, 0);
        if (!piece.Text.isEmpty() && !pieceRect.isEmpty())
            DrawClassicText(graphics, piece.Text, drawn, pieceRect, flags, color);
    }

    if (item.Kind == CInterfaceMenuDefinition::kItemSubMenu) {
        // The arrow of a submenu: a small triangle pointing right, 7 pixels
        // tall, in the label's colour, in the middle of the room that the
        // measuring left after the label.
        QPainter& arrow = graphics.Painter();
        arrow.save();
        arrow.setRenderHint(QPainter::Antialiasing, false);
        arrow.setPen(ToQColor(color));
        const int x = right - 9;
        const int middle = top + rect.height() / 2;
        for (int i = 0; i < 4; ++i)
            arrow.drawLine(x + i, middle - 3 + i, x + i, middle + 3 - i);
        arrow.restore();
    }
}
