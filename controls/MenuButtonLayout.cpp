/*
 * Works out the menu button's geometry and colours from the arguments alone, with no state kept
 * between calls. Opening a menu takes two steps: ComputeMenuPlacement picks an anchor and the
 * corner that goes there from the button, and PlaceMenu turns them into a rectangle once the
 * menu's size is known. The face is separate: its colours follow from the state, while its layout
 * measures the caption first, because the picture and the arrow can depend on the result.
 */
#include "controls/MenuButtonLayout.h"

#include "controls/ButtonInfo.h"
#include "controls/MenuButtonInfo.h"

#include <algorithm>
#include <cmath>

namespace {

using C = CMenuButtonDefinition;

// The gap between the button and its menu.
constexpr int kMenuGap = 2;
// The arrow sits this far from the right edge, and the caption keeps clear of it.
constexpr int kArrowRoom = 16;

constexpr CArgb kTransparent{0x00000000u};

} // namespace

CMenuPlacement ComputeMenuPlacement(const QRect& button, int hpos, int vpos)
{
    // Right and bottom are exclusive edges, as the menu's own are.
    const int l = button.left();
    const int t = button.top();
    const int r = button.left() + button.width();
    const int b = button.top() + button.height();
    const bool below = vpos == C::kMenuBottom;
    CMenuPlacement placement;
    switch (hpos) {
    case C::kMenuLeft:
        // Beside the button, starting level with its top (below) or its
        // bottom (above).
        placement.Anchor = QPoint(l - kMenuGap, below ? t : b);
        placement.AlignRight = true;
        break;
    case C::kMenuRight:
        placement.Anchor = QPoint(r + kMenuGap, below ? t : b);
        break;
    case C::kMenuCenterRight:
        placement.Anchor = QPoint(r, below ? b + kMenuGap : t - kMenuGap);
        placement.AlignRight = true;
        break;
    // CenterLeft, and any value outside the enum, lines the menu's left edge up with the button's.
    default:
        placement.Anchor = QPoint(l, below ? b + kMenuGap : t - kMenuGap);
        break;
    }
    placement.AlignBottom = !below;
    return placement;
}

QRect PlaceMenu(const CMenuPlacement& placement, const QSize& menuSize, int workAreaLeft)
{
    const int x = std::max(placement.Anchor.x(), workAreaLeft);
    const int y = placement.Anchor.y();
    // Exclusive edges make the alignment a plain subtraction: an anchor at (180, 72) with
    // AlignRight alone and a 120 x 90 menu gives left 60, top 72.
    const int left = placement.AlignRight ? x - menuSize.width() : x;
    const int top = placement.AlignBottom ? y - menuSize.height() : y;
    return QRect(QPoint(left, top), menuSize);
}

CMenuButtonColors ComputeMenuButtonColors(int state, int checkState, CArgb accent, bool alwaysDisplayBorder)
{
    // An alpha of 0 in the border also makes the painter leave out the pale fill under the face.
    const CArgb resting = alwaysDisplayBorder ? accent : kTransparent;
    const bool checked = checkState != 0;
    switch (state) {
    case CButtonDefinition::kStateDisabled:
        return {kTransparent, kTransparent, resting};
    case CButtonDefinition::kStatePushed:
        return {accent.WithAlpha(103), accent.WithAlpha(103), accent};
    case CButtonDefinition::kStateHot:
        // A faint top over a stronger bottom; a little less faint while the
        // menu is open.
        return {accent.WithAlpha(checked ? 32 : 21), accent.WithAlpha(103), accent};
    // With its menu open, a button at rest looks the same as a hot one.
    default:
        if (checked)
            return {accent.WithAlpha(32), accent.WithAlpha(103), accent};
        return {kTransparent, kTransparent, resting};
    }
}

CMenuButtonLayout ComputeMenuButtonLayout(const CMenuButtonLayoutInput& in)
{
    CMenuButtonLayout layout;
    const int width = in.Client.width();
    const int height = in.Client.height();
    layout.TextArea = QRect(0, 0, width - kArrowRoom, height);
    layout.ArrowX = width - kArrowRoom;
    const QRect& area = layout.TextArea;

    double boxWidth = area.width() - 6;
    const double boxHeight = area.height() - 4;
    if (in.Image)
        boxWidth -= in.Image->width() + in.ImageMargin;
    layout.TextBox = QSizeF(boxWidth, boxHeight);

    // In a client too small for the box, the caption is not measured and Text stays empty, which
    // sends the picture to the centred placement below.
    if (in.MeasureCaption && boxWidth > 0 && boxHeight > 0) {
        const QSizeF measured = in.MeasureCaption(layout.TextBox);
        if (!measured.isEmpty()) {
            // With a picture 16 wide and a margin of 2, x becomes 5 + 2 + 16 + 5 = 28 and the
            // picture starts at 28 - 2 - 16 = 10.
            int x = 5;
            if (in.Image)
                x += in.ImageMargin + in.Image->width() + 5;
            const int w = int(std::ceil(measured.width()));
            const int h = int(std::ceil(measured.height()));
            const int y = int(std::ceil((area.height() - measured.height()) / 2.0));
            layout.Text = QRect(x, y, w, h);
            // The arrow follows the caption instead of the right edge: x 28 and width 40 put it at
            // 76.
            if (in.AdjustArrowPos)
                layout.ArrowX = x + w + 8;
            if (in.Image) {
                // Rounded to the nearest pixel, an exact half down.
                const int iy = int(std::ceil((area.height() - in.Image->height()) / 2.0 - 0.5));
                layout.Image = QRect(QPoint(x - in.ImageMargin - in.Image->width(), iy), *in.Image);
            }
        }
    }
    // Covers a missing caption as well as one that measured empty.
    if (!layout.Text && in.Image)
        layout.Image = QRect(QPoint((area.width() - in.Image->width()) / 2, (area.height() - in.Image->height()) / 2),
                             *in.Image);

    const bool down = in.VPos == C::kMenuBottom;
    layout.GlyphChar = down ? 'u' : 't';
    layout.Glyph = QPoint(layout.ArrowX - 5, height / 2 - (down ? 7 : 5));
    layout.Focus = QRect(3, 2, width - 6, height - 4);
    return layout;
}
