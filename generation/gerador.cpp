// The writer framework: document start and eligibility, the document file,
// the record loop, the status rows and the stop test.

#include "gerador.h"

#include "basedados.h"
#include "documentos.h"
#include "funcoes.h"
#include "funcoes_tce.h"
#include "motivos.h"
#include "painel.h"
#include "pastames.h"
#include "pastas.h"
#include "registro_escritores.h"
#include "win1252.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>

namespace geracao {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The size column of a status row: bytes / 1024 rounded to two decimals in
// the locale's general number form ("1,5 Kb" in a Brazilian locale), of
// `bytes` when this run wrote the document, otherwise of the file at
// `caminho` ("1 Kb" when there is none).
QString tamanhoKb(qint64 bytes, const QString &caminho)
{
    // A negative count means that fechaDocumento kept no file for this document (it resets
    // m_tamanhoDocumento to -1), so the size comes from whatever stands at `caminho`. A count of 0
    // is a real size and does not take this path.
    if (bytes < 0) {
        const QFileInfo info(caminho);
        if (!info.exists())
            return QStringLiteral("1 Kb");
        bytes = info.size();
    }
    // Two fixed decimals are written first and trailing zeros cut after: 1536 bytes give "1.50",
    // then "1.5"; 2048 give "2.00", then "2.", then "2". The point stops the loop, so 10240 bytes
    // end as "10" and not as "1".
    QString texto = QString::number(Arredonda(double(bytes) / 1024.0, 2), 'f', 2);
    while (texto.endsWith(u'0'))
        texto.chop(1);
    if (texto.endsWith(u'.'))
        texto.chop(1);
    // The locale's decimal sign goes in last, because the trimming above looks for a plain ".".
    texto.replace(u'.', QLocale().decimalPoint());
    return texto + QStringLiteral(" Kb");
}

} // namespace

QString aparaBrancos(const QString &texto)
{
    // Text that the left trim leaves empty returns at once as a null string; TrimDireita runs only
    // when something is left.
    const QString semInicio = TrimEsquerda(texto);
    return semInicio.isEmpty() ? QString() : TrimDireita(semInicio);
}

Gerador::Gerador(Tdm &dm, EstadoGeracao &estado, PainelGeracao *painel)
    : m_dm(&dm)
    , m_estado(estado)
    , m_painelNulo(std::make_unique<PainelMemoria>())
{
    // m_painelNulo is already built by the initializer list, which setPainel needs when `painel`
    // is null. The datasets made below are raw pointers that the destructor deletes.
    setPainel(painel);
    auto novo = [](const QList<ds::FieldDef> &campos) {
        auto *d = new ds::Dataset;
        d->setFieldDefs(campos);
        d->createDataSet();
        return d;
    };
    CdsLOG = novo(camposLog());
    CdsOficio = novo(camposOficio());
    // Walks the cover-letter rows by CODIGO and then ORDEM, whatever order the writers added them
    // in.
    CdsOficio->setIndexFieldNames(QStringLiteral("CODIGO;ORDEM"));
    CdsEnt = novo(camposEntidade());
    CdsEtiqueta = novo(camposEtiqueta());
}

Gerador::~Gerador()
{
    // Drops a half-written document while m_documentos, which holds the staged file, still exists;
    // the members go after this body has ended.
    descartaDocumento();
    delete CdsLOG;
    delete CdsOficio;
    delete CdsEnt;
    delete CdsEtiqueta;
}

void Gerador::setPainel(PainelGeracao *painel)
{
    // A null panel is replaced by the in-memory one, so m_painel is never null after this and the
    // other methods call it without a test.
    m_painel = painel ? painel : m_painelNulo.get();
}

ds::Dataset &Gerador::aux()
{
    // One dataset of the data module serves every ABRE_SQL: opening another query closes it and
    // replaces its records, so a writer must be done with the first result or have copied it.
    return *m_dm->cdsAux;
}

