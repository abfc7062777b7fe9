/*
 * Turns a short directory code into the text of a folder path, using the keys of velk.ini.
 * RetornaCaminho reads the ini file afresh on each call, upper-cases the code and hands it to an
 * Installation, which answers through server() when Servidor is filled and through local()
 * otherwise. Paths are made by plain concatenation, so the two base folders of the ini file must
 * already end in a separator. Some codes also create their folder before the path is returned. The
 * program folder, which decides where velk.ini is looked for, is the one setting kept between
 * calls.
 */
#include "pastas.h"

#include "inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kVelk8 = QStringLiteral("VELK_8");

// Built on the first call, so it is ready even when the initialisation of another static object
// asks for the program folder.
QString &programFolderSetting()
{
    static QString folder;
    return folder;
}

// A whole number as the year and the code suffixes are written: an
// optional sign and decimal digits.
int toInteger(const QString &text)
{
    const qsizetype start = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    // An empty text or a lone sign leaves no digit after `start` and is refused here, before the
    // loop.
    bool ok = text.size() > start;
    for (qsizetype i = start; ok && i < text.size(); ++i)
        ok = EhDigito(text[i]);
    // The loop lets "99999999999" through, as it holds digits alone; toInt() then clears `ok`
    // because the number does not fit an int, and the same error is raised.
    const int value = ok ? text.toInt(&ok, 10) : 0;
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    return value;
}

// The folder exists afterwards, or ErroPasta. Only the last level is made.
void ensureFolder(const QString &folder)
{
    const QString native = caminhoNativo(folder);
    if (QFileInfo(native).isDir())
        return;
    // The result of mkdir is not used, as the second isDir() decides: a folder that another
    // program made in the meantime counts as success, while a missing parent, such as the year
    // folder, ends in ErroPasta.
    QDir().mkdir(native);
    if (!QFileInfo(native).isDir())
        throw ErroPasta(QStringLiteral("Não é possível criar o diretório: ") + folder);
}

// Root + "TABDEF\", with one backslash between them.
QString tabdefBelow(const QString &root)
{
    return root.endsWith(u'\\') ? root + QStringLiteral("TABDEF\\")
                                : root + QStringLiteral("\\TABDEF\\");
}

QString withBackslash(const QString &path)
{
    return path.endsWith(u'\\') ? path : path + u'\\';
}

// The paths of one call of RetornaCaminho.
class Installation
{
public:
    explicit Installation(const VelkIni &ini)
        : m_ini(ini)
        , m_sep(ini.separador())
    {
    }

    // "ARQ" + year, or of an earlier year.
    QString arq() const { return QStringLiteral("ARQ") + m_ini.ano; }
    QString arq(int yearsBack) const
    {
        // With the year "2013", arq(1) gives "ARQ2012". This form needs a numeric year and raises
        // ErroConversao otherwise, while arq() takes the year's text as it stands.
        return QStringLiteral("ARQ") + QString::number(toInteger(m_ini.ano) - yearsBack);
    }
    // The number after the code's first two letters; 1 when nothing follows.
    static int yearsBack(const QString &code)
    {
        // "DA" gives 1, "DA3" gives 3 and "DAX" raises ErroConversao. The callers have already
        // matched the two letters.
        return code.size() == 2 ? 1 : toInteger(code.mid(2));
    }
    // "B2A", "B3A", "B4A": 2, 3, 4; 0 for any other code.
    static int numberedBack(const QString &code)
    {
        for (int n = 2; n <= 4; ++n) {
            if (code.startsWith(QStringLiteral("B%1A").arg(n)))
                return n;
        }
        return 0;
    }

