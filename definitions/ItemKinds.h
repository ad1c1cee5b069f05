#pragma once

// The kinds of items an interface window holds, in the order in which the
// readers try their `xsi:type` names. Each kind has one row in its table
// (elements/ElementKinds, controls/ControlKinds), and each definition record
// carries its kind, set when its kind's factory made it.

enum class EElementKind
{
    Image,
    PlaceHolder,
    Figure,
    Line,
    Arrow,
    Text,
    Count
};

enum class EControlKind
{
    Edit,
    RichEdit,
    Static,
    RichStatic,
    Button,
    CheckBox,
    Radio,
    MenuButton,
    ListView,
    TreeView,
    ComboBox,
    HotKey,
    Spin,
    Link,
    Browser,
    DateTime,
    Progress,
    Slider,
    ScrollBar,
    ListBox,
    CodeEdit,
    Count
};
