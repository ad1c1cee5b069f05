/*
 * Reads an interface file, XML in UTF-16 text, into window definitions with their elements, groups
 * and controls. Loading comes first: LoadFile checks and decodes the bytes, and LoadText parses
 * them and keeps the document together with a map of its global colours; the window and header
 * readers walk that document and fail at once without one. A window is read child by child in
 * document order, and each element or control goes to the kind found by its type name, which gets
 * the loader itself as its reader. A reader returns false for an unusable item and its caller
 * decides whether that skips the item or gives up the whole window. Messages go to the diagnostics
 * sink if one is set and do not change any result.
 */
#include "loader/InterfaceLoader.h"

#include "controls/ControlKinds.h"
#include "definitions/LoaderDiagnostics.h"
#include "elements/ElementKinds.h"
#include "elements/InterfaceElementGroup.h"
#include "platform/Bitmap.h"
#include "platform/FontTable.h"
#include "resources/ResourceLocator.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Numbers for the controls of `Controls`, shared by every window and file
// read while the program runs. Native command notifications carry 16-bit
// identifiers, so once the numbers would pass 65535 they start again at the
// first control number instead of overflowing; identifiers then stay
// unique inside any window that holds fewer than 57,506 controls.
int g_nextControlId = kFirstControlId;

// 65535 itself is still handed out; the call after it gives kFirstControlId again.
int TakeNextControlId()
{
    const int id = g_nextControlId;
    g_nextControlId = id >= 0xFFFF ? kFirstControlId : id + 1;
    return id;
}

const CEnumWord kBrightnessWords[] = {{"Default", kBrightnessDefault}, {"Light", kBrightnessLight}};
const CEnumWord kCornerWords[] = {{"Round", kCornersRound}, {"Rectangular", kCornersRectangular}};
const CEnumWord kBorderWords[] = {
    {"None", kBorderNone},
    {"Simple", kBorderSimple},
    {"Dialog", kBorderDialog},
    {"DialogLight", kBorderDialogLight},
};
// kPrefixNone has no word here. ReadTitleBar presets it before matching, so a word outside this
// table ends as no prefix.
const CEnumWord kPrefixWords[] = {
    {"Full", kPrefixFull},
    {"Software", kPrefixSoftware},
    {"Image", kPrefixImage},
    {"Neutral", kPrefixNeutral},
};
const CEnumWord kInitialPosWords[] = {
    {"Normal", kPosNormal},
    {"CenteredParent", kPosCenteredParent},
    {"CenteredScreen", kPosCenteredScreen},
    {"Minimised", kPosMinimised},
    {"Maximised", kPosMaximised},
    {"Random", kPosRandom},
};
const CEnumWord kResizeWords[] = {
    {"NotResizeable", kResizeNone},
    {"Horizontal", kResizeHorizontal},
    {"Vertical", kResizeVertical},
    {"BothSides", kResizeBoth},
};
const CEnumWord kBottomBarWords[] = {
    {"None", kBottomBarNone},
    {"Plain", kBottomBarPlain},
    {"Light", kBottomBarLight},
    {"Default", kBottomBarDefault},
};
// The value 1 stands for percent because ReadColorExImpl turns the result back into a flag with
// "combine == 1".
const CEnumWord kCombineWords[] = {{"percent", 1}, {"power", 0}};
const CEnumWord kFadeWords[] = {
    {"None", kFadeNone},
    {"Showing", kFadeShowing},
    {"Hiding", kFadeHiding},
    {"ShowingHiding", kFadeShowingHiding},
};
// ReadControl stores these as flags: 1 means that the size is taken from the opposite edge.
const CEnumWord kOriginWords[] = {{"Normal", 0}, {"Reverse", 1}};

// Reads the children of `list` named `itemName` (ignoring case) with
// `read`, and hands every usable item to `take`, in document order. An item
// that `read` rejects is skipped; when `take` refuses one, reading stops
// and the result is false.
template <typename TItemPtr, typename TRead, typename TTake>
bool ReadItemList(const CXmlNode& list, const char* itemName, const TRead& read, const TTake& take)
{
    for (CXmlNode item = list.FirstChild(); item; item = item.Next()) {
        // A fresh pointer for each item, so that an object left behind by a rejected item cannot
        // reach the next one.
        TItemPtr value;
        if (!item.NameIsNoCase(itemName) || !read(item, value))
            continue;
        if (!take(item, std::move(value)))
            return false;
    }
    return true;
}

// Clears the loader's current window definition however reading ends.
class CCurrentWindowScope
{
public:
    // The destructor sets the slot to null and does not restore an earlier value, so two scopes on
    // the same slot must not be nested.
    CCurrentWindowScope(CInterfaceWindowInfo*& slot, CInterfaceWindowInfo& info) : m_slot(slot) { m_slot = &info; }
    ~CCurrentWindowScope() { m_slot = nullptr; }

private:
    CInterfaceWindowInfo*& m_slot;
};

} // namespace

// The locator stays the caller's and has to outlive the loader. It may be null: the two image
// readers test for that and then give no picture.
CInterfaceLoader::CInterfaceLoader(CResourceLocator* locator, bool validateWithSchema)
    : m_validateWithSchema(validateWithSchema), m_locator(locator)
{
}

CInterfaceLoader::~CInterfaceLoader() = default;

// Shows the number that the next control of `Controls` will get without taking it; reading such a
// control moves it on.
int CInterfaceLoader::PeekNextControlId()
{
    return g_nextControlId;
}

namespace {

// Copies the numbers out of the node, so a definition can keep its place in the file without
// holding on to the XML document.
CSourcePlace PlaceOf(const CXmlNode& node)
{
    return {node.Line(), node.Column()};
}

} // namespace

void CInterfaceLoader::DiagnoseAt(const CXmlNode& node, EDiagnosticSeverity severity, const QString& message) const
{
    ReportAt(PlaceOf(node), severity, message);
}

// The result tells whether the file gave a name, not whether the face exists: an unavailable or
// overlong name is still stored in faceName and still gives true.
bool CInterfaceLoader::ReadFaceName(const CXmlNode& font, QString& faceName) const
{
    const CXmlNode face = font.FirstChildElement("FaceName");
    if (!face || !ReadElementString(font, "FaceName", faceName))
        return false;
    // A face name too long for the platform's font records is never used:
    // the item keeps its default face, so there is nothing to warn of.
    constexpr qsizetype kMaxFaceNameLength = 31;
    // The insert stands last in the condition, so a name is remembered only when it is about to be
    // reported. Names are compared in lower case: "Foo Sans" and "foo sans" give one message
    // between them.
    if (!faceName.isEmpty() && faceName.size() <= kMaxFaceNameLength && !ResolveFace(faceName).Pinned
        && m_unavailableFaces.insert(faceName.toLower()).second)
        Diagnose(face, UnavailableFaceMessage(faceName));
    return true;
}