    // Codes for the database connection get the form server:path, codes for files the path this
    // workstation can open. With Servidor "SRV", base "/velk/", a Linux server and the year 2013,
    // "B" gives "SRV:/velk/ARQ2013/"; with Diretorio_Servidor "Z:\", "D" gives "Z:\ARQ2013\". An
    // unknown code gives an empty text.
    QString server(const QString &code) const
    {
        const QString &c = m_ini.Caminho_Base_Dados;
        const QString &d = m_ini.Diretorio_Servidor;
        const QString serverBase = m_ini.Servidor + u':' + c;
        const QString &sep = m_sep;

        if (code == u"D")
            return d + arq() + u'\\';
        if (code == u"B")
            return serverBase + arq() + sep;
        if (code.startsWith(u"DA"))
            return d + arq(yearsBack(code)) + u'\\';
        if (code.startsWith(u"BA"))
            return serverBase + arq(yearsBack(code)) + sep;
        if (const int n = numberedBack(code))
            return serverBase + arq(n) + sep;
        // The table definitions lie beside the year folders' parent, not in it: "Z:\VELK_8\DADOS\"
        // is cut to "Z:\VELK_8" and becomes "Z:\VELK_8\TABDEF\".
        if (code == u"TD")
            return tabdefBelow(raizVelk(m_ini.Diretorio_Servidor_TABDEF));
        if (code == u"TB") {
            const QString p = m_ini.ServidorTABDEF + u':' + m_ini.Caminho_Base_Dados_TABDEF;
            return p.endsWith(u'\\') ? p + QStringLiteral("TABDEF") + sep
                                     : p + sep + QStringLiteral("TABDEF") + sep;
        }
        if (code == u"BK")
            return c + arq() + sep;
        if (code == u"BKA")
            return c + arq(1) + sep;
        if (code == u"BKT")
            return c + arq() + sep + QStringLiteral("TEMP") + sep;
        // The folder is created through Diretorio_Servidor, since the server's own path need not
        // exist on this machine. This must come before the two returns below, which name the same
        // folder in the server's form.
        if (const QString folder = createdFolder(code, d); !folder.isEmpty()) {
            ensureFolder(folder);
            // Backups and temporary files are named as the server sees them.
            if (code == u"BKAB")
                return c + arq() + sep + QStringLiteral("BCK") + sep;
            if (code == u"TPB")
                return c + arq() + sep + QStringLiteral("TEMP") + sep;
            return folder;
        }
        if (code == u"AP")
            return d;
        if (code == u"EXE")
            return withBackslash(raizVelk(d));
        return QString();
    }

    // Without a server there is one base folder for everything, so "B", "D" and "BK" give the same
    // path and no separator but the backslash is used.
    QString local(const QString &code) const
    {
        const QString &c = m_ini.Caminho_Base_Dados;

        if (code == u"B" || code == u"D" || code == u"BK")
            return c + arq() + u'\\';
        if (code.startsWith(u"BA") || code.startsWith(u"DA"))
            return c + arq(yearsBack(code)) + u'\\';
        if (const int n = numberedBack(code))
            return c + arq(n) + u'\\';
        if (code == u"AP")
            return c;
        if (const QString folder = createdFolder(code, c); !folder.isEmpty()) {
            ensureFolder(folder);
            return folder;
        }
        if (code == u"EXE")
            return withBackslash(raizVelk(c));
        // A code that no test above matched ends here, so "TD" and "TB" need no test of their own;
        // server() gives an empty text instead.
        return tabdefBelow(raizVelk(c));
    }

private:
    // The folder that a code creates below `base` (the year folders' parent
    // as this workstation reaches it); empty for codes that create none.
    QString createdFolder(const QString &code, const QString &base) const
    {
        if (code == u"BKAD" || code == u"BKAB")
            return base + arq() + QStringLiteral("\\BCK\\");
        if (code == u"TPD" || code == u"TPB")
            return base + arq() + QStringLiteral("\\TEMP\\");
        if (code == u"DE")
            return base + arq() + QStringLiteral("\\EXPORTA\\");
        if (code == u"DI")
            return base + arq() + QStringLiteral("\\IMPORTA\\");
        // This folder sits beside the year folders and is shared by all years, unlike the ones
        // above.
        if (code == u"RTM")
            return base + QStringLiteral("RTM\\");
        return QString();
    }

    // A reference, not a copy: the VelkIni has to outlive this object, as it does in
    // RetornaCaminho, where it is declared first.
    const VelkIni &m_ini;
    QString m_sep;
};

} // namespace

