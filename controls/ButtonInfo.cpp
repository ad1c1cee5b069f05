/*
 * Reads a button's definition node into a record and describes that record as JSON. A button gets
 * its look from a named standard look, a custom gradient or a custom look made of element lists;
 * the first two write to the same gradients, indexed by state. Children are handled in file order
 * and write straight to the record, so a later one can replace what an earlier one set. A read
 * that returns false may leave the record partly filled. The font helpers start from the host's
 * default font, so a definition need only name what differs.
 */
#include "controls/ButtonInfo.h"

#include "controls/CustomLook.h"
#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "resources/DefaultFont.h"
#include "resources/HostHelpers.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QJsonArray>
#include <QPainter>
#include <QResizeEvent>
#include <QSet>

namespace {

using CButtonInfo = CButtonDefinition::CButtonInfo;
using CButtonGradient = CButtonDefinition::CButtonGradient;

constexpr CEnumWord kTextAlignWords[] = {
    {"Left", CInterfaceTextElmt::kAlignLeft},
    {"Center", CInterfaceTextElmt::kAlignCenter},
    {"Right", CInterfaceTextElmt::kAlignRight},
};

constexpr CEnumWord kImageAlignWords[] = {
    {"Left", CButtonDefinition::kImageLeft},
    {"Right", CButtonDefinition::kImageRight},
};

constexpr CEnumWord kInterpolationWords[] = {
    {"Smooth", CButtonDefinition::kInterpolationSmooth},
    {"Average", CButtonDefinition::kInterpolationAverage},
    {"Strong", CButtonDefinition::kInterpolationStrong},
};

// The gradient states of a custom gradient, in gradient order.
constexpr const char* kGradientStateNames[] = {"Normal", "Hot", "Pushed"};

// The lists of a custom look that hold elements, with the list each fills
// (-1: the base list).
struct CLookList
{
    const char* Name;
    int State;
};
constexpr CLookList kLookLists[] = {
    {"Base", -1},
    {"Normal", CButtonDefinition::kStateNormal},
    {"Hot", CButtonDefinition::kStateHot},
    {"Pushed", CButtonDefinition::kStatePushed},
    {"Disabled", CButtonDefinition::kStateDisabled},
};

// Makes a new object on each call, so gradients filled from the same constants do not share a
// colour object.
CSharedColorPtr MakeColor(CArgb argb)
{
    return std::make_shared<CSharedColor>(CSharedColor{argb});
}

// Packs the channels as ARGB: Rgb(32, 88, 160) gives FF2058A0. Nothing is masked, so each channel
// must be within 0 to 255 or it spills into its neighbour.
constexpr CArgb Rgb(quint32 red, quint32 green, quint32 blue, quint32 alpha = 255)
{
    return CArgb((alpha << 24) | (red << 16) | (green << 8) | blue);
}

// The colours of one state of a standard look.
struct CLookColors
{
    CArgb Color1;
    CArgb Color2;
    CArgb Border;
};

// Replaces the three colours and nothing else; interpolation, shadow and tint flags keep their
// values.
void SetColors(CButtonGradient& gradient, const CLookColors& colors)
{
    gradient.Color1 = MakeColor(colors.Color1);
    gradient.Color2 = MakeColor(colors.Color2);
    gradient.BorderColor = MakeColor(colors.Border);
}

// The hot and pushed colours that "Grey" and "Blue" share.
constexpr CLookColors kLightHot{Rgb(200, 232, 240), Rgb(176, 216, 232), Rgb(32, 88, 160)};
constexpr CLookColors kLightPushed{Rgb(176, 216, 232), Rgb(144, 200, 232), Rgb(32, 88, 160)};
// The hot and pushed colours of the see-through looks, tinted by the accent colour.
constexpr CLookColors kGlassHot{Rgb(255, 255, 255, 32), Rgb(255, 255, 255, 103), Rgb(255, 255, 255, 255)};
// Both fill colours have alpha 103, so the pushed fill is even, where the hot one runs from 32 to
// 103.
constexpr CLookColors kGlassPushed{Rgb(255, 255, 255, 103), Rgb(255, 255, 255, 103), Rgb(255, 255, 255, 255)};

// Sets the colours together with strong interpolation and all three tint flags, which SetColors
// alone would leave as they were.
void SetGlass(CButtonGradient& gradient, const CLookColors& colors)
{
    SetColors(gradient, colors);
    gradient.Interpolation = CButtonDefinition::kInterpolationStrong;
    gradient.TintColor1 = true;
    gradient.TintColor2 = true;
    gradient.TintBorder = true;
}

// Reads one state of a custom gradient. False, leaving the colours alone,
// when the state has no valid `Color1` and `Color2`.
bool ReadGradientState(const IDefinitionReader& reader, CButtonInfo& info, const CXmlNode& state,
                       CButtonGradient& gradient)
{
    if (!state)
        return false;
    QString word;
    if (state.Attribute("Interpolation", word))
        MatchEnumWord(word, kInterpolationWords, gradient.Interpolation);
    // A colour counts as valid exactly when the reader that reads it finds
    // one: the two readers follow an unknown or empty global colour
    // differently, so checking with the other one would reject colours that
    // this one reads, and accept colours that it then leaves empty. Pending
    // colours made for a state that fails are taken back.
    const std::size_t pendingBefore = info.PendingColors.size();
    // Read into locals first, so that the gradient gets both colours or neither. The interpolation
    // above is not held back in this way.
    CSharedColorPtr color1;
    CSharedColorPtr color2;
    if (!reader.ReadColorEx(info, state.FirstChildElement("Color1"), nullptr, nullptr, &color1)
        || !reader.ReadColorEx(info, state.FirstChildElement("Color2"), nullptr, nullptr, &color2)) {
        // Cuts the list back to its length before the two reads. If it held 3 entries and a valid
        // Color1 made a fourth before Color2 failed, it holds 3 again.
        info.PendingColors.resize(pendingBefore);
        return false;
    }
    gradient.Color1 = std::move(color1);
    gradient.Color2 = std::move(color2);
    // The border is optional: without this child the gradient keeps the border colour it had, and
    // the result of the read does not decide whether the state is valid.
    if (const CXmlNode border = state.FirstChildElement("ColorBorder"))
        reader.ReadColorEx(info, border, nullptr, nullptr, &gradient.BorderColor);
    ReadElementBool(state, "Shadow", gradient.Shadow);
    return true;
}

// Reads a custom look into the record. False for a stretched button or an
// id used twice in one list.
bool ReadCustomLook(const IDefinitionReader& reader, const CXmlNode& look, CButtonInfo& info, bool animationsGiven)
{
    if (!BeginCustomLook(reader, look, info, animationsGiven, "button"))
        return false;
    // Set once BeginCustomLook has accepted the node, so a look refused there does not mark the
    // button as having one.
    info.CustomLook = true;
    for (CXmlNode child = look.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("FocusRect")) {
            ReadFocusRect(child, info.FocusRect);
            continue;
        }
        for (const CLookList& list : kLookLists) {
            if (!child.NameIsNoCase(list.Name))
                continue;
            // The base list must be picked before the cast, as -1 turned into a size_t would index
            // far outside the state lists. The reference lets ReadLookList fill the record's own
            // list.
            auto& elements = list.State < 0 ? info.BaseElements : info.StateElements[std::size_t(list.State)];
            if (!ReadLookList(reader, child, elements))
                return false;
            // A child fills one list at most; a child with a name not in the table is passed over.
            break;
        }
    }
    return true;
}

} // namespace

