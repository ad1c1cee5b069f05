/*
 * Turns the allowed caption buttons of a window into picture names, rectangles and button
 * definitions, and adjusts those definitions later. SystemButtonPictures names the pictures,
 * LayOutSystemButtons places the buttons using widths its caller supplies, and
 * MakeSystemButtonInfo joins a rectangle and the loaded images into a definition. The order in
 * which that function fills the normal state list is a contract with
 * ReflectSystemButtonActivation, and the tint flag it sets is what RecolouredPictures looks for.
 * No state is kept here; everything lives in the definitions.
 */
#include "window/SystemButtons.h"

#include "definitions/InterfaceWindowInfo.h"
#include "elements/InterfaceImageElmt.h"

namespace {

constexpr int kCloseId = 8000;
constexpr int kMaximiseId = 8001;
constexpr int kMinimiseId = 8002;
// The dimmed copy of the normal picture shown while the window is inactive.
constexpr quint32 kDimmedTransparency = 144;

// The normal name is given apart from the stem because the two can differ: "min_left" with
// "max_left" gives min_left, max_left_hot and max_left_pushed.
CSystemButtonPictureNames Pictures(const char* normal, const char* hotAndPushedStem)
{
    const QString stem = QLatin1String(hotAndPushedStem);
    return {QLatin1String(normal), stem + QStringLiteral("_hot"), stem + QStringLiteral("_pushed")};
}

using CImageInfo = CInterfaceImageElmt::CImageInfo;

// An image element at the button's top-left corner, in pixels, sized by
// its picture and never scaled with the screen.
std::shared_ptr<CInterfaceImageElmt> MakePicture(const QString& id, const std::shared_ptr<QImage>& picture)
{
    auto element = std::make_shared<CInterfaceImageElmt>();
    auto& info = static_cast<CImageInfo&>(element->GetInfo());
    info.Id = id;
    info.Image = picture;
    info.Placement.Left = 0;
    info.Placement.Top = 0;
    info.Placement.Right = -1;
    info.Placement.Bottom = -1;
    info.Placement.PositionInPixels = true;
    info.Placement.SizeInPixels = true;
    info.RelativeToGroup = true;
    info.ScaleWithScreen = false;
    return element;
}

// MakeSystemButtonInfo relies on the copy having settings of its own: it makes a copy of the
// dimmed picture visible while the first one stays hidden.
std::shared_ptr<CInterfaceImageElmt> CopyPicture(const CInterfaceImageElmt& element)
{
    return std::static_pointer_cast<CInterfaceImageElmt>(element.Clone());
}

} // namespace

QString SystemButtonId(ESystemButton button)
{
    switch (button) {
    case ESystemButton::Close:
        return QStringLiteral("BaseBtnCancel");
    case ESystemButton::Maximise:
        return QStringLiteral("BaseBtnMaximise");
    case ESystemButton::Minimise:
        return QStringLiteral("BaseBtnMinimise");
    }
    return {};
}

// Must stay the inverse of SystemButtonFromNumericId. The 0 returned for a value outside the
// enumeration is no button's number, and that function turns it into nothing.
int SystemButtonNumericId(ESystemButton button)
{
    switch (button) {
    case ESystemButton::Close:
        return kCloseId;
    case ESystemButton::Maximise:
        return kMaximiseId;
    case ESystemButton::Minimise:
        return kMinimiseId;
    }
    return 0;
}

std::optional<ESystemButton> SystemButtonFromNumericId(int numericId)
{
    switch (numericId) {
    case kCloseId:
        return ESystemButton::Close;
    case kMaximiseId:
        return ESystemButton::Maximise;
    case kMinimiseId:
        return ESystemButton::Minimise;
    default:
        return std::nullopt;
    }
}

