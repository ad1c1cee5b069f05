#pragma once

// The close, maximise and minimise buttons of a live window. They are
// ordinary push-button controls whose custom look shows skin pictures; this
// file chooses the pictures, works out where the buttons go, builds their
// definitions and keeps track of them while the window is activated,
// deactivated, maximised and restored.

#include "controls/InterfaceButtonCtrl.h"
#include "definitions/Placement.h"

#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CInterfaceImageElmt;
struct CInterfaceWindowInfo;

enum class ESystemButton
{
    Close,
    Maximise,
    Minimise,
};

// The fixed identity of each button.
QString SystemButtonId(ESystemButton button);
int SystemButtonNumericId(ESystemButton button);
// The button with that numeric identifier (8000 to 8002), or nothing.
std::optional<ESystemButton> SystemButtonFromNumericId(int numericId);

struct CSystemButtonFlags
{
    bool AllowClose = true;
    bool AllowMaximize = false;
    bool AllowMinimize = true;
};

// The names of the normal, hot and pushed pictures of a button.
struct CSystemButtonPictureNames
{
    QString Normal;
    QString Hot;
    QString Pushed;
};

// The pictures a button shows, by which other buttons exist. The minimise
// button borrows the maximise button's hot and pushed pictures.
CSystemButtonPictureNames SystemButtonPictures(ESystemButton button, const CSystemButtonFlags& flags,
                                               int borderType);

struct CSystemButtonPlacement
{
    ESystemButton Button;
    // In client pixels.
    CRect Rect;
};

// Where the buttons go, from right to left in the order close, maximise,
// minimise (those the flags allow). `normalWidth` gives the width of a
// button's normal picture, or nothing when the picture is missing: such a
// button gets no width, and the next one starts at the same place.
std::vector<CSystemButtonPlacement> LayOutSystemButtons(int clientWidth, const CSystemButtonFlags& flags,
                                                        int borderType, bool roundCorners,
                                                        const std::function<std::optional<int>(ESystemButton)>& normalWidth);

// The three pictures of one button; empty where a picture is missing.
struct CSystemButtonImages
{
    std::shared_ptr<QImage> Normal;
    std::shared_ptr<QImage> Hot;
    std::shared_ptr<QImage> Pushed;
};

// The definition of one system button: a custom look made of image
// elements (normal, hot, pushed and a dimmed copy of the normal picture for
// inactive windows), placed in client pixels and anchored to the top right.
// The pushed picture is tinted with `baseColor`.
std::shared_ptr<CInterfaceButtonCtrl::CButtonInfo>
MakeSystemButtonInfo(ESystemButton button, const CRect& rect, const CSystemButtonImages& images, CArgb baseColor);

// The pictures of a button's look, in every state, whose tint follows the
// window's base colour. A live button draws copies of its definition's
// pictures, so the window asks the live button's definition for them.
std::vector<std::shared_ptr<CInterfaceImageElmt>> RecolouredPictures(const CInterfaceButtonCtrl::CButtonInfo& info);

// Shows the dimmed copy in the normal state list of a button while the
// window is inactive (the first element of the list is the normal picture,
// the last the dimmed copy). Lists of one element are left alone.
void ReflectSystemButtonActivation(CInterfaceButtonCtrl::CButtonInfo& info, bool active);

// Which buttons to hide when a window is maximised: a maximised window
// shows the window system's own caption buttons, so its drawn ones go,
// except on tool windows that can be minimised or maximised.
bool HideSystemButtonsWhenMaximised(bool toolWindow, const CSystemButtonFlags& flags);