// Copies the host's default font into a spec, rounding its size to a whole number and splitting
// its style bits into flags. Without a host font the result is a plain CFontSpec with its own
// initial values.
CFontSpec DefaultControlFont()
{
    CFontSpec font;
    if (const CDefaultFont* host = CDefaultFont::Instance()) {
        font.FaceName = host->FaceName();
        font.Size = RoundToInt(host->Size());
        font.Bold = (host->Style() & kFontStyleBold) != 0;
        font.Italic = (host->Style() & kFontStyleItalic) != 0;
        font.Underlined = (host->Style() & kFontStyleUnderline) != 0;
        font.Strikeout = (host->Style() & kFontStyleStrikeout) != 0;
    }
    return font;
}

// Overlays the node's values on the default font, then settles on one of three outcomes: `font` is
// left as it was when nothing differs from the default, emptied when the size or face name is
// unusable, and set to the whole merged spec otherwise. A node that just asks for bold therefore
// stores the default face and size with Bold set.
void ReadControlFont(const IDefinitionReader& reader, const CXmlNode& node, std::optional<CFontSpec>& font)
{
    const CFontSpec defaults = DefaultControlFont();
    CFontSpec spec = defaults;
    reader.ReadFaceName(node, spec.FaceName);
    ReadElementBool(node, "Bold", spec.Bold);
    ReadElementBool(node, "Italic", spec.Italic);
    ReadElementBool(node, "Underlined", spec.Underlined);
    ReadElementBool(node, "Strikeout", spec.Strikeout);
    ReadElementInt(node, "Size", spec.Size);
    const bool sameFace = spec.FaceName.compare(defaults.FaceName, Qt::CaseInsensitive) == 0;
    // Face names are compared without regard to case, so the copy takes the default's spelling
    // before the full comparison. Otherwise a default face written in capitals would count as a
    // different font.
    CFontSpec styleAndSize = spec;
    styleAndSize.FaceName = defaults.FaceName;
    // Returns without touching `font`, so a font stored earlier, such as the one a see-through
    // look sets, stays in place.
    if (sameFace && styleAndSize == defaults)
        return;
    // A font that cannot be made leaves the item without a font of its own.
    if (spec.Size <= 0 || spec.FaceName.isEmpty())
        font.reset();
    else
        font = spec;
}

