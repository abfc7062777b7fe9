// The generation run: the checks, the preparation of the folder and the work
// files, the entity list, the documents, the label data and the end of the
// run, speaking to the user only through the engine's panel.

#include "execucao.h"

#include "basedados.h"
#include "documentos.h"
#include "funcoes.h"
#include "funcoes_tce.h"
#include "gerador.h"
#include "inifile.h"
#include "pastames.h"
#include "pastas.h"

#include <QDir>
#include <QRandomGenerator>

#include <limits>

namespace geracao {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

QString semZerosAEsquerda(const QString &digitos)
{
    qsizetype i = 0;
    while (i < digitos.size() && digitos.at(i) == u'0')
        ++i;
    return digitos.mid(i);
}

// An entity code typed in the window as the number the database holds:
// its digits without leading zeros; empty when the digits do not make a
// number that fits the entity column (or there are none).
QString numeroEntidade(const QString &texto)
{
    bool ok = false;
    const qlonglong n = SoDigitos(texto).toLongLong(&ok);
    if (!ok || n <= 0 || n > std::numeric_limits<qint32>::max())
        return {};
    return QString::number(n);
}

} // namespace

QString mesEtiqueta(const QString &itemMes)
{
    // "MM - name": the name is everything after the code and its dash.
    return itemMes.mid(5);
}

QString arquivoParametros()
{
    return caminhoNativo(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("TCMCEPARAM.ini"));
}

void gravaParametros(const Escolhas &e)
{
    const auto booleano = [](bool marcado) { return marcado ? QStringLiteral("1") : QStringLiteral("0"); };
    QList<std::pair<QString, QString>> valores;
    const std::pair<const char *, QString> textos[] = {
        {"CAMINHO", e.EdCaminho}, {"UNIDADE", e.EdMunicipio}, {"EMPRESA", e.EdEmpresa}};
    for (const auto &[chave, valor] : textos) {
        if (!e.ParametrosMantidos.contains(QLatin1String(chave)))
            valores.append({QLatin1String(chave), valor});
    }
    valores.append({QStringLiteral("NEMPRESA"), e.LblNome});
    valores.append({QStringLiteral("REFERENCIA"), QString::number(e.CboMesSIMIndice)});
    valores.append({QStringLiteral("RESPONSAVELENVIO"), QString::number(e.ComboResponsavelIndice)});
    valores.append({QStringLiteral("TIPOENVIO"), QString::number(e.ComboTipoEnvioIndice)});
    const std::pair<const char *, bool> caixas[] = {
        {"CheckConsolidar", e.CheckConsolidar}, {"CheckORC", e.CheckORC}, {"CheckCPF", e.CheckCPF},
        {"CheckBAS", e.CheckBAS},   {"CheckBAL", e.CheckBAL}, {"CheckDCR", e.CheckDCR}, {"CheckLCO", e.CheckLCO},
        {"CheckDCD", e.CheckDCD},   {"CheckCRD", e.CheckCRD}, {"CheckCTR", e.CheckCTR}, {"CheckPAT", e.CheckPAT},
        {"CheckOSE", e.CheckOSE},   {"CheckOUT", e.CheckOUT}, {"CheckTOD", e.CheckTOD},
    };
    for (const auto &[chave, marcada] : caixas)
        valores.append({QLatin1String(chave), booleano(marcada)});
    // One write of the file: every choice or, when it cannot be written, none.
    profile::IniFile(arquivoParametros()).writeStrings(kSecaoVarur, valores);
}

void definePeriodo(EstadoGeracao &e, const QString &exercicio, const QString &mesEscolhido)
{
    const QString mes = mesEscolhido == u"00" ? QStringLiteral("01") : mesEscolhido;
    bool mesOk = false;
    bool anoOk = false;
    const int m = mes.toInt(&mesOk);
    const int ano = exercicio.toInt(&anoOk);
    // A year that is not a number gives no dates; the run refuses such a
    // year before any document reads them.
    if (mesOk && anoOk && m >= 1 && m <= 12 && QDate(ano, m, 1).isValid()) {
        e.defineMes(ano, m);
    } else {
        e.DataInicial = QDate();
        e.DataFinal = QDate();
        e.AnoMes = exercicio + mes;
    }
}

void defineSaida(EstadoGeracao &e, const Escolhas &escolhas)
{
    definePeriodo(e, e.Exercicio, escolhas.mes());
    e.DiretorioSaida = PastaMes::caminhoDoMes(escolhas.EdCaminho, escolhas.mes());
}