void CInterfaceLoader::ReportAt(const CSourcePlace& place, EDiagnosticSeverity severity, const QString& message) const
{
    // Without a sink the message is dropped, and the readers return the same results as with one.
    if (m_diagnostics == nullptr)
        return;
    CDiagnostic diagnostic;
    diagnostic.File = m_sourcePath;
    diagnostic.Line = place.Line;
    diagnostic.Column = place.Column;
    diagnostic.Severity = severity;
    diagnostic.Message = message;
    m_diagnostics->Report(diagnostic);
}

// A false result does not imply a parse error: a file refused before parsing leaves m_parseError
// empty, and GetParseErrorText then returns an empty string.
bool CInterfaceLoader::LoadFile(const QString& path)
{
    // Whatever happens, the previous document is gone: nothing may read a
    // stale document after a failed load.
    m_globalColors.clear();
    // m_globalColors holds nodes of this document, so it is emptied before the document goes.
    m_document.reset();
    m_parseError.reset();

    // Only a regular file has an end to read to: opening a FIFO would wait
    // for a writer, a device may never end, and a folder holds no text. They
    // are refused at once, like a file that cannot be opened.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // An empty file is refused here, and so is one of 2 GiB or more, whose size would not fit a
    // signed 32-bit number.
    if (size <= 0 || size > qint64(std::numeric_limits<qint32>::max()))
        return false;
    // The file is read straight into 16-bit code units, so that a large
    // file is held once instead of as bytes and as text. Only the last code
    // unit starts zeroed, as the read fills the rest: an odd trailing byte
    // becomes a code unit with a zero high byte, as it would in a buffer that
    // ends with a 16-bit zero.
    const size_t bufferUnits = size_t((size + 1) / 2);
    // Plain new leaves the array uninitialised, where make_unique would zero it all just before
    // the read overwrites it. A file of 7 bytes needs (7 + 1) / 2 = 4 units.
    const std::unique_ptr<char16_t[]> buffer(new char16_t[bufferUnits]);
    buffer[bufferUnits - 1] = u'\0';
    if (file.read(reinterpret_cast<char*>(buffer.get()), size) != size)
        return false;
    // The file's units are little-endian. The swap has to come before the byte-order mark is
    // tested, and it also moves an odd trailing byte into the low half of its unit.
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        for (size_t i = 0; i < bufferUnits; ++i)
            buffer[i] = char16_t((buffer[i] >> 8) | (buffer[i] << 8));
    }
    // A file whose units are stored high byte first shows 0xFFFE here and is refused, as is text
    // without a mark. The size test covers a file of one byte, which fills just half a unit.
    if (size < 2 || buffer[0] != u'\xFEFF')
        return false;
    // The text after the byte-order mark.
    const qsizetype units = (size - 1) / 2;
    // Skips the mark. With 6 bytes the buffer holds 3 units and the text (6 - 1) / 2 = 2; with 7
    // bytes it holds 4 and the text 3, the last one made from the single trailing byte. A file of
    // just the mark gives a length of 0.
    const char16_t* text = buffer.get() + 1;
    return LoadText(text, units, path);
}

// Everything that belongs to the previous text is reset before parsing, and the new document is
// stored at the very end. After any failure m_document is therefore null, and the methods that
// read windows or the header return false.
bool CInterfaceLoader::LoadText(const char16_t* text, qsizetype length, const QString& sourcePath)
{
    m_info = CInterfacesInfo();
    m_sourcePath = sourcePath;
    m_globalColors.clear();
    m_pictures.Clear();
    m_cutChannels.clear();
    m_document.reset();
    m_parseError.reset();

    // Schema validation is a gate in front of the real load: it parses the text into a document of
    // its own, which is dropped afterwards, so the text is parsed twice. Where schema validation
    // is not available the step is skipped and loading goes on.
    if (m_validateWithSchema && CXmlDocument::SchemaValidationAvailable()) {
        CXmlDocument validating;
        CXmlLoadOptions options;
        options.ValidateOnParse = false;
        options.ResolveExternals = false;
        options.ValidateSchema = true;
        options.SourcePath = sourcePath;
        options.ExternalFolders = m_externalFolders;
        if (!validating.LoadFromText(text, length, options)) {
            m_parseError = validating.LastError();
            return false;
        }
    }

    // Held locally until all checks have passed, so the early returns below destroy it and leave
    // the loader without a document.
    auto document = std::make_unique<CXmlDocument>();
    CXmlLoadOptions options;
    options.ValidateOnParse = m_validateOnParse;
    options.ResolveExternals = m_validateOnParse;
    options.SourcePath = sourcePath;
    options.ExternalFolders = m_externalFolders;
    if (!document->LoadFromText(text, length, options)) {
        m_parseError = document->LastError();
        return false;
    }

    const CXmlNode root = document->Root();
    if (!root.NameIsNoCase("Interfaces")) {
        // From here on a failure is reported as a diagnostic and not as a parse error, since the
        // XML itself was well formed.
        DiagnoseDropped(root, QStringLiteral("The root element is \"%1\", not \"Interfaces\"").arg(root.Name()));
        return false;
    }
    const CXmlAttributes attributes(root);
    ReadAttributeString(attributes, "Name", m_info.Name);
    ReadAttributeDouble(attributes, "Version", m_info.Version);

    // Collected in a local map, so a repeated id that ends the load leaves m_globalColors empty.
    // Ids are compared with their letter case here and in FindGlobalColor, although element names
    // ignore case: "Accent" and "accent" are two colours.
    std::map<QString, CXmlNode> globalColors;
    if (const CXmlNode colors = root.FirstChildElement("GlobalColors")) {
        for (CXmlNode child = colors.FirstChild(); child; child = child.Next()) {
            if (!child.NameIsNoCase("GlobalColor"))
                continue;
            QString id;
            // A colour without an id cannot be referred to, so it costs only itself; a repeated id
            // is ambiguous and fails the whole file.
            if (!ReadAttributeString(CXmlAttributes(child), "Id", id)) {
                DiagnoseDropped(child, QStringLiteral("A global colour without \"Id\" was skipped"));
                continue;
            }
            if (globalColors.count(id) != 0) {
                DiagnoseDropped(child, QStringLiteral("The global colour \"%1\" is defined twice").arg(id));
                return false;
            }
            globalColors.emplace(id, child);
        }
    }
    // The map's nodes belong to the document, so the two are stored together. Moving the
    // unique_ptr does not move the document, and the nodes stay valid.
    m_globalColors = std::move(globalColors);
    m_document = std::move(document);
    return true;
}

