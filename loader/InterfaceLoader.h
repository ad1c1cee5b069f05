#pragma once

// Reads one interface file into a parsed document, checks it, reads its
// header and global colours and hands its windows to the definition readers.
// It sits above the element and control kinds: it dispatches to their
// tables, and they read their own fields through the reader interface,
// which the loader implements.

#include "definitions/ControlInfo.h"
#include "definitions/DefinitionReader.h"
#include "definitions/InterfaceWindowInfo.h"
#include "definitions/ValueReaders.h"
#include "platform/XmlDocument.h"
#include "resources/PictureCache.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <set>

class CResourceLocator;
class ILoaderDiagnostics;

// The plain header the tester fills for its status line.
struct CInterfaceFileHeader
{
    QString Name;
    float Version = 0.0f;
    QString Description;
    QStringList WindowIds;
};

class CInterfaceLoader : public IDefinitionReader
{
public:
    struct CInterfacesInfo
    {
        QString Name;
        double Version = 0.0;
    };

    explicit CInterfaceLoader(CResourceLocator* locator, bool validateWithSchema = false);
    ~CInterfaceLoader() override;
    CInterfaceLoader(const CInterfaceLoader&) = delete;
    CInterfaceLoader& operator=(const CInterfaceLoader&) = delete;

    void SetValidateWithSchema(bool validate) { m_validateWithSchema = validate; }
    // The add-on's folders (interfaces, scripts, skins) from which a file's
    // DTD or schema may be read besides the file's own folder.
    void SetExternalFolders(const QStringList& folders) { m_externalFolders = folders; }
    void SetDiagnostics(ILoaderDiagnostics* diagnostics) { m_diagnostics = diagnostics; }
    CResourceLocator* Locator() const { return m_locator; }

    bool LoadFile(const QString& path);
    // The steps after the byte-order mark: parse the UTF-16 text and read the
    // header and global colours. `sourcePath` locates a DTD or schema.
    bool LoadText(const char16_t* text, qsizetype length, const QString& sourcePath = {});
    QString GetParseErrorText() const;
    // Why the last LoadFile or LoadText failed to parse, if it did.
    const std::optional<CXmlParseError>& ParseError() const { return m_parseError; }
    const CInterfacesInfo& Info() const { return m_info; }

    bool ReadInterfacesHeader(CInterfaceFileHeader& header) const;
    bool ReadAllWindows(CWindowIndex& index);
    bool ReadWindowById(const QString& id, CInterfaceWindowInfo& info);
    bool ReadWindowInfo(const CXmlNode& window, CInterfaceWindowInfo& info);

    CXmlNode FindGlobalColor(const QString& id) const;

    // This system never supplies a translation provider: always false.
    bool TranslateText(QString& text, const QString& prefix, const QString& id) const override;
    // Turns the escapes \n, \r and \t into control characters.
    void ProcessText(QString& text, const QString& prefix, const QString& id) const override;
    // The three steps that complete every translatable text read from `element`'s child `name`.
    void ReadTranslatableText(const CXmlNode& element, const char* name, QString& text, const QString& prefix,
                              const QString& id) const;

    // Colours. Destinations may be null.
    bool ReadColor(const CXmlNode& color, CArgb* argb, CColorRef* colorRef, CSharedColorPtr* object,
                   bool* isBaseColor) const override;
    // Destinations must be fields of `record`: a colour derived from the
    // base colour becomes a pending colour of that record.
    bool ReadColorEx(CColorDefinition& record, const CXmlNode& color, CArgb* argb, CColorRef* colorRef,
                     CSharedColorPtr* object) const override;

    // Loads the picture named by an image reference (`Name`, `Format`).
    // Each picture source is decoded once per file and shared; a picture
    // past the file's pixel budget is refused with a diagnostic.
    bool ReadImageRef(const CXmlNode& imageRef, std::shared_ptr<QImage>& image) const override;
    CSharedBitmap ReadImageFrames(const CXmlNode& imageRef) const override;
    // The decoded pixels the pictures of one file may take (see
    // CPictureCache); the next file loaded starts afresh with it.
    void SetPictureBudget(qint64 pixels) { m_pictures = CPictureCache(pixels); }

