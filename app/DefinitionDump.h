#pragma once

// Describes definition records as JSON: every field of a window, element,
// group and control definition, with colours as "AARRGGBB" and pending base
// colours with their factors. `tessary-cli dump` prints it and the golden
// tests of the loader compare against it.

#include "loader/InterfaceLoader.h"

#include <QJsonObject>

class CInterfaceElementGroup;

QJsonObject DescribeGroup(const CInterfaceElementGroup& group);
QJsonObject DescribeControl(const CControlInfo& control);
QJsonObject DescribeWindow(const CInterfaceWindowInfo& window);
// The header and every window of the index, in index order.
QJsonObject DescribeInterface(const CInterfaceLoader::CInterfacesInfo& header, const CWindowIndex& index);