QString CInterfaceLoader::GetParseErrorText() const
{
    if (!m_parseError)
        return {};
    // The reason and the source line come from the file and may hold "%1":
    // everything is formatted in one step so that nothing is put into them.
    return QStringLiteral("Reason: %1\nSource: %2\nLine: %3 (%4)")
        .arg(m_parseError->Reason, m_parseError->Source, QString::number(m_parseError->Line),
             QString::number(m_parseError->Position));
}

// Lists windows by their Id alone without reading their contents, so a listed window may still be
// left out by ReadAllWindows. Ids are appended to what header.WindowIds already holds, and a
// window without an Id is passed over.
bool CInterfaceLoader::ReadInterfacesHeader(CInterfaceFileHeader& header) const
{
    if (!m_document)
        return false;
    const CXmlNode root = m_document->Root();
    const CXmlAttributes attributes(root);
    ReadAttributeString(attributes, "Name", header.Name);
    ReadAttributeFloat(attributes, "Version", header.Version);
    ReadAttributeString(attributes, "Description", header.Description);
    for (CXmlNode child = root.FirstChild(); child; child = child.Next()) {
        QString id;
        if (child.NameIsNoCase("Window") && ReadAttributeString(CXmlAttributes(child), "Id", id))
            header.WindowIds.append(id);
    }
    return true;
}

// The result tells whether there was a document to read, not whether its windows were usable: a
// file whose windows are all left out still gives true and adds nothing to the index.
bool CInterfaceLoader::ReadAllWindows(CWindowIndex& index)
{
    if (!m_document)
        return false;
    for (CXmlNode child = m_document->Root().FirstChild(); child; child = child.Next()) {
        if (!child.NameIsNoCase("Window"))
            continue;
        auto info = std::make_shared<CInterfaceWindowInfo>();
        // On success the key is taken from info before the move assignment empties the pointer. A
        // later window with the same id replaces the earlier one. On failure info still holds the
        // Id, if one was read, for the message.
        if (ReadWindowInfo(child, *info))
            index[info->Id] = std::move(info);
        else
            DiagnoseDropped(child, QStringLiteral("The window \"%1\" was left out").arg(info->Id));
    }
    return true;
}

// The id is matched ignoring case, and the first match decides: if that window proves unusable the
// result is false and later windows are not tried.
bool CInterfaceLoader::ReadWindowById(const QString& id, CInterfaceWindowInfo& info)
{
    if (!m_document)
        return false;
    for (CXmlNode child = m_document->Root().FirstChild(); child; child = child.Next()) {
        QString childId;
        if (child.NameIsNoCase("Window") && ReadAttributeString(CXmlAttributes(child), "Id", childId)
            && childId.compare(id, Qt::CaseInsensitive) == 0)
            return ReadWindowInfo(child, info);
    }
    return false;
}

// Fills info as it goes, so after a false result it holds whatever was read up to that point and
// is not a usable window. A window counts as read when no child made it unusable and some
// `Position` gave a size.
bool CInterfaceLoader::ReadWindowInfo(const CXmlNode& window, CInterfaceWindowInfo& info)
{
    // Set for the whole of this call and cleared on each of its many ways out.
    CCurrentWindowScope current(m_currentWindow, info);
    info.Source = PlaceOf(window);

    const CXmlAttributes attributes(window);
    if (!ReadAttributeString(attributes, "Id", info.Id)) {
        DiagnoseDropped(window, QStringLiteral("A window has no \"Id\""));
        return false;
    }
    ReadAttributeString(attributes, "TranslationSection", info.TranslationSection);
    ReadAttributeString(attributes, "Description", info.Description);
    ReadAttributeUInt(attributes, "Version", info.Version);
    // The window's own id goes in first, so no element, group or control may carry it.
    info.IdSet.insert(info.Id);

    // Bottom bar controls wait here until all children are read, so they come after the controls
    // of `Controls` wherever the template stands in the file.
    std::vector<CControlInfoPtr> bottomControls;
    bool attributesSeen = false;
    bool titleBarSeen = false;
    bool sizeRead = false;
    // An item id must be unique in its window; a repeated one ends the reading.
    const auto addUnique = [&](const CXmlNode& node, const QString& id) {
        // Elements, groups, controls and bottom bar controls share this one set, so an element and
        // a control may not have the same id either.
        if (info.IdSet.insert(id).second)
            return true;
        DiagnoseDropped(node, QStringLiteral("The id \"%1\" is used twice in the window \"%2\"").arg(id, info.Id));
        return false;
    };
    const auto readElement = [this](const CXmlNode& item, CInterfaceElementPtr& element) {
        return ReadElement(item, element);
    };
    const auto readGroup = [this](const CXmlNode& item, CInterfaceElementGroupPtr& group) {
        return ReadElementGroup(item, group);
    };
    const auto readControl = [this](const CXmlNode& item, CControlInfoPtr& control) {
        return ReadControl(item, control);
    };

    // Children are handled strictly in document order, and a later one can overwrite what an
    // earlier one set. Names that match no branch are ignored.
    for (CXmlNode child = window.FirstChild(); child; child = child.Next()) {
        bool usable = true;
        if (child.NameIsNoCase("DialogTmpl")) {
            ReadDialogTemplate(child, info, bottomControls);
        } else if (child.NameIsNoCase("WindowTmpl")) {
            ReadWindowTemplate(child, info);
        } else if (child.NameIsNoCase("ChildTmpl")) {
            usable = ReadChildTemplate(child, info, attributesSeen || titleBarSeen);
        } else if (child.NameIsNoCase("Attributes")) {
            attributesSeen = true;
            ReadWindowAttributes(child, info);
        } else if (child.NameIsNoCase("TitleBar")) {
            titleBarSeen = true;
            ReadTitleBar(child, info);
        } else if (child.NameIsNoCase("Position")) {
            ReadWindowPosition(child, info, sizeRead);
        } else if (child.NameIsNoCase("Elements")) {
            // An element that cannot be read is skipped and the window survives; a repeated id
            // makes the list unusable and with it the window. The groups and controls below follow
            // the same rule.
            usable = ReadItemList<CInterfaceElementPtr>(child, "Element", readElement,
                                                        [&](const CXmlNode& item, CInterfaceElementPtr element) {
                                                            if (!addUnique(item, element->GetInfo().Id))
                                                                return false;
                                                            info.Elements.push_back(std::move(element));
                                                            return true;
                                                        });
        } else if (child.NameIsNoCase("ElementGroups")) {
            usable = ReadItemList<CInterfaceElementGroupPtr>(child, "ElementGroup", readGroup,
                                                             [&](const CXmlNode& item, CInterfaceElementGroupPtr group) {
                                                                 if (!addUnique(item, group->GetInfo().Id))
                                                                     return false;
                                                                 info.ElementGroups.push_back(std::move(group));
                                                                 return true;
                                                             });
        } else if (child.NameIsNoCase("Controls")) {
            usable = ReadItemList<CControlInfoPtr>(child, "Control", readControl,
                                                   [&](const CXmlNode& item, CControlInfoPtr control) {
                                                       // The number is taken before the id is checked, so a
                                                       // control refused for its id still uses one up.
                                                       control->NumericId = TakeNextControlId();
                                                       if (!addUnique(item, control->Id))
                                                           return false;
                                                       info.Controls.push_back(std::move(control));
                                                       return true;
                                                   });
        }
        if (!usable)
            return false;
    }

    info.Controls.insert(info.Controls.end(), bottomControls.begin(), bottomControls.end());
    // Runs after the bottom bar controls have joined the list, because a control may name one that
    // stands later in the file or in the bottom bar.
    DiagnoseTranslationAdjustments(window, info);
    if (!sizeRead)
        DiagnoseDropped(window, QStringLiteral("The window \"%1\" has no size").arg(info.Id));
    return sizeRead;
}

