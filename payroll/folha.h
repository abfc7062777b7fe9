#pragma once

// TFrmFolha: marks expense categories as payroll ("F") or daily allowances
// ("D") in VARUR_FOLHA, which the commitment and payment documents and the
// payroll comparison read.
//
// A category is kept as a pattern of the form d.d.dd.dd.dd in which every
// position the user left empty holds "_" (any one digit for the LIKE of
// the commitment document). One pattern appears only once in the table,
// whatever its type. Every change is applied in one transaction; a change
// the database refuses is rolled back, the list shows what it showed before
// and the refusal is shown to the user, whose typed values stay.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ds {
class Dataset;
}
namespace widgets {
class TVELKDBGrid;
}

class TFrmFolha : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmFolha(QWidget *parent = nullptr);
    ~TFrmFolha() override;

    // VARUR_FOLHA ordered by CATEC.
    ds::Dataset *cdsFOLHA = nullptr;

    void FormShow();
    void btnEntidadeClick();
    void BitInsirirClick();
    void BitExcluirClick();
    void DBGrid1DblClick();
    void BitBtn1Click();

    // The category field's text with every empty position as "_".
    QString padraoCategoria() const;

    static const QString kSemTipo;
    static const QString kJaConsta;

    QLineEdit *edCATEC = nullptr;
    QToolButton *btnEntidade = nullptr;
    QComboBox *cboTipo = nullptr;
    QPushButton *BitInsirir = nullptr;
    QPushButton *BitExcluir = nullptr;
    QPushButton *BitBtn1 = nullptr;
    widgets::TVELKDBGrid *DBGrid1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Reopens the list; false after a failure, which the user has seen.
    bool reabre();
    // Applies the pending changes in one transaction and reopens the list.
    // False after a failure: the changes are undone and the user has seen why.
    bool aplica();
};
