#pragma once

// TfrmOpenDiretorio: picks a folder in the file system's tree, and creates or
// deletes folders on the way. The generation window uses it for the output
// folder, the payroll import for the folder of the payroll files; both show
// it with MostraFormFundo and then read DiretorioSelecionado, using it only
// when that folder exists (the modal result is not used).
//
// Paths are given in the running system's form, with a trailing separator
// ("C:\SIM\" on Windows, "/home/ana/SIM/" on Linux): what the person sees
// and what the callers store. A caller may append a month and "\" as on any
// other path text; caminhoNativo() turns the result into the native path
// ("/home/ana/SIM/201301/").
//
// The status bar always shows the selection text: the selected folder's
// path with its trailing separator, or the separator alone while no folder
// is selected.
//
// Messages are the application's plain boxes (application title, no icon):
// "Diretório Já Existe!", "Diretório Selecionado Não Existe ou Caminho
// Inválido!", and the refusal of a folder name that would leave the
// selected folder (a path separator, "." or "..") or that the file system
// cannot hold.

#include <QDialog>
#include <QString>

#include <memory>

class QAbstractFileIconProvider;
class QFileSystemModel;
class QLabel;
class QModelIndex;
class QPushButton;
class QStatusBar;
class QTreeView;

class TfrmOpenDiretorio : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmOpenDiretorio(QWidget *parent = nullptr);
    ~TfrmOpenDiretorio() override;

    // The chosen folder, native, with a trailing separator; empty until
    // "Selecionar" succeeds, emptied by "Sair", left alone by the close box.
    QString DiretorioSelecionado;

    // Selects a folder of the tree, given as a path text or a native path,
    // and shows it. False (selection unchanged) when it is not a folder.
    bool setSelectedFolder(const QString &caminho);
    // The native path of the selected folder; empty when none is selected.
    QString selectedFolder() const { return m_pasta; }
    // The selection text shown in the status bar.
    QString textoSelecao() const { return m_textoSelecao; }

    void NovaPastaClick();
    void DeletarPastaClick();
    void SelecionarClick();
    void SairClick();

    // The texts of the window's boxes.
    static const QString kJaExiste;
    static const QString kInvalido;
    static const QString kNomeInvalido;

    // Why a typed folder name is refused; empty when it is acceptable.
    static QString motivoNomeInvalido(const QString &nome);

    QPushButton *BtnNovaPasta = nullptr;
    QPushButton *BtnDeletarPasta = nullptr;
    QTreeView *RzShellTree1 = nullptr;
    QPushButton *BtnSelecionar = nullptr;
    QPushButton *BtnSair = nullptr;
    QStatusBar *RzStatusBar1 = nullptr;

private:
    void selecaoMudou(const QModelIndex &atual);
    void mostraSelecao();

    std::unique_ptr<QAbstractFileIconProvider> m_icones;   // deleted after the model
    QFileSystemModel *m_modelo = nullptr;
    QLabel *m_status = nullptr;
    QString m_pasta;           // native path of the selected folder
    QString m_textoSelecao;    // the native path with its trailing separator
};
