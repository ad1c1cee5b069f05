/*
 * Holds a compile-time table that ties each element kind to its type name, its factory and its
 * typed reader. A name is resolved by a search through the rows and a kind by direct indexing, so
 * the row order is part of the contract and is checked while compiling. The table is constant, and
 * the lookups hand out pointers, references and a span into it that stay valid for the whole run.
 */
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

// Adapts a kind's typed reader to the table's common signature. A record
// of another kind is refused rather than misread.
template <typename TInfo, bool (*ReadKind)(const IDefinitionReader&, const CXmlNode&, TInfo&)>
bool ReadAs(const IDefinitionReader& reader, const CXmlNode& node, CElementInfo& info)
{
    // The kind is compared first because the static_cast is only valid when the record really is a
    // TInfo.
    return info.Kind == TInfo::kKind && ReadKind(reader, node, static_cast<TInfo&>(info));
}

using CImageInfo = CInterfaceImageElmt::CImageInfo;
using CLineInfo = CInterfaceLineElmt::CLineInfo;
using CArrowInfo = CInterfaceArrowElmt::CArrowInfo;

// Adding a kind takes an enumerator and a row at the same position. The placeholder's reader is
// null, so callers must test Read before calling it.
constexpr CElementKind kElementKinds[] = {
    {EElementKind::Image, "ImageElement", &CreateElement<CInterfaceImageElmt>,
     &ReadAs<CImageInfo, &CInterfaceImageElmt::ReadDefinition>},
    {EElementKind::PlaceHolder, "PlaceHolderElement", &CreateElement<CInterfacePlaceHolderElmt>, nullptr},
    {EElementKind::Figure, "FigureElement", &CreateElement<CInterfaceFigureElmt>,
     &ReadAs<CInterfaceFigureElmt::CFigureInfo, &CInterfaceFigureElmt::ReadDefinition>},
    {EElementKind::Line, "LineElement", &CreateElement<CInterfaceLineElmt>,
     &ReadAs<CLineInfo, &CInterfaceLineElmt::ReadDefinition>},
    {EElementKind::Arrow, "ArrowElement", &CreateElement<CInterfaceArrowElmt>,
     &ReadAs<CArrowInfo, &CInterfaceArrowElmt::ReadDefinition>},
    {EElementKind::Text, "TextElement", &CreateElement<CInterfaceTextElmt>,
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

// Catches a missing or surplus row; the order check below then makes each row's index equal its
// kind's value.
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

// Indexes without a range check, so `kind` must have a row; EElementKind::Count is one past the
// end.
const CElementKind& ElementKind(EElementKind kind)
{
    return kElementKinds[static_cast<std::size_t>(kind)];
}

std::span<const CElementKind> AllElementKinds()
{
    return kElementKinds;
}
