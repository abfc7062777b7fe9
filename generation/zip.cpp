// The zip archive of the generated files and the removal of those files
// once the archive holds them.

#include "gerador.h"

#include "funcoes.h"
#include "funcoes_tce.h"
#include "motivos.h"
#include "pastas.h"
#include "stagedfile.h"
#include "ziparchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace geracao {

namespace {

// A file of the folder whose name equals `nome` without regard to case
// (an exact match first); empty when there is none.
QString procuraSemCaixa(const QString &pasta, const QString &nome)
{
    const QDir dir(pasta);
    if (QFileInfo(dir.filePath(nome)).isFile())
        return dir.filePath(nome);
    const QFileInfoList arquivos = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &info : arquivos) {
        if (info.fileName().compare(nome, Qt::CaseInsensitive) == 0)
            return info.filePath();
    }
    return {};
}

// Every ordinary file under the folder, with its path relative to the
// folder ('/' separated), in name order. Symbolic links (and Windows
// junctions) are neither taken nor entered.
void listaArquivos(const QString &pasta, const QString &relativo, QList<ArquivoZip> &lista)
{
    const QDir dir(relativo.isEmpty() ? pasta : QDir(pasta).filePath(relativo));
    const QFileInfoList itens = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : itens) {
        if (info.isSymLink() || info.isJunction())
            continue;
        const QString nome = relativo.isEmpty() ? info.fileName() : relativo + u'/' + info.fileName();
        if (info.isDir())
            listaArquivos(pasta, nome, lista);
        else if (info.isFile())
            lista.append({info.filePath(), nome});
    }
}

QString pastaDoCaminho(const QString &caminho)
{
    const qsizetype barra = std::max(caminho.lastIndexOf(u'\\'), caminho.lastIndexOf(u'/'));
    return barra < 0 ? QString() : caminho.left(barra);
}

} // namespace

QString Gerador::montaNomeZip(const QString &municipio, const QString &exercicioMes,
                              const QString &letraResponsavel, const QString &empresa)
{
    QString letra;
    for (const QChar c : letraResponsavel) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            letra += c;
    }
    return ZerosAntes(SoDigitos(municipio), 3) + SoDigitos(exercicioMes) + letra + ZerosAntes(SoDigitos(empresa), 6);
}

QStringList Gerador::mascarasZip()
{
    return {QStringLiteral("*.DOC"), QStringLiteral("*.BAS"), QStringLiteral("*.ORC"), QStringLiteral("*.BAL"),
            QStringLiteral("*.DCR"), QStringLiteral("*.LCO"), QStringLiteral("*.DCD"), QStringLiteral("*.CRD"),
            QStringLiteral("*.OUT"), QStringLiteral("*.OSE"), QStringLiteral("*.CPF"), QStringLiteral("*.PAT"),
            QStringLiteral("*.CTR")};
}

QList<ArquivoZip> Gerador::arquivosParaZipar(const QString &pasta)
{
    QList<ArquivoZip> todos;
    listaArquivos(pasta, QString(), todos);
    QList<ArquivoZip> escolhidos;
    for (const QString &mascara : mascarasZip()) {
        const QString extensao = mascara.mid(1);   // ".BAS"
        for (const ArquivoZip &arquivo : std::as_const(todos)) {
            if (arquivo.nome.section(u'/', -1).endsWith(extensao, Qt::CaseInsensitive))
                escolhidos.append(arquivo);
        }
    }
    return escolhidos;
}

bool Gerador::DEFINE_ARQUIVO_ZIP(const QString &caminho, bool pergunta)
{
    QString arquivo = caminho;
    qsizetype ponto = arquivo.size() - 2;
    while (ponto >= 0 && arquivo.at(ponto) != u'.')
        --ponto;
    const QString extensao = ponto >= 0 ? arquivo.mid(ponto) : QString();
    if (extensao.compare(QLatin1String(".zip"), Qt::CaseInsensitive) != 0)
        arquivo += QStringLiteral(".zip");

    const QString nativo = caminhoNativo(arquivo);
    const QString existente = procuraSemCaixa(QFileInfo(nativo).absolutePath(), QFileInfo(nativo).fileName());
    if (pergunta && !existente.isEmpty()) {
        const widgets::MessageButton resposta = mensagem(
            QStringLiteral("Confirmação"), widgets::MessageIcon::Question,
            QStringLiteral("Substituir Arquivo Existente: ") + nativo + u'?', widgets::Buttons::YesNo);
        if (resposta != widgets::MessageButton::Yes)
            return false;
        try {
            files::removeName(existente);
        } catch (const files::WriteError &e) {
            throw ErroGeracao(QStringLiteral("Não foi possível substituir o arquivo %1: %2").arg(nativo, motivoDaGravacao(e)));
        }
    }
    m_arquivoZip = arquivo;
    m_painel->defineTitulo(pastaDoCaminho(arquivo));
    return true;
}

