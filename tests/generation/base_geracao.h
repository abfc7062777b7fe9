#pragma once

// A generation engine on a fresh embedded database, for the engine's tests.
//
// The installation lives in a temporary folder: velk.ini (year 2013), the
// year's database ARQ2013/VELK2013.FDB made from db/ (schema only) plus a
// fixture script of tests/data/generation, the program folder (work files)
// and an output folder SIM/. Tdm, the data module, connects to it as the
// program does. The engine runs on a run state of its own and a panel that
// keeps in memory what it shows.

#include "basedados.h"
#include "database.h"
#include "gerador.h"
#include "painel.h"
#include "pastas.h"
#include "script.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class BaseGeracao
{
public:
    QTemporaryDir pasta;
    std::unique_ptr<Tdm> modulo;
    geracao::EstadoGeracao estado;
    geracao::PainelMemoria painel;
    std::unique_ptr<geracao::Gerador> gerador;

    // Makes the installation; `fixture` is a file of tests/data/generation
    // (empty: no database, for tests that need none), or the sample
    // municipality of db/ when `amostra` is set.
    bool prepara(const QString &fixture, bool amostra = false)
    {
        if (!pasta.isValid())
            return false;
        setProgramFolder(pasta.path());
        QDir(pasta.path()).mkpath(QStringLiteral("ARQ2013"));
        QFile ini(QDir(pasta.path()).filePath(QStringLiteral("velk.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write(("[VELK]\r\nano=2013\r\nCaminho_Base_Dados=" + pasta.path() + "/\r\nDLL=fbclient.dll\r\n").toUtf8());
        ini.close();
        if (amostra) {
            fb::ConnectParams p;
            p.user = QStringLiteral("QRTVELK8");
            db::createDatabase(QDir(pasta.path()).filePath(QStringLiteral("ARQ2013/VELK2013.FDB")), p, true, false);
        } else if (!fixture.isEmpty()) {
            fb::ConnectParams p;
            p.database = QDir(pasta.path()).filePath(QStringLiteral("ARQ2013/VELK2013.FDB"));
            p.user = QStringLiteral("QRTVELK8");
            fb::Connection conexao;
            db::createDatabase(conexao, p.database, p, false, false);
            QFile script(QStringLiteral(VARUR_TEST_DATA "/generation/") + fixture);
            if (!script.open(QIODevice::ReadOnly))
                return false;
            db::applyScript(conexao, QString::fromUtf8(script.readAll()), fixture);
            conexao.close();
        }
        modulo = std::make_unique<Tdm>();
        Exercicio = QStringLiteral("2013");
        gerador = std::make_unique<geracao::Gerador>(*modulo, estado, &painel);
        return true;
    }

    void encerra()
    {
        gerador.reset();
        modulo.reset();
        setProgramFolder(QString());
    }

    // The output folder chosen in the window (a path text ending with a separator).
    QString caminhoSaida() const { return pasta.path() + QStringLiteral("/SIM/"); }

    // The choices and run values of a run of `mes` ("00" .. "12") for a
    // responsibility (0 PR, 1 CA, 2 UG) and an entity list, as the run sets
    // them before its writers; the month folder is made.
    void configura(const QString &mes, int responsavel, const QString &lista)
    {
        static const QStringList meses{
            QStringLiteral("00 - Gerar Orçamento"), QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"),
            QStringLiteral("03 - Março"), QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"),
            QStringLiteral("06 - Junho"), QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"),
            QStringLiteral("09 - Setembro"), QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),
            QStringLiteral("12 - Dezembro")};
        static const QStringList responsaveis{QStringLiteral("PR - Prefeitura"), QStringLiteral("CA - Câmara Municipal"),
                                              QStringLiteral("UG - Unidades Gestoras")};
        geracao::Escolhas &e = gerador->escolhas;
        const int indice = mes.toInt();
        e.EdCaminho = caminhoSaida();
        e.EdMunicipio = QStringLiteral("063");
        e.EdEmpresa = QStringLiteral("1");
        e.CboMesSIM = meses.at(indice);
        e.CboMesSIMIndice = indice;
        e.ComboResponsavel = responsaveis.at(responsavel);
        e.ComboResponsavelIndice = responsavel;
        e.ComboTipoEnvio = QStringLiteral("X - Padrão");

        const QString mm = indice == 0 ? QStringLiteral("01") : mes;
        estado.defineMes(2013, mm.toInt());
        estado.DiretorioSaida = e.EdCaminho + mes + u'\\';
        estado.ListaEntidades.clear();
        for (const QString &codigo : lista.split(u',', Qt::SkipEmptyParts))
            estado.ListaEntidades << codigo.toLongLong();
        estado.AnoMesInicial = QStringLiteral("201301");
        estado.DataInicioExercicio = QStringLiteral("20130101");
        estado.ExercicioMes = QStringLiteral("2013") + mm;
        estado.NumeroLote = QStringLiteral("4711");
        QDir().mkpath(caminhoNativo(estado.DiretorioSaida));
    }

    // Native path of a file of the month folder.
    QString arquivoSaida(const QString &nome) const
    {
        return caminhoNativo(estado.DiretorioSaida + nome);
    }

    // The error-log rows as "SEQ|TIPO|ID|ERRO|CORRIGIR|SOLUCAO|LINHA", in order.
    QStringList linhasLog() const
    {
        QStringList linhas;
        ds::Dataset *log = gerador->CdsLOG;
        for (int i = 0; i < log->recordCount(); ++i) {
            QStringList campos;
            for (const char *campo : {"SEQ", "TIPO", "ID", "ERRO", "CORRIGIR", "SOLUCAO", "LINHA"})
                campos << log->value(i, log->fieldIndex(QString::fromLatin1(campo))).toString();
            linhas << campos.join(u'|');
        }
        return linhas;
    }
};