widgets::MessageButton Gerador::mensagem(const QString &titulo, widgets::MessageIcon icone, const QString &texto,
                                         const widgets::MessageButtons &botoes)
{
    widgets::MessageRequest pedido;
    pedido.caption = titulo;
    pedido.icon = icone;
    pedido.text = texto;
    pedido.buttons = botoes;
    return m_painel->mensagem(pedido);
}

// ---------------------------------------------------------------------------
// The run

void Gerador::iniciaExecucao()
{
    // Has to come before m_documentos.discard() below: m_arquivo points at a file staged in
    // m_documentos, and the pointer must be cleared before the set is emptied.
    descartaDocumento();
    m_documento = nullptr;
    // The carried totals are not cleared here. The new number does that job, as it is part of
    // chaveTotais(): a total left in run 4 has Execucao 4, and when run 5 asks for it the keys
    // differ and valorPara returns nothing.
    ++m_estado.Execucao;
    m_estado.TotalErros = 0;
    m_estado.Cancelado = false;
    m_estado.StatusErro.clear();
    m_estado.HouveRegistros = false;
    m_estado.Separador = QStringLiteral(",");
    m_parte = m_parteMaximo = 0;
    m_todos = 0;
    m_painel->progressoParte(0, 0);
    // m_todosMaximo keeps the value last given to defineMaximoTodos, while the record bar goes
    // back to 0 of 0.
    m_painel->progressoTodos(0, m_todosMaximo);
    m_painel->mostraStatus(QString());
    m_painel->mostraContaErros(textoContaErros(0));
    m_painel->limpaStatus();
    m_linhas.clear();
    m_memo.clear();
    m_gestores.clear();
    m_documentos.discard();
    m_arquivoZip.clear();
    m_zipGravado = false;
    m_motivoFalhaZip.clear();
    m_arquivosGerados.clear();
}

void Gerador::adicionaSQL(const QStringList &linhas)
{
    // The text is kept here as well as in the panel, so m_memo and the panel's memo must be filled
    // and cleared together.
    m_memo += linhas;
    m_painel->adicionaSQL(linhas);
}

void Gerador::limpaSQL()
{
    m_memo.clear();
    m_painel->limpaSQL();
}

void Gerador::limpaProgresso()
{
    m_parte = 0;
    m_todos = 0;
    // Both positions go back to zero but the maxima stay, unlike in iniciaExecucao, which also
    // zeroes the maximum of the record bar.
    m_painel->progressoParte(0, m_parteMaximo);
    m_painel->progressoTodos(0, m_todosMaximo);
    m_painel->mostraStatus(QString());
}

void Gerador::defineMaximoTodos(int maximo)
{
    m_todosMaximo = maximo;
    m_painel->progressoTodos(m_todos, m_todosMaximo);
}

void Gerador::executaEscritor(const QString &codigo)
{
    // A code without a registered writer ends the run: paraPorParametrizacao throws, so the call
    // below has a function to run.
    const FuncaoEscritor escritor = escritoresRegistrados().escritor(codigo);
    if (!escritor)
        paraPorParametrizacao();
    try {
        escritor(*this);
    } catch (...) {
        // Without this, a file cut off in the middle would still be staged and would be put in
        // place by a later publish. A stop raised by FINALIZA_DOCUMENTO loses nothing here, since
        // that method has already closed the file and cleared m_arquivo.
        descartaDocumento();
        throw;
    }
}

