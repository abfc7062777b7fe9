/*
 * Supplies the fixed lists behind the combo boxes. Each list is a static local, built on the first
 * call and then shared by const reference. preencheEscolhas puts texto on screen and valor in the
 * item's data, which is what LigacaoDados compares with the field and writes to it. The type of
 * valor therefore matters: a string is written with setAsString, an integer with setValue.
 */
#include "opcoes.h"

#include <QComboBox>

namespace cadastros {

namespace {

// The pairs come as value then text, while Opcao holds text then value, so they are swapped here:
// {"1", "ORDENADOR DE DESPESA"} gives that text with the string "1" as its value. The literals
// hold accented letters, hence fromUtf8.
QList<Opcao> comTextosComoValores(const QList<std::pair<const char *, const char *>> &pares)
{
    QList<Opcao> lista;
    for (const auto &[valor, texto] : pares)
        lista.append({QString::fromUtf8(texto), QString::fromUtf8(valor)});
    return lista;
}

} // namespace

const QList<Opcao> &tiposEntidade()
{
    // The values have gaps, so a row's position is not its value: SUBSECRETARIA is at index 11 and
    // its value is 20.
    static const QList<Opcao> lista = [] {
        const QList<std::pair<int, const char *>> pares = {
            {0, "PREFEITURA MUNICIPAL"},
            {1, "GABINETE DO PREFEITO"},
            {2, "CÂMARA MUNICIPAL"},
            {3, "SECRETARIA MUNICIPAL"},
            {4, "FUNDO ESPECIAL"},
            {5, "AUTARQUIA"},
            {6, "FUNDAÇÃO PÚBLICA"},
            {7, "INSTITUTO DE PREVIDÊNCIA"},
            {8, "EMPRESA PÚBLICA"},
            {9, "SOCIEDADE DE ECONOMIA MISTA"},
            {10, "PROCURADORIA MUNICIPAL"},
            {20, "SUBSECRETARIA"},
            {30, "COORDENADORIA"},
            {31, "DIRETORIA"},
            {32, "DEPARTAMENTO"},
            {33, "DIVISÃO"},
            {40, "CÉLULA"},
            {41, "NÚCLEO"},
            {42, "CENTRO"},
            {90, "OUTRAS UNIDADES ADMINISTRATIVAS"},
            {99, "RESERVA DE CONTINGÊNCIA"},
        };
        QList<Opcao> l;
        for (const auto &[valor, texto] : pares)
            l.append({QString::fromUtf8(texto), valor});
        return l;
    }();
    return lista;
}

const QList<Opcao> &papeisGestor()
{
    static const QList<Opcao> lista = comTextosComoValores({
        {"1", "ORDENADOR DE DESPESA"},
        {"2", "RESPONSÁVEL PATRIMONIO"},
        {"3", "RESPONSÁVEL LICITAÇÃO"},
    });
    return lista;
}

const QList<Opcao> &formasIngresso()
{
    // These letters mean something else in vinculos: "E" is Eleição here and Cargo Comissionado
    // there, so the two lists can't stand in for each other.
    static const QList<Opcao> lista = comTextosComoValores({
        {"C", "Nomeação de Cargo Efetivo"},
        {"M", "Admissão em Emprego Público"},
        {"N", "Nomeação de Cargo Comissionado"},
        {"T", "Contratação por Tempo Determinado"},
        {"R", "Regime Especial"},
        {"D", "Contratação por Temporária (autônomos)"},
        {"G", "Estágio ou Bolsa"},
        {"E", "Eleição"},
        {"P", "Beneficiário de pensão"},
        {"V", "Convênio"},
        {"S", "Cargo Político Administrativo"},
    });
    return lista;
}

const QList<Opcao> &vinculos()
{
    static const QList<Opcao> lista = [] {
        QList<Opcao> l = comTextosComoValores({
            {"J", "Cargo Efetivo"},
            {"M", "Emprego Público"},
            {"E", "Cargo Comissionado"},
            {"L", "Cargo Eletivo"},
            {"F", "Estagiário ou Bolsista"},
            {"H", "Prestador de Serviço (contratos)"},
            {"I", "Regime Especial"},
            {"P", "Pensionista"},
            {"V", "Conveniado"},
            {"S", "Político Administrativo"},
            {"A", "Cargo Efetivo – Ativ. Adicional"},
            {"B", "Emprego Público – Ativ. Adicional"},
            {"C", "Prestação de Serviço (contratos) – Ativ. Adicional"},
            {"D", "Regime Especial – Ativ. Adicional"},
        });
        // Added apart because comTextosComoValores gives each entry a string value, and an empty
        // string is not an invalid QVariant. Only the invalid one makes gravaValor clear the
        // field.
        l.append({QString(), QVariant()});
        return l;
    }();
    return lista;
}

const QList<Opcao> &tiposCargo()
{
    static const QList<Opcao> lista = [] {
        const char *const textos[] = {
            "00 - Prefeito",
            "01 - Vice-Prefeito",
            "02 - Presidente da Câmara",
            "03 - Secretário",
            "04 - Coordenador ou Gerente de Fundo",
            "05 - Superintendente de Órgão",
            "06 - Presidente de Órgão",
            "10 - Procurador Municipal",
            "11 - Diretor Geral de Órgão",
            "20 - Subsecretário",
            "30 - Coordenador",
            "31 - Diretor",
            "32 - Diretor de Departamento",
            "33 - Diretor de Divisão",
            "40 - Gerente de Célula",
            "41 - Diretor de Núcleo",
            "42 - Diretor de Centro",
            "50 - Diretor de Função",
            "51 - Diretor de Programa",
            "52 - Diretor de Sub-programa",
            "53 - Gerente de Projeto",
            "54 - Coordenador de Atividade",
            "55 - Diretor de Subfunção",
            "56 - Agente Público",
            "57 - Pensionista",
            "58 - Vereador",
            "90 - Outros Cargos",
        };
        QList<Opcao> l;
        for (const char *t : textos) {
            const QString texto = QString::fromUtf8(t);
            // "04 - Coordenador ou Gerente de Fundo" gives the string "04", leading zero included.
            // A new entry must begin with its two digits, or the wrong characters would be stored.
            l.append({texto, texto.left(2)});
        }
        return l;
    }();
    return lista;
}

void preencheEscolhas(QComboBox *combo, const QList<Opcao> &opcoes)
{
    combo->clear();
    for (const Opcao &o : opcoes)
        combo->addItem(o.texto, o.valor);
    // Adding the first item to an empty combo box selects it, so the choice is taken away again.
    // This does not raise activated, the signal that writes to the field.
    combo->setCurrentIndex(-1);
}

} // namespace cadastros
