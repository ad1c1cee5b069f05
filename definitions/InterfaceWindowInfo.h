#pragma once

// The definition of one window of an interface file, as `ReadWindowInfo`
// fills it. Enumerations are kept as integers with the values below.

#include "definitions/Colors.h"
#include "definitions/ControlInfo.h"
#include "definitions/ElementInfo.h"

#include <QString>
#include <map>
#include <memory>
#include <set>
#include <vector>

enum EWindowTemplate : int { kTemplateDialog = 0, kTemplateWindow = 1, kTemplateChild = 2 };
enum ECornerShape : int { kCornersRound = 0, kCornersRectangular = 1 };
enum EBorderType : int
{
    kBorderNone = 0,
    kBorderSimple = 1,
    kBorderDialogTemplate = 2,
    kBorderDialog = 3,
    kBorderDialogLight = 4,
};
enum EBackgroundBrightness : int { kBrightnessDefault = 0, kBrightnessLight = 1 };
enum ETitlePrefix : int { kPrefixNone = 0, kPrefixImage = 1, kPrefixSoftware = 2, kPrefixFull = 3, kPrefixNeutral = 4 };
enum EInitialPosition : int
{
    kPosNormal = 0,
    kPosCenteredParent = 1,
    kPosCenteredScreen = 2,
    kPosMinimised = 3,
    kPosMaximised = 4,
    kPosRandom = 5,
};
enum EResizing : int { kResizeNone = 0, kResizeHorizontal = 1, kResizeVertical = 2, kResizeBoth = 3 };
enum EBottomBarStyle : int { kBottomBarNone = 0, kBottomBarPlain = 1, kBottomBarLight = 2, kBottomBarDefault = 3 };

// Numeric identifiers of controls.
constexpr int kCloseButtonId = 8000;
constexpr int kMaximizeButtonId = 8001;
constexpr int kMinimizeButtonId = 8002;
constexpr int kFirstBottomBarId = 8010;
constexpr int kMaxBottomBarControls = 20;
constexpr int kFirstControlId = 8030;

struct CInterfaceWindowInfo : CColorDefinition
{
    QString Id;
    // Where the window is defined in its file.
    CSourcePlace Source;
    quint32 Version = 1;
    QString TranslationSection;
    QString Description;
    int Template = kTemplateWindow;
    int CornerShape = kCornersRound;
    int BorderType = kBorderSimple;
    // A colour reference; kBaseColorRef (FFFFFFFF) means not given.
    CColorRef BorderColor = kBaseColorRef;
    quint32 RoundSize = 7;
    // ARGB; 0 means not given (the window then uses its base colour).
    CArgb BackgroundColor;
    int BackgroundBrightness = kBrightnessDefault;
    QString Caption;
    QString TitleText;
    int TitleTopMargin = 0;
    bool LockOnClick = true;
    bool TopMost = false;
    bool AcceptFiles = false;
    bool NoActivate = false;
    bool ShowInTaskbar = true;
    bool SetForeground = true;
    bool DisableOnDeactivate = true;
    bool DefaultBackground = true;
    bool AllowMinimize = true;
    bool AllowMaximize = false;
    bool AllowClose = true;
    int TitlePrefix = kPrefixNone;
    // ARGB colour of the title text.
    CArgb SysButtonsColor{0xEF1E1E1Eu};
    int Width = 0;
    int Height = 0;
    int InitialPosition = kPosCenteredParent;
    bool IsAbsolute = false;
    bool ClientSizes = false;
    int Resizing = kResizeNone;
    int MinWidth = 0;
    int MinHeight = 0;
    int BottomBarStyle = kBottomBarNone;
    std::map<QString, int> LeftBottomMargins;
    std::map<QString, int> RightBottomMargins;
    // Every item id of the window, used while reading to keep them unique.
    std::set<QString> IdSet;
    std::vector<CInterfaceElementPtr> Elements;
    std::vector<CInterfaceElementGroupPtr> ElementGroups;
    // The `Controls` controls in document order, then the bottom bar's.
    std::vector<CControlInfoPtr> Controls;
};

using CInterfaceWindowInfoPtr = std::shared_ptr<CInterfaceWindowInfo>;
// Ordered by `Id` with case-sensitive code-unit comparison.
using CWindowIndex = std::map<QString, CInterfaceWindowInfoPtr>;