void Gerador::executaEscritores()
{
    const bool orcamento = escolhas.mes() == QLatin1String("00");
    // While this is set, fechaDocumento and ESCREVE_ESTATUS leave their changes staged, so the
    // month is published as one set. A writer run alone through executaEscritor finds it false and
    // publishes its document at once. The guard resets it on an exception too.
    m_publicaNoFim = true;
    const auto fim = qScopeGuard([this] { m_publicaNoFim = false; });
    try {
        for (const GrupoDocumentos &grupo : gruposDocumentos()) {
            // `marcado` is a pointer to one of the bool members of Escolhas; an unchecked group
            // skips its preparation as well as its writers.
            if (!(escolhas.*grupo.marcado))
                continue;
            // Preparation belongs to monthly runs, and it runs before the test for an empty code
            // list, so a group without monthly documents is still prepared.
            if (!orcamento && grupo.prepara)
                grupo.prepara(*this);
            const QStringList &codigos = orcamento ? grupo.orcamento : grupo.mensais;
            if (codigos.isEmpty())
                continue;
            for (const QString &codigo : codigos)
                executaEscritor(codigo);
            // The rows of the group's documents, kept in case the run stops.
            salvaArquivoTrabalho(ArquivoTrabalho::Oficio, ds::Dataset::Binary, files::Sync::Later);
        }
    } catch (...) {
        // The run's own error is the one to report; the documents finished
        // before it are put in place, and the cover letter holds their rows.
        descartaDocumento();
        try {
            publicaDocumentos();
            salvaArquivoTrabalho(ArquivoTrabalho::Oficio, ds::Dataset::Binary, files::Sync::Later);
        } catch (const std::exception &) {
        }
        // The inner handler has ended by now, so this rethrows the error that stopped the writers,
        // not one raised while publishing or saving.
        throw;
    }
    m_painel->escritoresTerminados();
    publicaDocumentos();
    salvaArquivoTrabalho(ArquivoTrabalho::Oficio, ds::Dataset::Binary, files::Sync::Later);
}

PastaMes Gerador::pastaMes() const
{
    return PastaMes(caminhoNativo(m_estado.DiretorioSaida), escolhas.mes());
}

void Gerador::publicaDocumentos()
{
    try {
        // The month's set takes its places whole, even through a crash.
        const QString diario = pastaMes().caminhoDiario();
        // The journal's path has to be set before publish(), which relies on it to finish or undo
        // an interrupted set.
        m_documentos.setJournal(diario);
        const files::Published publicados = m_documentos.publish();
        // The documents are in place: a journal that stays is finished (it
        // changes nothing) and removed by the next run in the folder.
        if (publicados.journalLeft)
            mensagem(kAtencao, widgets::MessageIcon::Warning,
                     QStringLiteral("Os arquivos foram gravados na pasta %1, mas o arquivo de controle %2 não pôde "
                                    "ser apagado (%3).\rEle será apagado na próxima geração nesta pasta.")
                         .arg(QDir::toNativeSeparators(QFileInfo(diario).absolutePath()),
                              QFileInfo(diario).fileName(), publicados.reason));
    } catch (const files::WriteError &e) {
        // A document whose file did not take its place is not delivered:
        // its row shows the error image, whatever it counted.
        for (qsizetype i = 0; i < m_linhas.size(); ++i) {
            LinhaStatus &linha = m_linhas[i];
            // Four columns mark a row completed with lines, date, size and path, and the fourth is
            // the path tested here. Rows with "-" alone or without columns have no file to look
            // for.
            if (linha.colunas.size() == 4 && !QFileInfo(caminhoNativo(linha.colunas.at(3))).isFile()) {
                linha.imagem = ImagemErros;
                // The panel appends the columns it receives, so an empty list changes the image
                // and leaves the row's text as it was.
                m_painel->completaLinhaStatus(int(i), {}, ImagemErros);
            }
        }
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(e.path(), motivoDaGravacao(e)));
    }
}

QString Gerador::listaArquivosEtiqueta() const
{
    QString lista;
    for (const LinhaStatus &linha : m_linhas) {
        // Leaves out documents without a file to deliver: rows still open or ended without lines
        // have no columns, and those without records hold "-".
        if (linha.colunas.isEmpty() || linha.colunas.first().trimmed() == QLatin1String("-"))
            continue;
        // Cuts the year and month out of the name: "GE202403.BAS" gives "GE" and ".BAS", so
        // "GE.BAS". This counts on a two-character prefix, a six-digit month and a four-character
        // extension.
        lista += QStringLiteral("   ") + linha.arquivo.left(2) + linha.arquivo.mid(8, 4);
    }
    return aparaBrancos(lista);
}

