#pragma once

// Reading steps that the hot key and the date-time picker share: their
// `Attributes` children are a few booleans, and both get a default height.

#include "definitions/ControlInfo.h"

#include <initializer_list>

class IDefinitionReader;
class CXmlNode;

// One boolean of an `Attributes` element: its exact name and its field.
struct CBoolAttribute
{
    const char* Name;
    bool* Field;
};

// Reads the booleans from the first child element of each name, as
// ReadElementBool does. A value that is not a boolean, and a child element
// with another name, are reported as ignored: the field keeps its value.
// `kindWord` names the kind in the messages ("hot key").
void ReadBoolAttributes(const IDefinitionReader& reader, const CXmlNode& attributes, const CControlInfo& info,
                        const char* kindWord, std::initializer_list<CBoolAttribute> fields);

// Gives a control without a bottom edge the height in dialog units, or in
// pixels when its size is given in pixels.
void CompleteDefaultHeight(CControlInfo& info, int heightUnits, int heightPixels);
