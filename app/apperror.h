#pragma once

// Errors raised by the module's shared routines. The message is the text the
// user sees; what() holds the same text in UTF-8.

#include <QString>

#include <stdexcept>

class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A file that cannot be opened or read.
class FileError : public AppError
{
public:
    using AppError::AppError;
};

// A text that should hold a number (or a date part) but does not.
class ConversionError : public AppError
{
public:
    using AppError::AppError;
};

// A folder that cannot be created.
class FolderError : public AppError
{
public:
    using AppError::AppError;
};