// A dialog's border type is fixed here and is not read from the template. The controls go to the
// caller's separate list and not to info.Controls, which lets the caller put them last.
void CInterfaceLoader::ReadDialogTemplate(const CXmlNode& dialog, CInterfaceWindowInfo& info,
                                          std::vector<CControlInfoPtr>& bottomControls)
{
    info.Template = kTemplateDialog;
    info.BorderType = kBorderDialogTemplate;
    ReadElementWord(dialog, "BkgBrightness", kBrightnessWords, info.BackgroundBrightness);
    if (const CXmlNode bottomBar = dialog.FirstChildElement("BottomBar"))
        ReadBottomBar(bottomBar, info, bottomControls);
}

void CInterfaceLoader::ReadWindowTemplate(const CXmlNode& window, CInterfaceWindowInfo& info) const
{
    info.Template = kTemplateWindow;
    ReadElementWord(window, "BkgBrightness", kBrightnessWords, info.BackgroundBrightness);
    if (const CXmlNode corners = window.FirstChildElement("Corners")) {
        ReadAttributeWord(CXmlAttributes(corners), "Shape", kCornerWords, info.CornerShape);
        // Tests the shape after reading it, so without a `Shape` the value already in info decides
        // whether a round size is read.
        if (info.CornerShape != kCornersRectangular)
            ReadElementUInt(corners, "RoundSize", info.RoundSize);
    }
    if (const CXmlNode borders = window.FirstChildElement("Borders")) {
        ReadAttributeWord(CXmlAttributes(borders), "Type", kBorderWords, info.BorderType);
        // When `Color` is absent the node passed is empty, and ReadColorExImpl returns false
        // without touching the target, so the border keeps its colour. The background colour below
        // works the same way.
        ReadColorEx(info, borders.FirstChildElement("Color"), nullptr, &info.BorderColor, nullptr);
    }
    ReadColorEx(info, window.FirstChildElement("BackgroundColor"), &info.BackgroundColor, nullptr, nullptr);
}

// Overwrites close, minimise and prefix settings that a `TitleBar` can also set. Coming after it,
// the template would undo what the file asked for, hence the refusal, which makes the whole window
// unusable.
bool CInterfaceLoader::ReadChildTemplate(const CXmlNode& child, CInterfaceWindowInfo& info,
                                         bool attributesOrTitleSeen) const
{
    info.Template = kTemplateChild;
    if (attributesOrTitleSeen) {
        DiagnoseDropped(child, QStringLiteral("\"ChildTmpl\" must come before \"Attributes\" and \"TitleBar\""));
        return false;
    }
    // These are starting values for a child window; a `TitleBar` that follows can still change the
    // first three.
    info.AllowClose = false;
    info.AllowMinimize = false;
    info.TitlePrefix = kPrefixNone;
    info.BorderType = kBorderNone;
    info.CornerShape = kCornersRectangular;
    return true;
}

void CInterfaceLoader::ReadWindowAttributes(const CXmlNode& attributes, CInterfaceWindowInfo& info) const
{
    ReadTranslatableText(attributes, "Caption", info.Caption, QStringLiteral("Wnd"), QStringLiteral("Caption"));
    ReadElementBool(attributes, "TopMost", info.TopMost);
    ReadElementBool(attributes, "AcceptFiles", info.AcceptFiles);
    ReadElementBool(attributes, "NoActivate", info.NoActivate);
    ReadElementBool(attributes, "ShowInTaskbar", info.ShowInTaskbar);
    ReadElementBool(attributes, "SetForeground", info.SetForeground);
    ReadElementBool(attributes, "LockOnClick", info.LockOnClick);
}

void CInterfaceLoader::ReadTitleBar(const CXmlNode& titleBar, CInterfaceWindowInfo& info) const
{
    ReadElementBool(titleBar, "AllowMinimize", info.AllowMinimize);
    ReadElementBool(titleBar, "AllowMaximize", info.AllowMaximize);
    ReadElementBool(titleBar, "AllowClose", info.AllowClose);
    ReadElementBool(titleBar, "DisableOnDeactivate", info.DisableOnDeactivate);
    ReadElementBool(titleBar, "DefaultBackground", info.DefaultBackground);
    ReadColorEx(info, titleBar.FirstChildElement("SysButtonsColor"), &info.SysButtonsColor, nullptr, nullptr);
    if (const CXmlNode title = titleBar.FirstChildElement("Title")) {
        // Three cases: without a `Title` the prefix stays as it was; a `Title` without `Prefix`
        // gets the full one; a `Prefix` with an unknown word gets none.
        info.TitlePrefix = kPrefixFull;
        QString prefix;
        if (ReadElementString(title, "Prefix", prefix)) {
            info.TitlePrefix = kPrefixNone;
            MatchEnumWord(prefix, kPrefixWords, info.TitlePrefix);
        }
        ReadAttributeInt(CXmlAttributes(title), "TopMargin", info.TitleTopMargin);
        ReadTranslatableText(title, "Text", info.TitleText, QStringLiteral("Wnd"), QStringLiteral("Title"));
    }
}

