#pragma once

// The group bar of the main window's left bar: groups of flat buttons under
// a header each. Clicking a header opens its group; the bar is exclusive, so
// opening one group closes the others. Every group may be closed at once.

#include <QIcon>
#include <QList>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

class BarraGrupos : public QWidget
{
    Q_OBJECT

public:
    explicit BarraGrupos(QWidget *parent = nullptr);

    // Adds a group and returns its index.
    int adicionaGrupo(const QString &titulo);
    // Adds a flat button (white bold caption under its glyph) to a group.
    // An empty caption gives a glyph-only button.
    QToolButton *adicionaBotao(int grupo, const QString &legenda, const QIcon &icone, const QString &dica = {});

    int quantidadeGrupos() const { return int(m_grupos.size()); }
    QString tituloGrupo(int grupo) const;
    QToolButton *cabecalho(int grupo) const;
    QList<QToolButton *> botoes(int grupo) const;

    bool aberto(int grupo) const;
    // Opening a group closes the others.
    void abre(int grupo, bool aberto = true);
    void fechaTodos();

signals:
    void grupoAlterado(int grupo, bool aberto);

private:
    struct Grupo
    {
        QToolButton *cabecalho = nullptr;
        QWidget *conteudo = nullptr;
        QVBoxLayout *layout = nullptr;
        QList<QToolButton *> botoes;
    };
    void atualizaCabecalho(int grupo);

    QVBoxLayout *m_layout = nullptr;
    QList<Grupo> m_grupos;
};