ChaveTotal Gerador::chaveTotais() const
{
    // Used both to leave a total and to ask for one, so both sides must take the key from here; a
    // difference in any of the four parts makes the total not count.
    return {m_estado.AnoMes, escolhas.responsavel(), m_estado.textoListaEntidades(), m_estado.Execucao};
}

QString Gerador::listaEntidadesSQL() const
{
    // An empty list would turn the condition into "IN ()", which is not valid SQL, so the run ends
    // with a message the user can read instead of a database error.
    if (m_estado.ListaEntidades.isEmpty())
        throw ErroGeracao(QStringLiteral("A lista de entidades da geração está vazia."));
    return m_estado.textoListaEntidades();
}

QString Gerador::sqlComEntidades(const QString &sql) const
{
    static const QString marca = QStringLiteral("{ENTIDADES}");
    // A query without the mark returns untouched and never reaches the empty-list error. With
    // entities 1 and 2, "IN ({ENTIDADES})" becomes "IN (1,2)".
    if (!sql.contains(marca))
        return sql;
    return QString(sql).replace(marca, listaEntidadesSQL());
}

QList<QPair<QString, QVariant>> Gerador::parametrosPadrao() const
{
    const EstadoGeracao &e = m_estado;
    // Stops before a query is bound to an invalid date, for instance when defineMes was given a
    // month outside 1 to 12.
    if (!e.DataInicial.isValid() || !e.DataFinal.isValid())
        throw ErroGeracao(QStringLiteral("O período da geração (exercício %1, mês %2) não é válido.")
                              .arg(e.Exercicio, e.AnoMes.right(2)));
    // These are the names a query may use without passing a value. An unset InicioMovimentoBens
    // goes as a null value, so a query using INICIO_BENS must handle NULL as "no lower limit".
    return {
        {QStringLiteral("DATA_INICIAL"), e.DataInicial},
        {QStringLiteral("DATA_FINAL"), e.DataFinal},
        {QStringLiteral("MUNICIPIO"), e.CodigoMunicipio},
        {QStringLiteral("ANO_MES"), e.AnoMes},
        {QStringLiteral("EXERCICIO"), e.Exercicio},
        {QStringLiteral("MES"), e.DataFinal.isValid() ? QVariant(e.DataFinal.month()) : QVariant()},
        {QStringLiteral("INICIO_BENS"), e.InicioMovimentoBens ? QVariant(*e.InicioMovimentoBens) : QVariant()},
        {QStringLiteral("FIM_BENS"), e.FimMovimentoBens.isValid() ? QVariant(e.FimMovimentoBens) : QVariant()},
    };
}

QString EstadoGeracao::textoListaEntidades() const
{
    QStringList textos;
    for (const qint64 codigo : ListaEntidades)
        textos << QString::number(codigo);
    return textos.join(u',');
}

void EstadoGeracao::defineMes(int ano, int mes)
{
    // DataInicial comes first because the length of the month is read from it: defineMes(2024, 2)
    // gives 2024-02-01, 2024-02-29 and "202402". An invalid month leaves both dates invalid and
    // AnoMes empty.
    DataInicial = QDate(ano, mes, 1);
    DataFinal = QDate(ano, mes, DataInicial.daysInMonth());
    AnoMes = DataFinal.toString(QStringLiteral("yyyyMM"));
}

// ---------------------------------------------------------------------------
// Writer framework