// A window may have several `Position` children. sizeRead is set here but not cleared, so one
// without a size does not undo an earlier one that had it.
void CInterfaceLoader::ReadWindowPosition(const CXmlNode& position, CInterfaceWindowInfo& info, bool& sizeRead) const
{
    const CXmlAttributes attributes(position);
    bool sizeHere = false;
    // Client sizes count only as a pair. With ClientWidth 300 but no ClientHeight, and Width 400
    // and Height 200, the first test stores 300 and fails, then the second overwrites it with 400
    // and succeeds, leaving ClientSizes as it was.
    if (ReadAttributeInt(attributes, "ClientWidth", info.Width)
        && ReadAttributeInt(attributes, "ClientHeight", info.Height)) {
        sizeHere = true;
        info.ClientSizes = true;
    } else if (ReadAttributeInt(attributes, "Width", info.Width) && ReadAttributeInt(attributes, "Height", info.Height)) {
        sizeHere = true;
    }
    if (sizeHere) {
        sizeRead = true;
        ReadElementBool(position, "IsAbsolute", info.IsAbsolute);
        ReadAttributeWord(attributes, "InitialPos", kInitialPosWords, info.InitialPosition);
    }
    if (const CXmlNode resizeable = position.FirstChildElement("Resizeable")) {
        // `Allowed` is looked at only when both minimum sizes could be read; with one of them
        // missing, the window's resizing mode does not change.
        if (ReadElementInt(resizeable, "MinWidth", info.MinWidth)
            && ReadElementInt(resizeable, "MinHeight", info.MinHeight))
            ReadAttributeWord(CXmlAttributes(resizeable), "Allowed", kResizeWords, info.Resizing);
    }
}

void CInterfaceLoader::ReadBottomBar(const CXmlNode& bottomBar, CInterfaceWindowInfo& info,
                                     std::vector<CControlInfoPtr>& bottomControls)
{
    ReadAttributeWord(CXmlAttributes(bottomBar), "Style", kBottomBarWords, info.BottomBarStyle);
    // Bottom bar controls are numbered from the same start in every bar and count on across both
    // sides, apart from the process-wide counter that TakeNextControlId uses.
    int nextId = kFirstBottomBarId;
    for (CXmlNode side = bottomBar.FirstChild(); side; side = side.Next()) {
        std::map<QString, int>* margins = nullptr;
        if (side.NameIsNoCase("LeftControls"))
            margins = &info.LeftBottomMargins;
        else if (side.NameIsNoCase("RightControls"))
            margins = &info.RightBottomMargins;
        else
            continue;

        // A `Margin` applies to the one control that follows it.
        quint32 pendingMargin = 8;
        // pendingMargin keeps its old number after use; this flag tells whether it still applies.
        // For a margin of 12 followed by controls A and B, A gets 12 and clears the flag, so B
        // gets the usual 8.
        bool marginGiven = false;
        for (CXmlNode item = side.FirstChild(); item; item = item.Next()) {
            if (item.NameIsNoCase("Margin")) {
                QString text;
                if (item.Text(text) && ConvertUInt(text, pendingMargin))
                    marginGiven = true;
                continue;
            }
            CControlInfoPtr control;
            if (!item.NameIsNoCase("Control") || !ReadControl(item, control))
                continue;
            control->NumericId = nextId++;
            // A repeated id ends the bar, including a side not reached yet, but keeps the controls
            // taken so far and the window itself. In `Controls` the same mistake makes the whole
            // window unusable.
            if (!info.IdSet.insert(control->Id).second) {
                DiagnoseDropped(item, QStringLiteral("The bottom bar stops at the control \"%1\": its id is used twice")
                                   .arg(control->Id));
                return;
            }
            // The limit counts both sides together, since they fill one list.
            if (int(bottomControls.size()) == kMaxBottomBarControls) {
                DiagnoseDropped(item, QStringLiteral("The bottom bar holds at most %1 controls").arg(kMaxBottomBarControls));
                return;
            }
            // The list and the margins share the control: the vector keeps the order, and the
            // side's map, keyed by id, tells which side it is on and how far it stands off.
            bottomControls.push_back(control);
            (*margins)[control->Id] = marginGiven ? int(pendingMargin) : 8;
            marginGiven = false;
        }
    }
}

// Gives an empty node for an unknown id, which callers test like a missing child. The match
// respects letter case.
CXmlNode CInterfaceLoader::FindGlobalColor(const QString& id) const
{
    const auto it = m_globalColors.find(id);
    return it != m_globalColors.end() ? it->second : CXmlNode();
}

// Translates nothing: false tells the callers to take the text from the file.
bool CInterfaceLoader::TranslateText(QString& /*text*/, const QString& /*prefix*/, const QString& /*id*/) const
{
    return false;
}

// Turns the two characters backslash and n, r or t into the one control character. A backslash
// cannot itself be escaped, so "C:\new" becomes "C:", a line break and "ew".
void CInterfaceLoader::ProcessText(QString& text, const QString& /*prefix*/, const QString& /*id*/) const
{
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
    text.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
}

// The text passes through ProcessText whichever source it came from. When the named child is
// absent, the value already in text is kept and processed again.
void CInterfaceLoader::ReadTranslatableText(const CXmlNode& element, const char* name, QString& text,
                                            const QString& prefix, const QString& id) const
{
    if (!TranslateText(text, prefix, id))
        ReadElementString(element, name, text);
    ProcessText(text, prefix, id);
}

// Each output may be null and is then left out. No record is involved, so a base colour yields
// placeholders and the isBaseColor flag; ReadColorEx is the one that also arranges for the real
// colour later.
bool CInterfaceLoader::ReadColor(const CXmlNode& color, CArgb* argb, CColorRef* colorRef, CSharedColorPtr* object,
                                 bool* isBaseColor) const
{
    std::set<QString> visiting;
    return ReadColorImpl(color, argb, colorRef, object, isBaseColor, visiting);
}

