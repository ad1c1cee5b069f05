/*
 * Draws a check box or radio, either from the element lists of its custom look or as a style's
 * indicator with a caption and a focus rectangle. PaintToggle is the entry and chooses between the
 * two. The standard look measures the caption first, passes the sizes to ComputeToggleLayout and
 * draws into the rectangles that come back. The numbers from ToggleInteractionState select the
 * list set of a custom look and the style flags of a standard one, so both depend on the same
 * numbering.
 */
#include "controls/TogglePainter.h"

#include "controls/ButtonPainter.h"
#include "controls/CustomLook.h"
#include "platform/FontMetrics.h"
#include "platform/Graphics.h"
#include "resources/DefaultFont.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace {

using C = CButtonDefinition;

// The font of the caption: a radio's own font, made from the default dialog
// font with what the file changed; otherwise the window's font.
CFont CaptionFont(const CToggleFields& fields, const QFont& windowFont)
{
    if (fields.Font != nullptr && *fields.Font) {
        const CFontSpec& spec = **fields.Font;
        const CDefaultFont* host = CDefaultFont::Instance();
        const QFont& base = host != nullptr ? host->Font() : windowFont;
        // When no font can be derived, control falls through to the window's font, as if the file
        // had named none.
        if (const std::optional<QFont> own = DeriveGdiFont(base, spec.Bold ? 1 : 0, spec.Italic ? 1 : 0,
                                                           spec.Underlined ? 1 : 0, spec.Strikeout ? 1 : 0,
                                                           float(spec.Size), spec.FaceName))
            return CFont(*own);
    }
    return CFont(windowFont);
}

void PaintStandardLook(CGraphics& graphics, const QSize& clientSize, const CToggleFields& fields, const QString& text,
                       const CToggleStyle& style, const CTogglePaintState& state)
{
    if (style.Style == nullptr)
        return;
    const QSize glyph = ToggleGlyphSize(*style.Style, fields.Kind);
    // Without an indicator size nothing is drawn, not even the caption, whose place is computed
    // from the glyph.
    if (glyph.isEmpty())
        return;
    const bool disabled = state.State == C::kStateDisabled;
    const CFont font = CaptionFont(fields, style.Font);
    const CArgb color = ToggleTextColor(fields, disabled);
    quint32 flags = kDrawTextSingleLine | kDrawTextWordEllipsis;
    // This is decided before measuring, so that the measuring call and the drawing call get the
    // same flags apart from kDrawTextCalcRect.
    if (state.HideAccel)
        flags |= kDrawTextHidePrefix;

    CToggleLayoutInput input;
    input.Glyph = glyph;
    QRect measured(0, 0, clientSize.width(), clientSize.height());
    // The measuring call overwrites the client-sized rectangle with the caption's size. If the
    // caption is empty or the call returns 0, input.Text stays unset, the layout has neither a
    // text nor a focus rectangle, and only the glyph is drawn.
    if (!text.isEmpty() && DrawClassicText(graphics, text, font, measured, flags | kDrawTextCalcRect, color) > 0)
        input.Text = measured.size();
    const CToggleLayout layout = ComputeToggleLayout(input);

    QPainter& painter = graphics.Painter();
    painter.save();
    if (layout.Text) {
        QRect textRect = *layout.Text;
        DrawClassicText(graphics, text, font, textRect, flags, color);
    }
    if (layout.Focus && state.Focused && !state.HideFocus)
        DrawFocusRectangle(graphics, *layout.Focus);

    // The style is called without a widget, so all it learns about the control comes from this
    // option: rectangle, direction, palette group and state flags have to be filled in here.
    QStyleOptionButton option;
    option.rect = layout.Glyph;
    option.direction = Qt::LeftToRight;
    option.palette = style.Palette;
    option.palette.setCurrentColorGroup(disabled ? QPalette::Disabled : QPalette::Active);
    option.state = disabled ? QStyle::State_None : QStyle::State_Enabled;
    if (state.State == C::kStatePushed)
        option.state |= QStyle::State_Sunken;
    else if (state.State == C::kStateHot)
        option.state |= QStyle::State_MouseOver;
    // Exactly one of the three check flags is set. A radio with a check of 2 counts as off, as
    // does any other value outside the cases named.
    if (state.Check == 1)
        option.state |= QStyle::State_On;
    else if (state.Check == 2 && !fields.IsRadio())
        option.state |= QStyle::State_NoChange;
    else
        option.state |= QStyle::State_Off;
    style.Style->drawPrimitive(fields.IsRadio() ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                               &option, &painter, nullptr);
    painter.restore();
}