bool Gerador::INICIA_DOCUMENTO(const QString &codigo)
{
    // Clears what the previous document left, including a file it never closed, before the code is
    // looked up, so that a failed lookup leaves no old file open.
    m_estado.UltimaLinha.clear();
    m_estado.StatusErro.clear();
    m_gestores.clear();
    descartaDocumento();

    const DocumentoSIM *documento = procuraDocumento(codigo);
    if (!documento)
        paraPorParametrizacao();
    m_documento = documento;
    const bool elegivel = documento->elegivel(escolhas.responsavel(), escolhas.tipoEnvio());

    // Code, description and file name must be in the state before the test below, because
    // ARQUIVO_SELECIONADO builds its key from them. Prefix "GE", month "202403" and extension
    // ".BAS" make "GE202403.BAS".
    m_estado.CodigoDocumento = documento->codigo;
    m_estado.DescricaoDocumento = aparaBrancos(documento->descricao);
    m_painel->mostraStatus(m_estado.CodigoDocumento + QStringLiteral(" - ") + m_estado.DescricaoDocumento);
    m_estado.NomeArquivo = documento->prefixo + m_estado.AnoMes + documento->extensao;
    m_estado.StatusDocumento = kStatusIniciando;

    // On false the document has a name in the state but no status row and no open file, so the
    // writer must return without writing: GRAVA_LINHA would throw.
    if (!ARQUIVO_SELECIONADO() || !elegivel)
        return false;
    ESCREVE_ESTATUS();
    return true;
}

void Gerador::paraPorParametrizacao()
{
    // The message is shown here because Abortado carries none; the guard that catches it has
    // nothing left to tell the user.
    m_estado.Cancelado = true;
    mensagem(kAtencao, widgets::MessageIcon::Warning,
             QStringLiteral("Erro de Parametrização dos Arquivos. Contate o Suporte.\rOperação Cancelada!!"));
    throw Abortado();
}

bool Gerador::ARQUIVO_SELECIONADO() const
{
    // Rebuilds the caption of the check list, such as "GE.BAS 101-GESTORES" for GE202403.BAS.
    // Items are matched by this whole text, case aside, so changing a description in the document
    // table also changes which item it answers to.
    const QString chave = m_estado.NomeArquivo.left(2) + m_estado.NomeArquivo.mid(8, 4) + u' '
        + m_estado.CodigoDocumento + u'-' + m_estado.DescricaoDocumento;
    for (const ItemCheckXML &item : escolhas.CheckXML) {
        if (item.texto.compare(chave, Qt::CaseInsensitive) == 0)
            return item.marcado;
    }
    return true;
}

void Gerador::ABRE_SQL(const QString &sqlEscrito, const QList<QPair<QString, QVariant>> &parametros)
{
    // This expanded text is for the memo, which shows the entity numbers but keeps the parameter
    // names. montaConsulta below receives the original text and expands the mark itself.
    const QString sql = sqlComEntidades(sqlEscrito);
    const QStringList linhas{
        QStringLiteral(" "),
        QStringLiteral("-- ############ ") + m_estado.CodigoDocumento + QStringLiteral(" - ")
            + m_estado.DescricaoDocumento + QStringLiteral(" (") + Maiusculas(m_estado.NomeArquivo)
            + QStringLiteral(") ############"),
        QStringLiteral(" "),
        sql,
    };
    adicionaSQL(linhas);

    const ConsultaMontada montada = montaConsulta(sqlEscrito, parametros);
    // The hook sees the final text and values just before the query runs; when none is set,
    // nothing is called.
    if (aoConsultar)
        aoConsultar(montada);
    ds::Dataset &consulta = aux();
    // The dataset is closed before its text changes, and the old parameters are cleared so that
    // none from the previous query remains beside the new ones.
    consulta.close();
    consulta.setCommandText(montada.sql);
    consulta.clearParams();
    consulta.setParams(montada.valores);
    m_dm->Abre(&consulta);
}