QString pastaPrograma()
{
    const QString &folder = programFolderSetting();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void definePastaPrograma(const QString &folder)
{
    programFolderSetting() = folder;
}

QString raizVelk(const QString &caminho)
{
    // The position is found in the upper-case copy and applied to the original, so both must have
    // the same length. "c:\velk_8\dados" becomes "c:\VELK_8", without a trailing separator.
    const qsizetype at = Maiusculas(caminho).indexOf(kVelk8);
    return at < 0 ? caminho : caminho.left(at) + kVelk8;
}

QString VelkIni::separador() const
{
    return SO_Servidor == u"LINUX" ? QStringLiteral("/") : QStringLiteral("\\");
}

QString VelkIni::arquivo()
{
    const QString folder = pastaPrograma();
    const QString name = QStringLiteral("velk.ini");
    const QDir dir(folder);
    // The exact name wins; another spelling is looked for only when it is absent. If neither
    // exists, the exact name is still returned and ler() falls back on its defaults.
    if (!dir.exists(name)) {
        const QStringList found = arquivosDaMascara(folder, name);
        if (!found.isEmpty())
            return dir.filePath(found.first());
    }
    return dir.filePath(name);
}

VelkIni VelkIni::ler()
{
    const profile::IniFile file(arquivo());
    const QString section = QStringLiteral("VELK");
    const auto read = [&](const char *key) { return file.readString(section, QLatin1String(key)); };

    VelkIni ini;
    ini.ano = read("ano");
    ini.Servidor = read("Servidor");
    ini.ServidorTABDEF = read("ServidorTABDEF");
    if (ini.ServidorTABDEF.isEmpty())
        ini.ServidorTABDEF = ini.Servidor;
    ini.SO_Servidor = read("SO_Servidor");
    if (ini.SO_Servidor.isEmpty())
        ini.SO_Servidor = QStringLiteral("WINDOWS");
    ini.Caminho_Base_Dados = read("Caminho_Base_Dados");
    ini.Diretorio_Servidor = read("Diretorio_Servidor");
    // Only an empty value takes the base root: one of blanks only is a value
    // and stays as written (the reading drops the blanks around a value).
    ini.Caminho_Base_Dados_TABDEF = read("Caminho_Base_Dados_TABDEF");
    if (ini.Caminho_Base_Dados_TABDEF.isEmpty())
        ini.Caminho_Base_Dados_TABDEF = file.readUntrimmedString(section, QStringLiteral("Caminho_Base_Dados_TABDEF"));
    if (ini.Caminho_Base_Dados_TABDEF.isEmpty())
        ini.Caminho_Base_Dados_TABDEF = raizVelk(ini.Caminho_Base_Dados);
    ini.Diretorio_Servidor_TABDEF = read("Diretorio_Servidor_TABDEF");
    // The default is the whole folder, not its root, because "TD" makes the cut at VELK_8 itself.
    if (EstaEmBranco(ini.Diretorio_Servidor_TABDEF))
        ini.Diretorio_Servidor_TABDEF = ini.Diretorio_Servidor;
    ini.DLL = read("DLL");
    if (ini.DLL.isEmpty())
        ini.DLL = QStringLiteral("fbclient.dll");
    return ini;
}

// ler() keeps the year as written, so this test is left to whoever uses the year.
bool anoValido(const QString &ano)
{
    return ano.size() == 4 && temSoDigitos(ano);
}

QString textoAnoInvalido(const QString &ano)
{
    constexpr qsizetype kMostrados = 40;
    QString visivel;
    // -1 stands for "none found", so that a NUL character, whose code is 0, is still reported. The
    // first control character is the one named: "20", a tab and "3" are quoted as "20?3" with the
    // code 9.
    int controle = -1;
    for (const QChar c : ano) {
        const bool deControle = c.unicode() < 0x20 || c.unicode() == 0x7F;
        if (deControle && controle < 0)
            controle = c.unicode();
        visivel += deControle ? QChar(u'?') : c;
    }
    if (visivel.size() > kMostrados)
        visivel = visivel.left(kMostrados) + QStringLiteral("...");
    QString texto = QString::fromUtf8("O ano do exercício \"%1\" (chave ano de velk.ini) não é válido: ").arg(visivel);
    // The code is put into a text of its own before being appended, so a "%1" inside the quoted
    // year is not taken for a placeholder.
    if (controle >= 0)
        texto += QString::fromUtf8("tem um caractere de controle (código %1). Informe").arg(controle);
    else
        texto += QStringLiteral("informe");
    return texto + QString::fromUtf8(" o ano com quatro dígitos.");
}

QString RetornaCaminho(const QString &codigo)
{
    const VelkIni ini = VelkIni::ler();
    const Installation installation(ini);
    const QString code = Maiusculas(codigo);
    return ini.servidor() ? installation.server(code) : installation.local(code);
}
