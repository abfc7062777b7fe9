#pragma once

// DBGrid1 of the generation window's page "Log de Erros": the error log of
// the last run (CdsLOG), read-only.
//
// Columns in view order: STATUS (the status image instead of the word),
// TIPO, "CAMPO" (SEQ), ID, ERRO, "VALOR DO CAMPO ATUAL" (CORRIGIR),
// "SOLUÇÃO A SER APLICADA" (SOLUCAO) and "LINHA (Duplo Clique para Abrir
// detalhes da Linha)" (LINHA, its first 600 characters). A click on a title
// sorts the log by that column, alternating ascending and descending; a
// double click on a LINHA cell opens the whole line in a window of its own.
//
// The model lists the log's fields in the dataset's own order and the
// header shows them in the order above, so that the column sizing by field
// position (fitColumnsToContent) gives every column the width of its own field.

#include "velkdbgrid.h"

class QDialog;

class GradeLog : public widgets::TVELKDBGrid
{
    Q_OBJECT

public:
    // Characters of LINHA that a cell shows.
    static constexpr int kLimiteLinha = 600;

    explicit GradeLog(QWidget *parent = nullptr);

    // Binds the grid to the log dataset (fields of Gerador::camposLog()).
    void setLog(ds::Dataset *cdsLog);
    // Leaves the log (while a run writes it on another thread).
    void desligaLog() { setDataset(nullptr); }
    // Sizes the columns to the log's content, from its first row (where
    // the log is left).
    void ajustaAoLog();

    // The model column of a field ("LINHA"); -1 when absent.
    int colunaDoCampo(const QString &campo) const;
    // The text a LINHA cell shows for a row.
    QString textoLinha(int linha) const;

    // DBGrid1DblClick: on a LINHA cell, shows the whole line.
    void DBGrid1DblClick();
    // The window of the last double click while it is open (tests).
    QDialog *janelaLinha() const { return m_janelaLinha; }

private:
    void desenhaCelula(QPainter *painter, const QRect &rect, int linha, int coluna, bool focada);
    QColor fundo(int linha, bool focada) const;

    QDialog *m_janelaLinha = nullptr;
};