    // Item readers: the result is set whenever the kind was known, and true
    // when the item is usable.
    bool ReadElement(const CXmlNode& node, CInterfaceElementPtr& element) const override;
    bool ReadElementGroup(const CXmlNode& node, CInterfaceElementGroupPtr& group) const;
    bool ReadControl(const CXmlNode& node, CControlInfoPtr& control, const char* typeName = nullptr) const;

    // Reports to the diagnostics sink, if any.
    void DiagnoseAt(const CXmlNode& node, EDiagnosticSeverity severity, const QString& message) const override;
    // The same at a place recorded on a definition.
    void ReportAt(const CSourcePlace& place, EDiagnosticSeverity severity, const QString& message) const;
    bool ReadFaceName(const CXmlNode& font, QString& faceName) const override;

    // The process-wide control counter (never reset; see the .cpp).
    static int PeekNextControlId();

private:
    bool ReadColorImpl(const CXmlNode& color, CArgb* argb, CColorRef* colorRef, CSharedColorPtr* object,
                       bool* isBaseColor, std::set<QString>& visiting) const;
    bool ReadColorExImpl(CColorDefinition& record, const CXmlNode& color, CArgb* argb, CColorRef* colorRef,
                         CSharedColorPtr* object, const QString& source, std::set<QString>& visiting) const;
    // Tells the author that the colour's channel `name` (`Red`, `Alpha`,
    // `Transparency` ...), read as `value`, is above 255 and used with its
    // low 8 bits only; once per place, however often its colour is read.
    void DiagnoseChannelBits(const CXmlNode& color, const char* name, quint32 value) const;
    // One reader per child of a window definition.
    void ReadDialogTemplate(const CXmlNode& dialog, CInterfaceWindowInfo& info,
                            std::vector<CControlInfoPtr>& bottomControls);
    void ReadWindowTemplate(const CXmlNode& window, CInterfaceWindowInfo& info) const;
    // False when the child template comes after `Attributes` or `TitleBar`.
    bool ReadChildTemplate(const CXmlNode& child, CInterfaceWindowInfo& info, bool attributesOrTitleSeen) const;
    void ReadWindowAttributes(const CXmlNode& attributes, CInterfaceWindowInfo& info) const;
    void ReadTitleBar(const CXmlNode& titleBar, CInterfaceWindowInfo& info) const;
    void ReadWindowPosition(const CXmlNode& position, CInterfaceWindowInfo& info, bool& sizeRead) const;
    void ReadBottomBar(const CXmlNode& bottomBar, CInterfaceWindowInfo& info,
                       std::vector<CControlInfoPtr>& bottomControls);
    // Why a picture past the pixel budget is refused, for the diagnostics.
    QString PictureBudgetReason() const;
    // Reports the controls whose `StaticCtrlIDLeft` names no label of the
    // window: no label will ever move them.
    void DiagnoseTranslationAdjustments(const CXmlNode& window, const CInterfaceWindowInfo& info) const;

    CInterfacesInfo m_info;
    std::map<QString, CXmlNode> m_globalColors;
    CInterfaceWindowInfo* m_currentWindow = nullptr;
    std::unique_ptr<CXmlDocument> m_document;
    std::optional<CXmlParseError> m_parseError;
    bool m_validateWithSchema = false;
    bool m_validateOnParse = true;
    QStringList m_externalFolders;
    CResourceLocator* m_locator = nullptr;
    ILoaderDiagnostics* m_diagnostics = nullptr;
    // The file being read, for the places of diagnostics.
    QString m_sourcePath;
    // The pictures of the current file; reading a definition fills it.
    mutable CPictureCache m_pictures{CPictureCache::BudgetFromEnvironment()};
    // The faces of this file that were found unavailable, in lower case, so
    // that each is reported once.
    mutable std::set<QString> m_unavailableFaces;
    // The channels of this file already reported as cut to their low 8
    // bits: a global colour is read again for every item that names it.
    mutable std::set<std::pair<int, int>> m_cutChannels;
};
