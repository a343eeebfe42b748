// A write-only Qt device that streams into an atomically replaced file, so Qt's encoders
// write through our own file handling (bytes for names, kept permissions, synced folder).
#pragma once

#include "fileio/AtomicFile.h"

#include <QIODevice>

namespace picture {

class FileSink : public QIODevice
{
public:
    explicit FileSink(fileio::AtomicFile& file) : m_file(file) {}
    // Written front to back only: an encoder that would seek fails instead of writing a
    // mangled file.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // A failed write is not passed on: some encoders (libpng's) leave their buffers behind
    // when the device fails under them. The file remembers the failure, and Commit() and
    // Error() report it once the encoder is done.
    qint64 writeData(const char* data, qint64 size) override
    {
        m_file.Write(data, static_cast<std::size_t>(size));
        return size;
    }

private:
    fileio::AtomicFile& m_file;
};

} // namespace picture