ConsultaMontada Gerador::montaConsulta(const QString &sql, const QList<QPair<QString, QVariant>> &parametros) const
{
    const QString texto = sqlComEntidades(sql);
    const QList<QPair<QString, QVariant>> padrao = parametrosPadrao();
    // The caller's values are searched before the standard ones, so a writer can pass its own
    // DATA_FINAL for one query. A name found in neither list gives a null value and no error, so a
    // misspelled parameter is bound as NULL.
    const auto valorDe = [&](const QString &nome) {
        for (const auto *lista : {&parametros, &padrao}) {
            for (const auto &[chave, valor] : *lista) {
                if (chave.compare(nome, Qt::CaseInsensitive) == 0)
                    return valor;
            }
        }
        return QVariant();
    };
    // The statement layer's own rewriting, so the text is the one it would
    // have prepared from the named parameters.
    ConsultaMontada montada;
    QStringList nomes;
    montada.sql = fb::rewriteNamedParameters(texto, &nomes);
    // Values are bound by position, so they must follow the order in which the rewriting returned
    // the names.
    for (const QString &nome : nomes)
        montada.valores << valorDe(nome);
    return montada;
}

QVariant Gerador::consultaValor(const ConsultaMontada &consulta) const
{
    if (aoConsultar)
        aoConsultar(consulta);
    // Runs in a read-only transaction of its own and does not touch cdsAux, so a writer can call
    // it in the middle of its record loop without losing its place.
    fb::Transaction transacao(m_dm->Conexao(), fb::Transaction::ReadOnly);
    const QVariant valor = fb::queryValue(transacao, consulta.sql, consulta.valores);
    transacao.commit();
    return valor;
}

void Gerador::INICIA_REGISTROS(ds::Dataset &registros)
{
    // Called once per document, after its query is open and before its first line: it resets the
    // document's sums and numbering, so calling it again midway would lose them.
    m_estado.HouveRegistros = true;
    m_parte = 0;
    m_parteMaximo = registros.recordCount();
    m_painel->progressoParte(m_parte, m_parteMaximo);
    m_estado.ValorDocumento = 0.0;
    m_estado.ValorDocumento2 = 0.0;
    m_estado.ValorDocumento3 = 0.0;
    m_estado.Sequencia = 1;
    m_estado.DataSequencia = QString();
    registros.first();
}

void Gerador::PROXIMO_REGISTRO(ds::Dataset &registros)
{
    registros.next();
    avancaParte();
}

void Gerador::avancaParte()
{
    ++m_parte;
    m_painel->progressoParte(m_parte, m_parteMaximo);
}

void Gerador::GRAVA_LINHA(const QString &linha)
{
    // The file is open only from an INICIA_DOCUMENTO that returned true until FINALIZA_DOCUMENTO
    // closes it.
    if (!m_arquivo)
        throw ErroArquivo(QStringLiteral("O arquivo %1 não está aberto para gravação.").arg(m_estado.NomeArquivo));
    bool ok = true;
    // Encoding comes before the write, so a line with a character outside the code page ends the
    // run without leaving an altered line in the file.
    QByteArray bytes = fb::win1252::encode(linha, &ok);
    if (!ok)
        throw ErroGeracao(QStringLiteral("A linha do arquivo %1 contém caracteres que o código de página "
                                         "Windows-1252 não representa:\r%2")
                              .arg(m_estado.NomeArquivo, linha));
    bytes += "\r\n";
    try {
        m_arquivo->write(bytes);
    } catch (const files::WriteError &e) {
        throw ErroArquivo(QStringLiteral("Erro de gravação no arquivo %1: %2").arg(caminhoNativo(caminhoDocumento()), motivoDaGravacao(e)));
    }
    // Updated after the write was accepted. The count becomes the first column of the status row,
    // and a document without errors needs at least one line to be shown as written.
    m_estado.UltimaLinha = linha;
    ++m_linhasDocumento;
}

void Gerador::VERIFICA_TAMANHO_MINIMO(int posicao, const QString &titulo, const QString &valor,
                                      const QString &solucao)
{
    // The length is judged on the text that TiraEspacos returns, while the message quotes the
    // value as it was received. An empty value gets a shorter message with no quotation.
    const QString semEspacos = TiraEspacos(valor);
    if (semEspacos.size() >= 5)
        return;
    const QString texto = semEspacos.isEmpty()
        ? QStringLiteral("CAMPO COM TAMANHO INVÁLIDO")
        : QStringLiteral("CAMPO COM TAMANHO INVÁLIDO. VALOR DO CAMPO: \"") + valor + QStringLiteral("\" ");
    ESCREVE_ERRO(posicao, titulo,
                 QStringLiteral("CONTEÚDO DO CAMPO ESTA MENOR QUE O TAMANHO MÍNIMO (5 CARACTER)."), texto, solucao);
}

