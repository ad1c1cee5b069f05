/*
 * Turns definitions that have already been read into JSON for inspection. The calls nest as the
 * definitions do: an interface describes its windows, a window its elements, groups and controls,
 * and these share the helpers for placements and pending colours. Fields that all elements or all
 * controls have in common are written here, while those of one kind come from the record's own
 * DescribeKind. The definitions are not changed, and the pointers in their lists must be set,
 * since each is dereferenced.
 */
#include "loader/DefinitionDump.h"

#include "controls/ControlKinds.h"
#include "elements/ElementKinds.h"
#include "elements/KindDescription.h"

#include <QJsonArray>

#include <map>
#include <typeindex>

namespace {

// The type name of a definition, found by its dynamic type. The kinds'
// factories are asked once for an instance of each kind.
template <typename TKinds, typename TObject, typename TCreate>
QString TypeNameOf(const TKinds& kinds, const TObject& object, TCreate create)
{
    // Built on the first call and kept until the program ends. The element and the control caller
    // pass lambdas of different types, so each gets a map of its own, and the captured arguments
    // are read only during that first call.
    static const std::map<std::type_index, QString> names = [&] {
        std::map<std::type_index, QString> result;
        for (const auto& kind : kinds) {
            const auto instance = kind.Create();
            // For a polymorphic object typeid gives the type of the object itself, so the key is
            // the kind's own record type and not the common base. If two kinds shared a record
            // type, emplace would keep the name of the earlier one.
            result.emplace(std::type_index(typeid(create(*instance))), QString::fromLatin1(kind.TypeName));
        }
        return result;
    }();
    const auto it = names.find(std::type_index(typeid(object)));
    return it != names.end() ? it->second : QString();
}

// Keeps the order in which the colours were read. Targets are described as present or absent,
// because an offset depends on the record's layout and an address on the run; either would make
// equal definitions differ.
QJsonArray DescribePendingColors(const CColorDefinition& record)
{
    QJsonArray list;
    for (const CPendingBaseColor& pending : record.PendingColors) {
        QJsonObject item;
        item["Source"] = pending.Source;
        item["Hue"] = pending.Hue;
        item["Saturation"] = pending.Saturation;
        item["Brightness"] = pending.Brightness;
        item["Transparency"] = DescribeUInt(pending.Transparency);
        item["HueAsPercent"] = pending.HueAsPercent;
        item["SaturationAsPercent"] = pending.SaturationAsPercent;
        item["BrightnessAsPercent"] = pending.BrightnessAsPercent;
        item["HasArgbTarget"] = pending.ArgbTarget.has_value();
        item["HasColorRefTarget"] = pending.ColorRefTarget.has_value();
        item["HasColorObjectTarget"] = pending.ColorTarget != nullptr;
        list.append(item);
    }
    return list;
}

QJsonObject DescribeMargins(const std::map<QString, int>& margins)
{
    QJsonObject object;
    for (const auto& [id, margin] : margins)
        object[id] = margin;
    return object;
}

} // namespace

QJsonObject DescribePlacement(const CPlacement& placement)
{
    QJsonObject object;
    object["Left"] = placement.Left;
    object["Top"] = placement.Top;
    object["Right"] = placement.Right;
    object["Bottom"] = placement.Bottom;
    object["PositionInPixels"] = placement.PositionInPixels;
    object["SizeInPixels"] = placement.SizeInPixels;
    object["HorizontalAnchor"] = placement.HorizontalAnchor;
    object["VerticalAnchor"] = placement.VerticalAnchor;
    object["Visible"] = placement.Visible;
    return object;
}

QJsonObject DescribeElement(const CInterfaceElement& element)
{
    const CInterfaceElement::CElementInfo& info = element.GetInfo();
    QJsonObject object;
    // The factories of the element kinds make elements, but the lookup is by the type of the info
    // record, so the lambda steps from the element to its record.
    object["Type"] = TypeNameOf(AllElementKinds(), info,
                                [](const CInterfaceElement& e) -> const CInterfaceElement::CElementInfo& { return e.GetInfo(); });
    object["Id"] = info.Id;
    object["TranslationId"] = info.TranslationId;
    object["Placement"] = DescribePlacement(info.Placement);
    object["RelativeToGroup"] = info.RelativeToGroup;
    object["PendingColors"] = DescribePendingColors(info);
    // The kind's fields go into an object of their own, so a kind may use a name such as "Id"
    // without overwriting a common field.
    QJsonObject own;
    info.DescribeKind(own);
    object["Fields"] = own;
    return object;
}

QJsonObject DescribeGroup(const CInterfaceElementGroup& group)
{
    const CInterfaceElementGroup::CGroupInfo& info = group.GetInfo();
    QJsonObject object;
    object["Id"] = info.Id;
    object["Placement"] = DescribePlacement(info.Placement);
    object["KeepWindowOrigin"] = info.KeepWindowOrigin;
    object["General"] = DescribeUInt(info.General);
    object["FadeEffect"] = info.FadeEffect;
    object["FadeDuration"] = DescribeUInt(info.FadeDuration);
    QJsonArray elements;
    for (const CInterfaceElementPtr& element : info.Elements)
        elements.append(DescribeElement(*element));
    object["Elements"] = elements;
    return object;
}

QJsonObject DescribeControl(const CInterfaceControl::CControlInfo& info)
{
    QJsonObject object;
    object["Type"] = TypeNameOf(AllControlKinds(), info,
                                [](const CInterfaceControl::CControlInfo& c) -> const CInterfaceControl::CControlInfo& { return c; });
    object["Id"] = info.Id;
    // For controls read from `Controls` this number comes from a counter that runs on through the
    // whole process, so reading the same file twice gives different values here.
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
    info.DescribeKind(own);
    object["Fields"] = own;
    return object;
}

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
    // The border is kept as a colour reference and the background as ARGB, so equal digits mean
    // different colours: opaque red is "000000FF" here and "FFFF0000" in the background. A border
    // that still waits for the base colour shows as "FFFFFFFF".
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
    object["LeftBottomMargins"] = DescribeMargins(w.LeftBottomMargins);
    object["RightBottomMargins"] = DescribeMargins(w.RightBottomMargins);
    object["PendingColors"] = DescribePendingColors(w);
    QJsonArray ids;
    // For a window that was read from a file the set also holds the window's own id, but not the
    // ids of elements inside groups.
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
    // The controls of the bottom bar come last, as the loader appends them after those of
    // `Controls`.
    QJsonArray controls;
    for (const CControlInfoPtr& control : w.Controls)
        controls.append(DescribeControl(*control));
    object["Controls"] = controls;
    return object;
}

// The three keys are set whatever the input holds, so the result is not an empty object even when
// the index has no windows.
QJsonObject DescribeInterface(const CInterfaceLoader::CInterfacesInfo& header, const CWindowIndex& index)
{
    QJsonObject object;
    object["Name"] = header.Name;
    object["Version"] = header.Version;
    QJsonArray windows;
    for (const auto& [id, window] : index)
        windows.append(DescribeWindow(*window));
    object["Windows"] = windows;
    return object;
}