bool CInterfaceLoader::ReadColorImpl(const CXmlNode& color, CArgb* argb, CColorRef* colorRef, CSharedColorPtr* object,
                                     bool* isBaseColor, std::set<QString>& visiting) const
{
    if (!color)
        return false;
    if (isBaseColor != nullptr)
        *isBaseColor = false;

    quint32 red = 0, green = 0, blue = 0;
    // All three channels must be readable for this form; with one missing, the colour is tried as
    // a global and then as a base colour.
    if (ReadElementUInt(color, "Red", red) && ReadElementUInt(color, "Green", green)
        && ReadElementUInt(color, "Blue", blue)) {
        quint32 alpha = 255;
        ReadElementUInt(color, "Alpha", alpha);
        DiagnoseChannelBits(color, "Red", red);
        DiagnoseChannelBits(color, "Green", green);
        DiagnoseChannelBits(color, "Blue", blue);
        DiagnoseChannelBits(color, "Alpha", alpha);
        // The mask keeps the low 8 bits and does not clamp: a red of 300 is 0x12C and becomes
        // 0x2C, or 44. With green and blue 0 and no `Alpha` the value is 0xFF2C0000, and as a
        // colour reference 0x0000002C.
        const CArgb value(((alpha & 0xFFu) << 24) | ((red & 0xFFu) << 16) | ((green & 0xFFu) << 8) | (blue & 0xFFu));
        if (argb != nullptr)
            *argb = value;
        if (colorRef != nullptr)
            *colorRef = ArgbToColorRef(value);
        if (object != nullptr)
            *object = std::make_shared<CSharedColor>(CSharedColor{value});
        return true;
    }

    QString globalId;
    if (ReadElementString(color, "GlobalColor", globalId)) {
        const CXmlNode global = FindGlobalColor(globalId);
        if (!global)
            return false;
        // A global colour that leads back to itself counts as absent.
        if (!visiting.insert(globalId).second) {
            Diagnose(color, QStringLiteral("The global colour \"%1\" refers to itself").arg(globalId));
            return false;
        }
        const bool found = ReadColorImpl(global, argb, colorRef, object, isBaseColor, visiting);
        // Taken out on the way back, so the set describes the current chain and not every colour
        // ever visited.
        visiting.erase(globalId);
        return found;
    }

    if (const CXmlNode base = color.FirstChildElement("BaseColor")) {
        if (isBaseColor != nullptr)
            *isBaseColor = true;
        quint32 transparency = 255;
        ReadElementUInt(base, "Transparency", transparency);
        DiagnoseChannelBits(base, "Transparency", transparency);
        // The base colour is not known while reading, so the value carries the alpha alone: a
        // transparency of 128 gives 0x80000000. The reference form gets the marker kBaseColorRef.
        if (argb != nullptr)
            *argb = CArgb((transparency & 0xFFu) << 24);
        if (colorRef != nullptr)
            *colorRef = kBaseColorRef;
        return true;
    }
    return false;
}

// The same colour can be read several times, for example by two items that use one global colour
// or by ReadTextColor, which reads it twice. Remembering the channel's line and column gives one
// warning for each place in the file.
void CInterfaceLoader::DiagnoseChannelBits(const CXmlNode& color, const char* name, quint32 value) const
{
    if (value <= 0xFFu)
        return;
    const CXmlNode channel = color.FirstChildElement(name);
    const CSourcePlace place = PlaceOf(channel);
    if (!m_cutChannels.insert({place.Line, place.Column}).second)
        return;
    ReportAt(place, EDiagnosticSeverity::Warning,
             QStringLiteral("%1 %2 uses its low 8 bits: %3").arg(QLatin1String(name)).arg(value).arg(value & 0xFFu));
}

// argb and colorRef must point at fields inside record, because a base colour keeps them as
// offsets from it; a local variable would give an offset that means nothing in a copied record.
// The object pointer has no such limit, as the shared object itself is kept.
bool CInterfaceLoader::ReadColorEx(CColorDefinition& record, const CXmlNode& color, CArgb* argb, CColorRef* colorRef,
                                   CSharedColorPtr* object) const
{
    std::set<QString> visiting;
    return ReadColorExImpl(record, color, argb, colorRef, object, color.Name(), visiting);
}

// Looks for a global and a base colour itself, since only those can lead to a pending colour, and
// leaves plain channels to ReadColorImpl. source stays the name of the element that started the
// chain, so a description names the item's own field and not the global colour.
bool CInterfaceLoader::ReadColorExImpl(CColorDefinition& record, const CXmlNode& color, CArgb* argb,
                                       CColorRef* colorRef, CSharedColorPtr* object, const QString& source,
                                       std::set<QString>& visiting) const
{
    if (!color)
        return false;

    QString globalId;
    if (ReadElementString(color, "GlobalColor", globalId)) {
        // An unknown id or a circular one does not end the reading here: a `BaseColor` beside it
        // is still tried.
        if (const CXmlNode global = FindGlobalColor(globalId)) {
            if (visiting.insert(globalId).second) {
                const bool found = ReadColorExImpl(record, global, argb, colorRef, object, source, visiting);
                visiting.erase(globalId);
                return found;
            }
            Diagnose(color, QStringLiteral("The global colour \"%1\" refers to itself").arg(globalId));
        }
    }

    if (const CXmlNode base = color.FirstChildElement("BaseColor")) {
        CPendingBaseColor pending;
        pending.Source = source;
        // A factor missing from the file keeps 1.0 and percent, and its `Combine` is not looked
        // at. The int in between is needed because the word reader stores an int while the record
        // holds a bool.
        const auto readFactor = [&](const char* name, double& factor, bool& asPercent) {
            if (!ReadElementDouble(base, name, factor))
                return;
            int combine = asPercent ? 1 : 0;
            ReadAttributeWord(CXmlAttributes(base.FirstChildElement(name)), "Combine", kCombineWords, combine);
            asPercent = combine == 1;
        };
        readFactor("Hue", pending.Hue, pending.HueAsPercent);
        readFactor("Saturation", pending.Saturation, pending.SaturationAsPercent);
        readFactor("Brightness", pending.Brightness, pending.BrightnessAsPercent);
        ReadElementUInt(base, "Transparency", pending.Transparency);
        DiagnoseChannelBits(base, "Transparency", pending.Transparency);
        if (argb != nullptr)
            pending.ArgbTarget = record.OffsetOf(argb);
        if (colorRef != nullptr)
            pending.ColorRefTarget = record.OffsetOf(colorRef);
        if (object != nullptr) {
            *object = std::make_shared<CSharedColor>(CSharedColor{CArgb(0xFF000000u)});
            // The record and the caller hold the same object, so filling it in later reaches every
            // drawing object that shares it. Until then it is opaque black.
            pending.ColorTarget = *object;
        }
        // Each base colour that is read adds an entry, so reading the same field twice leaves two
        // entries with the same target, in reading order.
        record.PendingColors.push_back(std::move(pending));
        if (colorRef != nullptr)
            *colorRef = kBaseColorRef;
        if (argb != nullptr)
            *argb = CArgb();
        return true;
    }

    // visiting is passed on, so a chain already followed here is still recognised there.
    return ReadColorImpl(color, argb, colorRef, object, nullptr, visiting);
}