void Gerador::BUSCA_GESTOR(const QString &codigo)
{
    // Units already looked up in this document are answered from m_gestores, which is emptied at
    // the start and at the end of a document, so a change in the table is seen by the next one.
    auto gestor = m_gestores.constFind(codigo);
    if (gestor == m_gestores.constEnd()) {
        // The first manager of the unit in the order of registration, so that
        // two runs over the same data name the same manager.
        const ConsultaMontada montada{QStringLiteral("SELECT FIRST 1 CPF, NOME, INGRESSO, VINCULO, NOMEACAO FROM VARUR_GEST "
                                                     "WHERE CODLO = CAST(? AS VARCHAR(250)) ORDER BY CODIGO"),
                                      {codigo}};
        if (aoConsultar)
            aoConsultar(montada);
        // A unit without a manager keeps five null strings and is cached too: its query is not
        // repeated, and the Gestor fields are emptied instead of keeping the previous unit's
        // manager.
        std::array<QString, 5> campos;
        fb::Transaction transacao(m_dm->Conexao(), fb::Transaction::ReadOnly);
        fb::Statement consulta(transacao, montada.sql);
        consulta.bind(0, codigo);
        consulta.open();
        if (consulta.fetch()) {
            for (int i = 0; i < 5; ++i)
                campos[size_t(i)] = consulta.isNull(i) ? QString() : consulta.value(i).toString();
            consulta.closeCursor();
        }
        transacao.commit();
        gestor = m_gestores.insert(codigo, campos);
    }
    m_estado.GestorCPF = gestor->at(0);
    m_estado.GestorNome = gestor->at(1);
    m_estado.GestorIngresso = gestor->at(2);
    m_estado.GestorVinculo = gestor->at(3);
    m_estado.GestorNomeacao = gestor->at(4);
}

void Gerador::SEM_REGISTROS()
{
    const QString solucao = m_documento ? m_documento->solucaoObrigatoria : QString();
    // The document table decides whether a document is mandatory: one with a solution text logs an
    // error when it has no records, one without it just gets the status "no records".
    if (solucao.isEmpty()) {
        m_estado.StatusDocumento = kStatusSemRegistros;
        return;
    }
    ESCREVE_ERRO(0, QStringLiteral("ARQUIVO OBRIGATÓRIO"),
                 QStringLiteral("ARQUIVO OBRIGATÓRIO E NÃO ESTA PRESENTE NESTA GERAÇÃO."),
                 QStringLiteral("SEM REGISTRO"), solucao);
}

void Gerador::FINALIZA_DOCUMENTO()
{
    m_gestores.clear();
    ++m_todos;
    m_painel->progressoTodos(m_todos, m_todosMaximo);
    // A document without records leaves no file; any other is put in place whole.
    fechaDocumento(m_estado.StatusDocumento != kStatusSemRegistros);
    // Comes after fechaDocumento because the row shows the size measured at the close.
    ESCREVE_ESTATUS();
    m_painel->processaEventos();
    // A stop takes effect here, with the document already complete and its row written. In a whole
    // run the exception reaches executaEscritores, which still publishes the documents finished so
    // far.
    if (m_estado.Cancelado) {
        mensagem(kAtencao, widgets::MessageIcon::Error, QStringLiteral("Operação Cancelada. Verifique os Erros ocorridos."));
        m_painel->mostraPaginaErros();
        throw Abortado();
    }
}