void defineValoresExercicio(EstadoGeracao &e, const Escolhas &escolhas)
{
    e.AnoMesInicial = e.Exercicio + QStringLiteral("01");
    e.DataInicioExercicio = e.Exercicio + QStringLiteral("0101");
    e.ExercicioMes = e.Exercicio + e.AnoMes.right(2);
    // The responsibility's letter names the archive, and is cleared then.
    const int responsavel = escolhas.ComboResponsavelIndice;
    e.LetraResponsavel = responsavel == 0 ? QStringLiteral("P") : responsavel == 1 ? QStringLiteral("C")
                                                                                   : QStringLiteral("I");
    e.NomeZip = Gerador::montaNomeZip(e.CodigoMunicipio, e.ExercicioMes, e.LetraResponsavel, escolhas.EdEmpresa);
    e.LetraResponsavel.clear();
}

// ---------------------------------------------------------------------------
// The run

void ExecucaoGeracao::inicia()
{
    m_g.iniciaExecucao();
}

ResultadoExecucao ExecucaoGeracao::executa(const Escolhas &escolhas)
{
    ResultadoExecucao resultado;
    m_g.escolhas = escolhas;
    // The run's year is the window's when the run starts.
    m_g.estado().Exercicio = escolhas.Exercicio;
    try {
        if (verificaEscolhas(resultado) && verificaSaldoAbertura())
            executaPassos(resultado);
    } catch (const ParadaSilenciosa &) {
        // A stop: its message has been shown.
        resultado.fim = ResultadoExecucao::Fim::Parada;
    } catch (...) {
        resultado.fim = ResultadoExecucao::Fim::Erro;
        resultado.erro = std::current_exception();
        m_g.painel()->mostraErro(resultado.erro);
    }
    passoFinal(resultado);
    // A stop asked after the last document stopped nothing.
    m_g.estado().Cancelado = false;
    m_trava.reset();
    return resultado;
}

// Step 2: the choices. The first check that fails shows its message, names
// the control where the user must act and ends the run.
bool ExecucaoGeracao::verificaEscolhas(ResultadoExecucao &resultado)
{
    Escolhas &e = m_g.escolhas;
    const auto recusa = [&](const QString &texto, ResultadoExecucao::Campo foco) {
        m_g.mensagem(kAtencao, widgets::MessageIcon::Information, texto);
        resultado.foco = foco;
        return false;
    };
    // No digits, or zeros alone (however many are typed), name no municipality.
    if (semZerosAEsquerda(SoDigitos(e.EdMunicipio)).isEmpty())
        return recusa(QStringLiteral("É Necessário escolher um Código de Municipio!"), ResultadoExecucao::Campo::Municipio);
    // The court knows the municipality by three digits: a code of more, or
    // with other signs, is never cut or read into another municipality's.
    const QString municipio = CodigoMunicipioSIM(e.EdMunicipio);
    if (municipio.isEmpty())
        return recusa(QStringLiteral("O Cód. Município (") + e.EdMunicipio.trimmed()
                          + QStringLiteral(") não é Válido!\rInforme um código de um a três dígitos."),
                      ResultadoExecucao::Campo::Municipio);
    m_g.estado().CodigoMunicipio = municipio;
    // The entity code goes into the writers' SQL as a number: it must be one.
    if (numeroEntidade(e.EdEmpresa).isEmpty())
        return recusa(QStringLiteral("É Necessário escolher um Código de Entidade!"), ResultadoExecucao::Campo::Empresa);
    if (e.CboMesSIMIndice < 0)
        return recusa(QStringLiteral("Escolha o Mês de Referência !"), ResultadoExecucao::Campo::Mes);
    if (e.ComboResponsavelIndice < 0)
        return recusa(QStringLiteral("Escolha o Responsavel pelo Envio!"), ResultadoExecucao::Campo::Responsavel);
    if (e.ComboTipoEnvioIndice < 0) {
        e.ComboTipoEnvio = QStringLiteral("X - Padrão");
        e.ComboTipoEnvioIndice = 0;
        m_g.painel()->escolheTipoEnvioPadrao();
    }
    // The year names the files and the dates: four digits.
    const QString &exercicio = m_g.estado().Exercicio;
    if (!anoValido(exercicio))
        return recusa(QStringLiteral("O Exercício (") + exercicio + QStringLiteral(") não é Válido!"),
                      ResultadoExecucao::Campo::Nenhum);
    if (e.CheckConsolidar && e.ComboResponsavelIndice != 0)
        return recusa(QStringLiteral("Consolidar somente se for Tipo \"PREFEITURA\".\rProcesso Cancelado!"),
                      ResultadoExecucao::Campo::Responsavel);
    return true;
}

