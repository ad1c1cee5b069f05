#pragma once

// A fuzz input handed to the loader as a file: the targets write each input
// to one file in a private temporary folder, so that the loader reads it
// exactly as it reads a file the user picks (the byte-order mark check, the
// UTF-16 decoding, the source path that locates a DTD or schema).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

class CFuzzInputFile
{
public:
    CFuzzInputFile()
    {
        // Made once per process and removed when it ends.
        if (!m_dir.isValid())
            std::abort();
        m_path = m_dir.filePath(QStringLiteral("input.xml"));
    }

    // Replaces the file's bytes with the input and returns its path.
    const QString& Write(const uint8_t* data, size_t size)
    {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        if (size > 0 && file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
        return m_path;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};
