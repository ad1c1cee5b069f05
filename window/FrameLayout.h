#pragma once

// The arithmetic of the frame that a live window paints itself: which skin
// pictures it uses and how they are tinted, where the header, footer and
// bottom-bar pictures go, the title's rectangle, text and colour, where the
// logo and the product mark go, the border and fill colours, and the shape
// of the window region. The painter and the widget call these; nothing here
// draws.

#include "definitions/Placement.h"
#include "platform/ColorMath.h"

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>

// The product name that a title with the "Software" or "Full" prefix shows
// when it has no text of its own.
inline const QString kProductName = QStringLiteral("Quillmate");

// ---- Skin pictures --------------------------------------------------------

// The picture under the bottom of the background: either a plain footer or
// a bottom bar that is tinted with the base colour.
struct CLowerPictureChoice
{
    // Empty when no picture is used (a bottom bar of style "None").
    QString Name;
    bool IsBottomBar = false;
};

// "windowbg_footer" (border type 2) or "windowbg_footer2" when the bottom
// bar has no controls or its style is "Default"; otherwise "bottombar_dark"
// for "Plain", "bottombar_light" for "Light" and nothing for "None".
CLowerPictureChoice ChooseLowerPicture(int borderType, int bottomBarStyle, bool bottomBarHasControls);

struct CHeaderPictureChoice
{
    QString Name;
    // The ARGB colour and strength of its tint.
    CArgb TintColor;
    double TintStrength = 0.35;
};

// "windowbg_header2" for border type 4, "windowbg_header_big" for the
// neutral prefix, "windowbg_header" otherwise, each tinted with the base
// colour's saturation scaled by 0.9 (with alpha 80 for border type 4, E0 for
// a light background, the base colour's own otherwise).
CHeaderPictureChoice ChooseHeaderPicture(int borderType, int titlePrefix, int backgroundBrightness,
                                         CArgb baseColor);

// The tint of a bottom-bar picture (strength 0.7).
CArgb BottomBarTintColor(CArgb baseColor);
constexpr double kBottomBarTintStrength = 0.7;

// ---- Background part --------------------------------------------------------

// The colour that fills the whole client area first: the base colour for
// the dialog template, the window's background colour otherwise.
CArgb ComputeFillColor(int windowTemplate, CArgb baseColor, CArgb backgroundColor);
// The alpha of the white drawn over the fill: 215 for a light background,
// 186 otherwise.
int ComputeWhiteOverlayAlpha(int backgroundBrightness);

// The distance of the header and footer pictures from the client edges: 1
// for the "Simple" and "DialogLight" borders, 3 otherwise.
int ComputeBackgroundInset(int borderType);
// The header's height: 55 dialog units high for the neutral prefix, 34.5
// otherwise.
int ComputeHeaderHeight(int titlePrefix, float scaleY);
// A bottom-bar picture's height in the window: scaled from the 96-dpi dialog
// scale 1.625 to the window's, truncated.
int ComputeBottomBarHeight(int pictureHeight, float scaleY);
// The footer's height for a footer picture `pictureHeight` pixels high. For
// the dialog template's border it shrinks in low windows that cannot grow
// vertically: the full height from three picture heights up, three quarters
// from two, two thirds below. "Dialog" and "DialogLight" borders always use
// the full height; other borders draw no footer.
std::optional<int> ComputeFooterHeight(int borderType, int resizing, int clientHeight, int pictureHeight);

struct CBackgroundLayoutInput
{
    QSize Client;
    float ScaleY = 1.625f;
    int BorderType = 0;
    int TitlePrefix = 0;
    bool DefaultBackground = true;
    int Resizing = 0;
    // The loaded pictures' sizes; nothing for a picture that is not loaded.
    std::optional<QSize> Header;
    std::optional<QSize> BottomBar;
    std::optional<QSize> Footer;
};

// Where the background pictures are stretched to; nothing for a picture
// that is not drawn.
struct CBackgroundLayout
{
    std::optional<QRect> Header;
    std::optional<QRect> BottomBar;
    std::optional<QRect> Footer;
};

CBackgroundLayout ComputeBackgroundLayout(const CBackgroundLayoutInput& input);

// ---- Title part ---------------------------------------------------------------

struct CTitleString
{
    QString Text;
    // The product name took the place of a text, so the mark, which would
    // repeat it, is not drawn.
    bool HidesMark = false;
};

// The product name for the "Software" and "Full" prefixes without a text,
// then the text, after " - " when something precedes it.
CTitleString ComputeTitleString(int titlePrefix, const QString& titleText);

// The title's colour: the system buttons colour, at alpha 7F when the
// window fades its title while inactive and is inactive.
CArgb ComputeTitleColor(CArgb sysButtonsColor, bool disableOnDeactivate, bool active);

struct CTitleLayoutInput
{
    int ClientWidth = 0;
    float ScaleX = 1.5f;
    float ScaleY = 1.625f;
    int BorderType = 0;
    int TitleTopMargin = 0;
    // The left edge, in client coordinates, of the leftmost system button
    // shown in the title bar; nothing when there is none.
    std::optional<int> LeftmostButtonLeft;
    // The title logo's width when it is loaded.
    std::optional<int> LogoWidth;
};

struct CTitleLayout
{
    // The title text's rectangle as the arithmetic gives it.
    QRectF Rect;
    // The same with each value truncated, as the text is drawn.
    QRect TextRect;
    // The logo fits and is drawn at LogoPosition.
    bool DrawLogo = false;
    QPoint LogoPosition;
};

CTitleLayout ComputeTitleLayout(const CTitleLayoutInput& input);

struct CTitleMarkInput
{
    int ClientWidth = 0;
    float ScaleX = 1.5f;
    float ScaleY = 1.625f;
    int TitlePrefix = 0;
    int TitleTopMargin = 0;
    // 0 when the logo is not loaded.
    int LogoWidth = 0;
    // The mark's width when it is loaded (only for the prefixes that use it).
    std::optional<int> MarkWidth;
    bool AnySystemButtonAllowed = false;
    // From the title string.
    bool HidesMark = false;
};

// The product mark's position: beside the logo for the neutral prefix,
// otherwise under the system buttons at the right (when the window allows
// any of them); nothing when the mark is not drawn.
std::optional<QPoint> ComputeTitleMarkPosition(const CTitleMarkInput& input);

// ---- Border part ----------------------------------------------------------------

// The border colour B from the base colour: darker for an almost white grey,
// a little lighter on a light background, otherwise the base colour less
// saturated.
CArgb ComputeBorderColor(CArgb baseColor, int backgroundBrightness);

// ---- Window region -----------------------------------------------------------------

enum class ERegionShape
{
    None,      // no region: the whole window shows (maximised)
    Rectangle, // the client rectangle
    Rounded,   // a rounded rectangle
};

struct CWindowRegion
{
    ERegionShape Shape = ERegionShape::None;
    // For Rounded: from the client's top-left corner to one past its
    // bottom-right corner; for Rectangle: the client rectangle.
    CRect Rect;
    // The width and height of the corner ellipse of a rounded region.
    int EllipseSize = 0;
};

// The region for the client rectangle in window coordinates.
CWindowRegion ComputeWindowRegion(const CRect& clientRect, int cornerShape, int roundSize, bool maximised);
