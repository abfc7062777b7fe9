#include "importagestores.h"

#include "field.h"
#include "firebird.h"
#include "funcoes.h"
#include "win1252.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace cadastros {

namespace {

// Fields of a GE.BAS line, counted from 0.
enum Campo {
    CampoUG = 3,
    CampoOR = 4,
    CampoUO = 5,
    CampoCPF = 6,
    CampoIngresso = 7,
    CampoVinculo = 8,
    CampoNomeacao = 9,
    CampoInicio = 10,
    CampoNome = 12,
    CampoCargo = 14,
    CampoTipo = 15,
    CamposNecessarios = 16,
};

bool ehBranco(QChar c)
{
    return c.unicode() <= 0x20;
}

// A court code, without the blanks at both ends; an empty one is refused.
bool leCodigo(const QStringList &campos, int campo, const QString &nome, QString *codigo, QString *motivo)
{
    *codigo = apara(campos.at(campo));
    if (codigo->isEmpty()) {
        *motivo = QStringLiteral("o código %1 (campo %2) está vazio.").arg(nome).arg(campo + 1);
        return false;
    }
    return true;
}

// The form in which two court codes are equal: a code of digits alone
// without its leading zeros ("0" for zeros alone), any other code as it is.
QString chaveCodigo(const QString &codigo)
{
    if (!temSoDigitos(codigo))
        return codigo;
    qsizetype zeros = 0;
    while (zeros < codigo.size() - 1 && codigo.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return codigo.mid(zeros);
}

// The three codes of a unit as one key.
QStringList chaveUnidade(const QString &ug, const QString &org, const QString &uo)
{
    return {chaveCodigo(ug), chaveCodigo(org), chaveCodigo(uo)};
}

// The text fields kept, with the width of their column in VARUR_GEST: a
// longer value is refused rather than cut.
struct CampoTexto
{
    Campo campo;
    const char *nome;
    int largura;
    QString GestorImportado::*destino;
};

const CampoTexto kCamposTexto[] = {
    {CampoCPF, "o CPF", 18, &GestorImportado::cpf},
    {CampoIngresso, "a forma de ingresso", 1, &GestorImportado::ingresso},
    {CampoVinculo, "o vínculo", 1, &GestorImportado::vinculo},
    {CampoNomeacao, "a nomeação", 10, &GestorImportado::nomeacao},
    {CampoNome, "o nome", 40, &GestorImportado::nome},
    {CampoCargo, "o cargo", 2, &GestorImportado::cargo},
    {CampoTipo, "o tipo", 1, &GestorImportado::tipo},
};

// One line; false with the reason when it cannot be imported.
bool leLinha(const QString &linha, GestorImportado *gestor, QString *motivo)
{
    const QStringList campos = separaCampos(linha);
    if (campos.size() < CamposNecessarios) {
        *motivo = QStringLiteral("a linha tem %1 campos; são necessários %2.")
                      .arg(campos.size())
                      .arg(int(CamposNecessarios));
        return false;
    }
    if (!leCodigo(campos, CampoUG, QStringLiteral("da unidade gestora"), &gestor->codigoUG, motivo)
        || !leCodigo(campos, CampoOR, QStringLiteral("do órgão"), &gestor->codigoOR, motivo)
        || !leCodigo(campos, CampoUO, QStringLiteral("da unidade orçamentária"), &gestor->codigoUO, motivo))
        return false;
    const QString inicio = apara(campos.at(CampoInicio));
    if (inicio.size() == 8) {
        // yyyymmdd, read as the day/month/year text it stands for.
        const QString texto = inicio.mid(6, 2) + QLatin1Char('/') + inicio.mid(4, 2) + QLatin1Char('/') + inicio.left(4);
        gestor->dtInicio = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!gestor->dtInicio.isValid()) {
            *motivo = QStringLiteral("a data de início (campo %1) %2 não é uma data.").arg(CampoInicio + 1).arg(ds::quoteValue(inicio));
            return false;
        }
    }
    for (const CampoTexto &c : kCamposTexto) {
        const QString valor = apara(campos.at(c.campo));
        if (valor.size() > c.largura) {
            *motivo = QStringLiteral("%1 (campo %2) %3 tem %4 caracteres; o máximo é %5.")
                          .arg(QString::fromUtf8(c.nome))
                          .arg(int(c.campo) + 1)
                          .arg(ds::quoteValue(valor))
                          .arg(valor.size())
                          .arg(c.largura);
            return false;
        }
        gestor->*c.destino = valor;
    }
    return true;
}

} // namespace

