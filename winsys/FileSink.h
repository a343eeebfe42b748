// A write-only Qt device that streams into an atomically replaced file, so Qt's encoders
// write through our own file handling (bytes for names, kept permissions, synced folder).
#pragma once

#include "AtomicFile.h"

#include <QIODevice>

namespace winsys {

class FileSink : public QIODevice
{
public:
    explicit FileSink(fileio::AtomicFile& file) : m_file(file) {}
    // Written front to back only: an encoder that would seek fails instead of writing a
    // mangled file.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        return m_file.Write(data, static_cast<std::size_t>(size)) ? size : -1;
    }

private:
    fileio::AtomicFile& m_file;
};

} // namespace winsys
