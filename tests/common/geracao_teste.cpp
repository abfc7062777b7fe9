/*
 * Runs the generation engine on a test installation and checks what a run leaves: the written
 * file, the log rows, the status row and the cover-letter rows. Choices go into the engine's
 * escolhas and run values into estado; novaExecucao() clears and sets both, escreve() or
 * executaGrupos() then runs the writers, and the linhas... methods turn the results into text
 * lists to compare. The engine works on the data module, estado and painel of this object, so it
 * has to be made again whenever the data module is. The QtTest macros used here return only from
 * the method they stand in, so callers look at QTest::currentTestFailed() before going on.
 */
#include "geracao_teste.h"

#include "basedados.h"
#include "documentos.h"
#include "escritor.h"
#include "execucao.h"
#include "funcoes_tce.h"
#include "pastas.h"
#include "gerararquivotxt.h"
#include "win1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <algorithm>

using namespace geracao;

namespace {

// The lines of a Windows-1252 text, each without its CR LF.
QStringList linhasCrLf(const QByteArray &bytes)
{
    // A text ending in CR LF splits into one empty last part, which is dropped: "a\r\nb\r\n" and
    // "a\r\nb" both give a, b. An empty file gives an empty list.
    QStringList linhas = fb::win1252::decode(bytes).split(QStringLiteral("\r\n"));
    if (linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// The lines of a text in sorted order, each with what ends it (CR LF, or
// nothing for a last line without it).
QStringList linhasOrdenadas(const QByteArray &bytes)
{
    // Splitting at LF alone keeps the CR on its line, so a line ended by a bare LF still counts as
    // different. "b\r\na\r\n" sorts to "", "a\r", "b\r"; without the final CR LF it would be "a",
    // "b\r".
    QStringList linhas = fb::win1252::decode(bytes).split(u'\n');
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

} // namespace

// A missing file and an empty one look the same here, which is why comparaArquivo() checks that
// both files exist before reading them.
QByteArray conteudoArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString diferencaLinhas(const QStringList &obtidas, const QStringList &esperadas)
{
    qsizetype i = 0;
    while (i < obtidas.size() && i < esperadas.size() && obtidas.at(i) == esperadas.at(i))
        ++i;
    const auto linha = [i](const QStringList &linhas) {
        return i < linhas.size() ? u'"' + linhas.at(i) + u'"' : QStringLiteral("(none)");
    };
    return QStringLiteral("line %1 differs\n   actual:   %2\n   expected: %3\n   (%4 lines, %5 expected)")
        .arg(i + 1)
        .arg(linha(obtidas), linha(esperadas))
        .arg(obtidas.size())
        .arg(esperadas.size());
}

// DoPrograma leaves the default locale as it is. The base class is complete before this body runs,
// so tdm() already exists when the engine is made on it.
GeracaoTeste::GeracaoTeste(const Banco &banco) : ModuloTeste(banco, Localidade::DoPrograma)
{
    // The windows' year before a window is shown (the engine's comes with the choices).
    Exercicio = QStringLiteral("2013");
    m_gerador = std::make_unique<Gerador>(tdm(), estado, &painel);
}

GeracaoTeste::~GeracaoTeste()
{
    // The engine goes while the data module it was given still exists; the base destructor
    // releases that module afterwards.
    m_gerador.reset();
}

// The base method destroys the data module, so the engine on the old one is released first. Its
// escolhas go with it, while estado and painel stay as they were: call novaExecucao() or
// configura() before writing again.
void GeracaoTeste::recriaBanco(const Banco &banco)
{
    m_gerador.reset();
    ModuloTeste::recriaBanco(banco);
    m_gerador = std::make_unique<Gerador>(tdm(), estado, &painel);
}

QString GeracaoTeste::caminhoSaida() const
{
    return programa() + QStringLiteral("/SIM/");
}

Escolhas GeracaoTeste::escolhasDoMes(const QString &mes, Responsavel responsavel) const
{
    Escolhas e;
    // The number is also the position in itensMes(): "00" picks item 0 and "03" item 3, so only
    // "00" to "12" make sense. In the same way the order of the Responsavel enumerators has to
    // match that of itensResponsavel().
    const int indice = mes.toInt();
    const int quem = int(responsavel);
    e.Exercicio = QStringLiteral("2013");
    e.EdCaminho = caminhoSaida();
    e.EdMunicipio = QStringLiteral("063");
    e.EdEmpresa = QStringLiteral("1");
    e.CboMesSIM = itensMes().at(indice);
    e.CboMesSIMIndice = indice;
    e.ComboResponsavel = itensResponsavel().at(quem);
    e.ComboResponsavelIndice = quem;
    e.ComboTipoEnvio = QStringLiteral("X - Padrão");
    e.CheckConsolidar = responsavel == Responsavel::PR;
    return e;
}

void GeracaoTeste::configura(const QString &mes, Responsavel responsavel, const QString &entidades)
{
    // A reference, so the assignment changes the engine's own choices and defineSaida() and
    // defineValoresExercicio() work from the same values.
    Escolhas &e = gerador().escolhas;
    e = escolhasDoMes(mes, responsavel);
    // The run's own values of the month; the entities and the batch are the test's.
    estado.Exercicio = e.Exercicio;
    estado.CodigoMunicipio = CodigoMunicipioSIM(e.EdMunicipio);
    defineSaida(estado, e);
    defineValoresExercicio(estado, e);
    // The list is emptied after the run's functions and filled from the test's text: "1,2" gives 1
    // and 2, and empty parts such as in "1,,2" are skipped.
    estado.ListaEntidades.clear();
    for (const QString &codigo : entidades.split(u',', Qt::SkipEmptyParts))
        estado.ListaEntidades << codigo.toLongLong();
    estado.NumeroLote = QStringLiteral("4711");
    QDir().mkpath(caminhoNativo(estado.DiretorioSaida));
}

// The order matters: configura() comes before the folder is emptied, because the folder is the
// estado.DiretorioSaida of the new choices. Emptying it keeps a file of an earlier run from
// passing as the output of this one.
void GeracaoTeste::novaExecucao(const QString &mes, Responsavel responsavel, const QString &entidades)
{
    Gerador &g = gerador();
    g.iniciaExecucao();
    g.recriaArquivoTrabalho(ArquivoTrabalho::Log);
    g.recriaArquivoTrabalho(ArquivoTrabalho::Oficio);
    tdm().CdsNomesArquivos->close();
    tdm().CdsNomesArquivos->createDataSet();
    configura(mes, responsavel, entidades);
    // Assigned in place, not replaced by another object, because the engine holds the address of
    // this panel.
    painel = PainelMemoria();
    QDir(caminhoNativo(estado.DiretorioSaida)).removeRecursively();
    QDir().mkpath(caminhoNativo(estado.DiretorioSaida));
}

void GeracaoTeste::escreve(const QString &codigo)
{
    // On failure this returns to the caller without writing anything, so the caller has to check
    // whether the test has failed.
    QVERIFY2(escritoresRegistrados().contem(codigo), qPrintable(QStringLiteral("no writer registered for ") + codigo));
    Gerador &g = gerador();
    // Month "00" skips the preparation. In the other months a group prepares only if it has a
    // prepara function and lists the code among its monthly documents.
    if (g.escolhas.mes() != QLatin1String("00")) {
        for (const GrupoDocumentos &grupo : gruposDocumentos()) {
            if (grupo.prepara && grupo.mensais.contains(codigo))
                grupo.prepara(g);
        }
    }
    g.executaEscritor(codigo);
}

void GeracaoTeste::executaGrupos(const QStringList &extensoes)
{
    Gerador &g = gerador();
    g.escolhas.CheckTOD = false;
    // marcado is a pointer to the member of Escolhas that holds the group's check, so each group
    // is set on or off here and no earlier choice remains. An extension that no group has selects
    // nothing and raises no error.
    for (const GrupoDocumentos &grupo : gruposDocumentos())
        g.escolhas.*grupo.marcado = extensoes.contains(grupo.extensao);
    caixas().clear();
    g.executaEscritores();
    QCOMPARE(caixas().texts(), QStringList());
}

QString GeracaoTeste::arquivoSaida(const QString &nome) const
{
    return caminhoNativo(estado.DiretorioSaida + nome);
}

QStringList GeracaoTeste::linhasDocumento(const QString &nome) const
{
    // Blank lines are dropped too, so "a\r\n\r\nb\r\n" gives two lines although it holds three CR
    // LF. Positions in this list can therefore differ from those in the file.
    return fb::win1252::decode(conteudoArquivo(arquivoSaida(nome))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The separator is part of the match: code "101" finds "101 - GESTORES", but "10" does not, since
// "10 - " is no prefix of it.
QStringList GeracaoTeste::linhasLog(const QString &codigo) const
{
    QStringList linhas;
    ds::Dataset *log = m_gerador->CdsLOG;
    for (int i = 0; i < log->recordCount(); ++i) {
        QStringList campos;
        for (const char *campo : {"SEQ", "TIPO", "ID", "ERRO", "CORRIGIR", "SOLUCAO", "LINHA"})
            campos << log->value(i, log->fieldIndex(QString::fromLatin1(campo))).toString();
        // TIPO names the document: "101 - GESTORES".
        if (codigo.isEmpty() || campos.at(1).startsWith(codigo + QStringLiteral(" - ")))
            linhas << campos.join(u'|');
    }
    return linhas;
}

// Walks the dataset with its cursor and leaves it at the end, so a caller that needs a current row
// has to position it again. VALOR is brought to two decimals, so zero reads "0.00"; with comCodigo
// a row may read "101|1||12|0.00".
QStringList GeracaoTeste::linhasOficio(bool comCodigo) const
{
    QStringList linhas;
    ds::Dataset *o = m_gerador->CdsOficio;
    for (o->first(); !o->eof(); o->next())
        linhas << (comCodigo ? o->field("CODIGO").asString() + u'|' : QString())
                + QStringLiteral("%1|%2|%3|%4")
                      .arg(o->field("ORDEM").asInteger())
                      .arg(o->field("OBS").asString())
                      .arg(o->field("LINHAS").asInteger())
                      .arg(o->field("VALOR").asDecimal().rescaled(2).toString());
    return linhas;
}

QStringList GeracaoTeste::arquivosStatus() const
{
    QStringList nomes;
    for (const LinhaStatus &linha : m_gerador->linhasStatus())
        nomes << linha.arquivo;
    return nomes;
}

const LinhaStatus *GeracaoTeste::linhaStatus(const QString &arquivo) const
{
    for (const LinhaStatus &linha : m_gerador->linhasStatus()) {
        if (linha.arquivo == arquivo)
            return &linha;
    }
    return nullptr;
}

void GeracaoTeste::comparaArquivo(const QString &nome, const QString &esperado, bool qualquerOrdem)
{
    const QString caminho = arquivoEsperado(esperado);
    QVERIFY2(QFile::exists(caminho), qPrintable(QStringLiteral("missing expected file ") + caminho));
    QVERIFY2(QFile::exists(arquivoSaida(nome)), qPrintable(nome + QStringLiteral(" was not written")));
    const QByteArray gerado = conteudoArquivo(arquivoSaida(nome));
    const QByteArray previsto = conteudoArquivo(caminho);
    // Sorting both sides ignores the order but not the number of repeats: a line written twice and
    // expected once still differs.
    if (qualquerOrdem) {
        const QStringList obtidas = linhasOrdenadas(gerado);
        const QStringList esperadas = linhasOrdenadas(previsto);
        QVERIFY2(obtidas == esperadas, qPrintable(nome + QStringLiteral(" differs from ") + esperado
                                                  + QStringLiteral(" (lines in sorted order)\n")
                                                  + diferencaLinhas(obtidas, esperadas)));
        return;
    }
    if (gerado == previsto)
        return;
    // The bytes differ at this point. If the lines are still equal, as with "a\r\nb" against
    // "a\r\nb\r\n", the message names the line ends, since diferencaLinhas() would find no line to
    // show.
    const QStringList obtidas = linhasCrLf(gerado);
    const QStringList esperadas = linhasCrLf(previsto);
    QFAIL(qPrintable(nome + QStringLiteral(" differs from ") + esperado + u'\n'
                     + (obtidas == esperadas ? QStringLiteral("the same lines with other line ends")
                                             : diferencaLinhas(obtidas, esperadas))));
}

void GeracaoTeste::verificaDocumento(const CasoDocumento &caso)
{
    // Banco compares by kind and fixture, so consecutive cases on the same fixture share one
    // database, including whatever earlier cases changed in it.
    if (!(bancoAtual() == caso.banco))
        recriaBanco(caso.banco);
    novaExecucao(caso.mes, caso.responsavel, caso.entidades);
    const DocumentoSIM *documento = procuraDocumento(caso.codigo);
    QVERIFY2(documento, qPrintable(caso.codigo + QStringLiteral(" is not a SIM document")));
    // With esperado "generation/orc_bal_00/DO201301.ORC" and no arquivo, the output looked for is
    // DO201301.ORC.
    const QString arquivo = caso.arquivo.isEmpty() ? QFileInfo(caso.esperado).fileName() : caso.arquivo;
    caixas().clear();

    // A stopped document must throw Abortado, mark the run cancelled, show exactly one error box
    // and turn the panel to the errors page. The checks after this branch apply to it as well, so
    // its expected file holds what was written up to the stop.
    if (caso.interrompe) {
        QVERIFY_THROWS_EXCEPTION(Abortado, escreve(caso.codigo));
        QVERIFY(estado.Cancelado);
        QCOMPARE(caixas().texts(), QStringList{QStringLiteral("Operação Cancelada. Verifique os Erros ocorridos.")});
        QCOMPARE(caixas().last().icon, widgets::MessageIcon::Error);
        QVERIFY(painel.paginaErros);
    } else {
        escreve(caso.codigo);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(caixas().texts(), QStringList());
        QVERIFY(!estado.Cancelado);
    }

    comparaArquivo(arquivo, caso.esperado, caso.qualquerOrdem);
    if (QTest::currentTestFailed())
        return;

    QFile log(arquivoEsperado(caso.esperado) + QStringLiteral(".log"));
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(QStringLiteral("missing expected log ") + log.fileName()));
    // Split at LF only and read as UTF-8: a CR in the .log file would stay on its row and make it
    // differ. The file has to exist even when no row is expected.
    const QStringList linhasEsperadas = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList linhas = linhasLog();
    QVERIFY2(linhas == linhasEsperadas,
             qPrintable(QStringLiteral("the log rows differ from ") + log.fileName() + u'\n'
                        + diferencaLinhas(linhas, linhasEsperadas)));
    QCOMPARE(estado.TotalErros, int(linhasEsperadas.size()));
    QCOMPARE(painel.contaErros, Gerador::textoContaErros(int(linhasEsperadas.size())));

    // The status row: lines, date, size, path; the error image when errors were logged.
    const int linhasArquivo = int(conteudoArquivo(arquivoSaida(arquivo)).count("\r\n"));
    QCOMPARE(painel.linhas.size(), 1);
    const PainelMemoria::Linha &linha = painel.linhas.first();
    QCOMPARE(linha.arquivo, arquivo);
    QCOMPARE(linha.descricao, caso.codigo + u'-' + documento->descricao);
    QCOMPARE(linha.imagem, linhasEsperadas.isEmpty() ? int(ImagemGravado) : int(ImagemErros));
    QCOMPARE(linha.colunas.size(), 4);
    QCOMPARE(linha.colunas.at(0), QString::number(linhasArquivo));
    QVERIFY(linha.colunas.at(2).endsWith(QLatin1String(" Kb")));
    QCOMPARE(linha.colunas.at(3), estado.DiretorioSaida + arquivo);

    // The cover-letter rows, each naming the document and its lines.
    const QStringList oficio = caso.oficio.isEmpty()
        ? QStringList{QStringLiteral("1||%1|0.00").arg(linhasArquivo)}
        : caso.oficio;
    QCOMPARE(linhasOficio(), oficio);
    ds::Dataset *o = gerador().CdsOficio;
    for (o->first(); !o->eof(); o->next()) {
        QCOMPARE(o->field("CODIGO").asString(), caso.codigo);
        QCOMPARE(o->field("TIPO").asString(), documento->extensao.mid(1));
        QCOMPARE(o->field("ARQUIVO").asString(), arquivo);
        QCOMPARE(o->field("LINHAS").asInteger(), linhasArquivo);
    }
    // A document that finds no records is a case for verificaSemRegistros(), not for this method.
    QVERIFY(estado.HouveRegistros);
}

void GeracaoTeste::verificaSemRegistros(const QString &codigo, const QString &arquivo)
{
    const LinhaStatus *status = linhaStatus(arquivo);
    QVERIFY2(status, qPrintable(QStringLiteral("no status row for ") + arquivo));
    QCOMPARE(status->colunas, QStringList{QStringLiteral("-")});
    QCOMPARE(status->imagem, int(ImagemSemRegistros));
    QVERIFY2(!QFile::exists(arquivoSaida(arquivo)), qPrintable(arquivo));
    QVERIFY2(!m_gerador->CdsOficio->locate(QStringLiteral("CODIGO"), codigo),
             qPrintable(QStringLiteral("a cover-letter row for ") + codigo));
    QCOMPARE(linhasLog(codigo), QStringList());
}

void GeracaoTeste::verificaUnicoSemRegistros(const QString &codigo, const QString &arquivo)
{
    verificaSemRegistros(codigo, arquivo);
    // Stops after a failure in the shared checks, so one cause is not reported twice.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(arquivosStatus(), QStringList{arquivo});
    QCOMPARE(linhasOficio(), QStringList());
    QCOMPARE(linhasLog(), QStringList());
}

void preencheJanela(TfrmGeraArquivoTXT &janela, const QString &saida, const EscolhaJanela &escolha)
{
    janela.EdCaminho->setText(InstalacaoTeste::textoPasta(saida));
    janela.EdMunicipio->setText(escolha.municipio);
    janela.EdEmpresa->setText(escolha.empresa);
    janela.CboMesSIM->setCurrentIndex(escolha.mes);
    // Index -1 leaves the month unchosen and does not call the change handler.
    if (escolha.mes >= 0)
        janela.CboMesSIMChange();
    janela.ComboResponsavel->setCurrentIndex(escolha.responsavel);
    janela.ComboTipoEnvio->setCurrentIndex(escolha.tipo);
    janela.CheckConsolidar->setChecked(escolha.consolidar);
    janela.CheckTOD->setChecked(false);
    // The name without its first five characters is the key: CheckBAS is matched as "BAS". Boxes
    // not in the list are unchecked, whatever their state was.
    for (QCheckBox *caixa : janela.caixasGrupos())
        caixa->setChecked(escolha.grupos.contains(caixa->objectName().mid(5)));
}
