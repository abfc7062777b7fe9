#pragma once

// TfrmComparaFolha: puts side by side, for one month of the exercise year,
// the liquidations that the books classify as payroll (cdsLIQ, "Pesquisar")
// and an external payroll file of document 958, FP*.CPF (cdsDados,
// "Processar"), and shows whether their totals agree. Both totals are
// compared rounded to cents, whichever button was pressed last.
//
// The month typed or chosen in the month box is checked (01 to 12) before
// it is used. The liquidations are those of the entities of the
// installation's municipality (key UNIDADE of TCMCEPARAM.ini); without that
// code the search says so. The file list is kept in the work file
// VARUR_FOLHA.XML of the table-definition folder, an XML data packet that
// only this window reads. A file of other references than the month chosen
// is compared, or copied, only after the user says so. "Copiar Arquivo"
// copies the file into the month's folder of the SIM delivery
// (TfrmCopiaArquivo), once that folder is set. Nothing here writes to the
// database.

#include "comparacaofolha.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ds {
class Dataset;
}
namespace widgets {
class TVELKDBGrid;
}

class TfrmComparaFolha : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmComparaFolha(QWidget *parent = nullptr);
    ~TfrmComparaFolha() override;

    // The month's payroll liquidations.
    ds::Dataset *cdsLIQ = nullptr;
    // The lines of the external file, kept in the work file.
    ds::Dataset *cdsDados = nullptr;

    void BitPesquisarClick();
    void EditArqBtnClick();
    void BitProcessoClick();
    void BitCopiaClick();
    void BitLimparClick();
    void BitHelpClick();
    void RzBitBtn2Click();

    // The last comparison shown in the result panel.
    folha::Comparacao resultado() const { return m_resultado; }

    // The work file (native path).
    static QString arquivoTrabalho();

    static const QString kProcessado;
    static const QString kAjuda;
    static const QString kEscolhaMes;

    QComboBox *cboMesSIM = nullptr;
    QPushButton *BitPesquisar = nullptr;
    QPushButton *BitHelp = nullptr;
    QPushButton *BitLimpar = nullptr;
    QPushButton *RzBitBtn2 = nullptr;
    widgets::TVELKDBGrid *DBGrid1 = nullptr;
    QLabel *lblTotalLiq = nullptr;
    QLineEdit *EditArq = nullptr;
    QToolButton *EditArqBtn = nullptr;
    QPushButton *BitProcesso = nullptr;
    QPushButton *BitCopia = nullptr;
    widgets::TVELKDBGrid *DBGrid2 = nullptr;
    QLabel *lblTotalArq = nullptr;
    QLabel *pnlResultado = nullptr;

private:
    // The month of the month box; shows why and returns 0 when it is not 01 to 12.
    int mesEscolhido();
    // The month of the month box, without a message; 0 when none is chosen.
    int mesDaLista() const;
    // Asks whether to go on with a file of other references than the month
    // chosen; true on "&Sim".
    bool confirmaOutroMes(const QStringList &referencias, const QString &pergunta);
    // Compares the two totals and paints the result panel; refreshes the
    // totals shown. False when a total could not be made (the user saw why).
    bool comparaTotais();
    void mostraResultado(folha::Comparacao resultado);

    folha::Comparacao m_resultado = folha::Comparacao::SemResultado;
};