void PaintCustomLook(CGraphics& graphics, const QSize& clientSize, const CToggleFields& fields,
                     const CTogglePaintState& state)
{
    // The clamp keeps the array index valid: -1 is drawn as state 0 and 7 as state 3.
    const std::span<CLookElementList> lists = fields.StateElements[std::size_t(std::clamp(state.State, 0, 3))];
    const auto drawList = [&graphics](const CLookElementList& list) {
        for (const CInterfaceElementPtr& element : list)
            element->Draw(graphics);
    };
    // Later lists paint over earlier ones: first the elements common to the whole look, then the
    // state's own base, then the list for the check value. The focus rectangle follows last, so
    // that no element covers it.
    drawList(fields.BaseElements);
    drawList(lists[CCheckBoxDefinition::kCheckListBase]);
    const std::size_t checkList = std::size_t(CheckListFor(fields.Kind, state.Check));
    if (checkList < lists.size())
        drawList(lists[checkList]);
    if (state.Focused && !state.HideFocus)
        DrawFocusRectangle(graphics, LookFocusRect(clientSize, fields.FocusRect));
}

} // namespace

// Disabled outranks pushed, and pushed outranks hot: an enabled control that is both pushed and
// hot counts as pushed.
int ToggleInteractionState(bool enabled, bool pushed, bool hot)
{
    if (!enabled)
        return C::kStateDisabled;
    if (pushed)
        return C::kStatePushed;
    return hot ? C::kStateHot : C::kStateNormal;
}

CToggleLayout ComputeToggleLayout(const CToggleLayoutInput& input)
{
    const QSize border = input.FocusBorder;
    CToggleLayout layout;
    layout.Glyph = QRect(0, border.height(), input.Glyph.width(), input.Glyph.height());
    if (!input.Text)
        return layout;
    // The caption is centred on the indicator's height (halved as an
    // integer division, which rounds towards zero).
    const QSize text = *input.Text;
    // With a border of 1 x 1, a glyph of 13 x 13 and a text of 40 x 15, left is 13 + 1 + 2 = 16
    // and top is -2 / 2 + 1 = 0. The focus rectangle then starts at (15, -1) and measures 42 x 17.
    // A caption taller than the glyph can thus push the focus rectangle above the client's top
    // edge.
    const int left = input.Glyph.width() + border.width() + 2;
    const int top = (input.Glyph.height() - text.height()) / 2 + border.height();
    layout.Text = QRect(left, top, text.width(), text.height());
    layout.Focus = layout.Text->adjusted(-border.width(), -border.height(), border.width(), border.height());
    return layout;
}

QSize ToggleGlyphSize(const QStyle& style, EControlKind kind)
{
    if (kind == EControlKind::Radio)
        return QSize(style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth),
                     style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight));
    return QSize(style.pixelMetric(QStyle::PM_IndicatorWidth), style.pixelMetric(QStyle::PM_IndicatorHeight));
}

CArgb ToggleTextColor(const CToggleFields& fields, bool disabled)
{
    const CDefaultFont* host = CDefaultFont::Instance();
    // The disabled case is settled first, so a colour given in the file has no effect on a
    // disabled control. 0xFFFFFFFF in TextColor means that no colour was given. Both host colours
    // have a fixed substitute for when no CDefaultFont instance exists.
    if (disabled)
        return host != nullptr ? host->DisabledTextColor() : CDefaultFont::kDisabledTextColor;
    if (fields.TextColor != CColorRef(0xFFFFFFFFu))
        return ColorRefToArgb(fields.TextColor);
    return host != nullptr ? host->TextColor() : CArgb(0xFF000000u);
}

void PaintToggle(CGraphics& graphics, const QSize& clientSize, const CToggleFields& fields, const QString& text,
                 const CToggleStyle& style, const CTogglePaintState& state)
{
    if (!graphics.IsValid())
        return;
    // A custom look is given neither the text nor the style, so a caption appears there only if
    // one of the look's elements draws it.
    if (fields.CustomLook)
        PaintCustomLook(graphics, clientSize, fields, state);
    else
        PaintStandardLook(graphics, clientSize, fields, text, style, state);
    graphics.Flush();
}
