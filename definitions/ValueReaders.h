#pragma once

// The value readers every definition reader uses. Element readers look up
// the first child element with exactly the given name and take its text;
// attribute readers look up the attribute with exactly the given name.
// Each returns true when it stored a value and otherwise leaves the
// destination exactly as it was, so that a record's defaults remain.

#include "platform/XmlDocument.h"

#include <QString>

// The attributes of one element, obtained once and then read by name.
class CXmlAttributes
{
public:
    explicit CXmlAttributes(const CXmlNode& element) : m_element(element) {}
    const CXmlNode& Element() const { return m_element; }

private:
    CXmlNode m_element;
};

// Text conversions, exposed for the readers that convert text themselves.
bool ConvertBool(const QString& text, bool& value);
bool ConvertInt(const QString& text, qint32& value);
bool ConvertUInt(const QString& text, quint32& value);
// Always succeeds: the longest leading decimal number, or 0.0.
double ConvertDouble(const QString& text);

bool ReadElementBool(const CXmlNode& element, const char* name, bool& value);
bool ReadElementUInt(const CXmlNode& element, const char* name, quint32& value);
bool ReadElementInt(const CXmlNode& element, const char* name, qint32& value);
bool ReadElementDouble(const CXmlNode& element, const char* name, double& value);
bool ReadElementFloat(const CXmlNode& element, const char* name, float& value);
bool ReadElementString(const CXmlNode& element, const char* name, QString& value);

bool ReadAttributeBool(const CXmlAttributes& attributes, const char* name, bool& value);
bool ReadAttributeUInt(const CXmlAttributes& attributes, const char* name, quint32& value);
bool ReadAttributeInt(const CXmlAttributes& attributes, const char* name, qint32& value);
bool ReadAttributeDouble(const CXmlAttributes& attributes, const char* name, double& value);
bool ReadAttributeFloat(const CXmlAttributes& attributes, const char* name, float& value);
bool ReadAttributeString(const CXmlAttributes& attributes, const char* name, QString& value);

// Maps a word to its value by a table compared ignoring case; a word that
// matches nothing leaves the value and returns false.
struct CEnumWord
{
    const char* Word;
    int Value;
};
template <size_t N>
bool MatchEnumWord(const QString& word, const CEnumWord (&table)[N], int& value)
{
    for (const CEnumWord& entry : table) {
        if (word.compare(QLatin1String(entry.Word), Qt::CaseInsensitive) == 0) {
            value = entry.Value;
            return true;
        }
    }
    return false;
}

// Reads an enumeration word from a child element or an attribute; a word
// that matches nothing leaves the value.
template <size_t N>
void ReadElementWord(const CXmlNode& element, const char* name, const CEnumWord (&table)[N], int& value)
{
    QString word;
    if (ReadElementString(element, name, word))
        MatchEnumWord(word, table, value);
}

template <size_t N>
void ReadAttributeWord(const CXmlAttributes& attributes, const char* name, const CEnumWord (&table)[N], int& value)
{
    QString word;
    if (ReadAttributeString(attributes, name, word))
        MatchEnumWord(word, table, value);
}
