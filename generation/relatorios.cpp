// The printed documents of a generation run: the cover letter, the disk
// labels and the error list, laid out as band reports.

#include "relatorios.h"

#include "basedados.h"
#include "dataset.h"
#include "funcoes.h"
#include "gerador.h"
#include "inifile.h"
#include "messageservice.h"
#include "pastas.h"
#include "trataerros.h"
#include "execucao.h"
#include "values.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>

namespace relatorios {

using widgets::report::Band;
using widgets::report::BandReport;
using widgets::report::Element;
using widgets::report::Group;
using widgets::report::Scope;

namespace {

// Amounts with thousands grouped and a leading minus for negative values.
const QString kFormatoValor = QStringLiteral("#,0.00;-#,0.00");
// The documents in the names of their PDF files.
const QString kPdfOficio = QStringLiteral("Ofício SIM");
const QString kPdfEtiquetas = QStringLiteral("Etiquetas SIM");
const QString kPdfErros = QStringLiteral("Erros SIM");

// The letter in a serif face, the label sheet and the error list in a sans
// face; the first family found on the machine is used.
QFont fonte(bool serifada, qreal pontos, bool negrito = false)
{
    QFont f;
    f.setFamilies(serifada ? QStringList{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                                         QStringLiteral("DejaVu Serif Condensed"), QStringLiteral("DejaVu Serif")}
                           : QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                         QStringLiteral("DejaVu Sans")});
    f.setStyleHint(serifada ? QFont::Serif : QFont::SansSerif);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

QFont carta(qreal pontos, bool negrito = false) { return fonte(true, pontos, negrito); }
QFont lista(qreal pontos, bool negrito = false) { return fonte(false, pontos, negrito); }

constexpr Qt::Alignment kEsquerda = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kCentro = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kJustificado = Qt::AlignJustify | Qt::AlignTop;

// A field of the first row of a dataset (the batch number of the entity rows).
QString primeiraLinha(const ds::Dataset &dataset, const QString &campo)
{
    return Scope(&dataset, 0, 0, 0).text(campo);
}

// The cover letter's value rules: the value and observation of a file's
// line show when its value is not zero (a negative total shows as such) or
// when its first row is of order 2; a further row prints from order 3 on.
bool mostraValorArquivo(const Scope &s)
{
    // The mantissa is the exact scaled integer, so the zero test involves no rounding: -12.50
    // shows, 0 does not. In a file's group header the scope stands on the group's first row, so a
    // zero with ORDEM 2 prints as a zero amount with its observation, while a zero with ORDEM 1
    // leaves both columns blank.
    const fb::Decimal valor = s.value(QStringLiteral("VALOR")).value<fb::Decimal>();
    return valor.mantissa() != 0 || s.value(QStringLiteral("ORDEM")).toInt() == 2;
}

bool linhaExtra(const Scope &s)
{
    // Orders 1 and 2 belong to the file's own line, which the group header prints. For rows of
    // ORDEM 1, 3 and 4 the header shows the first and this test lets the other two through as
    // further lines; accepting order 1 here would print the same amount twice.
    return s.value(QStringLiteral("ORDEM")).toInt() >= 3;
}

} // namespace

// ---------------------------------------------------------------------------
// Data

Cliente leCliente()
{
    ds::Dataset *cli = dm->qrCliente;
    // Closed first so that Abre runs the query again and the documents get the record as it stands
    // now, even if the dataset was left open, for example by an earlier read that threw before the
    // close below.
    cli->close();
    dm->Abre(cli);
    Cliente c;
    c.nome = cli->field(QStringLiteral("CLNT1")).displayText();
    c.endereco = cli->field(QStringLiteral("ENDERE")).asString();
    c.cidade = cli->field(QStringLiteral("CID")).asString();
    c.cnpj = cli->field(QStringLiteral("CGC")).asString();
    c.prefeito = cli->field(QStringLiteral("PRE")).asString();
    cli->close();
    return c;
}

TextosOficio leTextosOficio(const QString &arquivoParametros, const Cliente &cliente)
{
    const profile::IniFile ini(arquivoParametros);
    TextosOficio t;
    t.prefeito = ini.readString(kSecaoVarur, QStringLiteral("OFICIO_PREFEITO"), cliente.prefeito);
    // The default passed in is the text TextosOficio starts with, so the title stays "Conselheiro
    // Presidente" when the key is missing. The other addressee texts have no such default and may
    // come back empty, which RelOficio allows for.
    t.tratamento = ini.readString(kSecaoVarur, QStringLiteral("OFICIO_TRATAMENTO"), t.tratamento);
    t.destinatario = ini.readString(kSecaoVarur, QStringLiteral("OFICIO_DESTINATARIO"));
    t.endereco = ini.readString(kSecaoVarur, QStringLiteral("OFICIO_ENDERECO"));
    t.cidade = ini.readString(kSecaoVarur, QStringLiteral("OFICIO_CIDADE"));
    return t;
}

CabecalhoErros cabecalhoErros(const Cliente &cliente, const QString &exercicio)
{
    CabecalhoErros c;
    c.nome = cliente.nome;
    c.endereco = QStringLiteral("Endereço: ")
                 + (EstaEmBranco(cliente.endereco) ? QStringLiteral("Não Informado") : cliente.endereco)
                 + QStringLiteral(" - CNPJ: ") + cliente.cnpj;
    c.exercicio = QStringLiteral("Exercício: ") + exercicio;
    return c;
}

QString dataPorExtenso(const QString &cidade, const QDate &data)
{
    static const QStringList meses{
        QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"), QStringLiteral("abril"),
        QStringLiteral("maio"), QStringLiteral("junho"), QStringLiteral("julho"), QStringLiteral("agosto"),
        QStringLiteral("setembro"), QStringLiteral("outubro"), QStringLiteral("novembro"), QStringLiteral("dezembro")};
    // QDate counts months from 1 and the list from 0, so March is 3 - 1 = 2, março. An invalid
    // date has month 0 and gives index -1, for which value() returns an empty text instead of
    // reading out of range. The day has no leading zero and the year is padded to four digits.
    return cidade + QStringLiteral(", ") + QString::number(data.day()) + QStringLiteral(" de ")
           + meses.value(data.month() - 1) + QStringLiteral(" de ")
           + QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
}

QString arquivoPdf(const QString &documento, const QString &diretorioSaida, const QString &exercicio)
{
    if (EstaEmBranco(diretorioSaida))
        return documento + QStringLiteral(".pdf");
    // cleanPath drops a trailing separator; with it fileName() would be empty and the month lost.
    // A folder /sim/03/ becomes /sim/03, its last part is 03, and with the document "Erros SIM"
    // and the year 2013 the result is /sim/03/Erros SIM 03-2013.pdf.
    const QString pasta = QDir::cleanPath(caminhoNativo(diretorioSaida));
    // The month folder is the chosen folder's text followed by the month.
    const QString mes = QFileInfo(pasta).fileName().right(2);
    return QDir(pasta).filePath(documento + u' ' + mes + u'-' + exercicio + QStringLiteral(".pdf"));
}

// ---------------------------------------------------------------------------
// The cover letter

BandReport RelOficio(const ds::Dataset &oficio, const ds::Dataset &entidades, const QString &cidade,
                     const QDate &data, const TextosOficio &textos)
{
    BandReport r;
    r.name = QStringLiteral("RelOficio");
    r.caption = QStringLiteral("Ofício de Entrega dos Arquivos do SIM");
    r.orientation = QPageLayout::Portrait;
    r.margins = QMarginsF(22, 12, 15, 12);
    // The report keeps pointers to oficio here and to entidades further down, not copies, so both
    // datasets must stay alive and open until the report has been laid out.
    r.data = &oficio;
    // These numbers repeat the A4 width and the left and right margins set above; a change of
    // margins must be made here too, or right-aligned texts and rules miss the edge of the text.
    const qreal largura = 210 - 22 - 15;   // 173 mm of text

    // Every page: the letter's number, the copy and the page numbers.
    r.pageHeader.height = 15;
    r.pageHeader << Element::label({0, 0.5, 100, 6}, QStringLiteral("Ofício nº. ______/ _____"), carta(12, true))
                 << Element::label({largura - 50, 1, 50, 5}, QStringLiteral("1ª. VIA"), carta(10, true), kDireita)
                 << Element::computed({largura - 50, 6, 50, 5}, widgets::report::pageOfPages, carta(9), kDireita)
                 << Element::line({0, 11.5}, {largura, 11.5}, 0.3);

    // The first page: place and date, salutation, the opening paragraph.
    const QString abertura =
        QStringLiteral("\tEnvio ao T.C.M. o conteúdo da documentação do município de ") + cidade
        + QStringLiteral(" através de arquivos digitais gravados em mídia eletrônica, em conformidade com o "
                         "artigo 42 da Constituição Estadual. As mídias originais e as cópias de segurança, em "
                         "igual quantidade, identificadas, respectativamente, por ORIGINAL e BACKUP, armazenam o "
                         "seguinte conteúdo:");
    r.title.height = 10;
    r.title << Element::label({0, 3, largura, 6}, dataPorExtenso(cidade, data), carta(11), kDireita)
            << Element::label({0, 15, largura, 6}, QStringLiteral("SENHOR PRESIDENTE,"), carta(11, true))
            << Element::label({0, 25, largura, 6}, abertura, carta(11), kJustificado).stretching();
    // Taken right after the paragraph is added, when lastIndex() still names it (index 2). The
    // paragraph can grow with the length of the city's name, so the note after it is placed
    // relative to its end and not at a fixed height.
    const int paragrafo = r.title.lastIndex();
    r.title << Element::label({0, 5, largura, 6},
                              QStringLiteral("OBS.: Envio do tipo DOCUMENTAÇÃO MENSAL ( conforme manual do SIM 2011, "
                                             "item 4.7)"),
                              carta(10))
                   .wrapped()
                   .stretching()
                   .placedBelow(paragrafo);
    r.title.spaceAfter = 2;

    // The table: its heading and column titles on every page it runs onto.
    const qreal cLinhas = 0, cArquivo = 15, cDescricao = 43, cValor = 124, cObs = 154;
    // A group over the whole dataset, used for a heading that can repeat on a new page. The page
    // header would not do for this, since it also prints on the signature page, where there is no
    // table.
    Group tabela = Group::whole();
    tabela.repeatHeader = true;
    tabela.header.height = 17.5;
    tabela.header << Element::label({0, 3, largura, 6}, QStringLiteral("Arquivos por Grupo"), carta(11, true))
                  << Element::label({cLinhas, 11, 16, 5}, QStringLiteral("Nº lin."), carta(9, true))
                  << Element::label({cArquivo, 11, 28, 5}, QStringLiteral("Nome Arquivo"), carta(9, true))
                  << Element::label({cDescricao, 11, 80, 5}, QStringLiteral("Descrição do Arquivo"), carta(9, true))
                  << Element::label({cValor, 11, 28, 5}, QStringLiteral("Somatório"), carta(9, true), kDireita)
                  << Element::line({0, 16.5}, {largura, 16.5}, 0.4);

    // One group per extension: a thin rule before it, a gap after it.
    Group tipo = Group::byField(QStringLiteral("TIPO"));
    tipo.keepTogether = true;
    tipo.header.height = 1.5;
    tipo.header << Element::line({0, 0.7}, {largura, 0.7}, 0.1);
    tipo.footer.height = 6.3;

    // One group per file: its line count, name, description and value.
    const QFont linha = carta(9);
    const QFont obs = carta(7.5);
    // The header prints once per file from the group's first row, so LINHAS, DESCRICAO and VALOR
    // come from the row of lowest ORDEM when the dataset is indexed by CODIGO and ORDEM. The
    // 000000 format pads the line count: 42 prints as 000042.
    Group arquivo = Group::byField(QStringLiteral("ARQUIVO"));
    arquivo.keepTogether = true;
    arquivo.header.height = 5;
    arquivo.header.spaceAfter = 0.5;
    arquivo.header
        << Element::field({cLinhas, 0.5, 14, 4.5}, QStringLiteral("LINHAS"), linha, kEsquerda, QStringLiteral("000000"))
        << Element::field({cArquivo, 0.5, 27, 4.5}, QStringLiteral("ARQUIVO"), linha)
        << Element::field({cDescricao, 0.5, 79, 4.5}, QStringLiteral("DESCRICAO"), linha).stretching()
        << Element::field({cValor, 0.5, 28, 4.5}, QStringLiteral("VALOR"), linha, kDireita, kFormatoValor)
               .when(mostraValorArquivo)
        << Element::field({cObs, 1.2, largura - cObs, 4}, QStringLiteral("OBS"), obs).when(mostraValorArquivo);
    r.groups << tabela << tipo << arquivo;

    // A further row of a file: its value and observation under the file's line.
    r.detail.height = 4.5;
    r.detail.visible = linhaExtra;
    r.detail << Element::field({cValor, 0, 28, 4.5}, QStringLiteral("VALOR"), linha, kDireita, kFormatoValor)
             << Element::field({cObs, 0.7, largura - cObs, 4}, QStringLiteral("OBS"), obs);

    // After the table: the entities, the batch number and the closing.
    Band unidades;
    unidades.height = 12;
    unidades << Element::label({0, 4, largura, 5},
                               QStringLiteral("Unidades Administrativas Munícipais Representadas na Documentação "
                                              "Descriminada Anteriormente:"),
                               carta(10, true))
                    .stretching();
    unidades << Element::line({0, 1}, {largura, 1}, 0.3).placedBelow(0);
    Band entidade;
    entidade.rows = &entidades;
    entidade.height = 5;
    entidade << Element::field({4, 0.5, largura - 4, 4.5}, QStringLiteral("NOME"), carta(10)).stretching();
    Band lote;
    lote.height = 11;
    // The batch number is read here, while the report is built, and printed as a fixed text.
    // ADICIONA_ENTIDADE writes the run's number into the entity rows, so the first one is enough.
    lote << Element::label({0, 5, 28, 5}, QStringLiteral("Valor do Lote:"), carta(10))
         << Element::label({28, 5, 50, 5}, primeiraLinha(entidades, QStringLiteral("LOTE")), carta(10, true));

    Band fecho;
    fecho.height = 30;
    fecho << Element::label({0, 3, largura, 6},
                            QStringLiteral("\tFinalmente, atesto a legitimidade, veracidade e tempestividade das "
                                           "informações dos arquivos digitais, constantes nos disquetes aqui "
                                           "relacionados."),
                            carta(11), kJustificado)
                 .stretching();
    // The numbers given to placedBelow are positions in this band: 0 is the paragraph, 1 this
    // closing, 2 and 3 the signature rules, 4 and 5 their captions. An element inserted in between
    // shifts the ones after it, and the references must be changed with it.
    fecho << Element::label({0, 5, largura, 6}, QStringLiteral("Cordialmente,"), carta(11), kCentro).placedBelow(0);
    fecho << Element::line({6, 15}, {80, 15}, 0.25).placedBelow(1)
          << Element::line({largura - 80, 15}, {largura - 6, 15}, 0.25).placedBelow(1);
    fecho << Element::label({6, 1, 74, 5}, QStringLiteral("Assessoria Contábil"), carta(10), kCentro).placedBelow(2)
          << Element::label({largura - 80, 1, 74, 5}, QStringLiteral("Assessoria de informática"), carta(10), kCentro)
                 .placedBelow(3);

    // A page of its own: the mayor's signature, and the addressee at its foot.
    Band prefeito;
    prefeito.newPage = true;
    prefeito.fillPage = true;
    // The signature block ends 28 mm from the top and an addressee of five lines reaches 37.5 mm
    // up from the foot, 65.5 mm together, so 66 is just enough to keep them apart. More lines need
    // a greater height.
    prefeito.height = 66;
    prefeito << Element::line({largura / 2 - 45, 17}, {largura / 2 + 45, 17}, 0.25)
             << Element::label({0, 18, largura, 5}, textos.prefeito, carta(11), kCentro)
             << Element::label({0, 23, largura, 5}, QStringLiteral("Prefeito"), carta(10), kCentro);
    // The addressee's lines, the last one 10 mm above the foot; a text the
    // installation left blank leaves no gap.
    const QString nome =
        EstaEmBranco(textos.destinatario) ? textos.tratamento : textos.tratamento + u' ' + textos.destinatario;
    QList<std::pair<QString, bool>> destinatario{{QStringLiteral("Exmo. Sr."), false}, {nome, true},
                                                 {QStringLiteral("Tribunal de Contas dos Municípios do Estado do Ceará"), false}};
    // In this loop linha is a text and hides the font of the same name declared above.
    for (const QString &linha : {textos.endereco, textos.cidade}) {
        if (!EstaEmBranco(linha))
            destinatario.append({linha, false});
    }
    const qsizetype n = destinatario.size();
    // Offsets are measured up from the foot to the top of a line, so they fall as i rises, and the
    // last line stays at 15.5: its own 5.5 plus the 10 mm left free. Five lines start at 37.5, 32,
    // 26.5, 21 and 15.5; three start at 26.5, 21 and 15.5.
    for (qsizetype i = 0; i < n; ++i) {
        const auto &[texto, negrito] = destinatario.at(i);
        prefeito << Element::label({0, 15.5 + 5.5 * qreal(n - 1 - i), largura, 5.5}, texto, carta(11, negrito))
                        .anchoredToBottom();
    }

    // The bands print in this order. The mayor's band comes last because it starts a new page and
    // fills it.
    r.summary << unidades << entidade << lote << fecho << prefeito;
    return r;
}

// ---------------------------------------------------------------------------
// The disk labels

namespace {

// One square label of 61.1 mm whose top-left corner is at (x, y) of the page.
void etiqueta(Band &band, qreal x, qreal y, const QString &campoDisco)
{
    constexpr qreal lado = 61.1;
    constexpr qreal folga = 2.5;
    const qreal w = lado - 2 * folga;
    const QFont normal = lista(7);
    const QFont negrito = lista(7, true);
    const qreal xi = x + folga;
    // The vertical positions follow on from one another: the entity ends at 6 + 6.5 = 12.5, where
    // the disk name begins, and the list ends at 20.5 + 34.9 = 55.4, just above the rule at 56. A
    // change in one height means moving the elements under it. The dashed frame is the line to cut
    // along.
    band << Element::box({x, y, lado, lado}, QColor(), 0.3).styled(Qt::DashLine)
         << Element::field({xi, y + 2.5, w, 3.5}, QStringLiteral("MUNICIPIO"), negrito)
         << Element::field({xi, y + 6, w, 6.5}, QStringLiteral("ENTIDADE"), normal).wrapped()
         << Element::field({xi, y + 12.5, w, 3.5}, campoDisco, negrito)
         << Element::line({xi, y + 16.6}, {xi + w, y + 16.6}, 0.15)
         << Element::label({xi, y + 17, w, 3.5}, QStringLiteral("arquivos contidos no disco"), normal, kCentro)
         // Every file on the label: a list longer than the block is printed smaller.
         << Element::field({xi, y + 20.5, w, 34.9}, QStringLiteral("LISTA"), normal).shrinking(4)
         << Element::line({xi + 3, y + 56}, {xi + w - 3, y + 56}, 0.15)
         << Element::field({xi, y + 56.4, w, 3.5}, QStringLiteral("PREFEITO"), normal, kCentro);
}

} // namespace

BandReport RelEtiqueta(const ds::Dataset &etiquetas)
{
    BandReport r;
    r.name = QStringLiteral("RelEtiqueta");
    r.caption = QStringLiteral("Etiquetas dos Discos");
    r.orientation = QPageLayout::Portrait;
    // With no margins the coordinates below count from the corner of the paper. A detail 290 mm
    // high leaves 7 mm of an A4 page, so the next row has to start a new one.
    r.margins = QMarginsF(0, 0, 0, 0);
    r.data = &etiquetas;

    // One page per label row; positions are the paper's own.
    r.detail.height = 290;
    const qreal x = 29.4;
    r.detail << Element::label({x, 12, 150, 6}, QStringLiteral("ETIQUETAS A SEREM COLADAS NOS DISCOS"), lista(11, true))
             << Element::label({x, 19, 150, 4.5}, QStringLiteral(" - responsável deve assinar nos locais indicados "),
                               lista(9))
             << Element::label({x, 23.5, 150, 4.5},
                               QStringLiteral(" - recortar as etiquetas abaixo, nas bordas das linhas"), lista(9))
             << Element::label({x, 28, 150, 4.5}, QStringLiteral(" - colar nos discos gerados, se for o caso"),
                               lista(9));
    // The two labels differ in the field that names the disk. The first covers 42.9 to 104 mm and
    // the second 120.4 to 181.5, so both fit the 290 mm band without touching.
    etiqueta(r.detail, x, 42.9, QStringLiteral("DISCO"));
    etiqueta(r.detail, x, 120.4, QStringLiteral("BACKUP"));
    return r;
}

// ---------------------------------------------------------------------------
// The error list

BandReport Relatorio(const ds::Dataset &log, const CabecalhoErros &cabecalho)
{
    BandReport r;
    r.name = QStringLiteral("Relatorio");
    r.caption = QStringLiteral("Relatório de Erros da Geração");
    r.orientation = QPageLayout::Landscape;
    r.margins = QMarginsF(10, 10, 10, 10);
    r.data = &log;
    const qreal largura = 297 - 20;

    r.pageHeader.height = 26;
    r.pageHeader << Element::label({0, 0, largura, 6}, cabecalho.nome, lista(12, true))
                 << Element::label({0, 6.5, largura, 4.5}, cabecalho.endereco, lista(9))
                 << Element::label({0, 11, largura, 4.5}, cabecalho.exercicio, lista(9))
                 << Element::label({0, 16.5, largura, 5.5}, QStringLiteral("RELATORIO DE ERROS - EXPORTAÇÃO SIM"),
                                   lista(10, true))
                 << Element::line({0, 23.5}, {largura, 23.5}, 0.4);

    r.pageFooter.height = 7;
    r.pageFooter << Element::line({0, 1}, {largura, 1}, 0.3)
                 << Element::computed({largura - 80, 2, 80, 4.5}, widgets::report::pageOfPages, lista(8), kDireita);

    // By document, then by field title: a grey band between rules.
    Group tipo = Group::byField(QStringLiteral("TIPO"));
    tipo.keepTogether = true;
    Group id = Group::byField(QStringLiteral("ID"));
    id.keepTogether = true;
    id.repeatHeader = true;
    id.header.height = 8;
    id.header << Element::box({0, 1, largura, 6}, QColor(0xD8, 0xD8, 0xD8))
              << Element::line({0, 1}, {largura, 1}, 0.25)
              << Element::line({0, 7}, {largura, 7}, 0.25)
              << Element::computed({2, 1.7, 150, 4.6},
                                   [](const Scope &s) { return QStringLiteral("Tipo: ") + s.text(QStringLiteral("TIPO")); },
                                   lista(9, true))
              << Element::computed({155, 1.7, largura - 157, 4.6},
                                   [](const Scope &s) { return QStringLiteral("ID: ") + s.text(QStringLiteral("ID")); },
                                   lista(9, true));
    r.groups << tipo << id;

    // One error: the field's position, its value, the error and the solution.
    const QFont titulo = lista(8, true);
    const QFont texto = lista(8);
    r.detail.height = 6;
    r.detail.spaceAfter = 1.5;
    // Four label and field pairs side by side across 277 mm. SEQ and CORRIGIR are the position and
    // the value ESCREVE_ERRO received. The three long texts stretch within their own columns, so a
    // long error makes the row taller and does not run into the solution at 193.
    r.detail << Element::label({2, 1, 12, 4}, QStringLiteral("Campo:"), titulo)
             << Element::field({15, 1, 8, 4}, QStringLiteral("SEQ"), texto)
             << Element::label({24, 1, 27, 4}, QStringLiteral("Valor do Campo:"), titulo)
             << Element::field({52, 1, 50, 4}, QStringLiteral("CORRIGIR"), texto).stretching()
             << Element::label({104, 1, 10, 4}, QStringLiteral("Erro:"), titulo)
             << Element::field({115, 1, 76, 4}, QStringLiteral("ERRO"), texto).stretching()
             << Element::label({193, 1, 15, 4}, QStringLiteral("Solução:"), titulo)
             << Element::field({209, 1, largura - 209, 4}, QStringLiteral("SOLUCAO"), texto).stretching();
    return r;
}

// ---------------------------------------------------------------------------
// The buttons

void BtnOficioClick(geracao::Gerador &gerador, QWidget *janela)
{
    executaProtegido(janela, [&] {
        ds::Dataset *oficio = gerador.CdsOficio;
        // The rows in memory are dropped and those of the work file take their place, so the
        // letter shows what was last saved and not what CdsOficio happened to hold.
        oficio->close();
        oficio->loadFromFile(geracao::Gerador::caminhoArquivoTrabalho(geracao::ArquivoTrabalho::Oficio));
        // RelOficio relies on this order: a file's rows must be together for the ARQUIVO group,
        // with the lowest ORDEM first because the group header prints that row.
        oficio->setIndexFieldNames(QStringLiteral("CODIGO;ORDEM"));
        const Cliente cliente = leCliente();
        const TextosOficio textos = leTextosOficio(geracao::arquivoParametros(), cliente);
        BandReport r = RelOficio(*oficio, *gerador.CdsEnt, cliente.cidade, QDate::currentDate(), textos);
        r.saveAs = arquivoPdf(kPdfOficio, gerador.estado().DiretorioSaida, Exercicio);
        widgets::report::showReport(r, janela);
    });
}

void BtnEtiquetaClick(geracao::Gerador &gerador, QWidget *janela)
{
    const ds::Dataset *etiquetas = gerador.CdsEtiqueta;
    if (!etiquetas->isActive() || etiquetas->isEmpty()) {
        widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
                             QStringLiteral("Nenhuma Informação encontrada para Impressão da Etiqueta."));
        return;
    }
    executaProtegido(janela, [&] {
        BandReport r = RelEtiqueta(*etiquetas);
        r.saveAs = arquivoPdf(kPdfEtiquetas, gerador.estado().DiretorioSaida, Exercicio);
        widgets::report::showReport(r, janela);
    });
}

void BtnVisualizarClick(geracao::Gerador &gerador, QWidget *janela)
{
    executaProtegido(janela, [&] {
        // The client record is read inside the guarded call, so a failed query is handled there
        // and no report is shown. Unlike the letter, the list is printed from the rows CdsLOG
        // holds in memory; nothing is loaded from LOG_ERROS.XML here.
        const CabecalhoErros cabecalho = cabecalhoErros(leCliente(), Exercicio);
        BandReport r = Relatorio(*gerador.CdsLOG, cabecalho);
        r.saveAs = arquivoPdf(kPdfErros, gerador.estado().DiretorioSaida, Exercicio);
        widgets::report::showReport(r, janela);
    });
}

} // namespace relatorios
