#include "elements/ElementKinds.h"

#include "elements/InterfaceArrowElmt.h"
#include "elements/InterfaceFigureElmt.h"
#include "elements/InterfaceImageElmt.h"
#include "elements/InterfaceLineElmt.h"
#include "elements/InterfacePlaceHolderElmt.h"
#include "elements/InterfaceTextElmt.h"

#include <iterator>
#include <memory>

namespace {

template <typename TElement>
CInterfaceElementPtr CreateElement()
{
    return std::make_shared<TElement>();
}

// Adapts a kind's typed reader to the table's common signature. An element
// of another kind is refused rather than misread.
template <typename TInfo, bool (*ReadKind)(const CInterfaceLoader&, const CXmlNode&, TInfo&)>
bool ReadAs(const CInterfaceLoader& loader, const CXmlNode& node, CInterfaceElement& element)
{
    auto* info = dynamic_cast<TInfo*>(&element.GetInfo());
    return info != nullptr && ReadKind(loader, node, *info);
}

using CImageInfo = CInterfaceImageElmt::CImageInfo;
using CLineInfo = CInterfaceLineElmt::CLineInfo;
using CArrowInfo = CInterfaceArrowElmt::CArrowInfo;

constexpr CElementKind kElementKinds[] = {
    {EElementKind::Image, "ImageElement", &CreateElement<CInterfaceImageElmt>, true,
     &ReadAs<CImageInfo, &CInterfaceImageElmt::ReadDefinition>},
    {EElementKind::PlaceHolder, "PlaceHolderElement", &CreateElement<CInterfacePlaceHolderElmt>, true, nullptr},
    {EElementKind::Figure, "FigureElement", &CreateElement<CInterfaceFigureElmt>, true,
     &ReadAs<CInterfaceFigureElmt::CFigureInfo, &CInterfaceFigureElmt::ReadDefinition>},
    {EElementKind::Line, "LineElement", &CreateElement<CInterfaceLineElmt>, true,
     &ReadAs<CLineInfo, &CInterfaceLineElmt::ReadDefinition>},
    {EElementKind::Arrow, "ArrowElement", &CreateElement<CInterfaceArrowElmt>, true,
     &ReadAs<CArrowInfo, &CInterfaceArrowElmt::ReadDefinition>},
    {EElementKind::Text, "TextElement", &CreateElement<CInterfaceTextElmt>, true,
     &ReadAs<CInterfaceTextElmt::CTextInfo, &CInterfaceTextElmt::ReadDefinition>},
};

constexpr bool RowsFollowEnumOrder()
{
    for (std::size_t i = 0; i < std::size(kElementKinds); ++i) {
        if (static_cast<std::size_t>(kElementKinds[i].Kind) != i)
            return false;
    }
    return true;
}

static_assert(std::size(kElementKinds) == static_cast<std::size_t>(EElementKind::Count),
              "every element kind needs exactly one row");
static_assert(RowsFollowEnumOrder(), "the rows must follow the order of EElementKind");

} // namespace

const CElementKind* FindElementKind(const QString& typeName)
{
    for (const CElementKind& kind : kElementKinds) {
        if (typeName.compare(QLatin1String(kind.TypeName), Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

std::span<const CElementKind> AllElementKinds()
{
    return kElementKinds;
}
