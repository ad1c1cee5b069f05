/*
 * Describes one element as JSON: the common record fields at the top level, and the kind's own
 * fields, written by the virtual DescribeKind, nested under "Fields" so that their names cannot
 * collide.
 */
#include "elements/KindDescription.h"

#include "elements/ElementKinds.h"

QJsonObject DescribeElement(const CInterfaceElement& element)
{
    const CInterfaceElement::CElementInfo& info = element.GetInfo();
    QJsonObject object;
    object["Type"] = QLatin1String(ElementKind(info.Kind).TypeName);
    object["Id"] = info.Id;
    object["TranslationId"] = info.TranslationId;
    object["Placement"] = DescribePlacement(info.Placement);
    object["RelativeToGroup"] = info.RelativeToGroup;
    object["PendingColors"] = DescribePendingColors(info);
    QJsonObject own;
    info.DescribeKind(own);
    object["Fields"] = own;
    return object;
}
