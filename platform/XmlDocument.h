#pragma once

// The XML document service: a thin, safe layer over libxml2 that parses the
// UTF-16 text of an interface file into a DOM tree and offers the few node
// operations the loader needs.
//
// Safety rules that hold for every parse:
//  - the network is never used;
//  - external entities are never substituted into the text;
//  - libxml2's default size, depth and entity-expansion limits stay in force;
//  - the only external files ever read are the DTD and XSD files that the
//    document itself names, resolved relative to the document's folder, and
//    only when they lie in that folder or below (or in one of the folders
//    the caller adds); any other is refused unopened.

#include <QString>
#include <QStringList>
#include <memory>

struct _xmlDoc;
struct _xmlNode;
struct _xmlAttr;
class CXmlAttributeStore;

// One element (or other node) of a parsed document. It is a plain handle
// that is only valid while its document lives.
class CXmlNode
{
public:
    CXmlNode() = default;
    explicit CXmlNode(_xmlNode* node) : m_node(node) {}

    bool IsNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    bool IsElement() const;
    // A text node of white space only. The parser of the interface files'
    // home platform drops these, so readers that refuse unexpected child
    // nodes pass them by.
    bool IsBlankText() const;
    _xmlNode* Raw() const { return m_node; }

    // The element's qualified name; empty for nodes that are not elements,
    // so that it never equals an element name.
    QString Name() const;
    // Name comparisons work on the UTF-8 name without building strings.
    bool NameIs(const char* name) const;            // exact
    bool NameIsNoCase(const char* name) const;      // ASCII letters ignore case

    // Iteration over direct children in document order (all node kinds).
    CXmlNode FirstChild() const;
    CXmlNode Next() const;

    // The first child element whose name is exactly `name`.
    CXmlNode FirstChildElement(const char* name) const;

    // The concatenated text of the node and its descendants, with leading
    // and trailing XML white space removed (see platform/XmlWhiteSpace.h).
    // Returns false when the text cannot be produced (for example an entity
    // reference that would expand past the service's size limit).
    bool Text(QString& text) const;

    // The attribute named exactly `qualifiedName` (a prefixed name such as
    // "xsi:type" is matched as written). False when there is none.
    bool Attribute(const char* qualifiedName, QString& value) const;
    bool HasAttribute(const char* qualifiedName) const;

    // The line of the node in the source text (1-based), or 0. For an
    // element, a comment or a processing instruction it is the line of its
    // "<" (a start tag's, for an element), counted by the service itself,
    // so that it stays right past line 65535.
    int Line() const;
    // The column of that "<" in its line (1-based, in characters: a tab and
    // a character outside the basic plane count one each), or 0 when
    // unknown: for text, and for nodes that came from an entity.
    int Column() const;

private:
    _xmlNode* m_node = nullptr;
};

// The reason, source line, line number and position of a parse error.
struct CXmlParseError
{
    QString Reason;
    QString Source;
    int Line = 0;
    int Position = 0;
};

// Options of one parse.
struct CXmlLoadOptions
{
    // Validate against a DTD that the document declares (validate on parse).
    bool ValidateOnParse = true;
    // Allow the DTD that the document names to be read from local disk.
    bool ResolveExternals = true;
    // The schema pass: validate against the XSD that the document names
    // through xsi:schemaLocation or xsi:noNamespaceSchemaLocation.
    bool ValidateSchema = false;
    // The file the text came from; relative DTD and XSD names resolve
    // against its folder. Empty means no external file may be read at all.
    QString SourcePath;
    // Folders besides the document's own from which its DTD or schema may
    // also be read (with everything below them).
    QStringList ExternalFolders;
};

// Whether the DTD or schema file at `path` (absolute, or relative to the
// working folder) may be read for the document at `sourcePath`: with its
// symbolic links resolved, it lies in the document's folder or below, or in
// or below one of `folders`. Only the file's name and links are looked at;
// the file is never opened. A file that does not exist is judged by its
// clean absolute path.
bool ExternalFileAllowed(const QString& path, const QString& sourcePath, const QStringList& folders);

class CXmlDocument
{
public:
    CXmlDocument();
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Parses UTF-16 text (no byte-order mark). On failure the document is
    // empty and LastError() describes why.
    bool LoadFromText(const char16_t* text, qsizetype length, const CXmlLoadOptions& options);

    bool IsLoaded() const { return m_doc != nullptr; }
    CXmlNode Root() const;
    const CXmlParseError& LastError() const { return m_error; }

    // Whether the schema pass is available (libxml2 built with schema support).
    static bool SchemaValidationAvailable();

private:
    void Free();
    bool ValidateDtd(const CXmlLoadOptions& options, const char16_t* text, qsizetype length);
    bool ValidateXsd(const CXmlLoadOptions& options, const char16_t* text, qsizetype length);

    _xmlDoc* m_doc = nullptr;
    // The attributes of the tree's elements, where the parse kept them
    // beside the tree (see XmlDocument.cpp); they live as long as the tree.
    std::unique_ptr<CXmlAttributeStore> m_attributes;
    CXmlParseError m_error;
};
