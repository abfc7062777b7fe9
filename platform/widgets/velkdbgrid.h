#pragma once

// TVELKDBGrid: the module's data grid over an in-memory dataset.
//
// Rows in alternating colours (CorImpar for odd record numbers, CorPar for
// even ones), the current record's row in CorLinha and the current cell in
// CorFoco; titles on a teal gradient with a one-pixel 3D frame and an
// indicator column; a click on a title sorts the dataset by that column and
// the sorted title shows an arrow (a second click reverses the order). An
// optional check column shows an "S"/"N" field as check boxes (CheckBox
// mode, any number of rows "S") or radio buttons (radio mode, one row "S");
// with CampoCKEditar a click on that column (on any column with AutoCheck),
// or the space bar on it, changes the field through the dataset.
//
//     widgets::TVELKDBGrid grid;
//     grid.setDataset(&cdsLocLiq);
//     grid.setColumns({{"NEMPG", "EMPENHO"}, {"DATAE", "DATA"}, {"NOME"}});
//     QObject::connect(&grid, &widgets::TVELKDBGrid::dblClick, ...);
//
// Events, as the windows use them:
//   cellClick(column)   a click on a data cell, and the keys Tab, Enter,
//                       Page Up, Page Down, Up and Down after they moved
//                       (the check column reacts after the signal);
//   dblClick()          a double click in the grid;
//   drawColumnCell(...) after a data cell's value was drawn;
//   setOnTitleClick()   replaces the title sort.

#include "datasetmodel.h"

#include <QPainter>
#include <QTableView>

#include <functional>

namespace ds {
class Dataset;
}

namespace widgets {

// A colour written as Windows writes it, $BBGGRR.
constexpr QRgb corWindows(quint32 bbggrr)
{
    return qRgb(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

class TVELKDBGrid : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(QString CampoCK READ CampoCK WRITE setCampoCK)
    Q_PROPERTY(bool RadioButton READ RadioButton WRITE setRadioButton)
    Q_PROPERTY(bool CheckBox READ CheckBox WRITE setCheckBox)
    Q_PROPERTY(bool AutoCheck READ AutoCheck WRITE setAutoCheck)
    Q_PROPERTY(QColor CorImpar READ CorImpar WRITE setCorImpar)
    Q_PROPERTY(QColor CorPar READ CorPar WRITE setCorPar)
    Q_PROPERTY(QColor CorFoco READ CorFoco WRITE setCorFoco)
    Q_PROPERTY(QColor CorLinha READ CorLinha WRITE setCorLinha)
    Q_PROPERTY(bool CampoCKEditar READ CampoCKEditar WRITE setCampoCKEditar)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    enum class Ordem { Nenhuma, Ascendente, Descendente };

    static constexpr QRgb kCorImpar = corWindows(0xC5DADA);
    static constexpr QRgb kCorPar = corWindows(0xD9ECEC);
    static constexpr QRgb kCorFoco = corWindows(0xD2E6D2);
    static constexpr QRgb kCorLinha = corWindows(0xC0DCC0);
    static constexpr QRgb kCorFixa = corWindows(0x808000);
    static constexpr QRgb kGradienteInicio = corWindows(0xA7A653);
    static constexpr QRgb kGradienteFim = corWindows(0x808040);
    static constexpr QRgb kCorTituloOrdenado = corWindows(0xC0DCC0);

    explicit TVELKDBGrid(QWidget *parent = nullptr);
    ~TVELKDBGrid() override;

    // The grid's data source: the model over its dataset.
    DatasetModel *dataSource() const { return m_model; }
    void setDataset(ds::Dataset *dataset);
    ds::Dataset *dataset() const;
    // The columns shown (see DatasetModel); widths are applied as given.
    void setColumns(const QList<GridColumn> &columns);

    // The "S"/"N" field shown as a check column; cleared when the dataset
    // loses that field or goes away. Empty: no check column.
    QString CampoCK() const { return m_campoCK; }
    void setCampoCK(const QString &field);
    bool RadioButton() const { return m_radioButton; }
    void setRadioButton(bool on);
    bool CheckBox() const { return m_checkBox; }
    void setCheckBox(bool on);
    bool AutoCheck() const { return m_autoCheck; }
    void setAutoCheck(bool on) { m_autoCheck = on; }
    QColor CorImpar() const { return m_corImpar; }
    void setCorImpar(const QColor &c);
    QColor CorPar() const { return m_corPar; }
    void setCorPar(const QColor &c);
    QColor CorFoco() const { return m_corFoco; }
    void setCorFoco(const QColor &c);
    QColor CorLinha() const { return m_corLinha; }
    void setCorLinha(const QColor &c);
    bool CampoCKEditar() const { return m_campoCKEditar; }
    void setCampoCKEditar(bool on) { m_campoCKEditar = on; }

    // A read-only grid edits no cell (the check column still follows
    // CampoCKEditar). Grids start read-only.
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // The title-click event. The grid starts with its title sort; a window
    // that sets its own replaces it, and an empty one makes titles inert.
    void setOnTitleClick(std::function<void(int column)> handler);
    // The title sort: the first click on a title sorts ascending by its
    // field, the next reverses, and so on; the current record stays.
    void titleSort(int column);
    // The order a title shows, read from the dataset's current index.
    Ordem ordemDaColuna(int column) const;
    // Whether the title is highlighted as the sorted column of a named index.
    bool tituloDestacado(int column) const;
    // Whether the column is the check column.
    bool isCheckColumn(int column) const;

signals:
    void cellClick(int column);
    void dblClick();
    void drawColumnCell(QPainter *painter, const QRect &rect, int row, int column, bool focused);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class GridDelegate;
    friend class GridHeader;

    void applyColumnWidths();
    void datasetReset();
    void handleCellClick(int column);
    bool checkApplies(int column) const;
    void toggleCheck();
    void paintDataCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index);
    void widenForArrow(int column);

    DatasetModel *m_model = nullptr;
    QString m_campoCK;
    bool m_radioButton = false;
    bool m_checkBox = false;
    bool m_autoCheck = false;
    bool m_campoCKEditar = false;
    bool m_readOnly = true;
    QColor m_corImpar;
    QColor m_corPar;
    QColor m_corFoco;
    QColor m_corLinha;
    std::function<void(int)> m_onTitleClick;
    QList<int> m_widening;   // sorted columns waiting to grow for their arrow
};

} // namespace widgets
