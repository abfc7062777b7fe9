#pragma once

// A folder in which nothing can be created, removed or renamed, as for a
// user without write access to it, for the length of a scope.
//
// Tests may run as the administrator (root), whom the system lets write
// anywhere: for the scope the calling thread then gives up that privilege
// (CAP_DAC_OVERRIDE) and meets the folder's permissions as any user would.
// Everything the test checks inside the scope must run on that thread.

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

class PastaSemEscrita
{
public:
    explicit PastaSemEscrita(const QString &pasta) : m_pasta(QFile::encodeName(pasta))
    {
        struct stat info = {};
        m_ok = ::stat(m_pasta.constData(), &info) == 0;
        m_modo = info.st_mode & 07777;
        m_ok = m_ok && ::chmod(m_pasta.constData(), 0555) == 0;
        if (m_ok && ::geteuid() == 0)
            m_ok = m_semPrivilegio = poePrivilegio(false);
    }
    ~PastaSemEscrita()
    {
        if (m_semPrivilegio)
            poePrivilegio(true);
        ::chmod(m_pasta.constData(), m_modo);
    }
    PastaSemEscrita(const PastaSemEscrita &) = delete;
    PastaSemEscrita &operator=(const PastaSemEscrita &) = delete;

    // Whether the folder is closed to writing now.
    bool ok() const { return m_ok; }

private:
    // Sets or clears the thread's right to write past permissions.
    static bool poePrivilegio(bool ativo)
    {
        __user_cap_header_struct cabecalho = {_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct dados[2] = {};
        if (::syscall(SYS_capget, &cabecalho, dados) != 0)
            return false;
        const __u32 bit = 1u << CAP_DAC_OVERRIDE;
        dados[0].effective = ativo ? dados[0].effective | bit : dados[0].effective & ~bit;
        return ::syscall(SYS_capset, &cabecalho, dados) == 0;
    }

    QByteArray m_pasta;
    mode_t m_modo = 0755;
    bool m_ok = false;
    bool m_semPrivilegio = false;
};
#endif