QString apara(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && ehBranco(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && ehBranco(texto.at(fim - 1)))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QStringList separaCampos(const QString &linha)
{
    QStringList campos;
    const qsizetype n = linha.size();
    qsizetype p = 0;
    const auto pulaBrancos = [&] {
        while (p < n && ehBranco(linha.at(p)))
            ++p;
    };
    pulaBrancos();
    while (p < n) {
        QString campo;
        if (linha.at(p) == QLatin1Char('"')) {
            ++p;
            while (p < n) {
                if (linha.at(p) == QLatin1Char('"')) {
                    if (p + 1 < n && linha.at(p + 1) == QLatin1Char('"')) {
                        campo += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;   // the closing quote
                    break;
                }
                campo += linha.at(p++);
            }
        } else {
            const qsizetype inicio = p;
            while (p < n && !ehBranco(linha.at(p)) && linha.at(p) != QLatin1Char(','))
                ++p;
            campo = linha.mid(inicio, p - inicio);
        }
        campos << campo;
        pulaBrancos();
        if (p < n && linha.at(p) == QLatin1Char(',')) {
            if (p + 1 == n)
                campos << QString();   // a comma at the very end: an empty last field
            ++p;
            pulaBrancos();
        }
    }
    return campos;
}

LeituraGestores leGestores(const QByteArray &conteudo)
{
    LeituraGestores leitura;
    QString texto = fb::win1252::decode(conteudo);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();   // the line end of the last line
    for (int i = 0; i < linhas.size(); ++i) {
        if (apara(linhas.at(i)).isEmpty())
            continue;
        GestorImportado gestor;
        gestor.linha = i + 1;
        QString motivo;
        if (leLinha(linhas.at(i), &gestor, &motivo))
            leitura.gestores << gestor;
        else
            leitura.recusadas << LinhaRecusada{i + 1, motivo};
    }
    return leitura;
}

LeituraGestores leArquivoGestores(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        LeituraGestores leitura;
        leitura.recusadas << LinhaRecusada{0, QStringLiteral("o arquivo não pode ser lido: %1").arg(arquivo.errorString())};
        return leitura;
    }
    return leGestores(arquivo.readAll());
}

void procuraUnidades(QList<GestorImportado> &gestores, fb::Connection &conexao)
{
    // Every unit with its codes, the first of each set of codes kept; the
    // codes are compared here, where a code that is not a number is compared
    // as written.
    fb::Transaction leitura(conexao, fb::Transaction::ReadOnly);
    const QList<QVariantList> unidades = fb::queryAll(
        leitura, QStringLiteral("SELECT U.CODLO, U.CODTCE, P.CODTCE, O.CODTCE FROM TABUNIDADE U "
                                "JOIN TABORGAO O ON O.PODER = U.PODER AND O.ORGAO = U.ORGAO "
                                "JOIN TABPODER P ON P.PODER = U.PODER "
                                "ORDER BY U.PODER, U.ORGAO, U.UNIDADE"));
    leitura.commit();
    QHash<QStringList, QString> porCodigos;
    for (const QVariantList &u : unidades) {
        const QString ug = apara(u.at(1).toString());
        const QString org = apara(u.at(2).toString());
        const QString uo = apara(u.at(3).toString());
        if (ug.isEmpty() || org.isEmpty() || uo.isEmpty())
            continue;   // a blank code matches no line: the file's codes are never empty
        const QStringList chave = chaveUnidade(ug, org, uo);
        if (!porCodigos.contains(chave))
            porCodigos.insert(chave, apara(u.at(0).toString()));
    }
    for (GestorImportado &gestor : gestores)
        gestor.codlo = porCodigos.value(chaveUnidade(gestor.codigoUG, gestor.codigoOR, gestor.codigoUO));
}

} // namespace cadastros