// On success the caller gets a QImage object of its own; a false result means there is no picture
// to use.
bool CInterfaceLoader::ReadImageRef(const CXmlNode& imageRef, std::shared_ptr<QImage>& image) const
{
    if (m_locator == nullptr || !imageRef)
        return false;
    QString name;
    if (!ReadElementString(imageRef, "Name", name))
        return false;
    QString formatWord;
    ReadElementString(imageRef, "Format", formatWord);
    // Without a `Name` the caller's picture is left as it was. Once there is one, the old picture
    // goes first, so a failed load leaves none and not the previous one.
    image.reset();
    // The shared picture is already at 96 dpi.
    const CPictureResult<QImage> picture =
        m_locator->LoadSharedInterfaceImage(name, ImageFormatFromWord(formatWord), m_pictures);
    // Tested ahead of the empty-picture case, so that a picture held back by the pixel budget is
    // not reported as one that could not be found.
    if (picture.OverBudget) {
        Diagnose(imageRef, QStringLiteral("The picture \"%1\" was not loaded: %2").arg(name, PictureBudgetReason()));
        return false;
    }
    if (!picture.Image || picture.Image->isNull()) {
        // Where it was looked for tells the author where to put it, or why
        // the tester and another folder disagree.
        Diagnose(imageRef, QStringLiteral("The picture \"%1\" could not be loaded; %2")
                               .arg(name, m_locator->DescribePictureSearch(name)));
        return false;
    }
    // A picture object of its own that shares the decoded pixels: QImage
    // copies them only when this reference changes its picture.
    image = std::make_shared<QImage>(*picture.Image);
    return true;
}

CSharedBitmap CInterfaceLoader::ReadImageFrames(const CXmlNode& imageRef) const
{
    QString name;
    if (m_locator == nullptr || !imageRef || !ReadElementString(imageRef, "Name", name))
        return {};
    QString formatWord;
    ReadElementString(imageRef, "Format", formatWord);
    const CPictureResult<CBitmap> frames =
        m_locator->LoadSharedInterfaceAnimation(name, ImageFormatFromWord(formatWord), m_pictures);
    // Only going over the budget is reported here; frames that could not be loaded just give an
    // empty pointer.
    if (frames.OverBudget) {
        Diagnose(imageRef,
                 QStringLiteral("The frames of the picture \"%1\" were not loaded: %2").arg(name, PictureBudgetReason()));
        return {};
    }
    // The frames are shared as pictures are: the copy selects and changes
    // frames of its own.
    return frames.Image ? frames.Image->Clone() : CSharedBitmap();
}

QString CInterfaceLoader::PictureBudgetReason() const
{
    return QStringLiteral("the pictures of this file would take more than %1 pixels").arg(m_pictures.PixelBudget());
}

// Reads what all kinds share, then lets the kind read its own fields. The element is created
// before its id is known, so after a false result the pointer may hold a half-read element that
// the caller has to discard.
bool CInterfaceLoader::ReadElement(const CXmlNode& node, CInterfaceElementPtr& element) const
{
    const CXmlAttributes attributes(node);
    QString type;
    if (!ReadAttributeString(attributes, "xsi:type", type)) {
        DiagnoseDropped(node, QStringLiteral("An element without \"xsi:type\" was dropped"));
        return false;
    }
    const CElementKind* kind = FindElementKind(type);
    if (kind == nullptr) {
        DiagnoseDropped(node, QStringLiteral("An element of the unknown type \"%1\" was dropped").arg(type));
        return false;
    }
    element = kind->Create();
    CInterfaceElement::CElementInfo& info = element->GetInfo();
    info.Source = PlaceOf(node);
    if (!ReadAttributeString(attributes, "Id", info.Id)) {
        DiagnoseDropped(node, QStringLiteral("An element without \"Id\" was dropped"));
        return false;
    }
    ReadAttributeBool(attributes, "Visible", info.Placement.Visible);
    ReadAttributeString(attributes, "TranslationId", info.TranslationId);

    bool placed = false;
    // Runs before the kind's own reader, so that reader finds the placement already filled in. One
    // usable `Position` is enough, and an unusable one beside it does not cancel it.
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Position") && ReadPosition(child, info.Placement, EPositionKind::ElementOrGroup))
            placed = true;
    }

    // A kind without fields of its own may leave Read null. Control kinds have no such choice:
    // ReadControl calls theirs without a test.
    if (kind->Read != nullptr && !kind->Read(*this, node, info)) {
        DiagnoseDropped(node, QStringLiteral("The element \"%1\" was dropped: its definition is not usable").arg(info.Id));
        return false;
    }
    if (!placed)
        DiagnoseDropped(node, QStringLiteral("The element \"%1\" was dropped: it has no usable \"Position\"").arg(info.Id));
    return placed;
}

