#pragma once

// Small helpers for tests that need interface files: UTF-16 text with a
// byte-order mark, written to a temporary folder.

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray Utf16WithBom(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline bool WriteInterfaceFile(const QString& path, const QString& text)
{
    return WriteBytes(path, Utf16WithBom(text));
}
