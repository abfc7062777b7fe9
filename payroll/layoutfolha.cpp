#include "layoutfolha.h"

#include "funcoes.h"
#include "pastas.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace folha {

namespace {

using F = Formato;

// The first nine columns of the agents' documents (951, 952, 953, 956, 957).
QList<ColunaFolha> colunasAgente()
{
    return {{"TPDOCUMENT", F::Texto}, {"CDTCMCE", F::Texto},    {"DTVERORCA", F::Data},
            {"CDORGAO", F::Texto},    {"CDUNIDADE", F::Texto},  {"CDCPFAGENT", F::Texto},
            {"FRMINGRESS", F::Texto}, {"TIPOVINCUL", F::Texto}, {"NUEXPENOME", F::Texto}};
}

// 954 and 955 share their columns.
QList<ColunaFolha> colunasItem()
{
    return {{"TPDOCUMENT", F::Texto}, {"CDTCMCE", F::Texto},    {"CDITEMREMU", F::Numero},
            {"TPITEMREMU", F::Texto}, {"DEITEMREMU", F::Texto}, {"TIPOAMPARO", F::Texto},
            {"NUMEAMPARO", F::Texto}, {"DATAAMPARO", F::Data},  {"DTPBAMPARO", F::Data},
            {"NUDECRETO", F::Texto},  {"DTDECRETO", F::Data},   {"DTPBDECRET", F::Data},
            {"CLASSIITEM", F::Texto}, {"DTREFEDOCU", F::Referencia}};
}

// The item of pay of an agent (956 granted, 957 suspended): the item, then
// the number, type, date and publication date of the act, named after it
// ("CONS", "SUSP").
QList<ColunaFolha> colunasItemAgente(const QString &ato)
{
    return colunasAgente()
        + QList<ColunaFolha>{{"CDITEMREMU", F::Numero},       {"NUEXPE" + ato, F::Texto}, {"TPEXPE" + ato, F::Texto},
                             {"DTEXPE" + ato, F::Data},       {"DTPBEX" + ato, F::Data},  {"DTREFEDOCU", F::Referencia}};
}

// The first eight columns of 958 and 959: the payroll.
QList<ColunaFolha> colunasFolha()
{
    return {{"TPDOCUMENT", F::Texto}, {"CDTCMCE", F::Texto},    {"DTVERORCA", F::Data},
            {"CDORGAO", F::Texto},    {"CDUNIDADE", F::Texto},  {"DTCOMPFPAG", F::AnoMes},
            {"TPFOPAGAME", F::Texto}, {"DTEMISFPAG", F::Data}};
}

QList<TipoFolha> montaTipos()
{
    const QList<ColunaFolha> agente = colunasAgente();
    QList<TipoFolha> tipos;
    tipos << TipoFolha{"AP", "SIM951", "951", QString::fromUtf8("Agentes Públicos Municipais  (951)"),
                       agente + QList<ColunaFolha>{
                           {"TPEXPENOME", F::Texto}, {"DTEXPENOME", F::Data},   {"TIPOAMPARO", F::Texto},
                           {"NUMEAMPARO", F::Texto}, {"DATAAMPARO", F::Data},   {"DTPBAMPARO", F::Data},
                           {"DTPOSSE", F::Data},     {"MATRMUNICI", F::Texto},  {"SITUAFUNCI", F::Texto},
                           {"REGIMEJURI", F::Texto}, {"REGIMEPREV", F::Texto},  {"CODCBO", F::Texto},
                           {"CDCARGAGEN", F::Texto}, {"CARHORSEMA", F::Numero}, {"TPPISPASEP", F::Numero},
                           {"CDPISPASEP", F::Texto}, {"NUIDENTAGE", F::Texto},  {"SGORGEXAGE", F::Texto},
                           {"TITELEIAGE", F::Texto}, {"STCIVILAGE", F::Texto},  {"GRINSTRAGE", F::Texto},
                           {"SEXOAGENTE", F::Texto}, {"NOMEAGENTE", F::Texto},  {"NOMEMAE", F::Texto},
                           {"NOMEPAI", F::Texto},    {"ENDEREAGEN", F::Texto},  {"FONEAGENTE", F::Texto},
                           {"DTNASCAGEN", F::Data},  {"NUDEPENDEN", F::Numero}, {"DTREFEDOCU", F::Referencia}}};
    tipos << TipoFolha{"DS", "SIM952", "952", QString::fromUtf8("Desligamento de Agentes Públicos (952)"),
                       agente + QList<ColunaFolha>{
                           {"NUEXPEDESL", F::Texto}, {"TPDESLIGA", F::Texto},  {"TPEXPEDESL", F::Texto},
                           {"DTEXPEDESL", F::Data},  {"DTPBEXDESL", F::Data},  {"CDCPFPENSI", F::Texto},
                           {"NOMEPENSIO", F::Texto}, {"ENDEREPENS", F::Texto}, {"FONEPENSIO", F::Texto},
                           {"DTREFEDOCU", F::Referencia}}};
    tipos << TipoFolha{"RA", "SIM953", "953", QString::fromUtf8("Reingressos de Agentes Públicos (953)"),
                       agente + QList<ColunaFolha>{
                           {"NUEXPEDESL", F::Texto}, {"NUEXPEREIN", F::Texto}, {"TPREINGRES", F::Texto},
                           {"TPEXPEREIN", F::Texto}, {"DTEXPEREIN", F::Data},  {"DTPBEXREIN", F::Data},
                           {"TIPOAMPARO", F::Texto}, {"NUMEAMPARO", F::Texto}, {"DATAAMPARO", F::Data},
                           {"DTPBAMPARO", F::Data},  {"DTREFEDOCU", F::Referencia}}};
    tipos << TipoFolha{"IR", "SIM954", "954", QString::fromUtf8("Itens Remuneratórios (954)"), colunasItem()};
    tipos << TipoFolha{"ER", "SIM955", "955", QString::fromUtf8("Extinção de Itens Remuneratórios (955)"),
                       colunasItem()};
    tipos << TipoFolha{"CR", "SIM956", "956",
                       QString::fromUtf8("Concessão de Itens Remuneratórios a Agentes Públicos (956)"),
                       colunasItemAgente(QStringLiteral("CONS"))};
    tipos << TipoFolha{"SR", "SIM957", "957",
                       QString::fromUtf8("Suspensão de Itens Remuneratórios de Agentes Públicos (957)"),
                       colunasItemAgente(QStringLiteral("SUSP"))};
    tipos << TipoFolha{"FP", "SIM958", "958", QString::fromUtf8("Folhas de Pagamento (958)"),
                       colunasFolha()
                           + QList<ColunaFolha>{{"DTREFEDOCU", F::Referencia}, {"TTPROVORCA", F::Valor},
                                                {"TTDEDUCOES", F::Valor},      {"TTPROVEXTR", F::Valor}}};
    tipos << TipoFolha{"AF", "SIM959", "959", QString::fromUtf8("Agentes Públicos da Folha (959)"),
                       colunasFolha()
                           + QList<ColunaFolha>{{"CDCPFAGENT", F::Texto}, {"FRMINGRESS", F::Texto},
                                                {"TIPOVINCUL", F::Texto}, {"NUEXPENOME", F::Texto},
                                                {"CDITEMREMU", F::Numero}, {"VLITEMREMU", F::Valor},
                                                {"CLASSIITEM", F::Texto}, {"DTREFEDOCU", F::Referencia}}};
    return tipos;
}

bool branco(QChar c)
{
    return c.unicode() <= 32;
}

bool soDigitos(const QString &texto)
{
    return !texto.isEmpty()
        && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool anoMesValido(const QString &texto)
{
    if (texto.size() != 6 || !soDigitos(texto))
        return false;
    const int mes = QStringView(texto).mid(4, 2).toInt();
    return mes >= 1 && mes <= 12;
}

bool dataValida(const QString &texto)
{
    if (texto.size() != 8 || !soDigitos(texto))
        return false;
    const QStringView t(texto);
    return QDate(t.mid(0, 4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt()).isValid();
}

// -123, 123, 123.4, 123.45, .5 is refused (the court writes a digit before the point).
bool valorValido(const QString &texto)
{
    QStringView t(texto);
    if (t.startsWith(u'-'))
        t = t.mid(1);
    const qsizetype ponto = t.indexOf(u'.');
    if (ponto < 0)
        return soDigitos(t.toString());
    return soDigitos(t.left(ponto).toString()) && soDigitos(t.mid(ponto + 1).toString());
}

QString aspas(const QString &valor)
{
    return u'"' + valor + u'"';
}

} // namespace

QStringList TipoFolha::nomesColunas() const
{
    QStringList nomes;
    for (const ColunaFolha &c : colunas)
        nomes << c.nome;
    return nomes;
}

const QList<TipoFolha> &tiposFolha()
{
    static const QList<TipoFolha> tipos = montaTipos();
    return tipos;
}

const TipoFolha *tipoPorTabela(const QString &tabela)
{
    for (const TipoFolha &t : tiposFolha())
        if (t.tabela == tabela)
            return &t;
    return nullptr;
}

QStringList separaItens(const QString &linha)
{
    QStringList itens;
    const QChar *const texto = linha.constData();
    const qsizetype n = linha.size();
    qsizetype i = 0;
    auto pulaBrancos = [&] {
        while (i < n && branco(texto[i]))
            ++i;
    };
    pulaBrancos();
    while (i < n) {
        if (texto[i] == u'"') {
            // Up to the next quote that is not doubled; a doubled one stands for one quote.
            const qsizetype inicio = ++i;
            qsizetype aspas = linha.indexOf(u'"', i);
            if (aspas < 0) {
                itens << linha.mid(inicio);
                i = n;
            } else if (aspas + 1 >= n || texto[aspas + 1] != u'"') {
                itens << linha.mid(inicio, aspas - inicio);
                i = aspas + 1;
            } else {
                QString item;
                while (i < n) {
                    if (texto[i] == u'"') {
                        if (i + 1 < n && texto[i + 1] == u'"') {
                            item += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    item += texto[i++];
                }
                itens << item;
            }
        } else {
            const qsizetype inicio = i;
            while (i < n && texto[i] != u',' && !branco(texto[i]))
                ++i;
            itens << linha.mid(inicio, i - inicio);
        }
        pulaBrancos();
        if (i < n && texto[i] == u',') {
            if (i + 1 == n)
                itens << QString();
            ++i;
            pulaBrancos();
        }
    }
    return itens;
}

QString TiraVirgula(const QString &item)
{
    const qsizetype virgula = item.indexOf(u',');
    const qsizetype n = item.size();
    if (virgula < 0 && (n == 0 || (!branco(item.front()) && !branco(item.back()))))
        return item;   // nothing to remove: the text itself, shared
    QString texto = item;
    if (virgula >= 0)
        texto.remove(virgula, 1);
    return cortaBrancos(texto);
}

QString cortaBrancos(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && branco(texto[inicio]))
        ++inicio;
    while (fim > inicio && branco(texto[fim - 1]))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString motivoFormato(Formato formato, const QString &valor, const QString &anoMes)
{
    switch (formato) {
    case Formato::Texto:
        return {};
    case Formato::Data:
        if (valor.isEmpty() || valor == u"0" || dataValida(valor))
            return {};
        return QString::fromUtf8("data inválida %1 (esperada no formato AAAAMMDD)").arg(aspas(valor));
    case Formato::AnoMes:
        if (valor.isEmpty() || anoMesValido(valor))
            return {};
        return QString::fromUtf8("mês inválido %1 (esperado no formato AAAAMM)").arg(aspas(valor));
    case Formato::Numero:
        if (valor.isEmpty() || soDigitos(valor))
            return {};
        return QString::fromUtf8("valor %1 não é um número (apenas dígitos)").arg(aspas(valor));
    case Formato::Valor:
        if (valor.isEmpty() || valorValido(valor))
            return {};
        return QString::fromUtf8("valor %1 não é um número com ponto decimal (ex.: 1234.56)").arg(aspas(valor));
    case Formato::Referencia:
        if (valor == anoMes)
            return {};
        return QString::fromUtf8("referência %1 diferente do mês importado (%2)").arg(aspas(valor), anoMes);
    }
    return {};
}

QString nomeArquivoFolha(const QString &pasta, const QString &tipo, const QString &ano, const QString &mes)
{
    return pasta + tipo + ano + mes + QStringLiteral(".CPF");
}

QString localizaArquivo(const QString &caminhoTexto)
{
    const QString nativo = caminhoNativo(caminhoTexto);
    const QFileInfo info(nativo);
    if (info.fileName().isEmpty())
        return {};
    // Only the name's case is forgiven: wildcards in it are plain characters.
    if (info.fileName().contains(u'*') || info.fileName().contains(u'?'))
        return info.isFile() ? nativo : QString();
    const QDir pasta = info.dir();
    const QStringList nomes = matchingFiles(pasta.path(), info.fileName());
    if (nomes.isEmpty())
        return {};
    const QString escolhido = nomes.contains(info.fileName()) ? info.fileName() : nomes.first();
    return pasta.filePath(escolhido);
}

} // namespace folha