bool Gerador::ZIPAR_ARQUIVOS(const QString &nome)
{
    m_zipGravado = false;
    m_motivoFalhaZip.clear();
    // The name is made of digits and the responsibility letter; anything else
    // could place the archive outside the month folder.
    static const QRegularExpression nomeValido(QStringLiteral("^[0-9A-Za-z]+$"));
    if (!nomeValido.match(nome).hasMatch())
        throw ErroGeracao(QStringLiteral("O nome do arquivo zip (\"%1\") não é válido.").arg(nome));

    // Every file of the masks under the month folder, named relative to it;
    // a name that would leave the folder where it is extracted makes no
    // archive (the older one stays).
    const QString pasta = caminhoNativo(m_estado.DiretorioSaida);
    QList<archive::ZipMember> membros;
    for (const ArquivoZip &arquivo : arquivosParaZipar(pasta))
        membros.append({arquivo.caminho, arquivo.nome});
    try {
        archive::checkMemberNames(membros);
    } catch (const archive::ZipError &e) {
        m_motivoFalhaZip = e.message();
        return false;
    }

    const QString base = m_estado.DiretorioSaida + nome;
    const QString baseNativo = caminhoNativo(base);
    if (QFileInfo(baseNativo).isFile())
        QFile::remove(baseNativo);
    if (!DEFINE_ARQUIVO_ZIP(base, true))
        return false;

    const QString destino = caminhoNativo(m_arquivoZip);
    QString motivo;
    try {
        archive::writeZip(destino, membros);
        if (archive::verifyZip(destino, membros, &motivo)) {
            m_zipGravado = true;
            return true;
        }
    } catch (const archive::ZipError &e) {
        motivo = e.message();
    }
    // An archive that cannot be read back whole is not a delivery: it goes,
    // so that the files stay; the final step tells the user to zip them by
    // hand, and why.
    QFile::remove(destino);
    m_motivoFalhaZip = motivo.isEmpty() ? QStringLiteral("erro desconhecido") : motivo;
    return false;
}

QString Gerador::localizaArquivoZip() const
{
    if (m_estado.NomeZip.isEmpty())
        return {};
    return procuraSemCaixa(caminhoNativo(m_estado.DiretorioSaida), m_estado.NomeZip + QStringLiteral(".zip"));
}

void Gerador::finalizaZip()
{
    if (!escolhas.CkZipar)
        return;
    // Files with errors are not a delivery: they are to be corrected and
    // generated again, not zipped by hand.
    if (m_estado.TotalErros > 0) {
        mensagem(QStringLiteral("Atenção"), widgets::MessageIcon::Information,
                 QStringLiteral("O arquivo zip não foi gerado porque a geração teve erros!\r"
                                "Confira-os no Log de Erros, corrija-os e gere os arquivos novamente."));
        return;
    }
    // No archive, or this run's could not be made (an older one of the name
    // may stay): the files are to be zipped by hand, and the reason said.
    const QString arquivo = localizaArquivoZip();
    if (arquivo.isEmpty() || !m_motivoFalhaZip.isEmpty()) {
        QString texto = QStringLiteral("Não foi possível zipar os arquivos!!\rOs mesmos deverão ser zipados manualmente");
        if (!m_motivoFalhaZip.isEmpty())
            texto += QStringLiteral("\r\r") + m_motivoFalhaZip;
        mensagem(widgets::applicationTitle(), widgets::MessageIcon::None, texto);
        return;
    }
    if (!m_zipGravado || QFileInfo(arquivo) != QFileInfo(caminhoNativo(m_arquivoZip)))
        return;   // an archive this run did not write: the files stay with it

    // The files go only when the archive holds each of them whole.
    const QString pasta = caminhoNativo(m_estado.DiretorioSaida);
    QList<archive::ZipMember> membros;
    QSet<QString> vistos;
    for (const QString &caminho : std::as_const(m_arquivosGerados)) {
        const QString nativo = caminhoNativo(caminho);
        if (vistos.contains(nativo))
            continue;
        vistos.insert(nativo);
        membros.append({nativo, QDir(pasta).relativeFilePath(nativo)});
    }
    QString motivo;
    if (!archive::verifyZip(arquivo, membros, &motivo)) {
        mensagem(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
                 QStringLiteral("O arquivo zip %1 não contém todos os arquivos gerados; eles não "
                                "foram apagados.\r%2")
                     .arg(QDir::toNativeSeparators(arquivo), motivo));
        return;
    }
    // A file that stays would go into the next archive made in this folder:
    // the user is told which and why.
    QStringList ficaram;
    for (const archive::ZipMember &membro : std::as_const(membros)) {
        try {
            files::removeName(membro.sourcePath);
        } catch (const files::WriteError &e) {
            ficaram << membro.name + QStringLiteral(": ") + motivoDaGravacao(e);
        }
    }
    if (ficaram.isEmpty())
        return;
    // The box stays within a small screen: the first files, then how many more.
    constexpr qsizetype kListados = 10;
    QString lista = ficaram.mid(0, kListados).join(QStringLiteral("\r"));
    if (ficaram.size() > kListados)
        lista += QStringLiteral("\re mais %1 arquivo(s).").arg(ficaram.size() - kListados);
    mensagem(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
             QStringLiteral("O arquivo zip %1 foi gerado, mas estes arquivos gerados não puderam ser apagados "
                            "da pasta %2 e devem ser apagados manualmente:\r\r%3")
                 .arg(QDir::toNativeSeparators(arquivo), QDir::toNativeSeparators(pasta), lista));
}

} // namespace geracao