// Looks at the other buttons' flags and not at whether the asked button is itself allowed. With
// close and maximise allowed but not minimise, close gets "close_right" and maximise gets
// "max_left".
CSystemButtonPictureNames SystemButtonPictures(ESystemButton button, const CSystemButtonFlags& flags, int borderType)
{
    switch (button) {
    case ESystemButton::Close:
        if (flags.AllowMinimize || flags.AllowMaximize)
            return Pictures("close_right", "close_right");
        // The border type matters just for a close button that stands alone.
        return borderType == kBorderDialogTemplate ? Pictures("close_alone", "close_alone")
                                                   : Pictures("close_alone2", "close_alone2");
    case ESystemButton::Maximise:
        // The case with both neighbours has to come first, or the test for close alone would catch
        // it and give "max_left".
        if (flags.AllowClose && flags.AllowMinimize)
            return Pictures("max_middle", "max_middle");
        if (flags.AllowClose)
            return Pictures("max_left", "max_left");
        if (flags.AllowMinimize)
            return Pictures("max_right", "max_right");
        return Pictures("max_alone", "max_alone");
    case ESystemButton::Minimise:
        // Minimise is laid out furthest left, so it can have a neighbour on its right but never on
        // both sides.
        if (flags.AllowClose || flags.AllowMaximize)
            return Pictures("min_left", "max_left");
        return Pictures("min_alone", "max_alone");
    }
    return {};
}

// With a client width of 400, a border that is not a dialog's, square corners, and close and
// minimise allowed at widths 40 and 30, close spans 357 to 397 and minimise 327 to 357, both from
// 1 down to 18.
std::vector<CSystemButtonPlacement>
LayOutSystemButtons(int clientWidth, const CSystemButtonFlags& flags, int borderType, bool roundCorners,
                    const std::function<std::optional<int>(ESystemButton)>& normalWidth)
{
    // Starts without width at the right edge; its Left is the cursor that moves left as buttons
    // are placed.
    CRect running{clientWidth - 3, 1, clientWidth - 3, 18};
    // The dialog borders push the row further in: at a client width of 400 it starts at 390 and
    // runs from 2 to 19. Round corners count just for the other borders, where the row starts at
    // 395.
    if (borderType == kBorderDialogTemplate || borderType == kBorderDialog) {
        running.Left -= 7;
        running.Right -= 7;
        running.Top += 1;
        running.Bottom += 1;
    } else if (roundCorners) {
        running.Left -= 2;
        running.Right -= 2;
    }

    std::vector<CSystemButtonPlacement> result;
    // Works on the shared running rectangle, so the order of the calls below decides the order of
    // the buttons on screen.
    auto place = [&](ESystemButton button) {
        // Each button ends where the one to its right begins.
        CRect rect{running.Left, running.Top, running.Left, running.Bottom};
        // Going by the picture's name keeps this in step with the choice in SystemButtonPictures.
        // Both rectangles move because rect was already copied from running: a right edge at 397
        // becomes 399.
        if (button == ESystemButton::Close
            && SystemButtonPictures(button, flags, borderType).Normal == QLatin1String("close_alone2")) {
            // This picture has no rounded neighbour to its left and sits
            // closer to the edge.
            running.Left += 2;
            running.Right += 2;
            rect.Left += 2;
            rect.Right += 2;
        }
        // An empty callback is tested first, since calling one throws; it counts as having no
        // width. Without a width the rectangle stays flat and the cursor does not move.
        if (const std::optional<int> width = normalWidth ? normalWidth(button) : std::nullopt) {
            rect.Left = rect.Right - *width;
            running.Left = rect.Left;
        }
        result.push_back({button, rect});
    };
    if (flags.AllowClose)
        place(ESystemButton::Close);
    if (flags.AllowMaximize)
        place(ESystemButton::Maximise);
    if (flags.AllowMinimize)
        place(ESystemButton::Minimise);
    return result;
}