void Gerador::ESCREVE_ESTATUS()
{
    const QString caminho = caminhoDocumento();
    const QString nativo = caminhoNativo(caminho);
    const QString &status = m_estado.StatusDocumento;

    // The method is called twice for a document: with kStatusIniciando it adds the row and opens
    // the file, with any other status it completes that row.
    if (status == kStatusIniciando) {
        const QString descricao = m_estado.CodigoDocumento + u'-' + m_estado.DescricaoDocumento;
        m_estado.ItemStatus = m_painel->adicionaLinhaStatus(m_estado.NomeArquivo, descricao);
        m_linhas.append({m_estado.NomeArquivo, descricao, {}, ImagemGravando});
        m_painel->processaEventos();

        // The new file replaces an old one of the same name when it is
        // complete (never grows it); until then the old one stays whole.
        try {
            // The pointer refers to a file that m_documentos owns; it is given back with drop() or
            // kept for publish(), never deleted here.
            m_arquivo = &m_documentos.stage(nativo);
        } catch (const files::WriteError &e) {
            throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(nativo, motivoDaGravacao(e)));
        }
        m_linhasDocumento = 0;
        // Written is the assumed outcome from the start, so the closing call takes the branches
        // below unless the status is changed in between.
        m_estado.StatusDocumento = kStatusGravado;
        return;
    }

    LinhaStatus *linha = m_linhas.isEmpty() ? nullptr : &m_linhas.last();
    // Updates the panel's row and its copy in m_linhas together; publicaDocumentos and
    // listaArquivosEtiqueta read the copy later.
    auto completa = [&](const QStringList &colunas, int imagem) {
        m_painel->completaLinhaStatus(m_estado.ItemStatus, colunas, imagem);
        if (linha) {
            linha->colunas += colunas;
            linha->imagem = imagem;
        }
    };
    if (status == kStatusSemRegistros) {
        // An old file of the name goes with the delivery it belonged to.
        m_documentos.remove(nativo);
        // In a whole run the removal waits for the common publish; for a single document it is
        // carried out now.
        if (!m_publicaNoFim)
            publicaDocumentos();
        completa({QStringLiteral("-")}, ImagemSemRegistros);
        return;
    }
    const int linhas = m_linhasDocumento;
    // A document with errors gets its full columns even with no line written, so its row still
    // shows the count, the date and the path.
    if (status == kStatusComErros || linhas >= 1) {
        completa({QString::number(linhas), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
                  tamanhoKb(m_tamanhoDocumento, nativo), caminho},
                 status == kStatusComErros ? ImagemErros : ImagemGravado);
    } else {
        // Neither errors nor lines: the row gets no columns, which also keeps it out of the
        // label's file list.
        completa({}, ImagemSemRegistros);
    }
}

// ---------------------------------------------------------------------------
// The document file

QString Gerador::caminhoDocumento() const
{
    // Joined without a separator, so DiretorioSaida must already end with one.
    return m_estado.DiretorioSaida + m_estado.NomeArquivo;
}

void Gerador::fechaDocumento(bool manter)
{
    // Reset first, so that a document closed without a file does not show the size of the one
    // before it.
    m_tamanhoDocumento = -1;
    if (!m_arquivo)
        return;
    // m_arquivo is cleared before anything can fail, so a later descartaDocumento does not drop
    // the same file a second time.
    files::StagedFile *arquivo = std::exchange(m_arquivo, nullptr);
    if (!manter) {
        m_documentos.drop(*arquivo);
        return;
    }
    try {
        arquivo->close();
    } catch (const files::WriteError &e) {
        m_documentos.drop(*arquivo);
        throw ErroArquivo(QStringLiteral("Erro ao fechar o arquivo %1: %2").arg(caminhoNativo(caminhoDocumento()), motivoDaGravacao(e)));
    }
    m_tamanhoDocumento = arquivo->size();
    if (!m_publicaNoFim)
        publicaDocumentos();
}

void Gerador::descartaDocumento()
{
    // Does nothing when no file is open, which lets the start of a run, the start of a document,
    // the error paths and the destructor all call it without a test.
    if (m_arquivo)
        m_documentos.drop(*std::exchange(m_arquivo, nullptr));
}

} // namespace geracao
