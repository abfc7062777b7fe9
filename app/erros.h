#pragma once

// The module's errors. Every error the user must read derives from
// ErroAplicacao, whose message is the text the user sees (what() holds the same
// text in UTF-8); a stop that needs no message derives from
// ParadaSilenciosa. The windows' guard (executaProtegido, trataerros.h)
// shows the first and lets the second pass in silence.

#include <QString>

#include <stdexcept>

class ErroAplicacao : public std::runtime_error
{
public:
    explicit ErroAplicacao(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A stop that needs no message: the user has been told why already (or
// asked for it), and the operation simply ends.
class ParadaSilenciosa : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A file that cannot be opened or read.
class ErroArquivo : public ErroAplicacao
{
public:
    using ErroAplicacao::ErroAplicacao;
};

// A text that should hold a number (or a date part) but does not.
class ErroConversao : public ErroAplicacao
{
public:
    using ErroAplicacao::ErroAplicacao;
};

// A folder that cannot be created.
class ErroPasta : public ErroAplicacao
{
public:
    using ErroAplicacao::ErroAplicacao;
};