// Step 3: the opening entries of the balance sheet must have been made.
bool ExecucaoGeracao::verificaSaldoAbertura()
{
    Tdm &dm = m_g.dm();
    ds::Dataset *q = dm.qrAtualiza;
    q->close();
    q->setCommandText(QStringLiteral("SELECT FIRST 1 * FROM CONDIA WHERE IE IN (1, 2, 3) AND BALCO LIKE '3%'"));
    dm.Abre(q);
    const bool temAbertura = !q->isEmpty();
    q->close();
    if (!temAbertura) {
        m_g.mensagem(QStringLiteral("Lançamento interrompido!!!"), widgets::MessageIcon::Warning,
                     QStringLiteral("Lançamento de Abertura do Balanço Patrimonial no Módulo Diário Razão não foi Efetuado,!\r"
                                    "Isto pode Interferir na Analise de Alguns Arquivos como:\r"
                                    "          \"CONTAS EXTRA-ORÇAMENTÁRIAS\""));
        return false;
    }
    return true;
}

// Steps 4 to 21.
void ExecucaoGeracao::executaPassos(ResultadoExecucao &resultado)
{
    EstadoGeracao &e = m_g.estado();
    const Escolhas &escolhas = m_g.escolhas;
    Tdm &dm = m_g.dm();

    // The batch number.
    e.NumeroLote = QString::number(QRandomGenerator::global()->bounded(1234567));

    // The output folder of the month.
    if (!preparaDiretorioSaida())
        return;

    // The choices are kept for the next time.
    gravaParametros(escolhas);

    // The work files, empty.
    m_g.recriaArquivoTrabalho(ArquivoTrabalho::Log);
    m_g.recriaArquivoTrabalho(ArquivoTrabalho::Oficio);
    m_g.recriaArquivoTrabalho(ArquivoTrabalho::Entidade);

    // The run's progress bar.
    m_g.defineMaximoTodos(maximoDocumentos(escolhas));

    // A fresh entity list and SQL memo.
    e.ListaEntidades.clear();
    m_g.limpaSQL();

    // The entities whose data goes into the files.
    if (!montaListaEntidades())
        return;

    // The files of this run are listed for removal after zipping.
    if (escolhas.CkZipar) {
        dm.CdsNomesArquivos->close();
        dm.CdsNomesArquivos->createDataSet();
    }

    // From here the printing waits for the end of the run.
    resultado.documentosIniciados = true;

    // Dates of the exercise, the archive's name.
    defineValoresExercicio(e, escolhas);

    // The entity rows are saved with the run.
    m_g.salvaArquivoTrabalho(ArquivoTrabalho::Entidade, ds::Dataset::Xml, files::Sync::Later);

    // The documents.
    m_g.executaEscritores();

    // The data of the disk labels.
    gravaEtiqueta();

    // The progress of the run is cleared.
    m_g.limpaProgresso();

    // The end of the run. What it saved is on the disk before it says so:
    // the documents are already; the work files with one wait here.
    if (e.TotalErros > 0)
        m_g.salvaArquivoTrabalho(ArquivoTrabalho::Log, ds::Dataset::Xml, files::Sync::Later);
    m_g.sincronizaArquivosTrabalho();
    resultado.fim = ResultadoExecucao::Fim::Concluida;
    if (e.TotalErros > 0) {
        m_g.mensagem(kAtencao, widgets::MessageIcon::Warning,
                     QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
        resultado.comErros = true;
        m_g.painel()->mostraPaginaErros();
    } else {
        // The final step deletes the files only after an archive of this
        // run. An archive that could not be made is the run's one message
        // there, never after a success.
        if (escolhas.CkZipar)
            m_g.ZIPAR_ARQUIVOS(e.NomeZip);
        if (m_g.motivoFalhaZip().isEmpty())
            m_g.mensagem(kAtencao, widgets::MessageIcon::Information,
                         e.HouveRegistros ? QStringLiteral("Arquivos Gerados Com Sucesso!")
                                          : QStringLiteral("Nenhum Arquivo para Ser Exportado....!"));
    }
}

// Step 5: DiretorioSaida = the chosen folder + the month + "\", created
// (one level) when missing. The run then holds the folder (PastaMes), or
// is refused when another run holds it; a set that a crash interrupted
// there is finished first.
bool ExecucaoGeracao::preparaDiretorioSaida()
{
    EstadoGeracao &e = m_g.estado();
    // The dates follow the month shown, whatever way it was chosen.
    defineSaida(e, m_g.escolhas);

    const PastaMes pastaMes = m_g.pastaMes();
    const QString &pasta = pastaMes.caminho();
    if (!QDir(pasta).exists())
        QDir().mkdir(pasta);
    if (!QDir(pasta).exists()) {
        m_g.mensagem(kAtencao, widgets::MessageIcon::Warning,
                     QStringLiteral("Operação Cancelada Diretório (") + pasta + QStringLiteral("), não Encontradado!"));
        return false;
    }
    QString recusa;
    m_trava = pastaMes.tomaParaExecucao(&recusa);
    if (!m_trava) {
        m_g.mensagem(kAtencao, widgets::MessageIcon::Warning, recusa);
        return false;
    }
    return true;
}

// Step 10: the entity list by the responsibility. Codes come from the
// database's integers (or the digits of the typed code), so only numbers
// reach the writers' SQL.
bool ExecucaoGeracao::montaListaEntidades()
{
    EstadoGeracao &e = m_g.estado();
    const Escolhas &escolhas = m_g.escolhas;
    Tdm &dm = m_g.dm();
    ds::Dataset *aux = dm.cdsAux;
    const int responsavel = escolhas.ComboResponsavelIndice;

    if (responsavel == 0 && escolhas.CheckConsolidar) {
        ds::Dataset *q = dm.qrAtualiza;
        q->close();
        q->setCommandText(QStringLiteral("SELECT CGC, CLNT1 FROM CADCLI"));
        dm.Abre(q);
        m_g.ADICIONA_ENTIDADE(QStringLiteral("AA"), q->isEmpty() ? QString() : q->field(QStringLiteral("CLNT1")).asString());
        q->close();

        // Every entity for the budget run; for a monthly run those that are
        // neither the chamber (2) nor out of the consolidation (99).
        const QString filtro = escolhas.mes() == u"00" ? QStringLiteral(" ") : QStringLiteral(" WHERE TIPO NOT IN (2,99)");
        aux->close();
        aux->clearParams();
        aux->setCommandText(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ") + filtro
                            + QStringLiteral(" ORDER BY EMPRESA"));
        dm.Abre(aux);
        for (aux->first(); !aux->eof(); aux->next()) {
            const qint64 empresa = aux->field(QStringLiteral("EMPRESA")).asLargeInt();
            e.ListaEntidades.append(empresa);
            m_g.ADICIONA_ENTIDADE(ZerosAntes(QString::number(empresa), 2), aux->field(QStringLiteral("NOME")).asString());
        }
        aux->close();
    } else if (responsavel == 0) {
        if (!entidadeDoTipo(1, QStringLiteral("PREFEITURA")))
            return false;
    } else if (responsavel == 1) {
        if (!entidadeDoTipo(2, QStringLiteral("CÂMARA")))
            return false;
    } else {
        const QString codigo = numeroEntidade(escolhas.EdEmpresa);
        aux->close();
        aux->setCommandText(QStringLiteral("SELECT TIPO, EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
        aux->clearParams();
        aux->setParam(QStringLiteral("EMPRESA"), codigo.toInt());
        dm.Abre(aux);
        const bool achou = !aux->isEmpty();
        const int tipo = achou ? aux->field(QStringLiteral("TIPO")).asInteger() : 0;
        const QString nome = achou ? aux->field(QStringLiteral("NOME")).asString() : QString();
        aux->close();
        aux->clearParams();
        if (achou && (tipo == 1 || tipo == 2)) {
            m_g.mensagem(kAtencao, widgets::MessageIcon::Warning,
                         QStringLiteral("A Entidade Selecionada não é do Tipo \"UNIDADES GESTORAS\" como "
                                        "especificado.\r\nCorrija antes de Continuar!"));
            return false;
        }
        // An unknown code goes on with that code and a nameless entity row.
        bool numero = false;
        const qint64 empresa = codigo.toLongLong(&numero);
        if (numero)
            e.ListaEntidades = {empresa};
        m_g.ADICIONA_ENTIDADE(achou ? ZerosAntes(codigo, 2) : QStringLiteral("00"), nome);
    }

    if (e.ListaEntidades.isEmpty()) {
        m_g.mensagem(kAtencao, widgets::MessageIcon::Warning,
                     QStringLiteral("Nenhuma Entidade foi encontrada para a geração dos arquivos.\r"
                                    "Verifique o cadastro das Entidades.\rProcesso Cancelado!"));
        return false;
    }
    return true;
}

// PR without consolidation and CA: the chosen entity must be the first
// entity of the responsibility's type.
bool ExecucaoGeracao::entidadeDoTipo(int tipo, const QString &nomeTipo)
{
    Tdm &dm = m_g.dm();
    ds::Dataset *aux = dm.cdsAux;
    aux->close();
    aux->clearParams();
    aux->setCommandText(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE TIPO = :TIPO ORDER BY EMPRESA"));
    aux->setParam(QStringLiteral("TIPO"), tipo);
    dm.Abre(aux);
    const bool achou = !aux->isEmpty();
    const QString empresa = achou ? QString::number(aux->field(QStringLiteral("EMPRESA")).asLargeInt()) : QString();
    const QString nome = achou ? aux->field(QStringLiteral("NOME")).asString() : QString();
    aux->close();
    aux->clearParams();
    // Compared as numbers: "0001" names the entity 1.
    if (!achou || empresa != numeroEntidade(m_g.escolhas.EdEmpresa)) {
        m_g.mensagem(kAtencao, widgets::MessageIcon::Warning,
                     QStringLiteral("A Entidade Selecionada não é do Tipo \"") + nomeTipo
                         + QStringLiteral("\" como especificado.\r\nCorrija antes de Continuar!"));
        return false;
    }
    m_g.estado().ListaEntidades = {empresa.toLongLong()};
    m_g.ADICIONA_ENTIDADE(ZerosAntes(empresa, 2), nome);
    return true;
}

// Steps 17 and 18: the data of the disk labels.
void ExecucaoGeracao::gravaEtiqueta()
{
    m_g.recriaArquivoTrabalho(ArquivoTrabalho::Etiqueta);
    const QString lista = m_g.listaArquivosEtiqueta();
    if (EstaEmBranco(lista))
        return;

    Tdm &dm = m_g.dm();
    ds::Dataset *cli = dm.qrCliente;
    cli->close();
    dm.Abre(cli);
    const QString cidade = cli->field(QStringLiteral("CID")).asString();
    const QString nome = cli->field(QStringLiteral("CLNT1")).asString();
    const QString prefeito = cli->field(QStringLiteral("PRE")).asString();
    cli->close();

    // The whole month name after its code, not its first 8 letters:
    // "Fevereiro", and "Gerar Orçamento" for the budget run.
    const QString disco =
        mesEtiqueta(m_g.escolhas.CboMesSIM) + QStringLiteral("/") + m_g.estado().Exercicio + Espacos(6);
    ds::Dataset *et = m_g.CdsEtiqueta;
    et->append();
    et->field(QStringLiteral("LISTA")).setAsString(lista);
    et->field(QStringLiteral("MUNICIPIO")).setAsString(QStringLiteral("Município de ") + cidade);
    et->field(QStringLiteral("ENTIDADE")).setAsString(nome);
    et->field(QStringLiteral("DISCO")).setAsString(disco + QStringLiteral(" Disco ORIGINAL 1/1"));
    et->field(QStringLiteral("BACKUP")).setAsString(disco + QStringLiteral(" Disco BACKUP 1/1"));
    et->field(QStringLiteral("PREFEITO")).setAsString(QStringLiteral("Ass.: ") + prefeito);
    et->post();
    m_g.salvaArquivoTrabalho(ArquivoTrabalho::Etiqueta, ds::Dataset::Xml, files::Sync::Later);
}

// Step 22, whatever ended the run: the progress cleared and, after a run
// that got to its end with zipping asked, the archive's outcome.
void ExecucaoGeracao::passoFinal(const ResultadoExecucao &resultado)
{
    m_g.limpaProgresso();
    // A run that stopped keeps what it saved: its cover letter and entities.
    if (resultado.documentosIniciados && resultado.fim != ResultadoExecucao::Fim::Concluida) {
        try {
            m_g.sincronizaArquivosTrabalho();
        } catch (const ErroGeracao &) {
            // the run has given its one message
        }
    }
    // A run that ended at a check made no files, and one stopped by the
    // user or by an error has given its one message.
    if (!m_g.escolhas.CkZipar || resultado.fim != ResultadoExecucao::Fim::Concluida)
        return;
    try {
        m_g.finalizaZip();
    } catch (const ParadaSilenciosa &) {
    } catch (...) {
        m_g.painel()->mostraErro(std::current_exception());
    }
}

} // namespace geracao