// A group that returns false is skipped by the window's list reader, so its faults cost the group
// and not the window. The ids of its elements are checked within the group alone and do not enter
// the window's IdSet.
bool CInterfaceLoader::ReadElementGroup(const CXmlNode& node, CInterfaceElementGroupPtr& group) const
{
    group = std::make_shared<CInterfaceElementGroup>();
    CInterfaceElementGroup::CGroupInfo& info = group->GetInfo();
    info.Source = PlaceOf(node);
    const CXmlAttributes attributes(node);
    if (!ReadAttributeString(attributes, "Id", info.Id)) {
        DiagnoseDropped(node, QStringLiteral("An element group without \"Id\" was dropped"));
        return false;
    }
    ReadAttributeBool(attributes, "Visible", info.Placement.Visible);

    bool placed = false;
    // The ids of the group's elements so far, so that a repeated one is
    // found without comparing it with every element before it.
    QSet<QString> elementIds;
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Position")) {
            if (ReadPosition(child, info.Placement, EPositionKind::ElementOrGroup))
                placed = true;
        } else if (child.NameIsNoCase("Transparency")) {
            ReadElementUInt(child, "General", info.General);
            ReadElementUInt(child, "FadeDuration", info.FadeDuration);
            ReadElementWord(child, "FadeEffect", kFadeWords, info.FadeEffect);
        } else if (child.NameIsNoCase("Elements")) {
            const bool usable = ReadItemList<CInterfaceElementPtr>(
                child, "Element",
                [this](const CXmlNode& item, CInterfaceElementPtr& element) { return ReadElement(item, element); },
                [&](const CXmlNode& item, CInterfaceElementPtr element) {
                    // Set here because ReadElement does not know whether it reads for a window or
                    // for a group.
                    element->GetInfo().RelativeToGroup = true;
                    if (elementIds.contains(element->GetInfo().Id)) {
                        DiagnoseDropped(item, QStringLiteral("The element group \"%1\" was dropped: the id \"%2\" is used twice")
                                           .arg(info.Id, element->GetInfo().Id));
                        return false;
                    }
                    elementIds.insert(element->GetInfo().Id);
                    info.Elements.push_back(std::move(element));
                    return true;
                });
            // Reached with false for a repeated id; an element that merely could not be read was
            // already skipped and does not drop the group.
            if (!usable)
                return false;
        }
    }
    if (!placed)
        DiagnoseDropped(node, QStringLiteral("The element group \"%1\" was dropped: it has no usable \"Position\"").arg(info.Id));
    return placed;
}

// Warns and changes nothing: the window stays usable and the name stays in the control. A control
// that names itself does not get this far, since ReadControl has already cleared that name.
void CInterfaceLoader::DiagnoseTranslationAdjustments(const CXmlNode& window, const CInterfaceWindowInfo& info) const
{
    for (const CControlInfoPtr& control : info.Controls) {
        const QString& named = control->StaticCtrlIDLeft;
        if (named.isEmpty())
            continue;
        // The control's own definition is where the author fixes the name.
        const CSourcePlace place = control->Source.IsKnown() ? control->Source : PlaceOf(window);
        // Ids are compared with their letter case, so a name that differs only in case counts as
        // no control of the window.
        const auto label = std::find_if(info.Controls.begin(), info.Controls.end(),
                                        [&named](const CControlInfoPtr& other) { return other->Id == named; });
        if (label == info.Controls.end())
            ReportAt(place, EDiagnosticSeverity::Warning, QStringLiteral("The control \"%1\" names \"%2\" in \"StaticCtrlIDLeft\", which is no "
                                            "control of the window \"%3\"; it is not moved")
                                 .arg(control->Id, named, info.Id));
        else if ((*label)->Kind != EControlKind::Static)
            ReportAt(place, EDiagnosticSeverity::Warning, QStringLiteral("The control \"%1\" names \"%2\" in \"StaticCtrlIDLeft\", which is not "
                                            "a static control; it is not moved")
                                 .arg(control->Id, named));
    }
}

// With typeName given, the caller fixes the kind and `xsi:type` is not read. NumericId is left to
// the caller, because `Controls` and the bottom bar number their controls from different ranges.
bool CInterfaceLoader::ReadControl(const CXmlNode& node, CControlInfoPtr& control, const char* typeName) const
{
    const CXmlAttributes attributes(node);
    QString type = typeName != nullptr ? QString::fromLatin1(typeName) : QString();
    if (typeName == nullptr && !ReadAttributeString(attributes, "xsi:type", type)) {
        DiagnoseDropped(node, QStringLiteral("A control without \"xsi:type\" was dropped"));
        return false;
    }
    const CControlKind* kind = FindControlKind(type);
    if (kind == nullptr) {
        DiagnoseDropped(node, QStringLiteral("A control of the unknown type \"%1\" was dropped").arg(type));
        return false;
    }
    control = kind->Create();
    CControlInfo& info = *control;
    info.Source = PlaceOf(node);
    if (!ReadAttributeString(attributes, "Id", info.Id)) {
        DiagnoseDropped(node, QStringLiteral("A control without \"Id\" was dropped"));
        return false;
    }
    ReadAttributeBool(attributes, "Enabled", info.Enabled);
    ReadAttributeBool(attributes, "Visible", info.Placement.Visible);

    bool placed = false;
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Position")) {
            // An unusable `Position` is passed over as a whole, with its `TranslationAdjust` and
            // `Origins`.
            if (!ReadPosition(child, info.Placement, EPositionKind::Control))
                continue;
            placed = true;
            if (const CXmlNode adjust = child.FirstChildElement("TranslationAdjust")) {
                if (ReadElementString(adjust, "StaticCtrlIDLeft", info.StaticCtrlIDLeft)
                    && info.StaticCtrlIDLeft == info.Id) {
                    Diagnose(adjust, QStringLiteral("The control \"%1\" names itself in \"StaticCtrlIDLeft\"; "
                                                    "it is not moved")
                                         .arg(info.Id));
                    // Cleared so that the later check of the window's controls does not come
                    // across the name again.
                    info.StaticCtrlIDLeft.clear();
                }
            }
            if (const CXmlNode origins = child.FirstChildElement("Origins")) {
                const CXmlAttributes originAttributes(origins);
                // Starts from the flag the control was created with, so a kind's own default holds
                // when the attribute is absent. The height below follows the same steps.
                int reverse = info.WidthFromRightEdge ? 1 : 0;
                ReadAttributeWord(originAttributes, "Width", kOriginWords, reverse);
                info.WidthFromRightEdge = reverse == 1;
                reverse = info.HeightFromBottomEdge ? 1 : 0;
                ReadAttributeWord(originAttributes, "Height", kOriginWords, reverse);
                info.HeightFromBottomEdge = reverse == 1;
            }
        } else if (child.NameIsNoCase("Help")) {
            // The help text is the content of `Help` itself and not of a named child, so
            // ReadTranslatableText does not fit and its steps are repeated here.
            if (!TranslateText(info.HelpText, QStringLiteral("Hlp"), info.Id))
                child.Text(info.HelpText);
            ProcessText(info.HelpText, QStringLiteral("Hlp"), info.Id);
        }
    }

    // Called after the common children, so the kind's reader sees the id, the placement and the
    // help text, and can build on them.
    if (!kind->Read(*this, node, info)) {
        DiagnoseDropped(node, QStringLiteral("The control \"%1\" was dropped: its definition is not usable").arg(info.Id));
        return false;
    }
    if (!placed)
        DiagnoseDropped(node, QStringLiteral("The control \"%1\" was dropped: it has no usable \"Position\"").arg(info.Id));
    return placed;
}