// Fills the record from a named look, ignoring case. "Grey" and "Blue" set just the colours of the
// three gradients and differ only in the normal state. The see-through looks also set tints,
// shadows, the disabled gradient, the text colour and the font. An unknown name gives false.
bool CButtonDefinition::ApplyStandardLook(const QString& name, CButtonInfo& info)
{
    const auto is = [&name](const char* look) { return name.compare(QLatin1String(look), Qt::CaseInsensitive) == 0; };
    auto& gradients = info.Gradients;
    if (is("Grey") || is("Blue")) {
        if (is("Grey"))
            SetColors(gradients[kStateNormal], {Rgb(240, 240, 240), Rgb(216, 216, 216), Rgb(96, 96, 96)});
        else
            SetColors(gradients[kStateNormal], {Rgb(200, 232, 248), Rgb(176, 216, 232), Rgb(77, 144, 200)});
        SetColors(gradients[kStateHot], kLightHot);
        SetColors(gradients[kStatePushed], kLightPushed);
        return true;
    }
    const bool transparent = is("Transparent");
    const bool clear = is("Clear");
    // Leaves before anything is written, so an unknown name does not alter the record.
    if (!transparent && !clear && !is("Transparent2"))
        return false;

    // "Clear" is faintly visible at rest, with a white fill of alpha 16 to 55 and a stronger
    // border. The other two share an invisible normal state.
    if (clear) {
        SetGlass(gradients[kStateNormal], {Rgb(255, 255, 255, 16), Rgb(255, 255, 255, 55), Rgb(255, 255, 255, 176)});
    } else {
        // Invisible until the mouse is over it; the tint flags of this state stay as they were.
        SetColors(gradients[kStateNormal], {Rgb(0, 0, 0, 0), Rgb(0, 0, 0, 0), Rgb(0, 0, 0, 0)});
    }
    SetGlass(gradients[kStateHot], kGlassHot);
    SetGlass(gradients[kStatePushed], kGlassPushed);

    // The disabled state has a gradient of its own, outside the array: no visible fill, just a
    // black border of alpha 48.
    auto disabled = std::make_shared<CButtonGradient>();
    disabled->Interpolation = kInterpolationStrong;
    SetColors(*disabled, {Rgb(0, 0, 0, 0), Rgb(0, 0, 0, 0), Rgb(0, 0, 0, 48)});
    info.DisabledGradient = std::move(disabled);
    info.InnerHighlight = false;
    info.FollowsWindowColor = true;
    for (CButtonGradient& gradient : gradients)
        gradient.Shadow = false;
    // This margin is all that sets "Transparent" apart from "Transparent2".
    if (transparent)
        info.ExtraMargin = true;
    // Overwrites a text colour or font read earlier. To win over the look, a TextColor or Font
    // child has to come after StandardLook in the file.
    info.TextColor = MakeColor(Rgb(90, 90, 90, 254));
    info.Font = DefaultControlFont();
    return true;
}