// Missing images shorten the state lists instead of failing. Without a normal picture the hot,
// pushed and disabled lists stay empty and the normal list holds just the hidden dimmed element.
std::shared_ptr<CInterfaceButtonCtrl::CButtonInfo>
MakeSystemButtonInfo(ESystemButton button, const CRect& rect, const CSystemButtonImages& images, CArgb baseColor)
{
    using CButtonInfo = CInterfaceButtonCtrl::CButtonInfo;
    auto info = std::make_shared<CButtonInfo>();
    info->Id = SystemButtonId(button);
    info->NumericId = SystemButtonNumericId(button);
    info->CustomLook = true;
    info->TabStop = false;
    info->Placement.Left = rect.Left;
    info->Placement.Top = rect.Top;
    info->Placement.Right = rect.Right;
    info->Placement.Bottom = rect.Bottom;
    info->Placement.PositionInPixels = true;
    info->Placement.SizeInPixels = true;
    info->Placement.HorizontalAnchor = kAnchorFar;
    info->Placement.VerticalAnchor = kAnchorNear;
    info->KeepWindowOrigin = true;
    info->DwmAnimations = false;

    auto dimmed = MakePicture(QStringLiteral("Disabled"), images.Normal);
    static_cast<CImageInfo&>(dimmed->GetInfo()).Transparency = kDimmedTransparency;
    // A new button starts out looking active; ReflectSystemButtonActivation swaps the two pictures
    // later.
    dimmed->GetInfo().Placement.Visible = false;

    auto& states = info->StateElements;
    std::shared_ptr<CInterfaceImageElmt> normal;
    if (images.Normal) {
        normal = MakePicture(QStringLiteral("Normal"), images.Normal);
        states[CInterfaceButtonCtrl::kStateNormal].push_back(normal);
    }
    // The dimmed picture has to be last and the normal one first, because
    // ReflectSystemButtonActivation finds them by position.
    states[CInterfaceButtonCtrl::kStateNormal].push_back(dimmed);
    if (normal && images.Hot) {
        states[CInterfaceButtonCtrl::kStateHot].push_back(MakePicture(QStringLiteral("Hot"), images.Hot));
        // A copy, so that hiding the picture in the normal list on deactivation does not hide it
        // here as well.
        states[CInterfaceButtonCtrl::kStateHot].push_back(CopyPicture(*normal));
    }
    if (normal && images.Pushed) {
        auto pushed = MakePicture(QStringLiteral("Pushed"), images.Pushed);
        auto& pushedInfo = static_cast<CImageInfo&>(pushed->GetInfo());
        // Of the pictures built here this alone has the tint switched on, so it is the one
        // RecolouredPictures returns for such a definition.
        pushedInfo.ColouriseEnabled = true;
        pushedInfo.ColourisationColor = baseColor;
        pushedInfo.KeepUntinted = true;
        states[CInterfaceButtonCtrl::kStatePushed].push_back(pushed);
        states[CInterfaceButtonCtrl::kStatePushed].push_back(CopyPicture(*normal));
    }
    if (normal) {
        // Made after the transparency was set, so the copy carries it; it is then made visible, as
        // nothing else is in this list.
        auto shownDimmed = CopyPicture(*dimmed);
        shownDimmed->GetInfo().Placement.Visible = true;
        states[CInterfaceButtonCtrl::kStateDisabled].push_back(shownDimmed);
    }
    return info;
}

// The pointers returned are shared with the definition, so a colour changed through them changes
// the button's own look. Base elements come first, then the states in their order.
std::vector<std::shared_ptr<CInterfaceImageElmt>> RecolouredPictures(const CInterfaceButtonCtrl::CButtonInfo& info)
{
    std::vector<std::shared_ptr<CInterfaceImageElmt>> pictures;
    const auto collect = [&pictures](const CInterfaceButtonCtrl::CElementList& list) {
        for (const CInterfaceElementPtr& element : list) {
            // The kind is checked before the unchecked cast below, which is valid for image
            // elements alone.
            if (element->GetInfo().Kind != EElementKind::Image)
                continue;
            auto picture = std::static_pointer_cast<CInterfaceImageElmt>(element);
            if (picture->ImageInfo().ColouriseEnabled)
                pictures.push_back(std::move(picture));
        }
    };
    collect(info.BaseElements);
    for (const CInterfaceButtonCtrl::CElementList& list : info.StateElements)
        collect(list);
    return pictures;
}

void ReflectSystemButtonActivation(CInterfaceButtonCtrl::CButtonInfo& info, bool active)
{
    auto& normal = info.StateElements[CInterfaceButtonCtrl::kStateNormal];
    // Also covers an empty list, where front and back would be invalid. With one element both
    // would be the same picture, and the second assignment would undo the first.
    if (normal.size() <= 1)
        return;
    normal.front()->GetInfo().Placement.Visible = active;
    normal.back()->GetInfo().Placement.Visible = !active;
}

// An ordinary window gives true whatever its flags. A tool window gives true if it can at most be
// closed, and false as soon as minimise or maximise is allowed.
bool HideSystemButtonsWhenMaximised(bool toolWindow, const CSystemButtonFlags& flags)
{
    return !toolWindow || (!flags.AllowMinimize && !flags.AllowMaximize);
}
