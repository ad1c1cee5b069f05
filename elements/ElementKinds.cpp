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

constexpr CElementKind kElementKinds[] = {
    {EElementKind::Image, "ImageElement", &CreateElement<CInterfaceImageElmt>, false, nullptr},
    {EElementKind::PlaceHolder, "PlaceHolderElement", &CreateElement<CInterfacePlaceHolderElmt>, true, nullptr},
    {EElementKind::Figure, "FigureElement", &CreateElement<CInterfaceFigureElmt>, false, nullptr},
    {EElementKind::Line, "LineElement", &CreateElement<CInterfaceLineElmt>, false, nullptr},
    {EElementKind::Arrow, "ArrowElement", &CreateElement<CInterfaceArrowElmt>, false, nullptr},
    {EElementKind::Text, "TextElement", &CreateElement<CInterfaceTextElmt>, false, nullptr},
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