// Walks the node's children once, in file order, and matches their names without regard to case.
// It gives false for an unknown standard look, an incomplete custom gradient or a refused custom
// look; a child with an unknown name is skipped.
bool CButtonDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CButtonInfo& info)
{
    bool hasLook = false;
    // Whether the file said "Allow" or "Disallow" before a custom look,
    // which otherwise switches animations off.
    bool animationsGiven = false;
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            QString word;
            if (ReadElementString(child, "Align", word))
                MatchEnumWord(word, kTextAlignWords, info.Align);
            ReadElementBool(child, "IsDefault", info.IsDefault);
            ReadElementInt(child, "MoveWhenPushed", info.MoveWhenPushed);
            // Notes in animationsGiven whether the file decided on animations. A custom look sees
            // this only if Attributes comes before it.
            ReadDwmAnimations(child, info, animationsGiven);
        } else if (child.NameIsNoCase("Image")) {
            reader.ReadImageRef(child, info.Image);
            const CXmlAttributes attributes(child);
            // The margin and alignment are XML attributes of the Image node itself, whereas
            // AllowAutoMirror below is a child element.
            ReadAttributeInt(attributes, "Margin", info.ImageMargin);
            QString word;
            if (ReadAttributeString(attributes, "Align", word))
                MatchEnumWord(word, kImageAlignWords, info.ImageAlign);
            ReadElementBool(child, "AllowAutoMirror", info.ImageAllowAutoMirror);
        } else if (child.NameIsNoCase("TextColor")) {
            reader.ReadColorEx(info, child, nullptr, nullptr, &info.TextColor);
        } else if (child.NameIsNoCase("Caption")) {
            // The file's own text is used only when TranslateText returns false. ProcessText then
            // runs on the caption in either case.
            if (!reader.TranslateText(info.Caption, QStringLiteral("Btn"), info.Id))
                child.Text(info.Caption);
            reader.ProcessText(info.Caption, QStringLiteral("Btn"), info.Id);
        } else if (child.NameIsNoCase("Font")) {
            ReadControlFont(reader, child, info.Font);
        } else if (child.NameIsNoCase("StandardLook")) {
            QString name;
            // A StandardLook without a Template does not count as a look: hasLook stays as it is,
            // and the button can still fall back to "Grey".
            if (!child.Attribute("Template", name))
                continue;
            if (!ApplyStandardLook(name, info)) {
                reader.DiagnoseDropped(child, QStringLiteral("The standard look \"%1\" is unknown").arg(name));
                return false;
            }
            hasLook = true;
        } else if (child.NameIsNoCase("CustomGradient")) {
            hasLook = true;
            // The index picks both the state's name and its gradient, so the name table must stay
            // in the order of the gradients. All three states are required; the first one that
            // fails ends the read.
            for (std::size_t state = 0; state < std::size(kGradientStateNames); ++state) {
                const CXmlNode stateNode = child.FirstChildElement(kGradientStateNames[state]);
                if (!ReadGradientState(reader, info, stateNode, info.Gradients[state])) {
                    // Points the message at the state's node when there is one, and at the
                    // CustomGradient node when the state is absent altogether.
                    reader.DiagnoseDropped(stateNode ? stateNode : child,
                                    QStringLiteral("The custom gradient needs \"Color1\" and \"Color2\" in \"%1\"")
                                        .arg(QLatin1String(kGradientStateNames[state])));
                    return false;
                }
            }
        } else if (child.NameIsNoCase("CustomLook")) {
            hasLook = true;
            if (!ReadCustomLook(reader, child, info, animationsGiven))
                return false;
        }
    }
    // Decided after the loop, because a look may be the last child. "Grey" writes only gradient
    // colours, so a text colour, font or caption already read is kept.
    if (!hasLook)
        ApplyStandardLook(QStringLiteral("Grey"), info);
    return true;
}

