#pragma once

// The printed documents of a generation run, each a band report over one of
// the run's work datasets, shown in the preview window from which the user
// prints them or saves them as PDF files:
//
//   RelOficio    the cover letter (ofício) that goes with the delivery to the
//                court: every generated file with its line count and value
//                (CdsOficio, DOC_OFICIO.XML), the entities and the batch
//                number (CdsEnt, DOC_ENTIDADE.XML); A4 portrait;
//   RelEtiqueta  the two labels of the delivery disk and its backup copy
//                (CdsEtiqueta, DOC_ETIQUETA.XML); A4 portrait;
//   Relatorio    the error list of the run's log (CdsLOG) in the order the
//                log grid shows; A4 landscape.
//
// The report builders take their data as arguments and touch nothing else,
// so tests write them straight to PDF files; the button handlers read the
// work files, the client record and the settings, and send the report to the
// presenter in use (widgets::report::showReport).

#include "bandreport.h"
#include "fbdecimal.h"

#include <QDate>
#include <QString>

class QWidget;

namespace ds {
class Dataset;
}

namespace geracao {
class Gerador;
}

namespace relatorios {

// The fields of the client record (CADCLI) that the documents print.
struct Cliente
{
    QString nome;       // CLNT1
    QString endereco;   // ENDERE
    QString cidade;     // CID
    QString cnpj;       // CGC
    QString prefeito;   // PRE
};

// Reads the client record through the data module's qrCliente (opened for
// it and closed after). Throws fb::Error when the query fails.
Cliente leCliente();

// The installation's texts of the cover letter, kept in TCMCEPARAM.ini,
// section VARUR: the mayor's name on the signature line (OFICIO_PREFEITO;
// by default the mayor of the client record) and the addressee block: the
// addressee's title (OFICIO_TRATAMENTO, by default "Conselheiro
// Presidente"), name (OFICIO_DESTINATARIO), the court's street address
// (OFICIO_ENDERECO) and city (OFICIO_CIDADE), empty by default.
struct TextosOficio
{
    QString prefeito;
    QString tratamento = QStringLiteral("Conselheiro Presidente");
    QString destinatario;
    QString endereco;
    QString cidade;
};
TextosOficio leTextosOficio(const QString &arquivoParametros, const Cliente &cliente);

// The three texts of the error list's heading.
struct CabecalhoErros
{
    QString nome;        // the client's name
    QString endereco;    // "Endereço: <address or Não Informado> - CNPJ: <cnpj>"
    QString exercicio;   // "Exercício: <year>"
};
CabecalhoErros cabecalhoErros(const Cliente &cliente, const QString &exercicio);

// --- the reports --------------------------------------------------------------

// The cover letter over the cover-letter rows (fields of
// Gerador::camposOficio(), in the order CODIGO, ORDEM) and the entity rows
// (Gerador::camposEntidade()), dated `data` in the client's city.
widgets::report::BandReport RelOficio(const ds::Dataset &oficio, const ds::Dataset &entidades,
                                      const QString &cidade, const QDate &data, const TextosOficio &textos);
// The disk labels, one page per label row (Gerador::camposEtiqueta()).
widgets::report::BandReport RelEtiqueta(const ds::Dataset &etiqueta);
// The error list over the log rows (Gerador::camposLog()) in their visible order.
widgets::report::BandReport Relatorio(const ds::Dataset &log, const CabecalhoErros &cabecalho);

// --- texts ------------------------------------------------------------------------

// "São Bento do Jaguaribe, 7 de março de 2013".
QString dataPorExtenso(const QString &cidade, const QDate &data);
// The PDF file the preview offers for a printout of a run: in the run's
// month folder (DiretorioSaida, a path text ending in the two-digit month),
// named after the document and the delivery's month and year:
// "<folder>/03/Ofício SIM 03-2013.pdf" (the buttons' documents are "Ofício
// SIM", "Etiquetas SIM" and "Erros SIM"). Without a folder, the name alone.
QString arquivoPdf(const QString &documento, const QString &diretorioSaida, const QString &exercicio);

// --- the buttons of the generation window ----------------------------------------

// "Imprimir Oficio": loads DOC_OFICIO.XML of the program folder into the
// engine's CdsOficio (in the order CODIGO, ORDEM) and shows the cover letter
// with CdsEnt, dated today. A work file that cannot be read, or a failed
// read of the client record, ends in an error box.
void BtnOficioClick(geracao::Gerador &gerador, QWidget *janela);
// "Imp. Etiqueta": without a label row, the warning "Nenhuma Informação
// encontrada para Impressão da Etiqueta." and nothing else; otherwise the labels.
void BtnEtiquetaClick(geracao::Gerador &gerador, QWidget *janela);
// "Imprimir Erros": the error list of CdsLOG in its current order, headed
// with the client record and the exercise year.
void BtnVisualizarClick(geracao::Gerador &gerador, QWidget *janela);

} // namespace relatorios
