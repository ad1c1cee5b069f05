/*
 * Turns a loaded interface into a tree of JSON values. DescribeInterface asks DescribeWindow for
 * each window, which passes nested records on to DescribeGroup, DescribeControl and
 * DescribeElement and stores the finished values they return. The records are only read. Lists
 * become arrays in their stored order, while QJsonObject sorts its keys, so the order of the
 * assignments does not affect the output.
 */
#include "app/DefinitionDump.h"

#include "controls/ControlKinds.h"
#include "definitions/RecordDescription.h"
#include "elements/InterfaceElementGroup.h"
#include "elements/KindDescription.h"

#include <QJsonArray>

#include <map>

namespace {

QJsonObject DescribeMargins(const std::map<QString, int>& margins)
{
    // The map's ids become the keys, so a margin of 12 for "ok" gives {"ok": 12}; an empty map
    // gives an empty object, not a missing one.
    QJsonObject object;
    for (const auto& [id, margin] : margins)
        object[id] = margin;
    return object;
}

} // namespace

QJsonObject DescribeGroup(const CInterfaceElementGroup& group)
{
    const CInterfaceElementGroup::CGroupInfo& info = group.GetInfo();
    QJsonObject object;
    object["Id"] = info.Id;
    object["Placement"] = DescribePlacement(info.Placement);
    object["KeepWindowOrigin"] = info.KeepWindowOrigin;
    // QJsonValue has no constructor for an unsigned int, and assigning one directly would be
    // ambiguous; hence the detour through DescribeUInt.
    object["General"] = DescribeUInt(info.General);
    object["FadeEffect"] = info.FadeEffect;
    object["FadeDuration"] = DescribeUInt(info.FadeDuration);
    QJsonArray elements;
    // Each pointer is dereferenced untested, so the list must hold no null element. The same holds
    // for the loops in DescribeWindow and DescribeInterface.
    for (const CInterfaceElementPtr& element : info.Elements)
        elements.append(DescribeElement(*element));
    // The object takes its own copy of the array, so this must follow the loop; elements appended
    // later would not show up.
    object["Elements"] = elements;
    return object;
}

QJsonObject DescribeControl(const CControlInfo& info)
{
    QJsonObject object;
    // The type is written as the name that ControlKind gives for the kind, not as the enum's
    // number, so renumbering the kinds leaves the dump unchanged.
    object["Type"] = QLatin1String(ControlKind(info.Kind).TypeName);
    object["Id"] = info.Id;
    object["NumericId"] = info.NumericId;
    object["Enabled"] = info.Enabled;
    object["StaticCtrlIDLeft"] = info.StaticCtrlIDLeft;
    object["HelpText"] = info.HelpText;
    object["Placement"] = DescribePlacement(info.Placement);
    object["KeepWindowOrigin"] = info.KeepWindowOrigin;
    object["WidthFromRightEdge"] = info.WidthFromRightEdge;
    object["HeightFromBottomEdge"] = info.HeightFromBottomEdge;
    object["DwmAnimations"] = info.DwmAnimations;
    object["PendingColors"] = DescribePendingColors(info);
    QJsonObject own;
    // The record itself adds the fields of its kind. They go into a separate object, so that a
    // field named like a common one, such as "Id", cannot overwrite it.
    info.DescribeKind(own);
    object["Fields"] = own;
    return object;
}

// Fields are listed by hand: a new member of the record stays out of the dump until it gets a line
// here, and a renamed key changes the output.
QJsonObject DescribeWindow(const CInterfaceWindowInfo& w)
{
    QJsonObject object;
    object["Id"] = w.Id;
    object["Version"] = DescribeUInt(w.Version);
    object["TranslationSection"] = w.TranslationSection;
    object["Description"] = w.Description;
    object["Template"] = w.Template;
    object["CornerShape"] = w.CornerShape;
    object["BorderType"] = w.BorderType;
    object["BorderColor"] = HexColor(w.BorderColor);
    object["RoundSize"] = DescribeUInt(w.RoundSize);
    object["BackgroundColor"] = HexColor(w.BackgroundColor);
    object["BackgroundBrightness"] = w.BackgroundBrightness;
    object["Caption"] = w.Caption;
    object["TitleText"] = w.TitleText;
    object["TitleTopMargin"] = w.TitleTopMargin;
    object["LockOnClick"] = w.LockOnClick;
    object["TopMost"] = w.TopMost;
    object["AcceptFiles"] = w.AcceptFiles;
    object["NoActivate"] = w.NoActivate;
    object["ShowInTaskbar"] = w.ShowInTaskbar;
    object["SetForeground"] = w.SetForeground;
    object["DisableOnDeactivate"] = w.DisableOnDeactivate;
    object["DefaultBackground"] = w.DefaultBackground;
    object["AllowMinimize"] = w.AllowMinimize;
    object["AllowMaximize"] = w.AllowMaximize;
    object["AllowClose"] = w.AllowClose;
    object["TitlePrefix"] = w.TitlePrefix;
    object["SysButtonsColor"] = HexColor(w.SysButtonsColor);
    object["Width"] = w.Width;
    object["Height"] = w.Height;
    object["InitialPosition"] = w.InitialPosition;
    object["IsAbsolute"] = w.IsAbsolute;
    object["ClientSizes"] = w.ClientSizes;
    object["Resizing"] = w.Resizing;
    object["MinWidth"] = w.MinWidth;
    object["MinHeight"] = w.MinHeight;
    object["BottomBarStyle"] = w.BottomBarStyle;
    // Left and right margins stay separate objects, since one id may occur in both maps.
    object["LeftBottomMargins"] = DescribeMargins(w.LeftBottomMargins);
    object["RightBottomMargins"] = DescribeMargins(w.RightBottomMargins);
    object["PendingColors"] = DescribePendingColors(w);
    QJsonArray ids;
    // The ids come out in the container's own iteration order; nothing is sorted here.
    for (const QString& id : w.IdSet)
        ids.append(id);
    object["IdSet"] = ids;
    QJsonArray elements;
    for (const CInterfaceElementPtr& element : w.Elements)
        elements.append(DescribeElement(*element));
    object["Elements"] = elements;
    QJsonArray groups;
    for (const CInterfaceElementGroupPtr& group : w.ElementGroups)
        groups.append(DescribeGroup(*group));
    object["ElementGroups"] = groups;
    QJsonArray controls;
    for (const CControlInfoPtr& control : w.Controls)
        controls.append(DescribeControl(*control));
    object["Controls"] = controls;
    return object;
}

QJsonObject DescribeInterface(const CInterfaceLoader::CInterfacesInfo& header, const CWindowIndex& index)
{
    QJsonObject object;
    object["Name"] = header.Name;
    object["Version"] = header.Version;
    QJsonArray windows;
    // The index key is not written; a window is identified in the dump by its own Id field.
    for (const auto& [id, window] : index)
        windows.append(DescribeWindow(*window));
    object["Windows"] = windows;
    return object;
}