QJsonObject DescribeButtonGradient(const CButtonDefinition::CButtonGradient& gradient)
{
    QJsonObject out;
    out[QStringLiteral("Interpolation")] = gradient.Interpolation;
    out[QStringLiteral("Color1")] = DescribeSharedColor(gradient.Color1);
    out[QStringLiteral("Color2")] = DescribeSharedColor(gradient.Color2);
    out[QStringLiteral("BorderColor")] = DescribeSharedColor(gradient.BorderColor);
    out[QStringLiteral("Shadow")] = gradient.Shadow;
    out[QStringLiteral("TintColor1")] = gradient.TintColor1;
    out[QStringLiteral("TintColor2")] = gradient.TintColor2;
    out[QStringLiteral("TintBorder")] = gradient.TintBorder;
    return out;
}

QJsonObject DescribeFocusRect(const CFrameInsets& insets)
{
    QJsonObject out;
    out[QStringLiteral("Left")] = insets.Left;
    out[QStringLiteral("Top")] = insets.Top;
    out[QStringLiteral("Right")] = insets.Right;
    out[QStringLiteral("Bottom")] = insets.Bottom;
    return out;
}

// Writes the button's own fields under fixed keys. Gradients and StateElements become arrays
// without state names, so the position of an entry is what tells its state.
void CButtonDefinition::CButtonInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("IsDefault")] = IsDefault;
    out[QStringLiteral("MoveWhenPushed")] = MoveWhenPushed;
    out[QStringLiteral("TabStop")] = TabStop;
    out[QStringLiteral("Align")] = Align;
    out[QStringLiteral("Image")] = DescribeImage(Image);
    out[QStringLiteral("ImageAlign")] = ImageAlign;
    out[QStringLiteral("ImageAllowAutoMirror")] = ImageAllowAutoMirror;
    out[QStringLiteral("ImageMargin")] = ImageMargin;
    out[QStringLiteral("ExtraMargin")] = ExtraMargin;
    out[QStringLiteral("InnerHighlight")] = InnerHighlight;
    out[QStringLiteral("FollowsWindowColor")] = FollowsWindowColor;
    out[QStringLiteral("Caption")] = Caption;
    out[QStringLiteral("Font")] = DescribeOptionalFont(Font);
    out[QStringLiteral("TextColor")] = DescribeSharedColor(TextColor);
    QJsonArray gradients;
    for (const CButtonGradient& gradient : Gradients)
        gradients.append(DescribeButtonGradient(gradient));
    out[QStringLiteral("Gradients")] = gradients;
    // The key is written even when there is no disabled gradient, with a JSON null as its value,
    // so the set of keys does not vary from button to button.
    out[QStringLiteral("DisabledGradient")] =
        DisabledGradient ? QJsonValue(DescribeButtonGradient(*DisabledGradient)) : QJsonValue(QJsonValue::Null);
    out[QStringLiteral("CustomLook")] = CustomLook;
    out[QStringLiteral("FocusRect")] = DescribeFocusRect(FocusRect);
    out[QStringLiteral("BaseElements")] = DescribeElementList(BaseElements);
    QJsonArray states;
    for (const CElementList& list : StateElements)
        states.append(DescribeElementList(list));
    out[QStringLiteral("StateElements")] = states;
}
